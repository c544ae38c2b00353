/*
 * Drives the sorter's two-level menu through the SorterTable click handlers and checks both the
 * hit geometry and the edits made to an entity's ore lists. SetSorterMenu opens the SorterMenu
 * (menuState 1). There a left click on the 8 by 4 grid picks a row and opens the SelectMenu
 * (menuState 2). In the SelectMenu a click on the ore grid toggles an ore in that row's list, and
 * a click on the list bar removes one slot. BackSorterMenu steps from state 2 to 1 and from 1 to
 * 0. Each list has eight slots, ore clicks keep the filled ones in ascending order with zeros
 * trailing, and menu row r edits lists[r] of the chosen entity.
 */
#include "board/SorterTable.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/GameFloatMode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Slots = std::vector<int64_t>;

// A list of eight slots that all hold 0, the value of an unused slot.
const Slots emptyList(8, 0);

// Positions that are no number, or no finite one: outside every area.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Centre of the ore grid cell of column c (row 0), which offers ore
// 1100 + 100 * c for c from 0 to 7.
constexpr double OreCellX(int64_t c)
{
    // The ore grid starts at x 502.5 with cells 85 wide, so a centre is 502.5 + 42.5 + 85c; ore
    // 1500 is c = 4 at x 885.
    return 545.0 + 85.0 * static_cast<double>(c);
}
// Row 0 of the ore grid runs from y 235 to 320, so its centre is 235 + 42.5.
constexpr double oreCellY = 277.5;

// A table with a few sorters placed; the menu of entity 2 is the one edited.
class SorterMenuTest : public ::testing::Test {
protected:
    FakeEngine fake;
    GameFloatMode mode;
    std::unique_ptr<SorterTable> table = std::make_unique<SorterTable>();
    // SetUp attaches four sorters, which take entities 0 to 3 in order, so entity 2 is the third
    // and 0, 1 and 3 are neighbours that must stay untouched.
    static constexpr int64_t edited = 2;

    void SetUp() override
    {
        // A pool of 98 entities, so valid indices are 0 to 97.
        table->Init(98);
        for (int i = 0; i < 4; ++i) {
            table->SorterEntityAttach(150.0 + 100.0 * i, 150.0);
        }
    }

    // Copies one list out so whole lists compare with EXPECT_EQ.
    Slots List(int64_t entity, int64_t row) const
    {
        const Array<int64_t> &list = table->entities[entity].lists[row];
        return Slots(list.begin(), list.end());
    }
    void SetList(int64_t entity, int64_t row, const Slots &slots)
    {
        // Writes a list directly, without the menu, to set up state before a click.
        table->entities[entity].lists[row].assign(slots.begin(), slots.end());
    }

    // Opens the SelectMenu of the edited sorter for list `row` through the
    // SorterMenu, as the player does.
    void OpenList(int64_t row)
    {
        table->SetSorterMenu(edited);
        // x 534 lies in column 0 of the SorterMenu grid, and y 300 + 100 * row is the middle of
        // that row because the grid starts at y 250 with rows 100 high; the click must answer 0
        // and leave the SelectMenu open.
        ASSERT_EQ(table->ClickSorterMenu(534.0, 300.0 + 100.0 * static_cast<double>(row)), 0);
        ASSERT_EQ(table->menuState, 2);
        ASSERT_EQ(table->sorterRow, row);
    }
    // Integer division gives the ore's column: 1200 gives (1200 - 1100) / 100 = 1.
    void ClickOre(int64_t oreID) { table->ClickSorterMenu(OreCellX((oreID - 1100) / 100), oreCellY); }
};

