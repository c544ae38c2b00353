// Functions for subsystems the engine does not have: they exist, say so once,
// and give neutral results.
#include "tests/engine/EngineHarness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Calls `function` with every argument zero (a null pointer, an empty text).
template <class Result, class... Args>
void CallWithZeros(Result (*function)(Args...))
{
    // `Args{}...` value-initializes each parameter, so pointers are null and numbers are zero.
    function(Args{}...);
}

size_t CountOf(const std::string &text, const std::string &part)
{
    size_t count = 0;
    // Searching again from at + 1 counts overlapping matches as well.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST(Unsupported, EachSaysSoOnceAndReturnsNothing)
{
    const ChildResult result = RunChild({}, [](const VostrelApi &api) {
        const std::u16string name = u"music.ogg";
        void *sound = api.LoadSnd(Str(name));
        api.PlaySnd(sound, 1);
        api.PlaySnd(sound, 0);
        // The expected neutral results are a null sound and save data, a zero play state and
        // length, and a zero pad setting.
        const bool neutral = sound == nullptr && api.ChkPlayingSnd(sound) == 0 &&
                             api.LenSnd(sound) == 0.0 && api.LoadSaveData() == nullptr &&
                             api.GetPadCfg(0, 12) == 0;
        return neutral ? 0 : 1;
    });
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // PlaySnd is called twice but must report only once.
    EXPECT_EQ(CountOf(result.err, "PlaySnd: not supported by this engine\n"), 1u) << result.err;
    EXPECT_EQ(CountOf(result.err, "LoadSnd: not supported by this engine\n"), 1u);
    EXPECT_EQ(CountOf(result.err, "GetPadCfg: not supported by this engine\n"), 1u);
}

TEST(Unsupported, EveryMarkedFunctionSaysSoOnceByItsName)
{
    std::vector<std::string> names;
// This expansion of the function list leaves out supported functions and collects the name of each
// unsupported one. The count of 63 must change whenever that list does.
#define VOSTREL_TEST_SUPPORTED(ret, name, params)
#define VOSTREL_TEST_UNSUPPORTED(ret, name, params) names.push_back(#name);
    VOSTREL_FUNCTION_LIST(VOSTREL_TEST_SUPPORTED, VOSTREL_TEST_UNSUPPORTED)
#undef VOSTREL_TEST_UNSUPPORTED
#undef VOSTREL_TEST_SUPPORTED
    ASSERT_EQ(names.size(), 63u);

    const ChildResult result = RunChild({}, [](const VostrelApi &api) {
#define VOSTREL_TEST_SUPPORTED(ret, name, params)
// Each unsupported function is called twice, so the check below shows that its message is printed
// once, not once per call.
#define VOSTREL_TEST_UNSUPPORTED(ret, name, params)                                                \
    CallWithZeros(api.name);                                                                       \
    CallWithZeros(api.name);
        VOSTREL_FUNCTION_LIST(VOSTREL_TEST_SUPPORTED, VOSTREL_TEST_UNSUPPORTED)
#undef VOSTREL_TEST_UNSUPPORTED
#undef VOSTREL_TEST_SUPPORTED
        return 0;
    });
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The leading newline lets the first stderr line match too. Anchoring each name to a line
    // start stops one name from matching inside a longer one.
    const std::string lines = "\n" + result.err;
    for (const std::string &name : names) {
        EXPECT_EQ(CountOf(lines, "\n" + name + ": not supported by this engine\n"), 1u) << name;
    }
    // The total must equal the number of names, so no other call may print this message.
    EXPECT_EQ(CountOf(result.err, ": not supported by this engine\n"), names.size());
}

} // namespace
