// Loading: a file loaded again while a texture or font of it lives is
// shared, not read again, and goes with the last holder; a file read ahead
// on a worker is reported, if damaged, exactly as one read when asked, and
// only when asked.
#include "tests/engine/EngineHarness.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

namespace {

std::string Scratch(const std::string &stem)
{
    const std::string quad = Files().quad; // <prefix>quad.qvtex
    return quad.substr(0, quad.size() - std::string("quad.qvtex").size()) + stem;
}

void WriteData(const std::string &name, const std::string &bytes)
{
    WriteText(DataDir() + "/" + name, bytes);
}

void RemoveData(const std::string &name)
{
    std::remove((DataDir() + "/" + name).c_str());
}

int Lines(const std::string &text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

enum class Kind { texture, font };

// Loads `name` as `kind`; prints "<w> <h>" of a texture, or of the text "A"
// rendered at 32 for a font, and hands back a release for it.
std::function<void()> Load(const VostrelApi &api, Kind kind, const std::string &name)
{
    const std::u16string wide = U16(name);
    if (kind == Kind::texture) {
        VostrelTex *tex = api.LoadTex(Str(wide));
        std::printf("%lld %lld\n", static_cast<long long>(api.GetTexW(tex)),
                    static_cast<long long>(api.GetTexH(tex)));
        return [tex] { Release(tex); };
    }
    VostrelFont *font = api.LoadFont(Str(wide));
    return [&api, font] {
        const std::u16string a = u"A";
        VostrelTex *text = api.MakeFontTex(font, 32, Str(a), 0);
        std::printf("%lld %lld\n", static_cast<long long>(api.GetTexW(text)),
                    static_cast<long long>(api.GetTexH(text)));
        Release(text);
        font->object.release(&font->object);
    };
}

// Rewritten while held, a file still loads as it was: the second load shares
// the first. The first released, the second still works (a texture still
// draws). With both released the file is read anew, and its new bytes are
// refused. Paced, with frames first, the picture's texture is made ahead
// while the frames wait; unpaced it is made when asked.
TEST(Loading, AFileLoadedAgainWhileHeldIsSharedAndGoesWithTheLastHolder)
{
    const std::string capture = TempDir() + "/shared.png";
    const struct {
        const char *what;
        Kind kind;
        std::string source;
        bool paced;
        std::string reason;
    } cases[] = {
        {"a texture, asked at once", Kind::texture, Files().quad, false, "not a PNG image"},
        {"a texture, asked after paced frames", Kind::texture, Files().quad, true,
         "not a PNG image"},
        {"a font", Kind::font, "tandrisk.ttf", false, "not a usable TrueType font"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = Scratch(c.kind == Kind::texture ? "shared.qvtex" : "shared.ttf");
        WriteData(name, ReadText(DataDir() + "/" + c.source));
        Env env{{"SDL_VIDEODRIVER", "offscreen"}, {"VOSTREL_CAPTURE", "12:" + capture}};
        if (!c.paced) {
            env["VOSTREL_UNPACED"] = "1";
        }
        std::remove(capture.c_str());
        const ChildResult result = RunChild(env, [&](const VostrelApi &api) {
            StartEngine(api);
            for (int frame = 0; frame < 12; ++frame) {
                api.Act();
            }
            const std::function<void()> first = Load(api, c.kind, name);
            WriteData(name, "rewritten while held\n");
            const std::function<void()> second = Load(api, c.kind, name);
            first();
            if (c.kind == Kind::texture) {
                const std::u16string wide = U16(name);
                VostrelTex *tex = api.LoadTex(Str(wide));
                second();
                api.DrawTex(tex, 0, 0, 64, 64, 100, 100, 200, 200, 1, 1, 1, 1);
                api.Act(); // shows frame 12 and captures it
                Release(tex);
            } else {
                second();
            }
            std::fflush(stdout);
            Load(api, c.kind, name);
            return 0;
        });
        RemoveData(name);
        EXPECT_EQ(result.exitCode, 1) << result.err;
        if (c.kind == Kind::texture) {
            EXPECT_EQ(result.out, "64 64\n64 64\n");
            const Picture picture(capture);
            ASSERT_TRUE(picture.Loaded());
            ExpectProbes(picture, {{"red quarter", 150, 150, 255, 0, 0},
                                   {"blue quarter", 250, 250, 0, 0, 255}});
        } else {
            // Both fonts rendered the same text.
            const size_t firstEnd = result.out.find('\n');
            ASSERT_NE(firstEnd, std::string::npos) << result.out;
            EXPECT_EQ(result.out, result.out.substr(0, firstEnd + 1) + result.out.substr(0, firstEnd + 1));
        }
        EXPECT_EQ(Lines(result.err), 1) << result.err;
        EXPECT_NE(result.err.find("\"" + name + "\": " + c.reason), std::string::npos) << result.err;
    }
}

// A text made from a font holds the font file open: the font loaded again
// after its font object was released, but not the text, is the same font
// even though the file was rewritten meanwhile.
TEST(Loading, ATextHoldsItsFontFileOpen)
{
    const std::string name = Scratch("held_by_text.ttf");
    WriteData(name, ReadText(DataDir() + "/tandrisk.ttf"));
    const ChildResult result =
        RunChild({{"VOSTREL_UNPACED", "1"}, {"VOSTREL_NODRAW", "1"}}, [&](const VostrelApi &api) {
            StartEngine(api);
            const std::u16string wide = U16(name);
            const std::u16string a = u"A";
            VostrelFont *font = api.LoadFont(Str(wide));
            VostrelTex *text = api.MakeFontTex(font, 32, Str(a), 0);
            font->object.release(&font->object);
            WriteData(name, "rewritten while a text holds it\n");
            const std::function<void()> again = Load(api, Kind::font, name);
            again();
            Release(text);
            std::fflush(stdout);
            Load(api, Kind::font, name);
            return 0;
        });
    RemoveData(name);
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_EQ(Lines(result.out), 1) << result.out;
    EXPECT_EQ(Lines(result.err), 1) << result.err;
    EXPECT_NE(result.err.find("\"" + name + "\": not a usable TrueType font"), std::string::npos)
        << result.err;
}

// A damaged file in the Data folder when the engine starts is read ahead.
// Never asked for, it says nothing; asked for after some frames, it ends the
// process then, with the very line of a file that was not there to be read
// ahead and is read when asked.
TEST(Loading, AFileReadAheadIsReportedOnlyWhenAskedAndAsIfReadThen)
{
    const struct {
        const char *what;
        Kind kind;
        std::string source; // the damaged bytes, from this file of Data
        std::string stem;
    } cases[] = {
        {"no PNG", Kind::texture, Files().corrupt, "ahead_corrupt.qvtex"},
        {"a PNG cut short", Kind::texture, Files().truncated, "ahead_cut.png"},
        {"no font", Kind::font, Files().badFont, "ahead_bad.ttf"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = Scratch(c.stem);
        const std::string bytes = ReadText(DataDir() + "/" + c.source);
        const auto run = [&](bool ask, bool writeAfterStart) {
            return RunChild({{"SDL_VIDEODRIVER", "offscreen"}}, [&](const VostrelApi &api) {
                StartEngine(api);
                if (writeAfterStart) {
                    WriteData(name, bytes);
                }
                for (int frame = 0; frame < 3; ++frame) {
                    api.Act();
                }
                std::printf("asking\n");
                std::fflush(stdout);
                if (ask) {
                    Load(api, c.kind, name);
                }
                return 0;
            });
        };
        WriteData(name, bytes);
        const ChildResult unasked = run(false, false);
        const ChildResult ahead = run(true, false);
        RemoveData(name);
        const ChildResult late = run(true, true);
        RemoveData(name);

        EXPECT_EQ(unasked.exitCode, 0) << unasked.err;
        EXPECT_EQ(unasked.err, "");
        EXPECT_EQ(ahead.exitCode, 1) << ahead.err;
        EXPECT_EQ(ahead.out, "asking\n");
        EXPECT_EQ(Lines(ahead.err), 1) << ahead.err;
        EXPECT_NE(ahead.err.find("\"" + name + "\""), std::string::npos) << ahead.err;
        EXPECT_EQ(ahead.err, late.err);
        EXPECT_EQ(late.exitCode, 1);
    }
}

} // namespace

namespace {

// A file changed after it was read ahead is read again when the game asks,
// whichever way it changed: a damaged file mended meanwhile loads, a whole
// one damaged meanwhile ends the game with the line of a file read then.
// Replaced by a new file (another inode), rewritten in place (another size
// and time), or rewritten at its size with its modification time put back,
// as `cp -p`, `rsync -t` or an unpacked archive leave it (only the change
// time tells); paced, a picture has mostly become a texture ahead meanwhile.
TEST(Loading, AFileChangedSinceItWasReadAheadIsReadAsItIsNow)
{
    enum class Change { replaced, rewritten, rewrittenTimeKept };
    const std::string quad = ReadText(DataDir() + "/" + Files().quad);
    std::string flippedQuad = quad; // a checksum error, at the same size
    flippedQuad[quad.find("IDAT") + 8] ^= 0x10;
    const std::string font = ReadText(DataDir() + "/tandrisk.ttf");
    const std::string damagedPicture = quad.substr(0, quad.size() / 2);
    const std::string damagedFont = ReadText(DataDir() + "/" + Files().badFont);
    const struct {
        const char *what;
        Kind kind;
        std::string atStart;
        std::string whenAsked;
        Change change;
        bool paced;
        bool loads;
    } cases[] = {
        {"a damaged picture mended", Kind::texture, damagedPicture, quad, Change::replaced, false,
         true},
        {"a whole picture damaged", Kind::texture, quad, damagedPicture, Change::rewritten, false,
         false},
        {"a damaged picture mended, paced", Kind::texture, damagedPicture, quad, Change::rewritten,
         true, true},
        {"a whole picture damaged after it became a texture", Kind::texture, quad, damagedPicture,
         Change::replaced, true, false},
        {"a damaged font mended", Kind::font, damagedFont, font, Change::rewritten, false, true},
        {"a whole font damaged", Kind::font, font, damagedFont, Change::replaced, false, false},
        {"a whole picture damaged at its size, its time put back", Kind::texture, quad,
         flippedQuad, Change::rewrittenTimeKept, false, false},
        {"the same after it became a texture", Kind::texture, quad, flippedQuad,
         Change::rewrittenTimeKept, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = Scratch(c.kind == Kind::texture ? "changed.qvtex" : "changed.ttf");
        const std::string path = DataDir() + "/" + name;
        WriteData(name, c.atStart);
        Env env{{"SDL_VIDEODRIVER", "offscreen"}};
        if (!c.paced) {
            env["VOSTREL_UNPACED"] = "1";
        }
        const ChildResult result = RunChild(env, [&](const VostrelApi &api) {
            StartEngine(api);
            // Time for the workers to read the file, and paced, for the
            // picture to become a texture while frames wait.
            for (int frame = 0; frame < 30; ++frame) {
                api.Act();
            }
            if (!c.paced) {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            }
            struct stat before{};
            stat(path.c_str(), &before);
            if (c.change == Change::replaced) {
                WriteText(path + ".new", c.whenAsked);
                std::rename((path + ".new").c_str(), path.c_str());
            } else {
                WriteText(path, c.whenAsked);
            }
            if (c.change == Change::rewrittenTimeKept) {
                const timespec times[2] = {before.st_atim, before.st_mtim};
                utimensat(AT_FDCWD, path.c_str(), times, 0);
            }
            const std::function<void()> release = Load(api, c.kind, name);
            release();
            return 0;
        });
        // The same file read when asked, with nothing read ahead.
        WriteData(name, c.whenAsked);
        const ChildResult late = RunChild(env, [&](const VostrelApi &api) {
            StartEngine(api);
            const std::function<void()> release = Load(api, c.kind, name);
            release();
            return 0;
        });
        RemoveData(name);
        EXPECT_EQ(result.exitCode, c.loads ? 0 : 1) << result.err;
        EXPECT_EQ(result.err, late.err);
        EXPECT_EQ(Lines(result.err), c.loads ? 0 : 1) << result.err;
        EXPECT_EQ(result.out, late.out);
    }
}

} // namespace
