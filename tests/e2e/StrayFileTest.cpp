// End-to-end: a picture in Data that the game never asks for. Reading ahead
// judges it by its header, so a stray of any size costs the game no more
// than that header; a failure it would have caused stays unsaid unless the
// game asks for the file.
#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/InstallCopy.h"
#include "tests/support/BlankPng.h"
#include "tests/support/CraftedFont.h"
#include "tests/support/CraftedPng.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path buildDir = TRELLWICK_BUILD_DIR;
// 16384 by 16384 pixels: a gigabyte decoded, some 40 KB on disk.
constexpr uint32_t straySide = 16384;

class StrayFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Other checkouts on the machine may run the same tests at once.
        dir = fs::temp_directory_path() /
              ("trellwick-stray-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A copy of the install named `name`, with the blank stray picture, or
    // `bytes` when given, as Data's file `file` (one of the game's own, or one
    // it never asks for).
    fs::path Install(const std::string &name, const std::string &file = "",
                     const std::string &bytes = "")
    {
        const fs::path install = dir / name;
        CopyInstall(buildDir, install, "trellwick", file);
        const fs::path path = install / "Data" / file;
        if (!file.empty() && bytes.empty()) {
            EXPECT_TRUE(WriteBlankPng(path.string(), straySide, straySide));
        } else if (!file.empty()) {
            std::ofstream(path, std::ios::binary) << bytes;
        }
        return install;
    }

    ChildRequest Run(const fs::path &install, std::vector<std::string> environment) const
    {
        ChildRequest request;
        request.program = install / "trellwick";
        request.environment = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                               "VOSTREL_TRACE=", "VOSTREL_INPUT=", "VOSTREL_CAPTURE="};
        request.environment.insert(request.environment.end(), environment.begin(),
                                   environment.end());
        request.stderrFile = install / "stderr.txt";
        request.timeoutSeconds = 120;
        return request;
    }

    fs::path dir;
};

// Two unpaced frames, with and without the stray: the stray adds no more
// than a header's worth of memory (where it was decoded whole, a gigabyte).
TEST_F(StrayFileTest, AStrayPictureCostsTheGameNoMoreMemoryThanItsHeader)
{
    const std::vector<std::string> twoFrames = {"VOSTREL_UNPACED=1", "VOSTREL_FRAMES=2"};
    const std::vector<ChildOutcome> runs = ChildProcess::RunAll(
        {Run(Install("plain"), twoFrames), Run(Install("stray", "stray1.png"), twoFrames)}, 1);
    for (const ChildOutcome &run : runs) {
        ASSERT_TRUE(run.exited && run.exitCode == 0) << run.Describe() << "\n" << run.stderrText;
        EXPECT_EQ(run.stderrText, "");
    }
    EXPECT_LE(runs[1].peakResidentKiB, runs[0].peakResidentKiB + 100 * 1024)
        << "peak resident KiB with the stray " << runs[1].peakResidentKiB << ", without "
        << runs[0].peakResidentKiB;
}

