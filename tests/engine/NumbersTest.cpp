// The engine's arithmetic and conversions as the game uses them, called in
// the game's own floating-point mode.
#include "tests/engine/EngineHarness.h"
#include "tests/support/GameFloatMode.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <sstream>

namespace {

TEST(Numbers, RndStaysWithinBothEndsAndReachesThem)
{
    GameFloatMode mode;
    const VostrelApi &api = Api();
    std::set<int64_t> seen;
    for (int i = 0; i < 6000; ++i) {
        const int64_t value = api.Rnd(1, 6);
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 6);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(api.Rnd(-3, -3), -3);
    std::set<int64_t> ends;
    for (int i = 0; i < 200; ++i) {
        ends.insert(api.Rnd(-1, 0));
    }
    EXPECT_EQ(ends, (std::set<int64_t>{-1, 0}));
    for (int i = 0; i < 100; ++i) {
        api.Rnd(INT64_MIN, INT64_MAX); // the whole range: no overflow
        const double f = api.RndF();
        ASSERT_GE(f, 0.0);
        ASSERT_LT(f, 1.0);
    }
}

std::string DrawNumbers(const Env &env)
{
    const ChildResult result = RunChild(env, [](const VostrelApi &api) {
        StartEngine(api);
        for (int i = 0; i < 8; ++i) {
            std::printf("%lld %.17g\n", static_cast<long long>(api.Rnd(0, 1000000)), api.RndF());
        }
        return 0;
    });
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.out;
}

TEST(Numbers, ASeedMakesRndRepeatable)
{
    const Env seed42{{"VOSTREL_NODRAW", "1"}, {"VOSTREL_SEED", "42"}};
    const std::string first = DrawNumbers(seed42);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(DrawNumbers(seed42), first);
    EXPECT_NE(DrawNumbers({{"VOSTREL_NODRAW", "1"}, {"VOSTREL_SEED", "43"}}), first);
    EXPECT_NE(DrawNumbers({{"VOSTREL_NODRAW", "1"}}), first);
}

TEST(Numbers, IntegerTextsWithAndWithoutFormat)
{
    GameFloatMode mode;
    const VostrelApi &api = Api();
    struct Case {
        int64_t value;
        const char16_t *format;
        const char *expected;
    };
    const Case cases[] = {
        {5, u"010d", "0000000005"},  {1234567890, u"010d", "1234567890"},
        {-5, u"010d", "-000000005"}, {12345678901, u"010d", "12345678901"},
        {7, u"02d", "07"},           {0, u"02d", "00"},
        {59, u"02d", "59"},          {123, u"02d", "123"},
    };
    for (const Case &c : cases) {
        const std::u16string format = c.format;
        EXPECT_EQ(TextOf(api.IToSF(c.value, Str(format))), c.expected) << c.value;
    }
    EXPECT_EQ(TextOf(api.IToS(-42, 0)), "-42");
    EXPECT_EQ(TextOf(api.IToS(INT64_MIN, 0)), "-9223372036854775808");
    EXPECT_EQ(TextOf(api.FToS(1.5)), "1.5");
    EXPECT_EQ(TextOf(api.FToS(150.0)), "150");
}

TEST(Numbers, ModStaysInItsRangeForNonNegativeX)
{
    GameFloatMode mode;
    const VostrelApi &api = Api();
    struct Case {
        double x, y, expected;
    };
    const Case cases[] = {
        {250.0, 100.0, 50.0}, {0.0, 100.0, 0.0},   {99.5, 100.0, 99.5},
        {700.0, 100.0, 0.0},  {1e-300, 100.0, 1e-300}, {1e20, 100.0, 0.0},
        {1399.25, 100.0, 99.25}, {7.0, 2.5, 2.0},
    };
    for (const Case &c : cases) {
        const double r = api.Mod(c.x, c.y);
        EXPECT_EQ(r, c.expected) << c.x << " mod " << c.y;
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, c.y);
        // The game takes (x - Mod(x, y)) / y as a cell index.
        const double cell = (c.x - r) / c.y;
        EXPECT_EQ(cell, std::floor(cell)) << c.x;
    }
    EXPECT_EQ(api.Sqrt(2.25), 1.5);
}

