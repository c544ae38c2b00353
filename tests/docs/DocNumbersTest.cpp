// The numbers README.md, docs/ARCHITECTURE.md and docs/captures/numbers.txt
// state are the code's: each is written from its constant, or, where the doc
// says it in words, the constant still has the value the words say. A doc
// that no longer says it, or a constant that moved, fails naming the file,
// the words and the constant. What no header of ours holds (a script's
// defaults, a number of one source file) is read from that file's text.
#include "common/GameNumbers.h"
#include "common/PriceList.h"
#include "common/ScreenLayout.h"
#include "vostrel/Vostrel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The file with every run of white space one blank, so that a phrase may
// break across lines.
std::string ReadFlat(const std::string &file)
{
    std::ifstream in(fs::path(TRELLWICK_SOURCE_DIR) / file);
    std::string flat;
    bool blank = false;
    for (char c; in.get(c);) {
        const bool space = c == ' ' || c == '\n' || c == '\t' || c == '\r';
        if (space && !blank) {
            flat += ' ';
        }
        if (!space) {
            flat += c;
        }
        blank = space;
    }
    return flat;
}

std::string N(int64_t n)
{
    return std::to_string(n);
}

// A size as the docs write it: 45, or 37.5.
std::string D(double size)
{
    std::ostringstream text;
    text << size;
    return text.str();
}

// What stands between `before` and the next `after` in a file of the tree,
// or a text naming the file and the words, which no doc says.
std::string Read(const std::string &file, const std::string &before, const std::string &after)
{
    const std::string text = ReadFlat(file);
    const size_t start = text.find(before);
    const size_t end =
        start == std::string::npos ? std::string::npos : text.find(after, start + before.size());
    if (end == std::string::npos) {
        return "(" + file + " has no " + before + "..." + after + ")";
    }
    return text.substr(start + before.size(), end - start - before.size());
}

int64_t ReadNumber(const std::string &file, const std::string &before, const std::string &after)
{
    const std::string number = Read(file, before, after);
    return !number.empty() && number.find_first_not_of("0123456789") == std::string::npos
               ? std::stoll(number)
               : -1;
}

// A frame count as the README writes it: a power of ten as 10^n.
std::string Frames(const std::string &count)
{
    if (count.size() > 1 && count[0] == '1' &&
        count.find_first_not_of('0', 1) == std::string::npos) {
        return "10^" + N(static_cast<int64_t>(count.size() - 1));
    }
    return count;
}

// The README's line on scripts/fuzz.sh: its defaults, and the sample the
// test run takes (InputFuzzTest's own defaults).
std::string FuzzDefaults()
{
    const std::string script = "scripts/fuzz.sh";
    const std::string test = "tests/e2e/InputFuzzTest.cpp";
    const std::string ciSeeds = Read(test, R"(EnvText("TRELLWICK_FUZZ_SEEDS", ")", R"(")");
    return "defaults " + Frames(Read(script, "frames=${1:-", "}")) + " frames for each of seeds " +
           Read(script, "seeds=${2:-", "}") +
           " (CI: " + Frames(Read(test, R"(EnvNumber("TRELLWICK_FUZZ_FRAMES", )", ")")) +
           " frames of seed" + (ciSeeds.find(',') == std::string::npos ? " " : "s ") + ciSeeds +
           ")";
}

std::string Cost(int64_t kind)
{
    return N(ListedPrices(kind).buyPlice);
}

std::string Sell(int64_t kind)
{
    return N(ListedPrices(OreID(kind)).sellPlice);
}

std::string OrePrices()
{
    std::string prices;
    for (int64_t kind = 0; kind < oreKindCount; ++kind) {
        prices += (kind == 0 ? "" : " ") + Sell(kind);
    }
    return prices;
}

int64_t SellPlice(int64_t kind)
{
    return ListedPrices(OreID(kind)).sellPlice;
}

int64_t CheapestOre()
{
    int64_t low = SellPlice(0);
    for (int64_t kind = 1; kind < oreKindCount; ++kind) {
        low = std::min(low, SellPlice(kind));
    }
    return low;
}

int64_t DearestOre()
{
    int64_t high = SellPlice(0);
    for (int64_t kind = 1; kind < oreKindCount; ++kind) {
        high = std::max(high, SellPlice(kind));
    }
    return high;
}

const int64_t areaW = static_cast<int64_t>(areaWidth);
const int64_t areaH = static_cast<int64_t>(areaHeight);

// A phrase a doc states and the constant it states. A phrase written from the
// constant holds as long as the doc says it; one in words says `stated`,
// which must still be the constant's `value`.
struct Claim {
    std::string file;
    std::string phrase;
    std::string constant;
    int64_t value;
    int64_t stated;
};

Claim Written(std::string file, std::string phrase, std::string constant)
{
    return {std::move(file), std::move(phrase), std::move(constant), 0, 0};
}

