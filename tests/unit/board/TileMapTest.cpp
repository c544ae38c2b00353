/*
 * Checks TileMap, which loads one tile texture and draws a 16 by 9 frame of 100-pixel tiles from
 * (0, 0), and its TileGrid, which maps tile numbers to kind IDs and edge flags. PosToNumX/Y turn
 * positions into tile numbers, lookups clamp those numbers onto the grid, and GetTileIDAt and
 * GetTileEdgeAt add an offset in tiles before the lookup. SnapX/Y return the left or top edge of
 * the column or row at a position, moved by an offset. SetKinds and SetMap refuse tables that are
 * too short and kinds out of range, and a refusal leaves the earlier state.
 */
#include "board/TileMap.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/GameFloatMode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

class TileMapTest : public ::testing::Test {
protected:
    FakeEngine fake;
    GameFloatMode mode;
    std::unique_ptr<TileMap> map = std::make_unique<TileMap>();

    void SetUp() override { map->Init(); }
};

// Where a cell's picture lies on the 3 by 3 sheet: the frame's own layout.
struct SheetCell {
    double srcX, srcY;
};

// Picks sheet column 0, 256 or 512 for the first, a middle or the last board column, and the sheet
// row the same way; tile (0, 8) uses (0, 512) and tile (7, 4) uses (256, 256).
SheetCell Expected(int64_t x, int64_t y)
{
    const double col = x == 0 ? 0.0 : (x == 15 ? 512.0 : 256.0);
    const double row = y == 0 ? 0.0 : (y == 8 ? 512.0 : 256.0);
    return {col, row};
}

// Pins: boardColumns boardRows tileCells tileSize boardLeft boardTop
TEST_F(TileMapTest, DrawsTheFrameColumnByColumnOverTheWholeScreen)
{
    // The 1600 by 900 screen is exactly 16 by 9 tiles of 100.
    map->LoadGraphics(0.0, 0.0, 1600.0, 900.0);
    EXPECT_EQ(fake.loadedTextures, std::vector<std::string>{"tile.qvtex"});
    map->Draw(0.0, 0.0);
    // There is one draw per tile, 16 * 9 = 144, issued column by column, so tile (x, y) is call x
    // * 9 + y.
    ASSERT_EQ(fake.draws.size(), 144u);
    for (int64_t x = 0; x < 16; ++x) {
        for (int64_t y = 0; y < 9; ++y) {
            SCOPED_TRACE(testing::Message() << "tile " << x << ", " << y);
            const DrawCall &d = fake.draws[static_cast<size_t>(x * 9 + y)];
            EXPECT_EQ(d.tex, "tile.qvtex");
            EXPECT_EQ(d.srcX, Expected(x, y).srcX);
            EXPECT_EQ(d.srcY, Expected(x, y).srcY);
            EXPECT_EQ(d.srcW, 256.0);
            EXPECT_EQ(d.srcH, 256.0);
            EXPECT_EQ(d.dstX, 100.0 * static_cast<double>(x));
            EXPECT_EQ(d.dstY, 100.0 * static_cast<double>(y));
            EXPECT_EQ(d.dstW, 100.0);
            EXPECT_EQ(d.dstH, 100.0);
            EXPECT_EQ(d.a, 1.0);
        }
    }
    // Drawn again the same every frame.
    map->Draw(0.0, 0.0);
    // The fake keeps every call, so a second frame adds another 144.
    EXPECT_EQ(fake.draws.size(), 288u);
}