TEST(Numbers, SortOrdersIntegersWithCmpInt)
{
    GameFloatMode mode;
    const VostrelApi &api = Api();
    std::vector<int64_t> values = {5, -3, INT64_MAX, 0, 5, INT64_MIN, 42, -3, 1};
    api.Sort(VostrelArray{values.data(), static_cast<int64_t>(values.size())}, 8, api.CmpInt, 0);
    EXPECT_EQ(values, (std::vector<int64_t>{INT64_MIN, -3, -3, 0, 1, 5, 5, 42, INT64_MAX}));
    api.Sort(VostrelArray{values.data(), static_cast<int64_t>(values.size())}, 8, api.CmpInt, 1);
    EXPECT_EQ(values, (std::vector<int64_t>{INT64_MAX, 42, 5, 5, 1, 0, -3, -3, INT64_MIN}));

    // Records of two ints sorted by the first: equal keys keep their order.
    std::vector<int64_t> records = {3, 0, 1, 1, 3, 2, 1, 3, 2, 4};
    api.Sort(VostrelArray{records.data(), 5}, 16, api.CmpInt, 0);
    EXPECT_EQ(records, (std::vector<int64_t>{1, 1, 1, 3, 2, 4, 3, 0, 3, 2}));

    std::vector<int64_t> one = {9};
    api.Sort(VostrelArray{one.data(), 1}, 8, api.CmpInt, 0);
    api.Sort(VostrelArray{nullptr, 0}, 8, api.CmpInt, 0);
    EXPECT_EQ(one, std::vector<int64_t>{9});
}

} // namespace

namespace {

// The engine's functions are a contract: a NaN or an infinity handed to one
// that compares or formats must give a quiet answer, not a trap in the game's
// floating-point mode. Each call runs in a child of its own, so a trap names
// its call; the child prints the answer once the game's mode is left.
TEST(Numbers, NonFiniteArgumentsGiveQuietAnswersInTheGamesMode)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    // A call's answer: a real and an integer, printed "%g %d" by the child.
    struct Answer {
        double real = 0.0;
        int64_t integer = 0;
    };
    struct Case {
        std::string what;
        std::function<Answer(const VostrelApi &)> call;
        std::string expected;
    };
    const auto mod = [](double x, double y) {
        return [x, y](const VostrelApi &api) { return Answer{api.Mod(x, y)}; };
    };
    // The value Chase leaves, and 1 once it is there.
    const auto chase = [](double from, double target, double step) {
        return [from, target, step](const VostrelApi &api) {
            double value = from;
            const int64_t there = api.Chase(&value, target, step);
            return Answer{value, there};
        };
    };
    std::vector<Case> cases = {
        // No remainder exists: NaN, quietly.
        {"Mod(nan, 100)", mod(nan, 100.0), "nan 0"},
        {"Mod(250, nan)", mod(250.0, nan), "nan 0"},
        {"Mod(inf, 100)", mod(inf, 100.0), "nan 0"},
        {"Mod(-inf, 100)", mod(-inf, 100.0), "nan 0"},
        {"Mod(250, 0)", mod(250.0, 0.0), "nan 0"},
        {"Mod(nan, 0)", mod(nan, 0.0), "nan 0"},
        // A finite x over an infinite y: x itself, held in [0, y) for y > 0.
        {"Mod(250, inf)", mod(250.0, inf), "250 0"},
        {"Mod(-250, inf)", mod(-250.0, inf), "0 0"},
        // Nothing to move by or to: the value stays, never there.
        {"Chase(nan -> 1)", chase(nan, 1.0, 0.5), "nan 0"},
        {"Chase(0 -> nan)", chase(0.0, nan, 0.5), "0 0"},
        {"Chase(0 -> 1 by nan)", chase(0.0, 1.0, nan), "0 0"},
        {"Chase(inf -> inf)", chase(inf, inf, 0.5), "inf 1"},
        {"Chase(inf -> 1)", chase(inf, 1.0, 0.5), "inf 0"},
        {"Chase(0 -> inf)", chase(0.0, inf, 0.5), "0.5 0"},
        {"Chase(0 -> 1 by inf)", chase(0.0, 1.0, inf), "1 1"},
        {"Chase(-inf -> inf)", chase(-inf, inf, 0.5), "-inf 0"},
    };
    // These were quiet already; they stay so.
    for (const double bad : {nan, inf, -inf}) {
        cases.push_back({"FToS", [bad](const VostrelApi &api) {
                             return Answer{0.0, static_cast<int64_t>(TextOf(api.FToS(bad)).empty())};
                         }, "0 0"});
        cases.push_back({"FToSF", [bad](const VostrelApi &api) {
                             const std::u16string format = u".2f";
                             const std::string text = TextOf(api.FToSF(bad, Str(format)));
                             return Answer{0.0, static_cast<int64_t>(text.empty())};
                         }, "0 0"});
        const double one = 1.0;
        cases.push_back({"CmpFloat", [bad, one](const VostrelApi &api) {
                             return Answer{0.0, api.CmpFloat(&bad, &one)};
                         }, std::isnan(bad) ? "0 0" : (bad > 0 ? "0 1" : "0 -1")});
    }
    for (const Case &c : cases) {
        const ChildResult result = RunChild({}, [&](const VostrelApi &api) {
            Answer answer;
            {
                GameFloatMode mode;
                answer = c.call(api);
            }
            std::printf("%g %lld", answer.real, static_cast<long long>(answer.integer));
            return 0;
        });
        EXPECT_EQ(result.signal, 0) << c.what << " trapped";
        EXPECT_EQ(result.out, c.expected) << c.what;
    }
}

} // namespace
