// The game scene as a player drives it: clicks and pad presses scripted frame
// by frame, and what each frame then shows on the board, in the money tray,
// on the clock and at the pointer.
#include "shell/GameScene.h"
#include "common/GameNumbers.h"
#include "common/MenuLayout.h"
#include "common/PriceList.h"
#include "common/ScreenLayout.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/GameFloatMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

// Where the player clicks: a tile's centre, a slot's centre.
double TileX(int64_t numX)
{
    return boardLeft + tileSize * (static_cast<double>(numX) + 0.5);
}

double TileY(int64_t numY)
{
    return boardTop + tileSize * (static_cast<double>(numY) + 0.5);
}

double SlotX(int64_t slot)
{
    return BarSlotCentreX(slot);
}

constexpr double slotTopY = barTop + barSlotSize * 0.25; // upper half of a slot: the next mode
constexpr int64_t left = 0;
constexpr int64_t right = 1;

// A HUD text as the player reads it: full-width forms and the long dash
// turned back into ASCII.
std::string Plain(const std::u16string &text)
{
    std::string out;
    for (const char16_t c : text) {
        if (c >= u'\uFF01' && c <= u'\uFF5E') {
            out += static_cast<char>(c - 0xFEE0);
        } else if (c == u'\u30FC') {
            out += '-';
        } else {
            out += c < 128 ? static_cast<char>(c) : '?';
        }
    }
    return out;
}

bool StartsWith(const std::string &s, const std::string &prefix)
{
    return s.rfind(prefix, 0) == 0;
}

// Which object of the scene made a draw.
std::string LayerOf(const DrawCall &d)
{
    if (d.tex == "background.png.qvtex") {
        return "background";
    }
    if (d.tex == "tile.qvtex") {
        return "tile map";
    }
    if (d.tex == "cursor.qvtex" || d.tex == "nomoney.qvtex") {
        return "cursor";
    }
    if (d.tex == "moneytray.qvtex" || (StartsWith(d.tex, "text#") && d.dstX > 1000.0)) {
        return "money tray";
    }
    if (StartsWith(d.tex, "text#")) {
        return "score clock";
    }
    // Falling ore may drop below the board; the bar draws no ore.
    if (d.tex == "inventory.qvtex" || d.tex.find("_help.png.qvtex") != std::string::npos ||
        (d.dstY >= barTop && d.tex != "ore.qvtex")) {
        return "bar";
    }
    return "board";
}

struct Machine {
    std::string tex;
    double srcY = 0.0;
    double x = 0.0, y = 0.0; // centre
    bool operator==(const Machine &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Machine &m)
{
    return out << m.tex << " srcY " << m.srcY << " at (" << m.x << ", " << m.y << ")";
}

// One run of the game scene on the fake engine, with the player's input
// scripted beforehand and read back frame by frame.
class ScenePlay {
public:
    // A button released in frame k at (x, y), held down the frame before.
    void Click(int64_t k, int64_t button, double x, double y)
    {
        fake.Move(k - 1, x, y);
        fake.MouseDown(k - 1, button);
        fake.MouseUp(k, button);
    }
    // Pad 0 buttons first down in frame k.
    void Press(int64_t k, std::initializer_list<int64_t> buttons)
    {
        for (const int64_t button : buttons) {
            fake.PadDown(k, button);
            fake.PadUp(k + 1, button);
        }
    }
    // Plays frames 1 to last; ore kinds are drawn from the first row.
    void RunThrough(int64_t last)
    {
        for (int64_t i = 0; i < last; ++i) {
            fake.QueueRnd({0});
        }
        fake.StopAtFrame(last + 1);
        EXPECT_THROW(GameScene(), FakeEngine::StopRun);
    }

