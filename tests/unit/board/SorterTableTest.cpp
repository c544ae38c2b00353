/*
 * Checks SorterTable's entity pool and its per-direction routing tests, plus the RotateLeading
 * helper. Init builds a pool of free entities, each holding four lists of eight zero slots.
 * SorterEntityAttach hands out the lowest free index, or returns -1 and logs when the pool is
 * full. SorterEntityDetach frees a used entity, or only logs when the entity is free or outside
 * the pool. ChkUpList, ChkRightList, ChkLeftList and ChkDownList each look an ore up in one list
 * of one entity, and they answer false for the outside indices tried, such as -1 and 98.
 */
#include "board/RotateLeading.h"
#include "board/SorterTable.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/GameFloatMode.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using Slots = std::vector<int64_t>;

// Copies a list into a vector so lists compare with EXPECT_EQ.
Slots SlotsOf(const Array<int64_t> &list)
{
    return Slots(list.begin(), list.end());
}

void SetList(Array<int64_t> &list, const Slots &slots)
{
    // Overwrites a list in place, without the menu.
    list.assign(slots.begin(), slots.end());
}

const Slots emptyList(8, 0);

class SorterTableTest : public ::testing::Test {
protected:
    FakeEngine fake;
    GameFloatMode mode;
    std::unique_ptr<SorterTable> table = std::make_unique<SorterTable>();

    // The tests below rely on this count of 98 for the out-of-range index 98.
    void SetUp() override { table->Init(98); }
};

TEST_F(SorterTableTest, InitMakesOneFreeEntityPerTileWithFourEmptyListsAndNoMenu)
{
    EXPECT_EQ(table->sorterNum, 98);
    EXPECT_EQ(table->listLen, 8);
    EXPECT_EQ(table->listNum, 4);
    ASSERT_EQ(table->entities.size(), 98u);
    for (const SorterEntity &entity : table->entities) {
        EXPECT_FALSE(entity.used);
        ASSERT_EQ(entity.lists.size(), 4u);
        for (const Array<int64_t> &list : entity.lists) {
            EXPECT_EQ(SlotsOf(list), emptyList);
        }
    }
    EXPECT_EQ(table->menuState, 0);
    EXPECT_FALSE(table->IsSorterMenuEnable());
}

TEST_F(SorterTableTest, AttachTakesTheLowestFreeEntityAndDetachHandsItBackEmpty)
{
    // Each attach takes the lowest free index, here 0, 1 and 2 in turn.
    EXPECT_EQ(table->SorterEntityAttach(150.0, 150.0), 0);
    EXPECT_EQ(table->SorterEntityAttach(250.0, 150.0), 1);
    EXPECT_EQ(table->SorterEntityAttach(350.0, 150.0), 2);

    // The first sorter was edited before it was removed.
    SetList(table->entities[0].lists[0], {1100, 1300, 0, 0, 0, 0, 0, 0});
    SetList(table->entities[0].lists[3], {1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800});
    // Detaching frees entity 0; the lists set above are checked once the index is handed out
    // again.
    table->SorterEntityDetach(0, 150.0, 150.0);
    EXPECT_FALSE(table->entities[0].used);

    // The freed index 0 is again the lowest free one, and its four lists come back all zero.
    EXPECT_EQ(table->SorterEntityAttach(450.0, 650.0), 0);
    for (const Array<int64_t> &list : table->entities[0].lists) {
        EXPECT_EQ(SlotsOf(list), emptyList);
    }
    // Indices 0 to 2 are in use again, so the next one is 3.
    EXPECT_EQ(table->SorterEntityAttach(550.0, 650.0), 3);
    EXPECT_TRUE(fake.logs.empty());
}

// In a pool of two, the third attach is refused and the log names its position, with 450.0 printed
// as 450.
TEST(SorterTablePoolTest, AFullPoolRefusesWithMinusOneAndSaysWhere)
{
    FakeEngine fake;
    SorterTable table;
    table.Init(2);
    EXPECT_EQ(table.SorterEntityAttach(150.0, 250.0), 0);
    EXPECT_EQ(table.SorterEntityAttach(250.0, 250.0), 1);
    EXPECT_EQ(table.SorterEntityAttach(350.5, 450.0), -1);
    EXPECT_EQ(fake.logs,
              std::vector<std::string>{"SorterEntityAttachError:EntityFull. PosX:350.5, PosY:450"});
}

