/*
 * Checks the sorter menu drawing of SorterTable and the SorterMenuSprites it draws through by
 * comparing, in order, every draw call FakeEngine records with a list of expected sprites. The
 * fixture loads graphics for a 1600 by 900 screen, attaches two sorters and fills two rows of the
 * second one's lists. Tests open that sorter's menu with SetSorterMenu, pick a row with
 * ClickSorterMenu, step back with BackSorterMenu and call Draw. The helpers build expected sprites
 * from the ore texture grid and the two menu textures. The last tests check SorterMenuSprites
 * alone: which animes LoadGraphics registers and which texture each anime ID draws from.
 */
#include "board/SorterMenuSprites.h"
#include "board/SorterTable.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/GameFloatMode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// One expected sprite: its texture and source rectangle, and where it lands,
// by centre and half size.
struct Sprite {
    std::string tex;
    double srcX, srcY, srcW, srcH;
    double x, y, halfW, halfH;
};

// Draws must match one for one and in order; the destination is rebuilt from centre and half size,
// so a sprite at x 800 with half width 512 must start at 288 and be 1024 wide, unrotated and fully
// opaque.
void ExpectDraws(const std::vector<DrawCall> &draws, const std::vector<Sprite> &expected)
{
    ASSERT_EQ(draws.size(), expected.size());
    for (std::size_t i = 0; i < draws.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "draw " << i << " " << expected[i].tex);
        const DrawCall &d = draws[i];
        const Sprite &e = expected[i];
        EXPECT_EQ(d.tex, e.tex);
        EXPECT_EQ(d.srcX, e.srcX);
        EXPECT_EQ(d.srcY, e.srcY);
        EXPECT_EQ(d.srcW, e.srcW);
        EXPECT_EQ(d.srcH, e.srcH);
        EXPECT_EQ(d.dstX, e.x - e.halfW);
        EXPECT_EQ(d.dstY, e.y - e.halfH);
        EXPECT_EQ(d.dstW, e.halfW * 2.0);
        EXPECT_EQ(d.dstH, e.halfH * 2.0);
        EXPECT_EQ(d.angle, 0.0);
        EXPECT_EQ(d.a, 1.0);
    }
}

// Source rectangles of the ore kinds on the ore texture.
Sprite Ore(int64_t oreID, double x, double y, double half)
{
    // Ore IDs step by 100 from 1100 and lie four to a column of 256-pixel cells: 1800 gives k 7,
    // so column 1 and row 3, and its source rectangle starts at 256, 768.
    const int64_t k = (oreID - 1100) / 100;
    return {"ore.qvtex", 256.0 * static_cast<double>(k / 4), 256.0 * static_cast<double>(k % 4),
            256, 256, x, y, half, half};
}

const Sprite sorterPanel{"sorter_menu.qvtex", 0, 0, 1024, 452, 800, 450, 512, 226};
const Sprite selectPanel{"select_menu.qvtex", 0, 0, 975, 470, 970, 450, 487.5, 235};

Sprite RowMark(int64_t row)
{
    // Each list row's strip lies 90 pixels below the previous one: row 3 starts at 472 + 270 =
    // 742, and the mark covers the whole select panel area.
    return {"select_menu.qvtex", 3, 472 + 90.0 * static_cast<double>(row), 648, 88,
            970, 450, 487.5, 235};
}

std::vector<Sprite> OreGrid()
{
    std::vector<Sprite> grid;
    for (int64_t c = 0; c < 8; ++c) {
        // Eight ore icons in one line, 85 apart from x 545 and 75 wide, so the last one, ore 1800,
        // is centred at x 1140.
        grid.push_back(Ore(1100 + 100 * c, 545.0 + 85.0 * static_cast<double>(c), 277.5, 37.5));
    }
    return grid;
}

class SorterMenuDrawTest : public ::testing::Test {
protected:
    FakeEngine fake;
    GameFloatMode mode;
    std::unique_ptr<SorterTable> table = std::make_unique<SorterTable>();
    int64_t entity = -1;

    void SetUp() override
    {
        table->Init(98);
        table->LoadGraphics(0.0, 0.0, 1600.0, 900.0);
        table->SorterEntityAttach(150.0, 150.0);
        // The second sorter is the one under test; its index is what SetSorterMenu and SetList
        // take.
        entity = table->SorterEntityAttach(250.0, 150.0);
        SetList(0, {1100, 1300, 0, 0, 0, 0, 0, 0});
        SetList(3, {1200, 1500, 1800, 0, 0, 0, 0, 0});
        // The other sorter's lists never show in this sorter's menu.
        table->entities[0].lists[1].assign(8, 1700);
        // Clearing here leaves each test only the log lines its own calls produce.
        fake.logs.clear();
    }
    void SetList(int64_t row, const std::vector<int64_t> &slots)
    {
        table->entities[entity].lists[row].assign(slots.begin(), slots.end());
    }

