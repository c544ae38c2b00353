// Functions for subsystems the engine does not have: they exist, say so once,
// and give neutral results.
#include "tests/engine/EngineHarness.h"

#include <gtest/gtest.h>

namespace {

size_t CountOf(const std::string &text, const std::string &part)
{
    size_t count = 0;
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
        const bool neutral = sound == nullptr && api.ChkPlayingSnd(sound) == 0 &&
                             api.LenSnd(sound) == 0.0 && api.LoadSaveData() == nullptr &&
                             api.GetPadCfg(0, 12) == 0;
        return neutral ? 0 : 1;
    });
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(CountOf(result.err, "PlaySnd: not supported by this engine\n"), 1u) << result.err;
    EXPECT_EQ(CountOf(result.err, "LoadSnd: not supported by this engine\n"), 1u);
    EXPECT_EQ(CountOf(result.err, "GetPadCfg: not supported by this engine\n"), 1u);
}

} // namespace