    // The machines on the board in frame k (their bodies, not their tops).
    std::vector<Machine> Machines(int64_t k) const
    {
        std::vector<Machine> out;
        for (const DrawCall &d : Frame(k)) {
            const bool machine = d.tex == "conveyor.qvtex" || d.tex == "miner.qvtex" ||
                                 d.tex == "sorter.qvtex" || d.tex == "droneport.qvtex";
            if (machine && d.srcX == 0.0 && LayerOf(d) == "board") {
                out.push_back({d.tex, d.srcY, d.dstX + d.dstW * 0.5, d.dstY + d.dstH * 0.5});
            }
        }
        return out;
    }
    // The money tray's texts in frame k: the money, then the change texts.
    std::vector<std::string> TrayTexts(int64_t k) const { return TextsOf(k, "money tray"); }
    std::string Money(int64_t k) const
    {
        const auto texts = TrayTexts(k);
        return texts.empty() ? "" : texts.front();
    }
    // The clock's texts in frame k: the sales, then the time.
    std::vector<std::string> ClockTexts(int64_t k) const { return TextsOf(k, "score clock"); }
    bool SignDrawn(int64_t k) const
    {
        const auto &draws = Frame(k);
        return std::any_of(draws.begin(), draws.end(),
                           [](const DrawCall &d) { return d.tex == "nomoney.qvtex"; });
    }
    // The diagnostic lines frame k built, in order.
    std::vector<std::string> Logs(int64_t k) const
    {
        const auto first = static_cast<std::ptrdiff_t>(fake.frameStarts.at(k - 1).logs);
        const auto last = static_cast<std::ptrdiff_t>(fake.frameStarts.at(k).logs);
        return {fake.logs.begin() + first, fake.logs.begin() + last};
    }
    bool MenuDrawn(int64_t k) const
    {
        const auto &draws = Frame(k);
        return std::any_of(draws.begin(), draws.end(),
                           [](const DrawCall &d) { return d.tex == "sorter_menu.qvtex"; });
    }
    // The objects that drew in frame k, in drawing order, each named once
    // per run of draws.
    std::vector<std::string> Layers(int64_t k) const
    {
        std::vector<std::string> out;
        for (const DrawCall &d : Frame(k)) {
            const std::string layer = LayerOf(d);
            if (out.empty() || out.back() != layer) {
                out.push_back(layer);
            }
        }
        return out;
    }

    GameFloatMode mode;
    FakeEngine fake;

private:
    // The draws of frame k, sorted by frame once the run is over.
    const std::vector<DrawCall> &Frame(int64_t k) const
    {
        if (byFrame.empty()) {
            byFrame.resize(static_cast<size_t>(fake.frame) + 1);
            for (const DrawCall &d : fake.draws) {
                byFrame[static_cast<size_t>(d.frame)].push_back(d);
            }
        }
        return byFrame.at(static_cast<size_t>(k));
    }
    mutable std::vector<std::vector<DrawCall>> byFrame;

    // Each text is drawn twice, shadow first.
    std::vector<std::string> TextsOf(int64_t k, const std::string &layer) const
    {
        std::vector<std::string> out;
        std::string last;
        for (const DrawCall &d : Frame(k)) {
            if (!StartsWith(d.tex, "text#") || LayerOf(d) != layer || d.tex == last) {
                continue;
            }
            last = d.tex;
            for (const FontTexCall &text : fake.fontTexts) {
                if (text.tex == d.tex) {
                    out.push_back(Plain(text.text));
                }
            }
        }
        return out;
    }
};

TEST(GameSceneTest, SetsUpEveryObjectInOrderAndReleasesEverythingWhenUnwound)
{
    ScenePlay play;
    play.RunThrough(2);
    const auto &loaded = play.fake.loadedTextures;
    auto firstLoad = [&](const std::string &name) {
        return std::find(loaded.begin(), loaded.end(), name) - loaded.begin();
    };
    // One texture of each object in the order they are made: tile map,
    // cursor, board, bar, money tray, background.
    const std::vector<std::string> order = {
        "tile.qvtex",           "cursor.qvtex",    "nomoney.qvtex",       "block.qvtex",
        "sorter_menu.qvtex",    "inventory.qvtex", "drone_help.png.qvtex", "moneytray.qvtex",
        "background.png.qvtex"};
    for (size_t i = 0; i < order.size(); ++i) {
        ASSERT_LT(firstLoad(order[i]), static_cast<int64_t>(loaded.size())) << order[i];
        if (i > 0) {
            EXPECT_LT(firstLoad(order[i - 1]), firstLoad(order[i])) << order[i];
        }
    }
    for (const char *name : {"ore.qvtex", "drone.qvtex"}) {
        EXPECT_LT(firstLoad(name), static_cast<int64_t>(loaded.size())) << name;
    }
    EXPECT_EQ(loaded.back(), "background.png.qvtex");
    // The money tray, its glyph set and the clock.
    EXPECT_EQ(play.fake.loadedFonts, std::vector<std::string>(3, "tandrisk.ttf"));
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), "background.png.qvtex"), 1);
    // The four short-cuts, in slots 0 to 3.
    std::vector<std::string> icons;
    for (const DrawCall &d : play.fake.DrawsInFrame(1)) {
        if (LayerOf(d) == "bar" && d.tex != "inventory.qvtex") {
            icons.push_back(d.tex);
        }
    }
    EXPECT_EQ(icons, (std::vector<std::string>{"miner.qvtex", "conveyor.qvtex", "sorter.qvtex",
                                               "droneport.qvtex"}));
    EXPECT_EQ(play.fake.liveTextures, 0);
    EXPECT_EQ(play.fake.liveFonts, 0);
    EXPECT_EQ(play.fake.liveBlocks, 0) << "every object of the scene is given back";
}