// Pins: sorterMenu selectMenu
TEST_F(SorterMenuTest, TheMenuGeometryIsTheOneTheHitTestsUse)
{
    // The click tests below depend on these origins and the eight offered ores; changing any of
    // them moves every hit area.
    EXPECT_EQ(table->sorterGridX, 484.0);
    EXPECT_EQ(table->sorterGridY, 250.0);
    EXPECT_EQ(table->selectGridX, 502.5);
    EXPECT_EQ(table->selectGridY, 235.0);
    EXPECT_EQ(table->listBarX, 502.5);
    EXPECT_EQ(table->listBarY, 586.0);
    EXPECT_EQ(table->oreNum, 8);
    EXPECT_EQ(Slots(table->selectList.begin(), table->selectList.end()),
              (Slots{1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800}));
}

// Pins: sorterMenu
TEST_F(SorterMenuTest, SorterMenuCellsOpenTheSelectMenuOfTheirRow)
{
    struct Case {
        double x, y;
        int64_t col, row;
        std::string log;
    };
    // The grid is 8 columns by 4 rows of 100-pixel cells from (484, 250), so a hit is column
    // floor((x - 484) / 100) and row floor((y - 250) / 100): 583.9 is still column 0 and 584.0 is
    // column 1. The expected log is column:row.
    const std::vector<Case> cases{
        {484.0, 250.0, 0, 0, "0:0"},
        {1283.9, 649.9, 7, 3, "7:3"},
        {583.9, 350.0, 0, 1, "0:1"},
        {584.0, 349.9, 1, 0, "1:0"},
        {884.0, 450.0, 4, 2, "4:2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        // Clearing the log for each case means each click's log is checked on its own.
        fake.logs.clear();
        // Reopening puts menuState back to 1 before each click, since a hit moves it to 2.
        table->SetSorterMenu(edited);
        EXPECT_EQ(table->ClickSorterMenu(c.x, c.y), 0);
        EXPECT_EQ(table->menuState, 2);
        EXPECT_EQ(table->curEntity, edited);
        EXPECT_EQ(table->sorterCol, c.col);
        EXPECT_EQ(table->sorterRow, c.row);
        EXPECT_EQ(fake.logs, std::vector<std::string>{c.log});
    }
}

// Pins: sorterMenu
TEST_F(SorterMenuTest, ClicksOffTheSorterMenuGridReportMinusOneAndStay)
{
    table->SetSorterMenu(edited);
    // Preset values that a miss must leave in place.
    table->sorterCol = 5;
    table->sorterRow = 1;
    // Each point is just past one edge (x 1284, y 650, x 483.9, y 249.9), far away, or not finite,
    // and each one misses with -1.
    for (const auto &[x, y] : std::vector<std::pair<double, double>>{
             {1284.0, 300.0}, {600.0, 650.0}, {483.9, 300.0}, {600.0, 249.9}, {100.0, 100.0},
             {nan, 300.0}, {600.0, nan}, {inf, 300.0}, {600.0, -inf}}) {
        SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
        EXPECT_EQ(table->ClickSorterMenu(x, y), -1);
        EXPECT_EQ(table->menuState, 1);
        EXPECT_EQ(table->sorterCol, 5);
        EXPECT_EQ(table->sorterRow, 1);
    }
    // A miss writes no log.
    EXPECT_TRUE(fake.logs.empty());
}

TEST_F(SorterMenuTest, ClicksWithNoMenuOpenDoNothing)
{
    // Before any SetSorterMenu both handlers return 0 and change nothing; curEntity keeps its
    // starting 0, unlike the -1 that closing a menu leaves.
    EXPECT_EQ(table->ClickSorterMenu(534.0, 300.0), 0);
    EXPECT_EQ(table->BackSorterMenu(534.0, 300.0), 0);
    EXPECT_EQ(table->menuState, 0);
    EXPECT_EQ(table->curEntity, 0);
    EXPECT_TRUE(fake.logs.empty());
}

TEST_F(SorterMenuTest, RightClicksStepBackToTheSameSorterThenClose)
{
    OpenList(2);
    table->ClickSorterMenu(OreCellX(3), oreCellY);
    // The click before hit column 3, where ore 1400 sits.
    EXPECT_EQ(table->selectCol, 3);

    // A back step from the SelectMenu returns to the SorterMenu of the same entity and keeps the
    // chosen row and the ore column.
    EXPECT_EQ(table->BackSorterMenu(0.0, 0.0), 0);
    EXPECT_EQ(table->menuState, 1);
    EXPECT_TRUE(table->IsSorterMenuEnable());
    EXPECT_EQ(table->curEntity, edited);
    EXPECT_EQ(table->sorterRow, 2);
    EXPECT_EQ(table->selectCol, 3);

    // Back in the SorterMenu a left click picks a row again.
    EXPECT_EQ(table->ClickSorterMenu(534.0, 600.0), 0);
    EXPECT_EQ(table->menuState, 2);
    // y 600 is in row 3, which spans y 550 to 650.
    EXPECT_EQ(table->sorterRow, 3);

    // The first back step goes to state 1; the second closes the menu and sets curEntity to -1.
    table->BackSorterMenu(0.0, 0.0);
    EXPECT_EQ(table->BackSorterMenu(0.0, 0.0), 0);
    EXPECT_EQ(table->menuState, 0);
    EXPECT_FALSE(table->IsSorterMenuEnable());
    EXPECT_EQ(table->curEntity, -1);

    // A back step with nothing open stays at state 0 and still answers 0.
    EXPECT_EQ(table->BackSorterMenu(0.0, 0.0), 0);
    EXPECT_EQ(table->menuState, 0);
}

TEST_F(SorterMenuTest, ClickingAnOreAddsItAndClickingItAgainTakesItOut)
{
    OpenList(0);
    // Adding places the ore in ascending order among the filled slots; removing shifts the later
    // slots left and puts a 0 at the end.
    ClickOre(1500);
    EXPECT_EQ(List(edited, 0), (Slots{1500, 0, 0, 0, 0, 0, 0, 0}));
    ClickOre(1200);
    EXPECT_EQ(List(edited, 0), (Slots{1200, 1500, 0, 0, 0, 0, 0, 0}));
    ClickOre(1200);
    EXPECT_EQ(List(edited, 0), (Slots{1500, 0, 0, 0, 0, 0, 0, 0}));
    ClickOre(1500);
    EXPECT_EQ(List(edited, 0), emptyList);
    // Toggling ores never closes the SelectMenu.
    EXPECT_EQ(table->menuState, 2);
}

TEST_F(SorterMenuTest, AllEightOresFillTheListInOrderAndEachCanBeTakenOut)
{
    OpenList(1);
    // The ores are clicked out of order, yet the list ends up sorted.
    for (const int64_t ore : {1800, 1100, 1600, 1300, 1200, 1700, 1400, 1500}) {
        ClickOre(ore);
    }
    const Slots full{1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800};
    EXPECT_EQ(List(edited, 1), full);

    // Removing one ore from the full list leaves the other seven in order plus a trailing 0; for
    // example, 1300 gives {1100, 1200, 1400, ..., 1800, 0}. A second click puts the ore back in
    // its sorted place.
    for (int64_t ore = 1100; ore <= 1800; ore += 100) {
        SCOPED_TRACE(ore);
        ClickOre(ore);
        Slots expected;
        for (const int64_t other : full) {
            if (other != ore) {
                expected.push_back(other);
            }
        }
        expected.push_back(0);
        EXPECT_EQ(List(edited, 1), expected);
        ClickOre(ore);
        EXPECT_EQ(List(edited, 1), full);
    }
}

TEST_F(SorterMenuTest, OnlyTheEditedListOfTheOpenSorterChanges)
{
    // Another list of the edited entity, and the same row of entity 3, hold ores that the edits
    // must not touch.
    SetList(edited, 0, {1400, 0, 0, 0, 0, 0, 0, 0});
    SetList(edited + 1, 2, {1100, 0, 0, 0, 0, 0, 0, 0});
    OpenList(2);
    ClickOre(1300);
    ClickOre(1100);

    // Clicking 1300 and then 1100 still ends sorted as {1100, 1300}.
    EXPECT_EQ(List(edited, 2), (Slots{1100, 1300, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(List(edited, 0), (Slots{1400, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(List(edited, 1), emptyList);
    EXPECT_EQ(List(edited, 3), emptyList);
    EXPECT_EQ(List(edited + 1, 2), (Slots{1100, 0, 0, 0, 0, 0, 0, 0}));
    // Row 2 of the menu is the left list.
    EXPECT_TRUE(table->ChkLeftList(edited, 1300));
    // List 0 holds only 1400, so the up test for 1300 is false.
    EXPECT_FALSE(table->ChkUpList(edited, 1300));
}

// Pins: selectMenu
TEST_F(SorterMenuTest, SelectMenuGridEdgesAndItsEmptyCells)
{
    OpenList(3);
    // Drops the log of the click that opened the list.
    fake.logs.clear();

    // Top-left corner of the grid is ore 1100.
    table->ClickSorterMenu(502.5, 235.0);
    EXPECT_EQ(table->selectCol, 0);
    EXPECT_EQ(table->selectRow, 0);
    EXPECT_EQ(List(edited, 3), (Slots{1100, 0, 0, 0, 0, 0, 0, 0}));

    // Cells past the eighth hold no ore: only a text.
    struct Case {
        double x, y;
        int64_t col, row;
    };
    // The ore grid is 11 columns by 4 rows of 85-pixel cells from (502.5, 235), and only the first
    // eight cells of row 0 hold ores. (1437.4, 574.9) gives floor(934.9 / 85) = 10 and floor(339.9
    // / 85) = 3, the bottom-right cell.
    const std::vector<Case> emptyCells{
        {1200.0, 300.0, 8, 0},
        {1437.4, 574.9, 10, 3},
        {502.5, 320.0, 0, 1},
    };
    for (const Case &c : emptyCells) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        fake.logs.clear();
        EXPECT_EQ(table->ClickSorterMenu(c.x, c.y), 0);
        EXPECT_EQ(table->selectCol, c.col);
        EXPECT_EQ(table->selectRow, c.row);
        // Every empty cell writes this same line, whatever its position.
        EXPECT_EQ(fake.logs, std::vector<std::string>{"SelectList Empty. 0:3"});
        EXPECT_EQ(List(edited, 3), (Slots{1100, 0, 0, 0, 0, 0, 0, 0}));
    }
    // The last pixel of cell (7, 0) still takes ore 1800.
    table->ClickSorterMenu(1182.4, 319.9);
    EXPECT_EQ(List(edited, 3), (Slots{1100, 1800, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(table->menuState, 2);
}

// Pins: selectMenu
TEST_F(SorterMenuTest, ClicksOutsideTheGridAndTheListBarChangeNothing)
{
    const Slots list{1100, 1300, 1500, 1700, 0, 0, 0, 0};
    SetList(edited, 0, list);
    OpenList(0);
    // Preset selection that a miss must leave unchanged.
    table->selectCol = 4;
    table->selectRow = 2;
    fake.logs.clear();

    // Right of the grid, between the grid and the bar, right of and under the
    // bar, left of both.
    for (const auto &[x, y] : std::vector<std::pair<double, double>>{{1437.5, 300.0},
                                                                    {700.0, 575.0},
                                                                    {700.0, 585.9},
                                                                    {1142.5, 600.0},
                                                                    {700.0, 666.0},
                                                                    {502.4, 300.0},
                                                                    {502.4, 600.0},
                                                                    {700.0, 234.9},
                                                                    {nan, 600.0},
                                                                    {700.0, nan},
                                                                    {-inf, 300.0},
                                                                    {700.0, inf}}) {
        SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
        // Unlike a miss on the SorterMenu, a miss here answers 0 and keeps the SelectMenu open.
        // The bar spans x 502.5 to 1142.5 and y 586 to 666 in eight 80-pixel cells, and the grid
        // ends at x 1437.5 and y 575.
        EXPECT_EQ(table->ClickSorterMenu(x, y), 0);
        EXPECT_EQ(table->menuState, 2);
        EXPECT_EQ(List(edited, 0), list);
        EXPECT_EQ(table->selectCol, 4);
        EXPECT_EQ(table->selectRow, 2);
    }
    EXPECT_TRUE(fake.logs.empty());
}

// Pins: selectMenu
TEST_F(SorterMenuTest, ListBarCellsRemoveTheirEntry)
{
    SetList(edited, 0, {1100, 1300, 1500, 1700, 0, 0, 0, 0});
    OpenList(0);

    // (700 - 502.5) / 80 = 2.47 gives cell 2, which holds 1500; the later entries shift left.
    table->ClickSorterMenu(700.0, 600.0);
    EXPECT_EQ(table->selectCol, 2);
    EXPECT_EQ(List(edited, 0), (Slots{1100, 1300, 1700, 0, 0, 0, 0, 0}));

    // An empty cell.
    table->ClickSorterMenu(1100.0, 600.0);
    EXPECT_EQ(table->selectCol, 7);
    EXPECT_EQ(List(edited, 0), (Slots{1100, 1300, 1700, 0, 0, 0, 0, 0}));

    // The last pixel of cell 3, empty since the first removal.
    table->ClickSorterMenu(822.4, 665.9);
    EXPECT_EQ(table->selectCol, 3);
    EXPECT_EQ(List(edited, 0), (Slots{1100, 1300, 1700, 0, 0, 0, 0, 0}));

    // The top-left corner of the bar is cell 0.
    table->ClickSorterMenu(502.5, 586.0);
    EXPECT_EQ(table->selectCol, 0);
    EXPECT_EQ(List(edited, 0), (Slots{1300, 1700, 0, 0, 0, 0, 0, 0}));
}

// Pins: selectMenu
TEST_F(SorterMenuTest, ListBarRemovesTheLastSlotOfAFullList)
{
    SetList(edited, 3, {1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800});
    OpenList(3);
    // (1142.4 - 502.5) / 80 = 7.99 gives the last cell; a full list has no trailing 0 until a slot
    // is removed.
    table->ClickSorterMenu(1142.4, 620.0);
    EXPECT_EQ(table->selectCol, 7);
    EXPECT_EQ(List(edited, 3), (Slots{1100, 1200, 1300, 1400, 1500, 1600, 1700, 0}));
    // x 520 is in cell 0; the rest shift left, leaving two zeros.
    table->ClickSorterMenu(520.0, 620.0);
    EXPECT_EQ(List(edited, 3), (Slots{1200, 1300, 1400, 1500, 1600, 1700, 0, 0}));
}

// A menu opened for an index that names no entity (a refused attach gives -1)
// shows and edits nothing instead of reaching outside the pool.
TEST_F(SorterMenuTest, AMenuOfNoEntityEditsNothing)
{
    // -1 is below the pool and 98 is one past the last entity of the pool of 98.
    for (const int64_t index : {int64_t{-1}, int64_t{98}}) {
        SCOPED_TRACE(index);
        table->SetSorterMenu(index);
        // The menu still opens and reaches the SelectMenu for such an index.
        ASSERT_EQ(table->ClickSorterMenu(534.0, 300.0), 0);
        ASSERT_EQ(table->menuState, 2);
        // Both an ore click and a list-bar click on cell 0 are tried.
        ClickOre(1100);
        table->ClickSorterMenu(542.5, 626.0);
        table->BackSorterMenu(0.0, 0.0);
        table->BackSorterMenu(0.0, 0.0);
        EXPECT_EQ(table->menuState, 0);
    }
    // No list of any entity has changed, including the four sorters attached in SetUp.
    for (const SorterEntity &entity : table->entities) {
        for (const Array<int64_t> &list : entity.lists) {
            EXPECT_EQ(Slots(list.begin(), list.end()), emptyList);
        }
    }
}

} // namespace
