// The script generator: the same seed gives the same script; a random script
// reaches every button and every region it is meant to; the factory script
// keeps its ledger in step with its clicks.
#include "ScriptedGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Gives each test a folder under the build tree for generated scripts, created before the test and
// deleted with all its contents after.
class ScriptGenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::path(TRELLWICK_BUILD_DIR) / "tests" / "scriptgen";
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the generator with `arguments`, writing its output to `name` in the test folder, and
    // returns that file's whole text so tests can compare or parse it.
    std::string Make(const std::vector<std::string> &arguments, const std::string &name)
    {
        ScriptedGame::Generate(arguments, dir / name);
        std::ifstream in(dir / name);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir;
};

TEST_F(ScriptGenTest, TheSameSeedGivesTheSameScriptAndAnotherSeedAnother)
{
    // The same seed and frame count must give byte-identical text, and seed 43 must differ from
    // seed 42.
    const std::string a = Make({"random", "42", "20000"}, "a.txt");
    EXPECT_EQ(Make({"random", "42", "20000"}, "b.txt"), a);
    EXPECT_NE(Make({"random", "43", "20000"}, "c.txt"), a);
    EXPECT_EQ(Make({"factory", "360007"}, "d.txt"), Make({"factory", "360007"}, "e.txt"));
}

TEST_F(ScriptGenTest, ARandomScriptReachesEveryButtonAndRegion)
{
    constexpr int64_t frames = 100000;
    // Lines are `frame verb ...`: a move carries x and y, and any other verb carries a device and
    // a button.
    std::istringstream lines(Make({"random", "7", std::to_string(frames)}, "r.txt"));
    std::set<std::string> buttons;
    std::set<std::string> regions;
    int64_t downs = 0;
    int64_t ups = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        int64_t frame = 0;
        std::string verb;
        words >> frame >> verb;
        ASSERT_GE(frame, 1) << line;
        ASSERT_LE(frame, frames) << line;
        if (verb == "move") {
            double x = 0.0;
            double y = 0.0;
            ASSERT_TRUE(words >> x >> y) << line;
            ASSERT_TRUE(std::isfinite(x) && std::isfinite(y)) << line;
            // Checked in order: the 1600 by 900 area, the board rectangle, then the bar strip. For
            // example, (800, 850) is bar, (50, 50) is elsewhere and (1601, 0) is outside.
            const bool inArea = x >= 0 && x <= 1600 && y >= 0 && y <= 900;
            regions.insert(!inArea                        ? "outside"
                           : x >= 100 && x <= 1500 && y >= 100 && y <= 800 ? "board"
                           : y >= 810 && y <= 890 && x >= 400 && x <= 1200 ? "bar"
                                                                          : "elsewhere");
        } else {
            // Any verb but move is taken as a press or release: it names a device and a button,
            // and it counts as a down only when the verb is down.
            std::string device;
            std::string button;
            words >> device >> button;
            buttons.insert(device + " " + button);
            (verb == "down" ? downs : ups) += 1;
        }
    }
    // Only totals are compared, so this does not tie each release to its own press.
    EXPECT_EQ(downs, ups) << "every press is let go";
    // Three mouse buttons and sixteen pad buttons must each appear at least once.
    for (int b = 0; b < 3; ++b) {
        EXPECT_TRUE(buttons.count("mouse " + std::to_string(b))) << b;
    }
    for (int b = 0; b < 16; ++b) {
        EXPECT_TRUE(buttons.count("pad " + std::to_string(b))) << b;
    }
    EXPECT_EQ(regions, (std::set<std::string>{"board", "bar", "elsewhere", "outside"}));
}

TEST_F(ScriptGenTest, TheFactoryLedgerMatchesItsBoardClicks)
{
    // A ledger comment reads "# ledger <frame> ...", and event lines start with their frame.
    std::istringstream lines(Make({"factory", "360007"}, "f.txt"));
    // Each ledger line names the frame of the release that buys or refunds.
    std::set<int64_t> ledgerFrames;
    std::set<int64_t> boardReleases;
    int64_t moves = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "#") {
            std::string kind;
            int64_t frame = 0;
            if (words >> kind >> frame && kind == "ledger") {
                ledgerFrames.insert(frame);
            }
            continue;
        }
        std::string verb;
        words >> verb;
        moves += verb == "move";
        if (verb == "up") {
            boardReleases.insert(std::stoll(first));
        }
    }
    // There must be more than 40 distinct ledger frames, and each must be the frame of some up
    // line.
    EXPECT_GT(ledgerFrames.size(), 40u) << "three factories and the churn";
    for (const int64_t frame : ledgerFrames) {
        EXPECT_TRUE(boardReleases.count(frame)) << "ledger frame " << frame << " has no release";
    }
    EXPECT_GT(moves, 0);
}

} // namespace