std::vector<Claim> Claims()
{
    const std::string readme = "README.md";
    const std::string map = "docs/ARCHITECTURE.md";
    const std::string captures = "docs/captures/numbers.txt";
    return {
        Written(readme, "On a board of " + N(boardColumns) + " by " + N(boardRows) + " tiles",
                "boardColumns by boardRows"),
        {readme, "miners dig ore of eight kinds", "oreKindCount", oreKindCount, 8},
        Written(readme, "You start with " + N(startMoney), "startMoney"),
        Written(readme,
                "miner (" + Cost(minerKind) + "), conveyor (" + Cost(conveyorKind) + "), sorter (" +
                    Cost(sorterKind) + ") and drone port (" + Cost(dronePortKind) + ")",
                "priceRows' buy prices"),
        {readme, "the other six slots are empty", "barSlotCount less the machines",
         barSlotCount - static_cast<int64_t>(std::size(barSlotKinds)), 6},
        {readme, "about every one and a half seconds", "minerPeriod", minerPeriod, 90},
        {readme, "move each ore one tile a second", "oreStepFrames", oreStepFrames, 60},
        {readme, "about seven seconds later", "the drone's flight, in whole seconds",
         (droneRiseFrames + droneAwayFrames + droneLandFrames + 3 + 30) / 60, 7},
        Written(readme, "The clock stops at " + N(clockLastMinute) + ":59", "clockLastMinute"),
        Written(readme, "up to " + N(droneStoreMax) + ", and turn other kinds away",
                "droneStoreMax"),
        {readme, "With nine or more stored", "droneLaunchNum + 1", droneLaunchNum + 1, 9},
        Written(readme, "the drone takes off with up to " + N(droneLoadMax), "droneLoadMax"),
        Written(readme, "Ores sell for " + N(CheapestOre()) + " to " + N(DearestOre()) + " each",
                "priceRows' lowest sell price"),
        {readme, "a copy of both kept every five minutes", "snapMinutes", snapMinutes, 5},
        Written(readme, "LAST " + N(snapMinutes) + "-MIN MARK", "snapMinutes"),
        Written(readme, "finds its " + N(VOSTREL_FUNCTION_COUNT) + " functions by name",
                "VOSTREL_FUNCTION_COUNT"),
        Written(readme, "as a " + N(areaW) + "x" + N(areaH) + " PNG", "areaWidth"),
        Written(readme, FuzzDefaults(), "scripts/fuzz.sh's and InputFuzzTest's defaults"),
        Written(readme,
                "keeps its " + N(areaW / std::gcd(areaW, areaH)) + ":" +
                    N(areaH / std::gcd(areaW, areaH)) + " shape",
                "areaWidth"),
        Written(map, "ores are " + N(OreID(0)) + " to " + N(OreID(oreKindCount - 1)) + " |",
                "OreID, oreKindCount"),
        Written(map,
                N(conveyorKind) + " conveyor, " + N(minerKind) + " miner, " + N(sorterKind) +
                    " sorter, " + N(dronePortKind) + " drone port",
                "the base kinds"),
        Written(map,
                "(" + N(variantUp) + " up, " + N(variantDown) + " down, " + N(variantRight) +
                    " right, " + N(variantLeft) + " left)",
                "the variants"),
        Written(map,
                "(" + N(stepUp) + " up, " + N(stepDown) + " down, " + N(stepLeft) + " left, " +
                    N(stepRight) + " right)",
                "the step directions"),
        Written(map, "(BlockID + " + N(topPicture) + ")", "topPicture"),
        {map, "every `snapMinutes` (five)", "snapMinutes", snapMinutes, 5},
        Written(map, "(" + N(areaW) + " by " + N(areaH) + ")", "areaWidth"),
        Written(map,
                "`machineHalfSize` (" + D(machineHalfSize) + ": a machine is " +
                    D(machineHalfSize * 2) + " wide on a tile of " + D(tileSize) + ")",
                "machineHalfSize, tileSize"),
        Written(map, "`oreHalfSize` (" + D(oreHalfSize) + ")", "oreHalfSize"),
        Written(map, "`droneHalfSize` (" + D(droneHalfSize) + ")", "droneHalfSize"),
        {map, "ten items per tile", "itemsPerTile in board/FrontTable.cpp",
         ReadNumber("board/FrontTable.cpp", "constexpr int64_t itemsPerTile = ", ";"), 10},
        Written(captures, "help-card-conveyor-1280x720.png: conveyor cost " + Cost(conveyorKind),
                "the conveyor's price"),
        Written(captures,
                "help-card-miner-1280x720.png: miner cost " + Cost(minerKind) + ", ores sell for " +
                    OrePrices(),
                "priceRows"),
        Written(captures, "help-card-sorter-1280x720.png: sorter cost " + Cost(sorterKind),
                "the sorter's price"),
        Written(captures, "help-card-sorter-1600x900.png: sorter cost " + Cost(sorterKind),
                "the sorter's price"),
        Written(captures,
                "help-card-drone-1280x720.png: drone port cost " + Cost(dronePortKind) +
                    ", store up to " + N(droneStoreMax) + ", from " + N(droneLaunchNum + 1) +
                    " stored a load of up to " + N(droneLoadMax),
                "the drone port's price and counts"),
        Written(captures, "hud-1280x720.png: checkpoint every " + N(snapMinutes) + " minutes",
                "snapMinutes"),
        Written(captures, "hud-1600x900.png: checkpoint every " + N(snapMinutes) + " minutes",
                "snapMinutes"),
    };
}

// Pins: any number it shows
TEST(DocNumbers, EveryNumberTheDocsStateIsTheCodes)
{
    for (const Claim &claim : Claims()) {
        const std::string text = ReadFlat(claim.file);
        ASSERT_FALSE(text.empty()) << claim.file << " cannot be read";
        EXPECT_NE(text.find(claim.phrase), std::string::npos)
            << claim.file << " does not say \"" << claim.phrase << "\", which " << claim.constant
            << " makes it now: change the doc with the number (a capture: take it again)";
        EXPECT_EQ(claim.value, claim.stated)
            << claim.file << " says \"" << claim.phrase << "\": " << claim.constant << " "
            << claim.stated << ", but the code has " << claim.value << ": change the words with it";
    }
}

} // namespace
