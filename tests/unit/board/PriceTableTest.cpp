/*
 * Checks PriceTable, a fixed table of 20 rows that each hold a block ID with a buy and a sell
 * price. The fixture builds a fresh table and runs Init before each test, and FakeEngine collects
 * the log lines that misses write. Lookups return the first row whose ID matches, so free rows (ID
 * 0) and repeated IDs behave as the tests below trace. The last test checks that ListedPrices,
 * which reads prices without a table, gives the same answers as a fresh table.
 */
#include "board/PriceTable.h"
#include "common/PriceList.h"
#include "tests/support/FakeEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class PriceTableTest : public ::testing::Test {
protected:
    FakeEngine fake;
    std::unique_ptr<PriceTable> prices = std::make_unique<PriceTable>();

    void SetUp() override { prices->Init(); }
};

struct PriceRowCase {
    int64_t blockID;
    int64_t buy;
    int64_t sell;
};

// Expected rows 0 to 11 after Init, in table order; rows 12 to 19 must stay all zero.
constexpr PriceRowCase rows[] = {
    {200, 100, 0}, {300, 300, 0}, {400, 200, 0},  {500, 400, 0},  {1100, 0, 10},  {1200, 0, 20},
    {1300, 0, 50}, {1400, 0, 50}, {1500, 0, 40},  {1600, 0, 100}, {1700, 0, 150}, {1800, 0, 200},
};

// Pins: priceRows
TEST_F(PriceTableTest, InitFillsTwelveRowsInOrderAndLeavesEightFree)
{
    ASSERT_EQ(prices->entries.size(), 20u);
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(prices->entries[i].blockID, rows[i].blockID) << "row " << i;
        EXPECT_EQ(prices->entries[i].buyPlice, rows[i].buy) << "row " << i;
        EXPECT_EQ(prices->entries[i].sellPlice, rows[i].sell) << "row " << i;
    }
    for (size_t i = 12; i < 20; ++i) {
        EXPECT_EQ(prices->entries[i].blockID, 0) << "row " << i;
        EXPECT_EQ(prices->entries[i].buyPlice, 0);
        EXPECT_EQ(prices->entries[i].sellPlice, 0);
    }
    EXPECT_TRUE(fake.logs.empty());
}

// Pins: priceRows
TEST_F(PriceTableTest, EveryRowAnswersItsBuyAndSellPrice)
{
    for (const PriceRowCase &row : rows) {
        EXPECT_EQ(prices->GetBuyPlice(row.blockID), row.buy) << row.blockID;
        EXPECT_EQ(prices->GetSellPlice(row.blockID), row.sell) << row.blockID;
    }
    EXPECT_TRUE(fake.logs.empty());
}

TEST_F(PriceTableTest, AMissAnswersZeroAndLogsTheId)
{
    // 100 and 230 fall between listed IDs and -7 is negative; each miss answers 0 and logs the
    // asked ID with the calling method's name.
    EXPECT_EQ(prices->GetBuyPlice(100), 0);
    EXPECT_EQ(prices->GetSellPlice(230), 0);
    EXPECT_EQ(prices->GetBuyPlice(-7), 0);
    EXPECT_EQ(fake.logs, (std::vector<std::string>{
                             "GetBuyPliceError.BlockIdNotFound BlockId:100",
                             "GetSellPliceError.BlockIdNotFound BlockId:230",
                             "GetBuyPliceError.BlockIdNotFound BlockId:-7",
                         }));
}

TEST_F(PriceTableTest, LookingUpZeroFindsTheFirstFreeRowWithoutALog)
{
    // What the scene asks when nothing is held: -1 - (-1 % 100) is 0.
    const int64_t held = -1;
    // C++ remainder keeps the sign of the dividend, so -1 % 100 is -1 and the result is 0, not
    // -100.
    EXPECT_EQ(held - held % 100, 0);
    EXPECT_EQ(prices->GetBuyPlice(held - held % 100), 0);
    EXPECT_EQ(prices->GetSellPlice(0), 0);
    // ID 0 matches row 12, the first free row, so the write succeeds without a log and that row
    // now answers 7 and 8.
    EXPECT_TRUE(prices->SetPlice(0, 7, 8));
    EXPECT_EQ(prices->entries[12].buyPlice, 7);
    EXPECT_EQ(prices->entries[12].sellPlice, 8);
    EXPECT_EQ(prices->GetBuyPlice(0), 7);
    EXPECT_TRUE(fake.logs.empty());
}