// Pins: areaWidth areaHeight
TEST(GameSceneTest, EachFrameDrawsBackToFrontWithThePointerOnTop)
{
    ScenePlay play;
    play.Click(3, left, TileX(2), TileY(3));
    play.fake.Move(5, 613.0, 287.0);
    play.RunThrough(5);

    const std::vector<std::string> floorAndHud = {"background", "tile map", "bar",
                                                  "money tray", "score clock", "cursor"};
    EXPECT_EQ(play.Layers(1), floorAndHud) << "an empty board draws nothing";
    for (int64_t k = 3; k <= 5; ++k) {
        EXPECT_EQ(play.Layers(k), (std::vector<std::string>{"background", "tile map", "board", "bar",
                                                            "money tray", "score clock", "cursor"}))
            << "frame " << k;
    }
    const auto draws = play.fake.DrawsInFrame(5);
    const DrawCall &background = draws.front();
    EXPECT_EQ(std::vector<double>({background.srcX, background.srcY, background.srcW,
                                   background.srcH, background.dstX, background.dstY,
                                   background.dstW, background.dstH, background.r, background.g,
                                   background.b, background.a}),
              std::vector<double>({0, 0, 1024, 1024, 0, 0, 1600, 900, 1, 1, 1, 1}));
    // The pointer's tip sits on the position this frame read.
    EXPECT_EQ(draws.back().tex, "cursor.qvtex");
    EXPECT_EQ(draws.back().dstX, 613.0);
    EXPECT_EQ(draws.back().dstY, 287.0);
}

// Pins: priceRows startMoney minerCells
TEST(GameSceneTest, APurchaseAndARefundShowInTheFrameOfTheirClick)
{
    ScenePlay play;
    play.Click(3, left, TileX(2), TileY(3));
    play.Click(6, right, TileX(2), TileY(3));
    play.RunThrough(6);

    EXPECT_EQ(play.TrayTexts(2), std::vector<std::string>{"2000"});
    EXPECT_EQ(play.Machines(2), std::vector<Machine>{});
    // The miner pointing up, bought at 300.
    EXPECT_EQ(play.Machines(3),
              (std::vector<Machine>{{"miner.qvtex", 256.0, TileX(2), TileY(3)}}));
    EXPECT_EQ(play.TrayTexts(3), (std::vector<std::string>{"1700", "-300"}));
    EXPECT_EQ(play.Machines(5).size(), 1u);
    // Removed with a full refund.
    EXPECT_EQ(play.Machines(6), std::vector<Machine>{});
    EXPECT_EQ(play.TrayTexts(6), (std::vector<std::string>{"2000", "-300", "+300"}));
}