// A picture costs its file and its pixels: a stray of one pixel behind text
// chunks that unpack to 1.5 GiB costs no memory that shows (it cost all of
// it, and seconds); the title with image data that goes on after its last
// row (for 64 MiB of zeros, 64 KiB more) ends the game with the one line of a
// damaged file (it was unpacked whole, and played: seconds for gigabytes).
TEST_F(StrayFileTest, APictureCostsItsFileAndItsPixelsWhateverElseItHolds)
{
    const std::vector<std::string> twoFrames = {"VOSTREL_UNPACED=1", "VOSTREL_FRAMES=2"};
    std::ifstream titleFile(buildDir / "Data" / "title.png.qvtex", std::ios::binary);
    const std::string title{std::istreambuf_iterator<char>(titleFile), {}};
    const std::string titleGoingOn = WithImageDataAfterTheLastRow(title, uint64_t{64} << 20);
    ASSERT_FALSE(titleGoingOn.empty());
    const std::vector<ChildOutcome> runs = ChildProcess::RunAll(
        {Run(Install("plain"), twoFrames),
         Run(Install("texts", "notes.png", PngOfTexts("zTXt", 200, 7'900'000)), twoFrames),
         Run(Install("title", "title.png.qvtex", titleGoingOn), twoFrames)},
        1);
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(runs[i].exited && runs[i].exitCode == 0) << runs[i].Describe() << "\n"
                                                             << runs[i].stderrText;
        EXPECT_EQ(runs[i].stderrText, "");
    }
    EXPECT_LE(runs[1].peakResidentKiB, runs[0].peakResidentKiB + 100 * 1024)
        << "peak resident KiB with the stray " << runs[1].peakResidentKiB << ", without "
        << runs[0].peakResidentKiB;
    EXPECT_TRUE(runs[2].exited && runs[2].exitCode == 1) << runs[2].Describe();
    EXPECT_EQ(runs[2].stderrText, "Vostrel: LoadTex \"title.png.qvtex\": corrupt PNG image: "
                                  "Extra compressed data in IDAT\n");
}

// Under an address-space limit too low to decode the stray: never asked
// for, it costs nothing and the game runs on (where a worker's failed
// allocation ended the game with std::terminate); asked for as the title, it
// ends the game with the one line of a file that cannot be used. Without a
// window: the GL driver itself does not survive such a limit on every
// machine.
TEST_F(StrayFileTest, UnderALowAddressSpaceLimitAStrayIsHarmlessUntilAsked)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve far more address space than any limit leaves";
#else
    // A second of paced frames: time for the workers to reach every file.
    const std::vector<std::string> paced = {"VOSTREL_UNPACED=0", "VOSTREL_FRAMES=60",
                                            "VOSTREL_NODRAW=1"};
    ChildRequest unasked = Run(Install("stray", "stray1.png"), paced);
    ChildRequest asked = Run(Install("asked", "title.png.qvtex"), paced);
    for (ChildRequest *request : {&unasked, &asked}) {
        request->addressSpaceLimit = int64_t{1'000'000} * 1024;
    }
    const std::vector<ChildOutcome> runs = ChildProcess::RunAll({unasked, asked}, 1);
    EXPECT_TRUE(runs[0].exited && runs[0].exitCode == 0) << runs[0].Describe() << "\n"
                                                         << runs[0].stderrText;
    EXPECT_EQ(runs[0].stderrText, "");
    EXPECT_TRUE(runs[1].exited && runs[1].exitCode == 1) << runs[1].Describe();
    EXPECT_EQ(runs[1].stderrText,
              "Vostrel: LoadTex \"title.png.qvtex\": not enough memory to decode it\n");
#endif
}

// A crafted font whose table directory would make checking it take minutes
// (65535 tables over the same bytes, each with the right checksum): a stray
// one costs nothing that shows, and in place of the game's font it ends the
// game at once with the one line of a damaged font.
TEST_F(StrayFileTest, ACraftedFontIsRefusedWithoutCheckingItTableByTable)
{
    const std::string font = FontOfOverlappingTables();
    ChildRequest stray = Run(Install("stray", "stray.ttf", font),
                             {"VOSTREL_UNPACED=1", "VOSTREL_FRAMES=2"});
    // Into the game scene, which loads the font.
    const fs::path input = dir / "input.txt";
    std::ofstream(input) << "1 move 800 450\n2 down mouse 0\n3 up mouse 0\n"
                            "5 down mouse 1\n6 up mouse 1\n";
    ChildRequest asked = Run(Install("asked", "tandrisk.ttf", font),
                             {"VOSTREL_UNPACED=1", "VOSTREL_FRAMES=12",
                              "VOSTREL_INPUT=" + input.string()});
    const std::vector<ChildOutcome> runs = ChildProcess::RunAll({stray, asked}, 1);
    EXPECT_TRUE(runs[0].exited && runs[0].exitCode == 0) << runs[0].Describe();
    EXPECT_EQ(runs[0].stderrText, "");
    EXPECT_TRUE(runs[1].exited && runs[1].exitCode == 1) << runs[1].Describe();
    EXPECT_EQ(runs[1].stderrText, "Vostrel: LoadFont \"tandrisk.ttf\": not a usable TrueType "
                                  "font: tables 'AAAA' and 'AAAB' overlap\n");
}

