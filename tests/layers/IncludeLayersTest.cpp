// Every include of the source tree points down the layers: shell over hud and
// board (side by side), over sprites, over engine, over the engine's one
// header vostrel/Vostrel.h, with the game's shared words in common/ at the
// bottom; the checked build's checks/ over all of them. The engine library
// (vostrel/) includes nothing of the game, the asset generator (assets/) only
// the shared words of common/, so that it prints the game's own numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The game's layers, bottom up; hud and board share a rank and may not
// include each other.
const std::map<std::string, int> gameLayers = {
    {"common", 0}, {"engine", 2}, {"sprites", 3}, {"board", 4},
    {"hud", 4},    {"shell", 5},  {"checks", 6},
};
// vostrel/Vostrel.h is the one file of the engine library the game sees.
constexpr int contractRank = 1;
const std::string contract = "vostrel/Vostrel.h";
// Programs apart from the game, each with the one layer of the game it may
// include, if any.
const std::map<std::string, std::string> apart = {{"vostrel", ""}, {"assets", "common"}};

std::string FolderOf(const std::string &path)
{
    return path.substr(0, path.find('/'));
}

// Why `file` (a path from the source root) may not include `included`, or
// empty when the arrow points down or stays in the file's own folder.
std::string BadArrow(const std::string &file, const std::string &included)
{
    const std::string from = FolderOf(file);
    if (included.find('/') == std::string::npos) {
        return {}; // beside the file
    }
    const std::string to = FolderOf(included);
    if (to == from) {
        return {};
    }
    const auto fromLayer = gameLayers.find(from);
    if (fromLayer == gameLayers.end()) {
        const auto program = apart.find(from);
        const std::string allowed = program != apart.end() ? program->second : std::string{};
        if (!gameLayers.contains(to) || to == allowed) {
            return {};
        }
        return from + "/ is no part of the game and includes " +
               (allowed.empty() ? "none of it" : "only its " + allowed + "/");
    }
    if (included == contract) {
        return fromLayer->second > contractRank ? std::string{}
                                                : from + "/ sits below the engine's header";
    }
    const auto toLayer = gameLayers.find(to);
    if (toLayer == gameLayers.end()) {
        return to + "/ is no layer of the game (only " + contract + " of the engine library is)";
    }
    if (toLayer->second == fromLayer->second) {
        return to + "/ sits beside " + from + "/";
    }
    if (toLayer->second > fromLayer->second) {
        return to + "/ sits above " + from + "/";
    }
    return {};
}

// The quoted name of an `#include "..."` line, or empty for any other line.
std::string QuotedInclude(std::string_view line)
{
    const auto skipBlanks = [&line] {
        line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    };
    skipBlanks();
    if (line.empty() || line.front() != '#') {
        return {};
    }
    line.remove_prefix(1);
    skipBlanks();
    if (line.substr(0, 7) != "include") {
        return {};
    }
    line.remove_prefix(7);
    skipBlanks();
    const size_t end = line.find('"', 1);
    if (line.empty() || line.front() != '"' || end == std::string_view::npos) {
        return {};
    }
    return std::string(line.substr(1, end - 1));
}

std::vector<std::string> IncludesOf(const fs::path &file)
{
    std::vector<std::string> found;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (std::string name = QuotedInclude(line); !name.empty()) {
            found.push_back(std::move(name));
        }
    }
    return found;
}

// The scan must see every quoted include, or the tree's test passes on nothing.
TEST(IncludeLayers, TheScanReadsQuotedIncludesOnly)
{
    const std::pair<const char *, const char *> cases[] = {
        {"#include \"board/Board.h\"", "board/Board.h"},
        {"  #  include   \"common/BaseKind.h\"  // why", "common/BaseKind.h"},
        {"\t#include \"Runtime.h\"", "Runtime.h"},
        {"#include <vector>", ""},
        {"// #include \"board/Board.h\"", ""},
        {"#define include \"x\"", ""},
        {"#include \"cut", ""},
        {"", ""},
    };
    for (const auto &[line, name] : cases) {
        EXPECT_EQ(QuotedInclude(line), name) << line;
    }
}

TEST(IncludeLayers, TheRuleTellsDownFromUpAndSideways)
{
    struct Case {
        const char *file;
        const char *included;
        bool allowed;
    };
    const Case cases[] = {
        {"shell/GameScene.cpp", "board/Board.h", true},
        {"shell/GameScene.cpp", "hud/Inventory.h", true},
        {"board/Board.h", "sprites/BlockSprites.h", true},
        {"hud/Inventory.cpp", "common/OpenInterval.h", true},
        {"sprites/Anime.cpp", "engine/EngineText.h", true},
        {"engine/Tex.h", "vostrel/Vostrel.h", true},
        {"shell/Platform.h", "vostrel/Vostrel.h", true},
        {"checks/InvariantChecker.h", "shell/FrameCheck.h", true},
        {"board/TileMap.h", "board/TileGrid.h", true},
        {"vostrel/Runtime.cpp", "Runtime.h", true},
        {"assets/Paint.cpp", "Paint.h", true},
        {"sprites/Anime.cpp", "board/OpenInterval.h", false},
        {"hud/Inventory.cpp", "board/OpenInterval.h", false},
        {"board/Board.cpp", "hud/MoneyTray.h", false},
        {"engine/Tex.cpp", "sprites/Anime.h", false},
        {"common/BaseKind.h", "engine/EngineTable.h", false},
        {"common/GameNumbers.h", "vostrel/Vostrel.h", false},
        {"shell/Main.cpp", "checks/InvariantChecker.h", false},
        {"engine/EngineLoader.cpp", "vostrel/Runtime.h", false},
        {"board/Board.cpp", "tests/support/FakeEngine.h", false},
        {"vostrel/Drawing.cpp", "engine/Tex.h", false},
        {"assets/HudPictures.cpp", "common/PriceList.h", true},
        {"assets/Paint.cpp", "board/PriceTable.h", false},
        {"assets/Paint.cpp", "engine/Tex.h", false},
        {"vostrel/Drawing.cpp", "common/GameNumbers.h", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(BadArrow(c.file, c.included).empty(), c.allowed)
            << c.file << " includes " << c.included << ": " << BadArrow(c.file, c.included);
    }
}

TEST(IncludeLayers, EveryIncludeOfTheTreePointsDown)
{
    const fs::path root = TRELLWICK_SOURCE_DIR;
    std::vector<std::string> folders;
    for (const auto &[folder, layer] : apart) {
        folders.push_back(folder);
    }
    for (const auto &[folder, rank] : gameLayers) {
        folders.push_back(folder);
    }
    std::string broken;
    int files = 0;
    for (const std::string &folder : folders) {
        ASSERT_TRUE(fs::is_directory(root / folder)) << folder;
        for (const auto &entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) {
                continue;
            }
            ++files;
            const std::string file = entry.path().lexically_relative(root).generic_string();
            for (const std::string &included : IncludesOf(entry.path())) {
                if (const std::string why = BadArrow(file, included); !why.empty()) {
                    broken += file + " includes " + included + ": " + why + "\n";
                }
            }
        }
    }
    EXPECT_GT(files, 100);
    EXPECT_EQ(broken, "");
}

} // namespace
