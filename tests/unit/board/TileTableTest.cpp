/*
 * Checks TileTable, a grid of int64 values laid over a pixel area that Init takes as width,
 * height, left, top, tile width and tile height. PosToNumX/Y turn a pixel strictly inside the area
 * into a tile number and give -1 otherwise. NumToPosX/Y give tile centres for any number. GetValue
 * and SetValue clamp tile numbers onto the edge tiles, cells is indexed [x][y], and after Init
 * every value reads 0.
 */
#include "board/TileTable.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/GameFloatMode.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// The board: 14 by 7 tiles of 100 pixels from (100, 100).
class TileTableTest : public ::testing::Test {
protected:
    FakeEngine fake;
    GameFloatMode mode;
    std::unique_ptr<TileTable> table = std::make_unique<TileTable>();

    void SetUp() override { table->Init(14, 7, 100.0, 100.0, 100.0, 100.0); }
};

struct PosCase {
    double pos;
    int64_t num;
};

TEST_F(TileTableTest, PosToNumXTakesTheOpenIntervalOfTheBoard)
{
    // The board covers x 100 to 1500. Both ends, points outside and non-finite values give -1,
    // while 100.5 is in tile 0 and 200.0 starts tile 1.
    const PosCase cases[] = {
        {100.0, -1},   {1500.0, -1}, {50.0, -1},   {-5.0, -1},   {1600.0, -1},
        {100.5, 0},    {199.999, 0}, {200.0, 1},   {1499.9, 13}, {100.000001, 0},
        {nan, -1},     {-nan, -1},   {inf, -1},    {-inf, -1},
    };
    for (const PosCase &c : cases) {
        EXPECT_EQ(table->PosToNumX(c.pos), c.num) << "x = " << c.pos;
    }
}

TEST_F(TileTableTest, PosToNumYTakesTheOpenIntervalOfTheBoard)
{
    // y runs from 100 to 800 over 7 rows, and 300.0 starts row 2.
    const PosCase cases[] = {
        {100.0, -1}, {800.0, -1}, {50.0, -1}, {799.9, 6}, {100.5, 0},
        {300.0, 2},  {nan, -1},   {inf, -1},  {-inf, -1},
    };
    for (const PosCase &c : cases) {
        EXPECT_EQ(table->PosToNumY(c.pos), c.num) << "y = " << c.pos;
    }
}

TEST_F(TileTableTest, NumToPosGivesTileCentresOnAndOffTheBoard)
{
    const struct {
        int64_t num;
        double x;
    } xCases[] = {{0, 150.0}, {13, 1450.0}, {-1, 50.0}, {14, 1550.0}, {-3, -150.0}};
    // A centre is left + (num + 0.5) * 100 with no range test, so -1 gives 50 and 14 gives 1550.
    for (const auto &c : xCases) {
        EXPECT_EQ(table->NumToPosX(c.num), c.x) << "numX = " << c.num;
    }
    EXPECT_EQ(table->NumToPosY(6), 750.0);
    EXPECT_EQ(table->NumToPosY(0), 150.0);
    EXPECT_EQ(table->NumToPosY(7), 850.0);
}

TEST_F(TileTableTest, EveryValueIsZeroAfterInit)
{
    for (int64_t x = 0; x < 14; ++x) {
        for (int64_t y = 0; y < 7; ++y) {
            EXPECT_EQ(table->GetValue(x, y), 0);
        }
    }
    // The far edges are 100 + 14 * 100 and 100 + 7 * 100.
    EXPECT_EQ(table->endX, 1500.0);
    EXPECT_EQ(table->endY, 800.0);
}

TEST_F(TileTableTest, TileNumbersPastTheEdgesAreClampedOntoTheEdgeTiles)
{
    const struct {
        int64_t setX, setY; // where the value is written
        int64_t tileX, tileY; // the tile that receives it
    } cases[] = {
        {14, 7, 13, 6},  {-1, -1, 0, 0},   {-3, 99, 0, 6},  {20, 3, 13, 3},
        {5, -8, 5, 0},   {999, -999, 13, 0}, {7, 4, 7, 4},
    };
    // Each coordinate clamps on its own, so (-3, 99) lands in column 0, row 6; a new value for
    // each case shows which tile received it.
    int64_t value = 1;
    for (const auto &c : cases) {
        table->SetValue(c.setX, c.setY, value);
        EXPECT_EQ(table->cells[c.tileX][c.tileY], value) << c.setX << "," << c.setY;
        EXPECT_EQ(table->GetValue(c.setX, c.setY), value);
        EXPECT_EQ(table->GetValue(c.tileX, c.tileY), value);
        ++value;
    }
    table->SetValue(0, 0, 42);
    EXPECT_EQ(table->GetValue(-1, -1), 42);
    // Extreme numbers clamp too.
    EXPECT_EQ(table->GetValue(INT64_MIN, INT64_MIN), 42);
    table->SetValue(13, 6, 43);
    EXPECT_EQ(table->GetValue(INT64_MAX, INT64_MAX), 43);
}

TEST_F(TileTableTest, CellsAreAddressedColumnFirst)
{
    table->SetValue(13, 2, 230);
    ASSERT_EQ(table->cells.size(), 14u);
    ASSERT_EQ(table->cells[13].size(), 7u);
    EXPECT_EQ(table->cells[13][2], 230);
    // With the coordinates swapped, (2, 13) clamps to (2, 6), which still holds 0.
    EXPECT_EQ(table->GetValue(2, 13), 0);
}

TEST_F(TileTableTest, GettersReturnTheGeometry)
{
    auto other = std::make_unique<TileTable>();
    // 3 by 2 tiles of 32 by 48 from (10, 20): x spans 10 to 106, so 105.9 is tile 2 and 106.0 is
    // off; row 1 starts at 68 and is centred at 20 + 1.5 * 48 = 92.
    other->Init(3, 2, 10.0, 20.0, 32.0, 48.0);
    EXPECT_EQ(other->GetTileW(), 32.0);
    EXPECT_EQ(other->GetTileH(), 48.0);
    EXPECT_EQ(other->GetWidth(), 3);
    EXPECT_EQ(other->GetHeight(), 2);
    EXPECT_EQ(other->PosToNumX(105.9), 2);
    EXPECT_EQ(other->PosToNumX(106.0), -1);
    EXPECT_EQ(other->PosToNumY(67.9), 0);
    EXPECT_EQ(other->PosToNumY(68.0), 1);
    EXPECT_EQ(other->NumToPosY(1), 92.0);
    EXPECT_EQ(table->GetWidth(), 14);
    EXPECT_EQ(table->GetHeight(), 7);
}

TEST_F(TileTableTest, SetCellsCopiesTheWholeGridAndInitClearsIt)
{
    // The source is one larger each way; GetValue(13, 6) reading 1306 shows the grid's part is
    // copied.
    Array<Array<int64_t>> src(15, Array<int64_t>(8, 0));
    for (int64_t x = 0; x < 15; ++x) {
        for (int64_t y = 0; y < 8; ++y) {
            src[x][y] = x * 100 + y;
        }
    }
    table->SetCells(src);
    EXPECT_EQ(table->GetValue(0, 0), 0);
    EXPECT_EQ(table->GetValue(13, 6), 1306);
    EXPECT_EQ(table->GetValue(4, 5), 405);

    // Calling Init again clears the copied values.
    table->Init(14, 7, 100.0, 100.0, 100.0, 100.0);
    EXPECT_EQ(table->GetValue(13, 6), 0);
    EXPECT_EQ(table->GetValue(4, 5), 0);
}

} // namespace