// Pins: startMoney dronePortCells
TEST(GameSceneTest, MoneyEqualToThePriceBuysAndLessShowsTheSignInstead)
{
    ScenePlay play;
    play.Click(2, left, SlotX(3), slotTopY); // drone ports, 400 each
    for (int64_t i = 0; i < 5; ++i) {
        play.Click(4 + 2 * i, left, TileX(i), TileY(0));
    }
    play.Click(14, left, TileX(5), TileY(0));
    // Off the board and off the bar the test runs too, and fails.
    play.Click(60, left, 50.0, 450.0);
    // Nothing held costs nothing: with no money at all the test still passes.
    play.Click(110, left, SlotX(5), slotTopY);
    play.Click(112, left, TileX(6), TileY(0));
    play.RunThrough(112);

    EXPECT_EQ(play.Money(10), "400");
    EXPECT_EQ(play.Money(12), "0") << "the fifth port, bought with exactly its price";
    EXPECT_EQ(play.Machines(12).size(), 5u);
    EXPECT_FALSE(play.SignDrawn(13));
    EXPECT_TRUE(play.SignDrawn(14)) << "the sixth port, 400 short";
    EXPECT_EQ(play.Machines(14).size(), 5u);
    EXPECT_EQ(play.Money(14), "0");
    EXPECT_TRUE(play.SignDrawn(58));
    EXPECT_FALSE(play.SignDrawn(59));
    EXPECT_TRUE(play.SignDrawn(60));
    EXPECT_TRUE(play.SignDrawn(104));
    EXPECT_FALSE(play.SignDrawn(105));
    EXPECT_FALSE(play.SignDrawn(112)) << "an empty slot costs 0";
    EXPECT_EQ(play.Machines(112).size(), 5u);
    EXPECT_EQ(play.Money(112), "0");
}

// Pins: startMoney sorterCells dronePortCells
TEST(GameSceneTest, ABlockAtThePointerOrAnOpenMenuTakesTheClickWithoutThePurchaseTest)
{
    ScenePlay play;
    play.Click(2, left, SlotX(2), slotTopY); // a sorter, 200
    play.Click(4, left, TileX(0), TileY(0));
    play.Click(6, left, SlotX(3), slotTopY); // drone ports, 400 each
    for (int64_t i = 1; i <= 4; ++i) {
        play.Click(6 + 2 * i, left, TileX(i), TileY(0));
    }
    // 200 left, a drone port held.
    play.Click(16, left, TileX(1), TileY(0)); // on a drone port
    play.Click(18, left, TileX(0), TileY(0)); // on the sorter: its menu opens
    play.Click(20, left, TileX(6), TileY(0)); // a free tile, the menu open
    play.Click(22, right, TileX(6), TileY(0)); // the menu closes
    play.Click(24, left, TileX(6), TileY(0)); // a free tile, too little money
    play.RunThrough(24);

    EXPECT_EQ(play.Money(14), "200");
    EXPECT_EQ(play.Machines(14).size(), 5u);
    EXPECT_FALSE(play.MenuDrawn(17));
    EXPECT_TRUE(play.MenuDrawn(18));
    EXPECT_TRUE(play.MenuDrawn(21));
    EXPECT_FALSE(play.MenuDrawn(22));
    for (int64_t k = 15; k <= 23; ++k) {
        EXPECT_FALSE(play.SignDrawn(k)) << "frame " << k;
    }
    EXPECT_TRUE(play.SignDrawn(24));
    EXPECT_EQ(play.Machines(24).size(), 5u);
    EXPECT_EQ(play.Money(24), "200");
}

// Pins: priceRows startMoney minerCells
TEST(GameSceneTest, TheBarTakesItsClicksAndAnOpenHelpTakesTheNextOne)
{
    ScenePlay play;
    play.Click(3, right, SlotX(0), slotTopY); // the miner's help
    play.Click(5, left, TileX(2), TileY(2));  // closes it
    play.Click(7, left, TileX(2), TileY(2));  // places a miner
    play.Click(9, right, SlotX(1), slotTopY); // the conveyor's help
    play.Click(11, right, TileX(2), TileY(2)); // closes it; the miner stays
    play.Click(13, left, SlotX(0), slotTopY);  // on the bar
    play.RunThrough(13);

    EXPECT_EQ(play.fake.DrawsOf("miner_help.png.qvtex").size(), 2u) << "frames 3 and 4";
    EXPECT_EQ(play.Machines(5), std::vector<Machine>{});
    EXPECT_EQ(play.Money(5), "2000");
    EXPECT_EQ(play.Machines(7).size(), 1u);
    EXPECT_EQ(play.fake.DrawsOf("conveyor_help.png.qvtex").size(), 2u) << "frames 9 and 10";
    EXPECT_EQ(play.Machines(11).size(), 1u);
    EXPECT_EQ(play.Money(13), "1700");
    EXPECT_EQ(play.Machines(13).size(), 1u);
}