    // The SorterMenu panel with the open sorter's icons, row by row.
    std::vector<Sprite> SorterMenu() const
    {
        // Rows are 300 pixels apart in y (row 0 at 300, row 3 at 600) and slots 100 apart in x
        // from 534; slots holding 0 get no icon, so rows 1 and 2 draw nothing.
        return {sorterPanel,
                Ore(1100, 534, 300, 45),
                Ore(1300, 634, 300, 45),
                Ore(1200, 534, 600, 45),
                Ore(1500, 634, 600, 45),
                Ore(1800, 734, 600, 45)};
    }
};

TEST_F(SorterMenuDrawTest, LoadGraphicsLoadsTheBlockSpritesThenBothMenuTextures)
{
    EXPECT_EQ(fake.loadedTextures,
              (std::vector<std::string>{"block.qvtex", "conveyor.qvtex", "miner.qvtex",
                                        "ore.qvtex", "sorter.qvtex", "droneport.qvtex",
                                        "sorter_menu.qvtex", "select_menu.qvtex"}));
}

TEST_F(SorterMenuDrawTest, NoMenuDrawsNothing)
{
    table->Draw(0.0, 0.0);
    EXPECT_TRUE(fake.draws.empty());

    table->SetSorterMenu(entity);
    table->ResetSorterMenu();
    table->Draw(0.0, 0.0);
    EXPECT_TRUE(fake.draws.empty());
}

// Pins: sorterMenu oreCells
TEST_F(SorterMenuDrawTest, TheSorterMenuShowsThePanelAndTheOpenSortersLists)
{
    table->SetSorterMenu(entity);
    table->Draw(0.0, 0.0);
    ExpectDraws(fake.draws, SorterMenu());
    EXPECT_TRUE(fake.logs.empty());
}

// Pins: sorterMenu selectMenu oreCells
TEST_F(SorterMenuDrawTest, TheSelectMenuAddsTheRowMarkPanelOreGridAndListBar)
{
    table->SetSorterMenu(entity);
    // 534, 600 is the centre of row 3's first icon in the sorter menu.
    table->ClickSorterMenu(534.0, 600.0); // row 3, the down list
    fake.logs.clear();
    table->Draw(0.0, 0.0);

    std::vector<Sprite> expected = SorterMenu();
    expected.push_back(RowMark(3));
    expected.push_back(selectPanel);
    for (const Sprite &ore : OreGrid()) {
        expected.push_back(ore);
    }
    // The list bar repeats the edited row's nonzero slots, 80 apart from x 542.5 at y 626, at half
    // size 35 instead of 45.
    expected.push_back(Ore(1200, 542.5, 626, 35));
    expected.push_back(Ore(1500, 622.5, 626, 35));
    expected.push_back(Ore(1800, 702.5, 626, 35));
    ExpectDraws(fake.draws, expected);
    EXPECT_TRUE(fake.logs.empty());
}

// Pins: selectMenu
TEST_F(SorterMenuDrawTest, TheRowMarkAndListBarFollowTheEditedRow)
{
    table->SetSorterMenu(entity);
    for (int64_t row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        // Clicks at x 1000 with y 260, 360, 460 and 560 pick rows 0 to 3, including rows 1 and 2,
        // which show no icons.
        table->ClickSorterMenu(1000.0, 260.0 + 100.0 * static_cast<double>(row));
        fake.draws.clear();
        table->Draw(0.0, 0.0);
        // Panel and five icons, then the row mark.
        ASSERT_GE(fake.draws.size(), 7u);
        ExpectDraws({fake.draws[6]}, {RowMark(row)});
        // The list bar: after the mark, the panel and eight grid icons.
        const std::size_t barIcons = fake.draws.size() - 16;
        EXPECT_EQ(barIcons, row == 0 ? 2u : row == 3 ? 3u : 0u);
        // Going back to the sorter menu makes each iteration's click start from the same state.
        table->BackSorterMenu(0.0, 0.0);
    }
}

// Pins: sorterMenu oreCells
TEST_F(SorterMenuDrawTest, SteppingBackFromTheSelectMenuShowsTheSorterMenuAgain)
{
    table->SetSorterMenu(entity);
    table->ClickSorterMenu(534.0, 300.0);
    table->BackSorterMenu(0.0, 0.0);
    table->Draw(0.0, 0.0);
    ExpectDraws(fake.draws, SorterMenu());
}

