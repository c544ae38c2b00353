// End-to-end: the real game and where it shows. Without a display it ends at
// once with one clear line, instead of running unseen; with one (Xvfb) it
// opens a real window and draws in it.
#include "tests/e2e/Xvfb.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path buildDir = TRELLWICK_BUILD_DIR;

struct GameExit {
    int exitCode = -1;
    std::vector<std::string> errLines;
};

// Runs the game with no display variables and no video driver, then the
// given settings. The frame limit ends a game that wrongly runs anyway.
GameExit RunGame(const fs::path &dir, const std::string &settings)
{
    const fs::path errFile = dir / "stderr.txt";
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
                                "SDL_AUDIODRIVER=dummy VOSTREL_UNPACED=1 VOSTREL_FRAMES=3 " +
                                settings + " '" + (buildDir / "trellwick").string() + "' 2> '" +
                                errFile.string() + "'";
    GameExit run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    for (std::string line; std::getline(in, line);) {
        run.errLines.push_back(line);
    }
    return run;
}

std::string Joined(const std::vector<std::string> &lines)
{
    std::ostringstream out;
    for (const std::string &line : lines) {
        out << line << '\n';
    }
    return out.str();
}

class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Other checkouts on the machine may run the same tests at once.
        dir = fs::temp_directory_path() /
              ("trellwick-display-" + std::to_string(getpid()) + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

const std::string noDisplayLine =
    "Vostrel: no display found: start the game in a desktop session (DISPLAY or WAYLAND_DISPLAY "
    "names the display), or set SDL_VIDEODRIVER (offscreen runs it without a window)";

TEST_F(DisplayTest, WithoutADisplayTheGameEndsAtOnceWithOneLine)
{
    const GameExit run = RunGame(dir, "");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errLines, std::vector<std::string>{noDisplayLine}) << Joined(run.errLines);
}

TEST_F(DisplayTest, ADisplayThatCannotBeOpenedIsNoDisplay)
{
    // No X server listens on this socket; SDL would fall back to drawing
    // offscreen. Other libraries may say more before the game's line.
    const GameExit run = RunGame(dir, "DISPLAY=:4093");
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_FALSE(run.errLines.empty());
    EXPECT_EQ(run.errLines.back(), noDisplayLine) << Joined(run.errLines);
}

TEST_F(DisplayTest, TheWindowlessDriversRunWhenAskedFor)
{
    for (const char *driver : {"offscreen", "dummy"}) {
        const GameExit run = RunGame(dir, std::string("SDL_VIDEODRIVER=") + driver);
        EXPECT_EQ(run.exitCode, 0) << driver << ": " << Joined(run.errLines);
    }
}

TEST_F(DisplayTest, UnderAnXServerTheGameDrawsInARealWindow)
{
    if (!Xvfb::Installed()) {
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it)";
    }
    const Xvfb server;
    ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
    const fs::path picture = dir / "title.png";
    const GameExit run = RunGame(dir, "DISPLAY=" + server.display + " VOSTREL_CAPTURE='1:" +
                                     picture.string() + "'");
    // With the windowless drivers refused unless asked for, a clean run is
    // one in a window on the X server.
    ASSERT_EQ(run.exitCode, 0) << Joined(run.errLines);
    ASSERT_TRUE(fs::exists(picture));
    EXPECT_GT(fs::file_size(picture), 10000u) << "a drawn title, not a blank picture";
}

} // namespace