// Pins: boardColumns boardRows floorTileID tileCells tileSize boardLeft boardTop
TEST_F(TileMapTest, NamedTilesAndTheInterior)
{
    const TileGrid &grid = map->grid;
    // The corner tiles have their own IDs; the rest of the border is edge, and the 14 by 7
    // interior is 250 without edge.
    EXPECT_EQ(grid.GetID(0, 0), 270);
    EXPECT_EQ(grid.GetID(15, 8), 230);
    EXPECT_EQ(grid.GetID(7, 4), 250);
    EXPECT_EQ(grid.GetID(0, 8), 210);
    EXPECT_EQ(grid.GetID(15, 0), 290);
    for (int64_t x = 0; x < 16; ++x) {
        for (int64_t y = 0; y < 9; ++y) {
            const bool inside = x >= 1 && x <= 14 && y >= 1 && y <= 7;
            EXPECT_EQ(grid.GetID(x, y) == 250, inside) << x << ", " << y;
            EXPECT_EQ(grid.GetEdge(x, y), !inside) << x << ", " << y;
            // No cell of the default map has ID 100.
            EXPECT_NE(grid.GetID(x, y), 100) << x << ", " << y;
        }
    }
    EXPECT_EQ(grid.kindNum, 10);
    EXPECT_EQ(grid.GetWidth(), 16);
    EXPECT_EQ(grid.GetHeight(), 9);
    EXPECT_EQ(grid.GetTileW(), 100.0);
    EXPECT_EQ(grid.GetTileH(), 100.0);
    EXPECT_EQ(map->GetTileW(), 100.0);
    EXPECT_EQ(map->GetTileH(), 100.0);
}

// Pins: floorTileID tileCells
TEST_F(TileMapTest, LookupsClampOntoTheGrid)
{
    // Numbers outside 0..15 and 0..8 clamp to the nearest edge: (-5, 20) reads (0, 8), ID 210, and
    // (20, 4) reads (15, 4), ID 260.
    const struct {
        int64_t numX, numY, id;
        bool edge;
    } cases[] = {
        {-5, 20, 210, true}, {16, 0, 290, true},  {3, 3, 250, false}, {0, 3, 240, true},
        {-1, -1, 270, true}, {99, 99, 230, true}, {20, 4, 260, true}, {7, -3, 280, true},
        {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), 210, true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(map->grid.GetID(c.numX, c.numY), c.id) << c.numX << ", " << c.numY;
        EXPECT_EQ(map->grid.GetEdge(c.numX, c.numY), c.edge) << c.numX << ", " << c.numY;
    }
}

// Pins: floorTileID tileCells tileSize boardLeft boardTop
TEST_F(TileMapTest, PositionsTurnIntoNumbersWithoutARangeTest)
{
    // A position divided by 100 is truncated toward zero with no clamping, so -50 gives 0, -150
    // gives -1 and 1650 gives 16. NaN gives -1, and the infinite and huge cases pin the results as
    // they are.
    const struct {
        double pos;
        int64_t num;
    } cases[] = {
        {-50.0, 0}, {-150.0, -1}, {1650.0, 16}, {0.0, 0}, {99.999, 0}, {100.0, 1}, {nan, -1},
        {std::numeric_limits<double>::infinity(), 2147483648}, {-1e300, -2147483648},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(map->grid.PosToNumX(c.pos), c.num) << c.pos;
        EXPECT_EQ(map->grid.PosToNumY(c.pos), c.num) << c.pos;
    }
    // The offsets are added to the tile numbers: (750, 450) is tile (7, 4), and with offset (-7,
    // 4) it reads (0, 8), ID 210.
    EXPECT_EQ(map->GetTileIDAt(1650.0, 50.0, 0, 0), 290);
    EXPECT_EQ(map->GetTileIDAt(50.0, 50.0, 1, 1), 250);
    EXPECT_EQ(map->GetTileIDAt(750.0, 450.0, -7, 4), 210);
    // NaN positions give -1, which clamps to tile (0, 0).
    EXPECT_EQ(map->GetTileIDAt(nan, nan, 0, 0), 270);
    EXPECT_TRUE(map->GetTileEdgeAt(50.0, 450.0, 0, 0));
    EXPECT_FALSE(map->GetTileEdgeAt(50.0, 450.0, 1, 0));
    EXPECT_TRUE(map->GetTileEdgeAt(1e300, -1e300, 0, 0));
}