// Pins: startMoney
TEST(GameSceneTest, BothButtonsReleasedInOneFrameActLeftThenRight)
{
    ScenePlay play;
    for (const int64_t button : {left, right}) {
        play.fake.MouseDown(2, button);
        play.fake.MouseUp(3, button);
    }
    play.fake.Move(2, TileX(4), TileY(4));
    play.RunThrough(4);

    // Placed and removed again within the frame: nothing to see, no change.
    EXPECT_TRUE(play.fake.Logged("GenBlock BlockID:310"))
        << "no miner (310) bought: the first slot";
    EXPECT_TRUE(play.fake.Logged("DetachList"));
    EXPECT_EQ(play.Machines(3), std::vector<Machine>{});
    EXPECT_EQ(play.TrayTexts(3), std::vector<std::string>{"2000"});
}

// Pins: conveyorCells minerCells sorterCells
TEST(GameSceneTest, PadPressesStepModesAndSlotsInTheirOrder)
{
    // Pad presses in frames 2, 4 and 6, then a click on the board in frame
    // 10; the first slot (a miner) is active at the start.
    struct Case {
        const char *name;
        std::vector<std::vector<int64_t>> presses;
        std::optional<Machine> placed;
    };
    const Machine miner{"miner.qvtex", 256.0, TileX(5), TileY(3)};
    auto conveyor = [](double srcY) { return Machine{"conveyor.qvtex", srcY, TileX(5), TileY(3)}; };
    const std::vector<Case> cases = {
        {"no press", {}, miner},
        {"next slot", {{13}}, conveyor(0.0)},
        {"next and previous slot together", {{13, 12}}, miner},
        {"previous slot wraps to an empty one", {{12}}, std::nullopt},
        {"next mode: down", {{13}, {15}}, conveyor(32.0)},
        {"previous mode wraps: left", {{13}, {14}}, conveyor(96.0)},
        {"previous and next mode together", {{13}, {14, 15}}, conveyor(0.0)},
        {"the mode steps before the slot moves", {{13}, {15, 13}, {12}}, conveyor(32.0)},
        {"a sorter, after that", {{13}, {15, 13}}, Machine{"sorter.qvtex", 0.0, TileX(5), TileY(3)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScenePlay play;
        for (size_t i = 0; i < c.presses.size(); ++i) {
            for (const int64_t button : c.presses[i]) {
                play.Press(2 + 2 * static_cast<int64_t>(i), {button});
            }
        }
        play.Click(10, left, TileX(5), TileY(3));
        play.RunThrough(10);
        const auto placed = play.Machines(10);
        EXPECT_EQ(placed, c.placed ? std::vector<Machine>{*c.placed} : std::vector<Machine>{});
    }
}

// Pins: conveyorCells minerCells
TEST(GameSceneTest, APadPressAndAClickInOneFrameUseTheBlockHeldBefore)
{
    ScenePlay play;
    play.Press(3, {13});
    play.Click(3, left, TileX(1), TileY(1));
    play.Click(5, left, TileX(2), TileY(1));
    play.RunThrough(5);
    EXPECT_EQ(play.Machines(5), (std::vector<Machine>{{"miner.qvtex", 256.0, TileX(1), TileY(1)},
                                                      {"conveyor.qvtex", 0.0, TileX(2), TileY(1)}}));
}

// The back table's lookup of a clicked point on the board where no block stands.
std::string NotFoundAt(double x, double y)
{
    const auto numX = static_cast<int64_t>(std::floor((x - boardLeft) / tileSize));
    const auto numY = static_cast<int64_t>(std::floor((y - boardTop) / tileSize));
    return "GetIndexFromTileNumError:Not Found. NumX:" + std::to_string(numX) +
           ", NumY: " + std::to_string(numY);
}

std::string NotFound(int64_t numX, int64_t numY)
{
    return NotFoundAt(TileX(numX), TileY(numY));
}

// The whole list of diagnostic lines each click, press and purchase builds in
// its frame, as docs/ARCHITECTURE.md lists them.
// Pins: priceRows startMoney
TEST(GameSceneTest, EachEventOfPlayBuildsItsDiagnosticLinesInItsFrame)
{
    struct Event {
        int64_t frame;
        std::string what;
        std::vector<std::string> lines;
    };
    ScenePlay play;
    std::vector<Event> events;
    // Each event comes when the money's change text of the one before is
    // gone, so that every new one takes the first record.
    int64_t k = 1;
    auto next = [&](std::string what, std::vector<std::string> lines) {
        k += moneyChangeFrames + 2;
        events.push_back({k, std::move(what), std::move(lines)});
        return k;
    };
    auto leftClick = [&](const std::string &what, double x, double y,
                         std::vector<std::string> lines) {
        play.Click(next(what, std::move(lines)), left, x, y);
    };
    auto rightClick = [&](const std::string &what, double x, double y,
                          std::vector<std::string> lines) {
        play.Click(next(what, std::move(lines)), right, x, y);
    };
    auto press = [&](const std::string &what, int64_t button, std::vector<std::string> lines) {
        play.Press(next(what, std::move(lines)), {button});
    };
    auto placed = [](int64_t blockID, int64_t numX, int64_t numY) {
        return std::vector<std::string>{
            NotFound(numX, numY), NotFound(numX, numY), "SorterMenuDisable-1",
            "GenBlock BlockID:" + std::to_string(blockID),
            "GenBackBlock ID:" + std::to_string(blockID) + ", NumX:" + std::to_string(numX) +
                ", NumY:" + std::to_string(numY)};
    };
    auto withLines = [](std::vector<std::string> lines, std::vector<std::string> more) {
        lines.insert(lines.end(), more.begin(), more.end());
        return lines;
    };
    const double conveyorSlot = SlotX(BarSlotOf(conveyorKind));
    const int64_t conveyor = conveyorKind + variantUp;

    leftClick("a slot picked on the bar", conveyorSlot, slotTopY, {});
    leftClick("a conveyor bought", TileX(2), TileY(3),
              withLines(placed(conveyor, 2, 3), {"AttachActiveSub0"}));
    leftClick("a click on it", TileX(2), TileY(3), {"SorterMenuDisable0"});
    leftClick("the held slot's mode turned", conveyorSlot, slotTopY, {"AddMode. 0"});
    press("the mode turned back", 14, {"SubMode. 1"});
    press("and on again", 15, {"AddMode. 0"});
    press("and back again", 14, {"SubMode. 1"});
    press("the next slot", 13, {"AddActive. " + std::to_string(BarSlotOf(conveyorKind))});
    press("the slot before", 12, {"SubActive. " + std::to_string(BarSlotOf(conveyorKind) + 1)});
    leftClick("a purchase tried off the board", 50.0, 450.0,
              {"GetIndexFromPosError:OutOfPos. PosX:50, PosY: 450",
               "GetIndexFromPosError:OutOfPos. PosX:50, PosY: 450", "SorterMenuDisable-1",
               "GenBlock BlockID:" + std::to_string(conveyor),
               "GenBlockError:OutOfPos. PosX:50, PosY: 450"});
    rightClick("a right click on a free tile", TileX(0), TileY(0), {NotFound(0, 0)});

    const int64_t port = dronePortKind + variantDown;
    leftClick("the drone port's slot", SlotX(BarSlotOf(dronePortKind)), slotTopY, {});
    leftClick("a drone port bought", TileX(4), TileY(3),
              withLines(placed(port, 4, 3), {"AttachDrone", "AttachActiveSub0"}));
    rightClick("the drone port removed", TileX(4), TileY(3),
               {"DeadBackBlock. NumX:4, NumY:3", "DetachList", "AttachActiveSub0"});

    leftClick("the sorter's slot", SlotX(BarSlotOf(sorterKind)), slotTopY, {});
    leftClick("a sorter bought, in the removed port's record", TileX(6), TileY(3),
              withLines(placed(sorterKind, 6, 3), {"AttachActiveSub0"}));
    leftClick("its menu opened", TileX(6), TileY(3), {"SorterMenuDisable1", "SetSorterMenu"});
    leftClick("a free tile clicked beside the menu", TileX(0), TileY(0),
              {NotFound(0, 0), "SorterMenuEnable"});
    const double cellX = CellCentre(sorterMenu.GridLeft(), sorterMenu.cellSize, 0);
    const double cellY = CellCentre(sorterMenu.GridTop(), sorterMenu.cellSize, 0);
    leftClick("the up list's first cell clicked", cellX, cellY,
              {NotFoundAt(cellX, cellY), "SorterMenuEnable", "0:0"});
    rightClick("back to the lists", cellX, cellY, {"SorterMenuDisable"});
    rightClick("the menu closed", cellX, cellY, {"SorterMenuDisable"});

    const auto emptySlot = static_cast<int64_t>(std::size(barSlotKinds));
    leftClick("an empty slot picked", SlotX(emptySlot), slotTopY, {});
    leftClick("a free tile clicked with nothing held", TileX(0), TileY(0), {NotFound(0, 0)});
    leftClick("a block clicked with nothing held", TileX(2), TileY(3), {});

    // Drone ports bought until the money is short of one.
    const int64_t portPrice = ListedPrices(dronePortKind).buyPlice;
    const int64_t moneyLeft =
        startMoney - ListedPrices(conveyorKind).buyPlice - ListedPrices(sorterKind).buyPlice;
    leftClick("the drone port's slot again", SlotX(BarSlotOf(dronePortKind)), slotTopY, {});
    const int64_t affordable = moneyLeft / portPrice;
    for (int64_t i = 0; i < affordable; ++i) {
        play.Click(next("a drone port bought", {}), left, TileX(i), TileY(5));
        events.pop_back();
    }
    leftClick("a purchase without the money", TileX(affordable), TileY(5),
              {NotFound(affordable, 5)});
    play.RunThrough(k);

    for (const Event &event : events) {
        EXPECT_EQ(play.Logs(event.frame), event.lines) << event.what << ", frame " << event.frame;
    }
    EXPECT_TRUE(play.SignDrawn(k));
}

TEST(GameSceneTest, TheBoardBuildsALineForEachOreMinedSteppingOffTheMachinesPoppedAndGone)
{
    // A miner sending its ore up onto the free tile above it, where the
    // ore's next step finds no machine and pops it.
    ScenePlay play;
    play.Click(3, left, TileX(2), TileY(1));
    for (int i = 0; i < 100; ++i) {
        play.fake.QueueRndF({0.5});
    }
    play.RunThrough(1000);

    const std::vector<std::string> wanted = {"GenFrontBlock ID:" + std::to_string(OreID(0)),
                                             "BackBlock BlockNum Not Found. NumX:2, NumY:0",
                                             "DeadFrontBlock", "DeleteFrontBlock"};
    const auto &logs = play.fake.logs;
    auto at = logs.begin() + static_cast<std::ptrdiff_t>(play.fake.frameStarts.at(3).logs);
    for (const std::string &line : wanted) {
        at = std::find(at, logs.end(), line);
        ASSERT_NE(at, logs.end()) << line << ", after the ones before it";
    }
}

} // namespace

// A miner feeding two conveyors up into a drone port, left to run until its
// drone has sold a load. Played once for the tests that read it.
class RunningFactoryTest : public ::testing::Test {
protected:
    static constexpr int64_t lastFrame = 1800;
    static constexpr int64_t builtBy = 14;

    static void SetUpTestSuite()
    {
        play = new ScenePlay;
        play->Click(3, left, TileX(2), TileY(4)); // miner, up
        play->Click(5, left, SlotX(1), slotTopY);
        play->Click(7, left, TileX(2), TileY(3)); // conveyors, up
        play->Click(9, left, TileX(2), TileY(2));
        play->Click(11, left, SlotX(3), slotTopY);
        play->Click(13, left, TileX(2), TileY(1)); // drone port
        play->fake.Move(builtBy, 1000.0, 600.0);
        play->RunThrough(lastFrame);
    }
    static void TearDownTestSuite()
    {
        delete play;
        play = nullptr;
    }

    static int64_t Delta(int64_t k, auto field)
    {
        return static_cast<int64_t>(play->fake.frameStarts[static_cast<size_t>(k)].*field -
                                    play->fake.frameStarts[static_cast<size_t>(k - 1)].*field);
    }
    // The first frame after set-up whose money is above the frame before.
    static int64_t FirstSale()
    {
        for (int64_t k = builtBy + 1; k <= lastFrame; ++k) {
            if (std::stoll(play->Money(k)) > std::stoll(play->Money(k - 1))) {
                return k;
            }
        }
        return -1;
    }

    static ScenePlay *play;
};

ScenePlay *RunningFactoryTest::play = nullptr;

// Pins: priceRows startMoney
TEST_F(RunningFactoryTest, ASaleRaisesTheMoneyAtOnceAndTheClocksSalesAtTheNextSecond)
{
    EXPECT_EQ(play->Money(builtBy), "1100");
    const int64_t sale = FirstSale();
    ASSERT_GT(sale, 0) << "no load sold";
    const int64_t earned = std::stoll(play->Money(sale)) - std::stoll(play->Money(sale - 1));
    EXPECT_EQ(play->TrayTexts(sale).back(), "+" + std::to_string(earned));
    const int64_t shown = (sale / 60 + 1) * 60;
    ASSERT_LE(shown, lastFrame);
    EXPECT_EQ(play->ClockTexts(shown - 1).front(), "0000000000");
    EXPECT_EQ(std::stoll(play->ClockTexts(shown).front()), earned);
}

TEST_F(RunningFactoryTest, TheClockAdvancesOnceASecond)
{
    for (int64_t k = 59; k <= lastFrame; k += 60) {
        const int64_t seconds = k / 60;
        auto clock = [](int64_t s) {
            const std::string mm = std::to_string(s / 60);
            const std::string ss = std::to_string(s % 60);
            return std::string(2 - mm.size(), '0') + mm + ":" + std::string(2 - ss.size(), '0') + ss;
        };
        EXPECT_EQ(play->ClockTexts(k).back(), clock(seconds)) << "frame " << k;
        EXPECT_EQ(play->ClockTexts(k + 1).back(), clock(seconds + 1)) << "frame " << k + 1;
    }
}

TEST_F(RunningFactoryTest, TextsAreMadeOnlyInFramesWithAChange)
{
    int64_t textFrames = 0;
    for (int64_t k = builtBy + 1; k <= lastFrame; ++k) {
        const bool second = k % 60 == 0;
        const bool moneyChanged = play->Money(k) != play->Money(k - 1);
        // The clock's two texts; the money and its change text.
        EXPECT_EQ(Delta(k, &FakeEngine::FrameStart::fontTexts),
                  (second ? 2 : 0) + (moneyChanged ? 2 : 0))
            << "frame " << k;
        textFrames += second || moneyChanged ? 1 : 0;
    }
    EXPECT_EQ(textFrames, (lastFrame / 60) + 1) << "once a second and one sale";
}

// Pins: minerPeriod
TEST_F(RunningFactoryTest, FramesWithoutATextOrADiagnosticAllocateNothing)
{
    int64_t quiet = 0;
    for (int64_t k = builtBy + 1; k <= lastFrame; ++k) {
        const int64_t texts = Delta(k, &FakeEngine::FrameStart::fontTexts);
        const int64_t logs = Delta(k, &FakeEngine::FrameStart::logs);
        const int64_t allocs = Delta(k, &FakeEngine::FrameStart::allocCalls);
        if (texts == 0 && logs == 0) {
            ++quiet;
            EXPECT_EQ(allocs, 0) << "frame " << k;
        } else {
            // The text or the diagnostic line is built in one piece.
            EXPECT_LE(allocs, 1) << "frame " << k;
        }
    }
    EXPECT_GT(quiet, lastFrame - builtBy - 100);
}