// Pins: priceRows
TEST_F(PriceTableTest, SetPliceOfAnUnknownIdChangesNothing)
{
    EXPECT_FALSE(prices->SetPlice(900, 1, 2));
    EXPECT_EQ(fake.logs, std::vector<std::string>{"SetPliceError.BlockIdNotFound BlockId:900"});
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(prices->entries[i].buyPlice, rows[i].buy);
        EXPECT_EQ(prices->entries[i].sellPlice, rows[i].sell);
    }
}

TEST_F(PriceTableTest, AFullTableIgnoresFurtherIdsSilently)
{
    // IDs 10000 to 80000 take the eight free rows 12 to 19; the ninth add, 777, finds no row with
    // ID 0 and is dropped without a log.
    for (int64_t id = 1; id <= 8; ++id) {
        prices->AddBlockID(id * 10000);
    }
    prices->AddBlockID(777);
    EXPECT_EQ(prices->entries[19].blockID, 80000);
    EXPECT_TRUE(fake.logs.empty());
    EXPECT_EQ(prices->GetBuyPlice(777), 0);
    EXPECT_TRUE(fake.Logged("GetBuyPliceError.BlockIdNotFound BlockId:777"));
    // No free row is left, so 0 is a miss now.
    fake.logs.clear();
    // With every row holding a nonzero ID, 0 matches nothing, so the write fails and logs like any
    // unknown ID.
    EXPECT_FALSE(prices->SetPlice(0, 1, 1));
    EXPECT_TRUE(fake.Logged("SetPliceError.BlockIdNotFound BlockId:0"));
}

TEST_F(PriceTableTest, ADuplicateIdFillsANewRowThatLookupsNeverReach)
{
    // AddBlockID does not look for an existing 200, so it takes free row 12; SetPlice and
    // GetBuyPlice stop at row 0, and row 12 keeps price 0.
    prices->AddBlockID(200);
    EXPECT_EQ(prices->entries[12].blockID, 200);
    EXPECT_TRUE(prices->SetPlice(200, 999, 5));
    EXPECT_EQ(prices->entries[0].buyPlice, 999);
    EXPECT_EQ(prices->entries[12].buyPlice, 0);
    EXPECT_EQ(prices->GetBuyPlice(200), 999);
}

TEST_F(PriceTableTest, TablesOfDifferentOwnersHoldEqualRows)
{
    auto other = std::make_unique<PriceTable>();
    other->Init();
    for (size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(other->entries[i].blockID, prices->entries[i].blockID);
        EXPECT_EQ(other->entries[i].buyPlice, prices->entries[i].buyPlice);
        EXPECT_EQ(other->entries[i].sellPlice, prices->entries[i].sellPlice);
    }
}

// The help pictures and the factory script read the listed prices without a
// PriceTable: they must get what the game charges and pays, for kinds listed
// or not.
TEST_F(PriceTableTest, TheListedPricesAreWhatTheTableAnswers)
{
    // 100, 230, 900 and -1 miss, and 0 lands on a free row, so ListedPrices must also agree for
    // kinds the table does not list.
    std::vector<int64_t> kinds = {100, 230, 900, 0, -1};
    for (const PriceRow &row : priceRows) {
        kinds.push_back(row.blockID);
    }
    for (const int64_t kind : kinds) {
        EXPECT_EQ(ListedPrices(kind).buyPlice, prices->GetBuyPlice(kind)) << kind;
        EXPECT_EQ(ListedPrices(kind).sellPlice, prices->GetSellPlice(kind)) << kind;
    }
}

} // namespace