// Pins: selectMenu oreCells
TEST_F(SorterMenuDrawTest, AMenuOfNoEntityDrawsItsPanelsButNoListIcons)
{
    table->SetSorterMenu(-1);
    // With entity -1 no lists are shown, but the click at y 300 still selects row 0, so the mark,
    // the select panel and the grid are drawn.
    table->ClickSorterMenu(534.0, 300.0);
    table->Draw(0.0, 0.0);

    std::vector<Sprite> expected{sorterPanel, RowMark(0), selectPanel};
    for (const Sprite &ore : OreGrid()) {
        expected.push_back(ore);
    }
    ExpectDraws(fake.draws, expected);
}

TEST(SorterMenuDrawBeforeLoadTest, AnOpenMenuWithoutGraphicsDrawsNothing)
{
    FakeEngine fake;
    SorterTable table;
    table.Init(98);
    table.SetSorterMenu(table.SorterEntityAttach(150.0, 150.0));
    table.Draw(0.0, 0.0);
    // LoadGraphics was never called, so Draw emits nothing even with a menu open.
    EXPECT_TRUE(fake.draws.empty());
}

TEST(SorterMenuSpritesTest, LoadGraphicsRegistersOnePanelAndThirteenSelectMenuSprites)
{
    FakeEngine fake;
    SorterMenuSprites sprites;
    sprites.Init();
    sprites.LoadGraphics(0.0, 0.0, 1600.0, 900.0);

    EXPECT_EQ(fake.loadedTextures,
              (std::vector<std::string>{"sorter_menu.qvtex", "select_menu.qvtex"}));
    EXPECT_EQ(sprites.sorterMenuAnime->animeNum, 1);
    EXPECT_EQ(sprites.selectMenuAnime->animeNum, 13);
    // The 13 select menu IDs in registration order; each must loop and be 300 long.
    const std::vector<int64_t> ids{200, 210, 220, 230, 240, 250, 300,
                                   410, 415, 420, 425, 490, 495};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(sprites.selectMenuAnime->animes[i].animeID, ids[i]);
        EXPECT_TRUE(sprites.selectMenuAnime->animes[i].loop);
        EXPECT_EQ(sprites.selectMenuAnime->GetAnimeLength(ids[i]), 300);
    }
    EXPECT_EQ(sprites.sorterMenuAnime->animes[0].animeID, 100);
    // Nothing was refused.
    EXPECT_EQ(fake.logs.size(), 14u);
    for (const std::string &line : fake.logs) {
        EXPECT_EQ(line.rfind("Set Anime.", 0), 0u) << line;
    }
}

TEST(SorterMenuSpritesTest, DrawPicksTheTextureByIDRange)
{
    FakeEngine fake;
    GameFloatMode mode;
    SorterMenuSprites sprites;
    sprites.LoadGraphics(0.0, 0.0, 1600.0, 900.0);

    struct Case {
        int64_t animeID;
        std::vector<Sprite> drawn;
    };
    // Every case draws at centre 800, 450 with half size 100 by 50, so any drawn rectangle is 200
    // by 100 at 700, 400; only texture and source rectangle depend on the ID, and 99, 500, 50 and
    // -1 draw nothing.
    const std::vector<Case> cases{
        {100, {{"sorter_menu.qvtex", 0, 0, 1024, 452, 800, 450, 100, 50}}},
        {200, {{"select_menu.qvtex", 0, 0, 975, 470, 800, 450, 100, 50}}},
        {230, {{"select_menu.qvtex", 3, 652, 648, 88, 800, 450, 100, 50}}},
        {250, {{"select_menu.qvtex", 3, 832, 648, 88, 800, 450, 100, 50}}},
        {300, {{"select_menu.qvtex", 653, 627, 85, 85, 800, 450, 100, 50}}},
        {425, {{"select_menu.qvtex", 704, 523, 50, 51, 800, 450, 100, 50}}},
        {495, {{"select_menu.qvtex", 704, 575, 50, 51, 800, 450, 100, 50}}},
        {99, {}},
        {500, {}},
        {50, {}},
        {-1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.animeID);
        fake.draws.clear();
        sprites.Draw(c.animeID, 0, 800.0, 450.0, 100.0, 50.0, 0.0, 0.0);
        ExpectDraws(fake.draws, c.drawn);
    }
}

TEST(SorterMenuSpritesTest, DrawBeforeLoadGraphicsDrawsNothing)
{
    FakeEngine fake;
    SorterMenuSprites sprites;
    // Neither ID draws before LoadGraphics, not even the two panels.
    sprites.Draw(100, 0, 800.0, 450.0, 512.0, 226.0, 0.0, 0.0);
    sprites.Draw(200, 0, 970.0, 450.0, 487.5, 235.0, 0.0, 0.0);
    EXPECT_TRUE(fake.draws.empty());
}

} // namespace
