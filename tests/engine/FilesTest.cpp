// A file the engine cannot use is one clear line on stderr naming the file
// and the reason, then a non-zero exit: the game uses every result unchecked.
#include "tests/engine/EngineHarness.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>

namespace {

enum class Call { loadTex, loadFont, icon };

struct BadFile {
    const char *what;
    Call call;
    std::string name;
    const char *reason;
};

std::vector<BadFile> BadFiles()
{
    return {
        {"missing texture", Call::loadTex, "test_no_such_file.qvtex", "No such file or directory"},
        {"path leading out of Data", Call::loadTex, "../Vostrel.qvd", "not a bare file name"},
        {"path into a folder", Call::loadTex, "sub/block.qvtex", "not a bare file name"},
        {"absolute path", Call::loadTex, "/etc/passwd", "not a bare file name"},
        {"not a picture", Call::loadTex, Files().corrupt, "not a PNG image"},
        {"PNG cut short", Call::loadTex, Files().truncated, "corrupt PNG image"},
        {"no name at all", Call::loadTex, "", "empty file name"},
        {"missing font", Call::loadFont, "test_no_such_font.ttf", "No such file or directory"},
        {"not a font", Call::loadFont, Files().badFont, "not a usable TrueType font"},
        {"missing window icon", Call::icon, "test_no_such_icon.png", "No such file or directory"},
    };
}

TEST(Files, EachBadFileEndsTheProcessWithOneClearLine)
{
    for (const BadFile &bad : BadFiles()) {
        const ChildResult result = RunChild({{"VOSTREL_NODRAW", "1"}}, [&](const VostrelApi &api) {
            const std::u16string name = U16(bad.name);
            StartEngine(api, u"Files test", bad.call == Call::icon ? name : u"");
            if (bad.call == Call::loadTex) {
                api.LoadTex(Str(name));
            } else if (bad.call == Call::loadFont) {
                api.LoadFont(Str(name));
            }
            return 0; // not reached when the engine does its job
        });
        SCOPED_TRACE(bad.what);
        EXPECT_NE(result.exitCode, 0);
        EXPECT_EQ(result.signal, 0);
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_NE(result.err.find("\"" + bad.name + "\""), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(bad.reason), std::string::npos) << result.err;
    }
}

TEST(Files, TexturesLoadFromTheDataFolderWhateverTheWorkingFolder)
{
    const ChildResult result = RunChild({{"VOSTREL_NODRAW", "1"}}, [](const VostrelApi &api) {
        if (chdir("/") != 0) {
            return 5;
        }
        StartEngine(api);
        const std::u16string name = U16(Files().quad);
        VostrelTex *tex = api.LoadTex(Str(name));
        std::printf("%lld %lld\n", static_cast<long long>(api.GetTexW(tex)),
                    static_cast<long long>(api.GetTexH(tex)));
        return 0;
    });
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "64 64\n");
}

TEST(Files, AStartUpRecordOfAnotherVersionIsRefused)
{
    const ChildResult result = RunChild({{"VOSTREL_NODRAW", "1"}}, [](const VostrelApi &api) {
        const std::u16string title = u"Old game";
        const VostrelStr titleStr = Str(title);
        const VostrelStartup record{VOSTREL_RUNTIME_VERSION + 1, 1, nullptr, nullptr, nullptr,
                                    &titleStr};
        api.Init(&record);
        return 0;
    });
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.err.find("runtime version"), std::string::npos) << result.err;
}

} // namespace