TEST_F(SorterTableTest, DetachOfAFreeOrUnknownEntityOnlyLogs)
{
    ASSERT_EQ(table->SorterEntityAttach(150.0, 150.0), 0);
    SetList(table->entities[0].lists[1], {1200, 0, 0, 0, 0, 0, 0, 0});
    // Entity 5 is free, but its list is written anyway to show that a detach leaves it alone.
    SetList(table->entities[5].lists[2], {1700, 0, 0, 0, 0, 0, 0, 0});

    // Entity 5 is free, -1 and 98 are outside the pool.
    table->SorterEntityDetach(5, 250.0, 350.0);
    table->SorterEntityDetach(-1, 450.0, 550.0);
    table->SorterEntityDetach(98, 650.0, 750.0);

    // Each of the three detaches writes the same error with its own position.
    EXPECT_EQ(fake.logs, (std::vector<std::string>{
                             "SorterEntityDetachError:EntityNum NotFound. PosX:250, PosY:350",
                             "SorterEntityDetachError:EntityNum NotFound. PosX:450, PosY:550",
                             "SorterEntityDetachError:EntityNum NotFound. PosX:650, PosY:750",
                         }));
    EXPECT_TRUE(table->entities[0].used);
    EXPECT_EQ(SlotsOf(table->entities[0].lists[1]), (Slots{1200, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(SlotsOf(table->entities[5].lists[2]), (Slots{1700, 0, 0, 0, 0, 0, 0, 0}));
    // Entity 0 is still in use, so the next attach gets 1.
    EXPECT_EQ(table->SorterEntityAttach(150.0, 250.0), 1);
}

// Each direction reads its own list: the list index is the menu row
// (0 up, 1 right, 2 left, 3 down).
TEST_F(SorterTableTest, EachRoutingTestReadsTheListOfItsDirection)
{
    // The first attach in a fresh pool returns 0.
    const int64_t e = table->SorterEntityAttach(150.0, 150.0);
    SetList(table->entities[e].lists[0], {1100, 0, 0, 0, 0, 0, 0, 0});
    SetList(table->entities[e].lists[1], {1200, 0, 0, 0, 0, 0, 0, 0});
    SetList(table->entities[e].lists[2], {1300, 0, 0, 0, 0, 0, 0, 0});
    SetList(table->entities[e].lists[3], {1400, 0, 0, 0, 0, 0, 0, 0});

    struct Case {
        int64_t oreID;
        bool up, down, right, left;
    };
    // Ore 1500 is in no list, so every direction answers false.
    const std::array<Case, 5> cases{{
        {1100, true, false, false, false},
        {1200, false, false, true, false},
        {1300, false, false, false, true},
        {1400, false, true, false, false},
        {1500, false, false, false, false},
    }};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.oreID);
        EXPECT_EQ(table->ChkUpList(e, c.oreID), c.up);
        EXPECT_EQ(table->ChkDownList(e, c.oreID), c.down);
        EXPECT_EQ(table->ChkRightList(e, c.oreID), c.right);
        EXPECT_EQ(table->ChkLeftList(e, c.oreID), c.left);
    }
}

TEST_F(SorterTableTest, OneOreKindInTwoListsAnswersTrueForBoth)
{
    const int64_t e = table->SorterEntityAttach(150.0, 150.0);
    SetList(table->entities[e].lists[0], {1300, 1600, 0, 0, 0, 0, 0, 0});
    SetList(table->entities[e].lists[2], {1100, 1300, 0, 0, 0, 0, 0, 0});

    EXPECT_TRUE(table->ChkUpList(e, 1300));
    EXPECT_TRUE(table->ChkLeftList(e, 1300));
    EXPECT_FALSE(table->ChkDownList(e, 1300));
    EXPECT_FALSE(table->ChkRightList(e, 1300));
    // Another sorter's lists are its own.
    EXPECT_FALSE(table->ChkUpList(e + 1, 1300));
}

TEST_F(SorterTableTest, EmptyListsHoldNoOreButDoHoldTheEmptyValue)
{
    const int64_t e = table->SorterEntityAttach(150.0, 150.0);
    for (int64_t oreID = 1100; oreID <= 1800; oreID += 100) {
        EXPECT_FALSE(table->ChkUpList(e, oreID));
        EXPECT_FALSE(table->ChkDownList(e, oreID));
        EXPECT_FALSE(table->ChkRightList(e, oreID));
        EXPECT_FALSE(table->ChkLeftList(e, oreID));
    }
    // 0 is the empty-slot value, so an empty list does hold it.
    EXPECT_TRUE(table->ChkUpList(e, 0));
    SetList(table->entities[e].lists[3], {1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800});
    // A full list has no 0 left.
    EXPECT_FALSE(table->ChkDownList(e, 0));
}

TEST_F(SorterTableTest, RoutingTestsOutsideThePoolAnswerFalse)
{
    // -1 is below the pool, 98 is one past its end, and 1000 is far past it.
    for (const int64_t e : {int64_t{-1}, int64_t{98}, int64_t{1000}}) {
        EXPECT_FALSE(table->ChkUpList(e, 0));
        EXPECT_FALSE(table->ChkDownList(e, 0));
        EXPECT_FALSE(table->ChkRightList(e, 0));
        EXPECT_FALSE(table->ChkLeftList(e, 0));
    }
}

TEST(SorterRotateLeadingTest, MovesTheLeadingRunToTheEnd)
{
    struct Case {
        Slots list;
        int64_t value;
        Slots expected;
    };
    // RotateLeading moves the run of leading entries equal to value to the back and keeps the rest
    // in order; the first case loses its three leading zeros and gains them at the end.
    const std::vector<Case> cases{
        {{0, 0, 0, 1200, 1500, 1600, 1700, 1800}, 0, {1200, 1500, 1600, 1700, 1800, 0, 0, 0}},
        {{1100, 0, 0, 0, 0, 0, 0, 0}, 0, {1100, 0, 0, 0, 0, 0, 0, 0}},
        {{0, 0, 0, 0, 0, 0, 0, 1800}, 0, {1800, 0, 0, 0, 0, 0, 0, 0}},
        {{1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800}, 0,
         {1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800}},
        // Only the leading run moves; later entries equal to value stay put.
        {{0, 1300, 0, 1500, 0, 0, 0, 0}, 0, {1300, 0, 1500, 0, 0, 0, 0, 0}},
        {{7, 7, 1, 2, 7}, 7, {1, 2, 7, 7, 7}},
        // A list of nothing but value keeps its length and its entries.
        {{0, 0, 0, 0, 0, 0, 0, 0}, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
        {{}, 0, {}},
    };
    for (const Case &c : cases) {
        Slots list = c.list;
        RotateLeading(list, c.value);
        // An empty list has no first entry, so -1 is printed in its place.
        EXPECT_EQ(list, c.expected) << "list of " << c.list.size() << " starting "
                                    << (c.list.empty() ? -1 : c.list[0]);
    }
}

} // namespace