// A font of 67 KB, most of it control values of zero, whose hinting
// programs shift each of the hinter's own points (twice as many as the
// control values) a million times for every glyph: some 90 s a glyph, were
// they run.
FontRecipe SlowlyHintedFont()
{
    // Function 0 shifts the zone; 1 calls 0 a hundred times, 2 calls 1.
    std::string program = {'\xB0', 0, '\x2C', '\xB0', 0, '\x36', '\x2D'};
    for (const char function : {1, 2}) {
        program += std::string{'\xB0', function, '\x2C'};
        for (int i = 0; i < 100; ++i) {
            program += std::string{'\xB0', static_cast<char>(function - 1), '\x2B'};
        }
        program += '\x2D';
    }
    // The glyph's program works on the hinter's zone and calls 2 a hundred
    // times.
    std::string glyphProgram = {'\xB0', 0, '\x15'};
    for (int i = 0; i < 100; ++i) {
        glyphProgram += std::string{'\xB0', 2, '\x2B'};
    }
    FontRecipe font;
    font.fontProgram = program;
    font.glyphs = {BoxGlyph(0, 0, 500, 700, glyphProgram)};
    font.twilightPoints = 65000;
    font.moreTables = {{"cvt ", std::string(65534, '\0')}};
    return font;
}

// Crafted fonts in place of the game's: a line 4096 sizes high (a surface
// of a gigabyte for every glyph the game renders), a glyph of a million
// parts (FreeType loads each, every time) and hinting programs of a minute
// a glyph. The first two end the game in one line naming the font; with the
// third it plays, the programs never run. None costs 100 MiB more than the
// game's own font.
TEST_F(StrayFileTest, ACraftedFontInPlaceOfTheGamesCostsNoMoreThanItsOutlines)
{
    const struct {
        const char *name;
        std::string font; // empty: the game's own
        const char *line; // empty: the game plays
    } cases[] = {
        {"own", "", ""},
        {"tall", CraftFont(TallLineFont()),
         "Vostrel: MakeFontTex \"tandrisk.ttf\": a text of 1 character at size 256 would be "
         "256 by 1048560 pixels, out of all proportion to its size\n"},
        {"parts", CraftFont(PartsOfPartsFont()),
         "Vostrel: LoadFont \"tandrisk.ttf\": not a usable TrueType font: glyph 1 is made of "
         "1001001 parts, over 64\n"},
        {"hinted", CraftFont(SlowlyHintedFont()), ""},
    };
    fs::create_directories(dir);
    const fs::path input = dir / "input.txt";
    std::ofstream(input) << "1 move 800 450\n2 down mouse 0\n3 up mouse 0\n"
                            "5 down mouse 1\n6 up mouse 1\n";
    std::vector<ChildRequest> requests;
    for (const auto &c : cases) {
        const fs::path install =
            c.font.empty() ? Install(c.name) : Install(c.name, "tandrisk.ttf", c.font);
        requests.push_back(Run(install, {"VOSTREL_UNPACED=1", "VOSTREL_FRAMES=12",
                                         "VOSTREL_INPUT=" + input.string()}));
    }
    const std::vector<ChildOutcome> runs = ChildProcess::RunAll(requests, 1);
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_TRUE(runs[i].exited && runs[i].exitCode == (*cases[i].line ? 1 : 0))
            << runs[i].Describe() << "\n"
            << runs[i].stderrText;
        EXPECT_EQ(runs[i].stderrText, cases[i].line);
        EXPECT_LE(runs[i].peakResidentKiB, runs[0].peakResidentKiB + 100 * 1024)
            << "peak resident KiB " << runs[i].peakResidentKiB << ", with the game's own font "
            << runs[0].peakResidentKiB;
    }
}

} // namespace
