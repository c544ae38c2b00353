// End-to-end: the real game with the real engine library, headless, driven by
// the engine's input script and checked through its call trace.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path buildDir = TRELLWICK_BUILD_DIR;

struct GameRun {
    int exitCode = -1;
    std::string stderrText;
    std::vector<std::string> trace;
};

std::string ReadFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class GameRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              ("trellwick-e2e-" + std::string(
                                      ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs `program` with the engine's test hooks; `input` is the input script.
    GameRun RunGame(const fs::path &program, const std::string &input, int frames,
                const std::string &extraEnv = "")
    {
        const fs::path inputFile = dir / "input.txt";
        const fs::path traceFile = dir / "trace.txt";
        const fs::path errFile = dir / "stderr.txt";
        std::ofstream(inputFile) << input;
        const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
                                    "VOSTREL_UNPACED=1 VOSTREL_SEED=1 VOSTREL_FRAMES=" +
                                    std::to_string(frames) + " VOSTREL_INPUT='" +
                                    inputFile.string() + "' VOSTREL_TRACE='" +
                                    traceFile.string() + "' " + extraEnv + " '" +
                                    program.string() + "' 2> '" + errFile.string() + "'";
        GameRun run;
        const int status = std::system(command.c_str());
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.stderrText = ReadFile(errFile);
        std::istringstream lines(ReadFile(traceFile));
        for (std::string line; std::getline(lines, line);) {
            run.trace.push_back(line);
        }
        return run;
    }

    // The DrawTex lines of each frame, by frame number.
    static std::map<int, std::vector<std::string>> DrawsByFrame(const GameRun &run)
    {
        std::map<int, std::vector<std::string>> out;
        int frame = 0;
        for (const std::string &line : run.trace) {
            if (line.rfind("frame ", 0) == 0) {
                frame = std::stoi(line.substr(6));
                out[frame];
            } else if (line.rfind("DrawTex", 0) == 0) {
                out[frame].push_back(line);
            }
        }
        return out;
    }

    fs::path dir;
};

// The tile frame's 144 draws as the trace writes them: column by column, each
// column from the top, corner and edge pieces round the board's floor.
std::vector<std::string> TileFrameDraws()
{
    auto sheet = [](int index, int last) { return index == 0 ? 0 : (index == last ? 512 : 256); };
    std::vector<std::string> draws;
    for (int x = 0; x < 16; ++x) {
        for (int y = 0; y < 9; ++y) {
            draws.push_back("DrawTexRot tile.qvtex " + std::to_string(sheet(x, 15)) + " " +
                            std::to_string(sheet(y, 8)) + " 256 256 " + std::to_string(x * 100) +
                            " " + std::to_string(y * 100) + " 100 100 50 50 0 1 1 1 1");
        }
    }
    return draws;
}

TEST_F(GameRunTest, ClicksLeadThroughTheTitleAndTheHelpToTheGame)
{
    const std::string input = "# title: left click\n"
                              "1 move 800 450\n"
                              "2 down mouse 0\n"
                              "3 up mouse 0\n"
                              "# help: right click\n"
                              "5 down mouse 1\n"
                              "6 up mouse 1\n";
    const GameRun run = RunGame(buildDir / "trellwick", input, 12);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_FALSE(run.trace.empty());
    EXPECT_EQ(run.trace.front(), "Init \"Trellwick  Var.Alpha\"");

    const std::string title = "DrawTex title.png.qvtex 0 0 1600 900 0 0 1600 900 1 1 1 1";
    const std::string help = "DrawTex tutorial_help.png.qvtex 0 0 1600 900 0 0 1600 900 1 1 1 1";
    const std::string background =
        "DrawTex background.png.qvtex 0 0 1024 1024 0 0 1600 900 1 1 1 1";
    auto draws = DrawsByFrame(run);
    const std::map<int, std::vector<std::string>> pictures = {
        {1, {title}}, {2, {title}}, {3, {}}, {4, {help}}, {5, {help}}, {6, {}}, {12, {}},
    };
    for (const auto &[frame, expected] : pictures) {
        EXPECT_EQ(draws[frame], expected) << "frame " << frame;
    }
    // The game scene: the backdrop, then the tile frame, and the pointer last.
    std::vector<std::string> floor{background};
    for (const std::string &tile : TileFrameDraws()) {
        floor.push_back(tile);
    }
    for (int frame = 7; frame <= 11; ++frame) {
        SCOPED_TRACE(frame);
        const std::vector<std::string> &game = draws[frame];
        ASSERT_GT(game.size(), floor.size());
        EXPECT_EQ(std::vector<std::string>(game.begin(), game.begin() + floor.size()), floor);
        EXPECT_EQ(game.back(), "DrawTexRot cursor.qvtex 0 0 256 256 800 450 60 60 20 20 0 1 1 1 1");
    }
}

TEST_F(GameRunTest, TheFirstFrameOfTheTitleIsCaptured)
{
    const fs::path picture = dir / "title.png";
    const GameRun run = RunGame(buildDir / "trellwick", "", 3,
                            "VOSTREL_CAPTURE='1:" + picture.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_TRUE(fs::exists(picture));
    EXPECT_GT(fs::file_size(picture), 10000u) << "a drawn title, not a blank picture";
}

TEST_F(GameRunTest, AGameWithoutItsEngineLibraryEndsWithAClearMessage)
{
    const fs::path lonely = dir / "trellwick";
    fs::copy_file(buildDir / "trellwick", lonely);
    const GameRun run = RunGame(lonely, "", 3);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.stderrText.find("run-time error 3001: cannot load the engine library " +
                                  (dir / "Data" / "Vostrel.qvd").string()),
              std::string::npos)
        << run.stderrText;
}

} // namespace