// Pins: tileSize boardLeft boardTop
TEST_F(TileMapTest, SnapMovesToTheEdgeOfTheColumnOrRow)
{
    // 250 lies in column 2, so offset 0 gives its left edge 200 and offset 1 gives 300; 300 is in
    // column 3, so offset -2 gives 100.
    EXPECT_EQ(map->SnapX(250.0, 0), 200.0);
    EXPECT_EQ(map->SnapX(250.0, 1), 300.0);
    EXPECT_EQ(map->SnapX(300.0, -2), 100.0);
    EXPECT_EQ(map->SnapY(899.9, 0), 800.0);
    EXPECT_EQ(map->SnapY(50.0, 3), 300.0);
    // NaN and infinity come back unchanged rather than as a tile edge.
    EXPECT_TRUE(std::isnan(map->SnapX(nan, 1)));
    EXPECT_TRUE(std::isnan(map->SnapY(nan, 0)));
    EXPECT_EQ(map->SnapX(std::numeric_limits<double>::infinity(), 0),
              std::numeric_limits<double>::infinity());
}

TEST_F(TileMapTest, KindTablesTooShortAreRefused)
{
    TileGrid grid;
    // A 2 by 2 grid at (0, 0) with 100-pixel tiles.
    grid.Init(2, 2, 0.0, 0.0, 100.0, 100.0);
    const Array<int64_t> ids{11, 22, 33};
    const Array<bool> edges{true, false};
    // Three kinds need more edge flags than the two given, and a negative count is refused too;
    // after a refusal no kinds are set.
    EXPECT_FALSE(grid.SetKinds(3, ids, edges));
    EXPECT_FALSE(grid.SetKinds(-1, ids, edges));
    EXPECT_EQ(grid.kindNum, 0);
    EXPECT_TRUE(grid.kinds.empty());
    // Two kinds fit both tables, and kind 1 takes ids[1] and edges[1].
    ASSERT_TRUE(grid.SetKinds(2, ids, edges));
    EXPECT_EQ(grid.kindNum, 2);
    EXPECT_EQ(grid.kinds[1].id, 22);
    EXPECT_FALSE(grid.kinds[1].edge);
}

TEST_F(TileMapTest, MapsTooSmallOrWithUnknownKindsAreRefused)
{
    TileGrid grid;
    grid.Init(2, 2, 0.0, 0.0, 100.0, 100.0);
    ASSERT_TRUE(grid.SetKinds(2, Array<int64_t>{11, 22}, Array<bool>{true, false}));
    using Map = Array<Array<int64_t>>;
    // The map holds kind indices by column, then row, so (0, 1) is kind 1, ID 22.
    ASSERT_TRUE(grid.SetMap(Map{{0, 1}, {1, 0}}));
    const struct {
        const char *what;
        Map map;
    } refused[] = {
        {"one column", Map{{1, 1}}},
        {"a short column", Map{{1, 1}, {1}}},
        {"a kind past the table", Map{{1, 1}, {1, 2}}},
        {"a negative kind", Map{{1, -1}, {1, 1}}},
    };
    // Too few columns, a short column, kind index 2 when only two kinds exist, and a negative
    // index each make the map refused.
    for (const auto &c : refused) {
        EXPECT_FALSE(grid.SetMap(c.map)) << c.what;
        // The map set before stands, whole.
        EXPECT_EQ(grid.GetID(0, 0), 11) << c.what;
        EXPECT_EQ(grid.GetID(0, 1), 22) << c.what;
        EXPECT_EQ(grid.GetID(1, 0), 22) << c.what;
        EXPECT_EQ(grid.GetID(1, 1), 11) << c.what;
        EXPECT_TRUE(grid.GetEdge(1, 1)) << c.what;
    }
    // A larger map is fine: only the grid's part is read.
    EXPECT_TRUE(grid.SetMap(Map{{1, 1, 0}, {1, 1, 0}, {0, 0, 0}}));
    EXPECT_EQ(grid.GetID(1, 1), 22);
}

TEST_F(TileMapTest, AGridWithoutCellsAnswersNothing)
{
    TileGrid grid;
    // A grid that was never initialised answers ID 0 and no edge.
    EXPECT_EQ(grid.GetID(0, 0), 0);
    EXPECT_FALSE(grid.GetEdge(3, 3));
    TileMap fresh;
    fresh.Draw(0.0, 0.0); // before LoadGraphics
    EXPECT_TRUE(fake.draws.empty());
}

} // namespace
