// End-to-end: the real game with the real engine library, driven by the
// engine's input script and checked through its call trace and captures;
// headless, except for one run in a real window on a virtual X display.
#include "common/BoardSheets.h"
#include "tests/e2e/InstallCopy.h"
#include "tests/e2e/Xvfb.h"
#include "tests/support/FrameTimesLog.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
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

// A fresh scratch directory for one test's run files.
fs::path MakeRunDir(const std::string &name)
{
    // Other checkouts on the machine may run the same tests at once.
    const fs::path dir =
        fs::temp_directory_path() / ("trellwick-e2e-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Runs `program` with the engine's test hooks, headless unless `extraEnv`
// says otherwise; `input` is the input script. Run files go into `dir`.
GameRun RunGame(const fs::path &dir, const fs::path &program, const std::string &input,
                int frames, const std::string &extraEnv = "")
{
    const fs::path inputFile = dir / "input.txt";
    const fs::path traceFile = dir / "trace.txt";
    const fs::path errFile = dir / "stderr.txt";
    std::ofstream(inputFile) << input;
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
                                "VOSTREL_UNPACED=1 VOSTREL_SEED=1 VOSTREL_FRAMES=" +
                                std::to_string(frames) + " VOSTREL_INPUT='" + inputFile.string() +
                                "' VOSTREL_TRACE='" + traceFile.string() + "' " + extraEnv + " '" +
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

// The trace's lines by the frame they belong to; every frame has an entry.
std::map<int, std::vector<const std::string *>> LinesByFrame(const GameRun &run)
{
    std::map<int, std::vector<const std::string *>> out;
    int frame = 0;
    for (const std::string &line : run.trace) {
        if (line.rfind("frame ", 0) == 0) {
            frame = std::stoi(line.substr(6));
            out[frame];
        } else {
            out[frame].push_back(&line);
        }
    }
    return out;
}

// The DrawTex lines of each frame, by frame number.
std::map<int, std::vector<std::string>> DrawsByFrame(const GameRun &run)
{
    std::map<int, std::vector<std::string>> out;
    for (const auto &[frame, lines] : LinesByFrame(run)) {
        auto &draws = out[frame];
        for (const std::string *line : lines) {
            if (line->rfind("DrawTex", 0) == 0) {
                draws.push_back(*line);
            }
        }
    }
    return out;
}

class GameRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = MakeRunDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { fs::remove_all(dir); }

    GameRun RunGame(const fs::path &program, const std::string &input, int frames,
                    const std::string &extraEnv = "")
    {
        return ::RunGame(dir, program, input, frames, extraEnv);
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

// Into the game scene at frame 7.
const std::string clickThrough = "# title: left click\n"
                                 "1 move 800 450\n"
                                 "2 down mouse 0\n"
                                 "3 up mouse 0\n"
                                 "# help: right click\n"
                                 "5 down mouse 1\n"
                                 "6 up mouse 1\n";

// Pins: boardColumns boardRows tileSize boardLeft boardTop areaWidth areaHeight tileCells
TEST_F(GameRunTest, ClicksLeadThroughTheTitleAndTheHelpToTheGame)
{
    const GameRun run = RunGame(buildDir / "trellwick", clickThrough, 12);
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

// The files of a folder opened while it is watched, by name, with how many
// times each was opened (the folder itself aside).
class OpenWatch {
public:
    explicit OpenWatch(const fs::path &folder)
        : watcher(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(inotify_add_watch(watcher, folder.c_str(), IN_OPEN), 0) << folder;
    }
    ~OpenWatch() { close(watcher); }
    OpenWatch(const OpenWatch &) = delete;
    OpenWatch &operator=(const OpenWatch &) = delete;

    std::map<std::string, int> Opened() const
    {
        std::map<std::string, int> opened;
        alignas(inotify_event) char events[1 << 16];
        for (ssize_t got; (got = read(watcher, events, sizeof events)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(events + at);
                if (event->len > 0 && !(event->mask & IN_ISDIR)) {
                    ++opened[event->name];
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return opened;
    }

private:
    int watcher;
};

// Paced, as a player runs it: into the game scene and on, past the five
// quiet seconds after which what reading ahead left unasked is dropped. All
// that runs while frames wait (pictures made textures ahead, drawing states
// warmed up, memory handed back, the drop) runs here, also in the
// thread-checked build; the game draws on after the drop. Each data file is
// opened once in all, whoever reads it: judged, stamped and read through
// that one opening.
TEST_F(GameRunTest, APacedGamePlaysOnPastTheDropOfWhatReadingAheadLeft)
{
    const fs::path timesFile = dir / "times.txt";
    const fs::path install = dir / "install";
    CopyInstall(buildDir, install);
    const OpenWatch watch(install / "Data");
    // 7 s at the least: a paced frame never takes less than 1/60 s.
    const int frames = 420;
    const GameRun run = RunGame(install / "trellwick", clickThrough, frames,
                                "VOSTREL_UNPACED=0 VOSTREL_TIMES='" + timesFile.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    std::map<std::string, int> opened = watch.Opened();
    opened.erase("Vostrel.qvd"); // the engine library, opened by the loader
    for (const char *name : {"title.png.qvtex", "tile.qvtex", "tandrisk.ttf", "icon.png"}) {
        EXPECT_TRUE(opened.contains(name)) << name << " was not opened";
    }
    for (const auto &[name, count] : opened) {
        EXPECT_EQ(count, 1) << name;
    }
    EXPECT_EQ(run.stderrText, "");
    const FrameTimesLog times = FrameTimesLog::Read(timesFile.string());
    ASSERT_GE(times.drop, 0) << "nothing was dropped";
    EXPECT_GT(times.passes.rbegin()->second.start, times.drop)
        << "the game did not draw on after the drop";
    // The last frame drew the game scene, from its backdrop on.
    const std::vector<std::string> last = DrawsByFrame(run)[frames - 1];
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last.front(), "DrawTex background.png.qvtex 0 0 1024 1024 0 0 1600 900 1 1 1 1");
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

// The input of a first game: through the title and the help, then a miner
// with two conveyors up into a drone port, bought from the bar's slots. The
// game scene's first frame is frame 7.
const std::string factoryInput = "1 move 800 450\n"
                                 "2 down mouse 0\n3 up mouse 0\n"   // title
                                 "5 down mouse 1\n6 up mouse 1\n"   // help
                                 "9 move 350 550\n9 down mouse 0\n10 up mouse 0\n" // miner
                                 "11 move 520 830\n11 down mouse 0\n12 up mouse 0\n"
                                 "13 move 350 450\n13 down mouse 0\n14 up mouse 0\n" // conveyor
                                 "15 move 350 350\n15 down mouse 0\n16 up mouse 0\n" // conveyor
                                 "17 move 680 830\n17 down mouse 0\n18 up mouse 0\n"
                                 "19 move 350 250\n19 down mouse 0\n20 up mouse 0\n" // drone port
                                 "21 move 1000 600\n";
constexpr int gameStart = 7;

// A HUD text as the player reads it: full-width forms and the long dash of
// the trace's UTF-8 turned back into ASCII.
std::string Plain(const std::string &utf8)
{
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += utf8[i++];
            continue;
        }
        char32_t code = 0;
        size_t length = c >= 0xF0 ? 4 : (c >= 0xE0 ? 3 : 2);
        code = c & (0xFF >> (length + 1));
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        i += length;
        if (code >= 0xFF01 && code <= 0xFF5E) {
            out += static_cast<char>(code - 0xFEE0);
        } else {
            out += code == 0x30FC ? '-' : '?';
        }
    }
    return out;
}

std::vector<std::string> Fields(const std::string &line)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start < line.size()) {
        const size_t end = std::min(line.find(' ', start), line.size());
        if (end > start) {
            out.push_back(line.substr(start, end - start));
        }
        start = end + 1;
    }
    return out;
}

// The parts of a traced draw that tell what was drawn where.
struct Draw {
    std::string tex;
    std::string srcX;
    double dstX = 0.0, dstY = 0.0;
};

Draw DrawOf(const std::string &line)
{
    const std::vector<std::string> fields = Fields(line);
    return {fields.at(1), fields.at(2), std::stod(fields.at(6)), std::stod(fields.at(7))};
}

// One frame of the trace: its draws, and the HUD texts made in it (trace
// name and plain text).
struct TracedFrame {
    std::vector<Draw> draws;
    std::vector<std::pair<std::string, std::string>> texts;
};

std::map<int, TracedFrame> FramesOf(const GameRun &run)
{
    std::map<int, TracedFrame> out;
    for (const auto &[frame, lines] : LinesByFrame(run)) {
        TracedFrame &traced = out[frame];
        for (const std::string *line : lines) {
            if (line->rfind("DrawTex", 0) == 0) {
                // One of the tile map's 144 draws stands for all of them.
                if (line->rfind("DrawTexRot tile.qvtex ", 0) == 0 && !traced.draws.empty() &&
                    traced.draws.back().tex == "tile.qvtex") {
                    continue;
                }
                traced.draws.push_back(DrawOf(*line));
            } else if (line->rfind("MakeFontTex tandrisk.ttf 32 ", 0) == 0) {
                const size_t open = line->find('"');
                const size_t close = line->rfind('"');
                const auto after = Fields(line->substr(close + 1));
                traced.texts.emplace_back(after.at(1),
                                          Plain(line->substr(open + 1, close - open - 1)));
            }
        }
    }
    return out;
}

// Which object of the game scene made a draw.
std::string LayerOf(const Draw &draw)
{
    const std::string &tex = draw.tex;
    const double dstX = draw.dstX;
    const double dstY = draw.dstY;
    if (tex == "background.png.qvtex") {
        return "background";
    }
    if (tex == "tile.qvtex") {
        return "tile map";
    }
    if (tex == "cursor.qvtex" || tex == "nomoney.qvtex") {
        return "cursor";
    }
    if (tex == "moneytray.qvtex" || (tex.rfind("text#", 0) == 0 && dstX > 1000.0)) {
        return "money tray";
    }
    if (tex.rfind("text#", 0) == 0) {
        return "score clock";
    }
    // Falling ore may drop below the board; the bar draws no ore.
    if (tex == "inventory.qvtex" || (dstY >= 810.0 && tex != "ore.qvtex")) {
        return "bar";
    }
    return "board";
}

// A factory built by clicks and left to run until its drone has sold a load,
// without drawing (the trace still holds every draw). Played once.
class FactoryRunTest : public ::testing::Test {
protected:
    static constexpr int lastFrame = 6000;

    static void SetUpTestSuite()
    {
        dir = new fs::path(MakeRunDir("factory"));
        run = new GameRun(
            RunGame(*dir, buildDir / "trellwick", factoryInput, lastFrame, "VOSTREL_NODRAW=1"));
        frames = new std::map<int, TracedFrame>(FramesOf(*run));
        // Every text made so far, by trace name.
        std::map<std::string, std::string> made;
        for (const auto &[k, frame] : *frames) {
            for (const auto &[name, text] : frame.texts) {
                made[name] = text;
            }
            // The money is the first text after the tray; the clock's texts
            // stand at its left, the time first.
            for (size_t i = 0; i < frame.draws.size(); ++i) {
                const auto &draw = frame.draws[i];
                if (draw.tex == "moneytray.qvtex" && i + 1 < frame.draws.size()) {
                    money[k] = std::stoll(made[frame.draws[i + 1].tex]);
                }
                if (LayerOf(draw) == "score clock" && draw.dstX == 20.0) {
                    clock[k] = made[draw.tex];
                }
                if (LayerOf(draw) == "score clock" && draw.dstX == 200.0) {
                    sales[k] = made[draw.tex];
                }
            }
        }
    }
    static void TearDownTestSuite()
    {
        fs::remove_all(*dir);
        delete frames;
        delete run;
        delete dir;
    }

    static fs::path *dir;
    static GameRun *run;
    static std::map<int, TracedFrame> *frames;
    static std::map<int, int64_t> money;
    static std::map<int, std::string> clock;
    static std::map<int, std::string> sales;
};

fs::path *FactoryRunTest::dir = nullptr;
GameRun *FactoryRunTest::run = nullptr;
std::map<int, TracedFrame> *FactoryRunTest::frames = nullptr;
std::map<int, int64_t> FactoryRunTest::money;
std::map<int, std::string> FactoryRunTest::clock;
std::map<int, std::string> FactoryRunTest::sales;

// Pins: priceRows startMoney barSlotKinds barLeft barTop barSlotSize boardLeft boardTop tileSize
TEST_F(FactoryRunTest, TheMoneyFallsByEachPriceAndRisesByTheSale)
{
    ASSERT_EQ(run->exitCode, 0) << run->stderrText;
    // (frame, money) wherever the money shown changes.
    std::vector<std::pair<int, int64_t>> changes;
    for (const auto &[k, value] : money) {
        if (changes.empty() || changes.back().second != value) {
            changes.emplace_back(k, value);
        }
    }
    ASSERT_GE(changes.size(), 6u) << "no sale in " << lastFrame << " frames";
    // Miner 300, two conveyors at 100, drone port 400, each in its click's frame.
    const std::vector<std::pair<int, int64_t>> purchases = {
        {gameStart, 2000}, {10, 1700}, {14, 1600}, {16, 1500}, {20, 1100}};
    changes.resize(6);
    const auto [saleFrame, afterSale] = changes.back();
    changes.pop_back();
    EXPECT_EQ(changes, purchases);
    EXPECT_GT(afterSale, 1100);
    const auto &saleTexts = frames->at(saleFrame).texts;
    ASSERT_EQ(saleTexts.size() % 2, 0u);
    EXPECT_EQ(saleTexts.back().second, "+" + std::to_string(afterSale - 1100));

    // The clock's sales show the load from the next whole second on.
    const int shown = gameStart - 1 + ((saleFrame - gameStart + 1) / 60 + 1) * 60;
    EXPECT_EQ(sales.at(shown - 1), "0000000000");
    EXPECT_EQ(std::stoll(sales.at(shown)), afterSale - 1100);
}

TEST_F(FactoryRunTest, TheClockAdvancesOnceASecond)
{
    ASSERT_EQ(run->exitCode, 0) << run->stderrText;
    ASSERT_EQ(clock.size(), static_cast<size_t>(lastFrame - gameStart));
    for (const auto &[k, text] : clock) {
        const int seconds = (k - gameStart + 1) / 60;
        char expected[16];
        std::snprintf(expected, sizeof expected, "%02d:%02d", seconds / 60, seconds % 60);
        ASSERT_EQ(text, expected) << "frame " << k;
    }
}

TEST_F(FactoryRunTest, AFrameDrawsBackToFrontAndTheBoardItsLayersInOrder)
{
    ASSERT_EQ(run->exitCode, 0) << run->stderrText;
    // A frame with ore on the conveyors and the drone docked on its port.
    const std::string topColumn = std::to_string(
        static_cast<int>(CellOf(minerCells, minerKind + variantUp + topPicture).x));
    int checked = 0;
    for (const auto &[k, frame] : *frames) {
        if (k < 100 || k == lastFrame) {
            continue; // the last Act ends the run before drawing
        }
        std::vector<std::string> layers;
        std::vector<std::string> board;
        for (const auto &draw : frame.draws) {
            const std::string layer = LayerOf(draw);
            if (layers.empty() || layers.back() != layer) {
                layers.push_back(layer);
            }
            if (layer != "board") {
                continue;
            }
            // Machines, then ore items, then the miner's top, then the port's
            // store and drone.
            const std::string &tex = draw.tex;
            const std::string part =
                tex == "miner.qvtex" && draw.srcX == topColumn ? "top"
                : tex == "ore.qvtex"                           ? "ore"
                : tex == "drone.qvtex"                         ? "drone"
                                                               : "machine";
            if (board.empty() || board.back() != part) {
                board.push_back(part);
            }
        }
        ASSERT_EQ(layers, (std::vector<std::string>{"background", "tile map", "board", "bar",
                                                    "money tray", "score clock", "cursor"}))
            << "frame " << k;
        if (std::find(board.begin(), board.end(), "ore") < board.begin() + 2) {
            // Stored ore is drawn with the port, after the top.
            EXPECT_EQ(std::vector<std::string>(board.begin(), board.begin() + 3),
                      (std::vector<std::string>{"machine", "ore", "top"}))
                << "frame " << k;
            ++checked;
        }
    }
    EXPECT_GT(checked, 100) << "frames with ore on the way";
}

TEST_F(FactoryRunTest, HudTextsAreMadeOnlyInFramesWithAChange)
{
    ASSERT_EQ(run->exitCode, 0) << run->stderrText;
    std::map<size_t, int> framesByTexts;
    for (int k = gameStart + 1; k < lastFrame; ++k) {
        const bool second = (k - gameStart + 1) % 60 == 0;
        const bool moneyChanged = money.at(k) != money.at(k - 1);
        const size_t made = frames->at(k).texts.size();
        // The clock's time and sales; the money and its change text.
        EXPECT_EQ(made, (second ? 2u : 0u) + (moneyChanged ? 2u : 0u)) << "frame " << k;
        ++framesByTexts[made];
    }
    EXPECT_GT(framesByTexts[0], lastFrame - gameStart - 200);
}

// A real window on a virtual X display: clicking the drone port's slot and
// then a tile places a drone port there, and a capture shows it.
// Pins: barSlotKinds barLeft barTop barSlotSize boardLeft boardTop tileSize dronePortCells
TEST_F(GameRunTest, UnderXvfbAClickOnASlotAndTheBoardPlacesAMachine)
{
    if (!Xvfb::Installed()) {
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it)";
    }
    const Xvfb server;
    ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
    const fs::path before = dir / "before.png";
    const fs::path after = dir / "after.png";
    const std::string input = "1 move 800 450\n2 down mouse 0\n3 up mouse 0\n"
                              "5 down mouse 1\n6 up mouse 1\n"
                              "9 move 680 830\n9 down mouse 0\n10 up mouse 0\n"
                              "11 move 750 450\n11 down mouse 0\n12 up mouse 0\n";
    const std::string window = "SDL_VIDEODRIVER=x11 DISPLAY=" + server.display;
    const std::string captures = "VOSTREL_CAPTURE='11:" + before.string() + ",12:" +
                                 after.string() + "'";
    const GameRun run = RunGame(buildDir / "trellwick", input, 16, window + " " + captures);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    // The drone port's tile (700..800, 400..500) before and after the click.
    auto tile = [](const fs::path &path) {
        SDL_Surface *loaded = IMG_Load(path.string().c_str());
        EXPECT_NE(loaded, nullptr) << path << ": " << IMG_GetError();
        std::vector<Uint8> pixels;
        if (!loaded) {
            return pixels;
        }
        SDL_Surface *picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        EXPECT_EQ(picture->w, 1600);
        for (int y = 410; y < 490; ++y) {
            const auto *row = static_cast<const Uint8 *>(picture->pixels) + y * picture->pitch;
            pixels.insert(pixels.end(), row + 710 * 4, row + 790 * 4);
        }
        SDL_FreeSurface(picture);
        return pixels;
    };
    const std::vector<Uint8> empty = tile(before);
    const std::vector<Uint8> placed = tile(after);
    ASSERT_EQ(empty.size(), placed.size());
    ASSERT_FALSE(empty.empty());
    size_t changed = 0;
    for (size_t i = 0; i + 3 < empty.size(); i += 4) {
        const int diff = std::abs(empty[i] - placed[i]) + std::abs(empty[i + 1] - placed[i + 1]) +
                         std::abs(empty[i + 2] - placed[i + 2]);
        changed += diff > 60 ? 1 : 0;
    }
    // The pointer covers a little of the tile in both; the port most of it.
    EXPECT_GT(changed, empty.size() / 4 / 3) << "the drone port is not in the picture";
    // And the trace saw the window's frame draw it.
    const auto draws = DrawsByFrame(run);
    const auto &frame12 = draws.at(12);
    EXPECT_NE(std::find(frame12.begin(), frame12.end(),
                        "DrawTexRot droneport.qvtex 0 256 256 256 705 405 90 90 45 45 0 1 1 1 1"),
              frame12.end())
        << "frame 12 draws no drone port 90 wide at (750, 450), the centre of the tile clicked";
}

} // namespace
