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
#include <iterator>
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

// Runs the game with no display variables, no XDG_RUNTIME_DIR and no video
// driver, then the given settings. The frame limit ends a game that wrongly
// runs anyway.
GameExit RunGame(const fs::path &dir, const std::string &settings)
{
    const fs::path errFile = dir / "stderr.txt";
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR "
                                "-u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy VOSTREL_UNPACED=1 "
                                "VOSTREL_FRAMES=3 " +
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

// A display that is named but cannot be opened: one line that names it, and
// nothing the drivers would say of their own (Wayland's complaint about
// XDG_RUNTIME_DIR), nor a fall-back to drawing offscreen.
TEST_F(DisplayTest, ADisplayThatCannotBeOpenedIsNamedInOneLine)
{
    const std::string advice = ": check that the display server runs and lets this user in, or "
                               "set SDL_VIDEODRIVER (offscreen runs it without a window)";
    struct Case {
        std::string settings;
        std::string line;
    };
    // No server listens on these sockets.
    const Case cases[] = {
        {"DISPLAY=:4093", "Vostrel: cannot open the display \":4093\" (DISPLAY)" + advice},
        {"WAYLAND_DISPLAY=trellwick-none XDG_RUNTIME_DIR=" + dir.string(),
         "Vostrel: cannot open the display \"trellwick-none\" (WAYLAND_DISPLAY)" + advice},
        {"WAYLAND_DISPLAY=trellwick-none",
         "Vostrel: cannot open the display \"trellwick-none\" (WAYLAND_DISPLAY)" + advice},
        {"DISPLAY=:4093 WAYLAND_DISPLAY=trellwick-none",
         "Vostrel: cannot open the display \":4093\" (DISPLAY) nor \"trellwick-none\" "
         "(WAYLAND_DISPLAY)" + advice},
    };
    for (const Case &c : cases) {
        const GameExit run = RunGame(dir, c.settings);
        EXPECT_EQ(run.exitCode, 1) << c.settings;
        EXPECT_EQ(run.errLines, std::vector<std::string>{c.line}) << c.settings << "\n"
                                                                  << Joined(run.errLines);
    }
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

// Another program destroys the game's window (as `xdotool windowclose` does,
// with no request to close first): the game ends as with a closed window,
// exit 0 and nothing said, instead of dying in Xlib on its next draw. At the
// title, and in the game scene with the pointer moving, where the window
// mostly goes while a frame is drawn into it. The time-outs, long for a
// loaded machine, only end a game that wrongly runs on or never shows.
TEST_F(DisplayTest, AWindowDestroyedByAnotherProgramEndsTheGameAsClosed)
{
    if (!Xvfb::Installed() || std::system("command -v xdotool > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/setup.sh installs them)";
    }
    const Xvfb server;
    ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
    struct Case {
        const char *where;
        const char *before; // xdotool steps on window $w before it is destroyed
    };
    const Case cases[] = {
        {"the title", ""},
        {"the game scene", "xdotool mousemove --window $w 800 450 click 1; sleep 0.5; "
                           "xdotool click 1; sleep 0.5; "
                           "xdotool mousemove --window $w 300 200 click 1 mousemove 900 500; "},
    };
    for (const Case &c : cases) {
        const fs::path script = dir / "destroy.sh";
        const fs::path errFile = dir / "stderr.txt";
        std::ofstream(script) << "export DISPLAY=" << server.display << "\n"
                              << "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "
                                 "timeout 300 '"
                              << (buildDir / "trellwick").string() << "' 2> '" << errFile.string()
                              << "' &\n"
                                 "game=$!\n"
                                 // The window shown: the engine shows it only once its
                                 // renderer is made, and with it the window it draws in.
                                 "w=$(timeout 240 xdotool search --sync --onlyvisible --name "
                                 "'Trellwick' | head -n 1)\n"
                                 "[ -n \"$w\" ] || { kill $game; exit 3; }\n"
                              << c.before << "xdotool windowclose $w\n"
                              << "wait $game\n";
        const int status = std::system(("sh '" + script.string() + "'").c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.where;
        EXPECT_NE(WEXITSTATUS(status), 3) << c.where << ": the game's window was never found";
        EXPECT_EQ(WEXITSTATUS(status), 0) << c.where << ": 124 is the time-out, the game ran on";
        std::ifstream in(errFile);
        const std::string err((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
        EXPECT_EQ(err, "") << c.where;
    }
}

} // namespace
