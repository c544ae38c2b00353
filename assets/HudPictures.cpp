#include "HudPictures.h"

#include "MachinePictures.h"
#include "OrePictures.h"
#include "common/GameNumbers.h"
#include "common/HudSheets.h"
#include "common/PriceList.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace assetgen {

namespace {

// The slot, shown at 80x80: a recessed tray the block icon sits in.
void DrawSlot(cairo_t *cr, const TextureCell &cell)
{
    const double x = cell.x;
    const double y = cell.y;
    RoundedRect(cr, x + 8.0, y + 8.0, cell.w - 16.0, cell.h - 16.0, 36.0);
    FillVertical(cr, y + 8.0, palette::slateLight, y + cell.h - 8.0, palette::slate);
    RoundedRect(cr, x + 30.0, y + 30.0, cell.w - 60.0, cell.h - 60.0, 24.0);
    Fill(cr, palette::night, 0.55);
    RoundedRect(cr, x + 8.0, y + 8.0, cell.w - 16.0, cell.h - 16.0, 36.0);
    Outline(cr, palette::ink, 12.0);
    RoundedRect(cr, x + 18.0, y + 18.0, cell.w - 36.0, cell.h - 36.0, 28.0);
    Outline(cr, palette::steelDark, 4.0);
}

// The mode frame, shown at 100x100 over the active slot: a tab above that
// says "the upper half turns it on" and one below for "back", in the
// margin around the slot so the icon stays clear.
void DrawModeFrame(cairo_t *cr, const TextureCell &cell)
{
    const double cx = cell.x + cell.w / 2.0;
    const double cy = cell.y + cell.h / 2.0;
    for (double side : {-1.0, 1.0}) {
        const double tip = cy + side * 123.0;
        const double base = cy + side * 95.0;
        PolygonPath(cr, {{cx, tip}, {cx + 34.0, base}, {cx - 34.0, base}});
        FillAndOutline(cr, palette::flow, palette::ink, 7.0);
    }
    // Corner brackets tie the two tabs into one frame.
    for (double sx : {-1.0, 1.0}) {
        for (double sy : {-1.0, 1.0}) {
            const double x = cx + sx * 116.0;
            const double y = cy + sy * 116.0;
            cairo_move_to(cr, x, y - sy * 44.0);
            cairo_line_to(cr, x, y);
            cairo_line_to(cr, x - sx * 44.0, y);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            Outline(cr, palette::ink, 18.0);
            cairo_move_to(cr, x, y - sy * 44.0);
            cairo_line_to(cr, x, y);
            cairo_line_to(cr, x - sx * 44.0, y);
            Outline(cr, palette::flow, 8.0);
        }
    }
}

// The active-slot frame, shown at 88x88: a bright ring around the slot.
void DrawActiveFrame(cairo_t *cr, const TextureCell &cell)
{
    RoundedRect(cr, cell.x + 10.0, cell.y + 10.0, cell.w - 20.0, cell.h - 20.0, 38.0);
    Outline(cr, palette::ink, 16.0);
    RoundedRect(cr, cell.x + 10.0, cell.y + 10.0, cell.w - 20.0, cell.h - 20.0, 38.0);
    Outline(cr, palette::paper, 8.0);
}

void WriteInventory(const Studio &studio)
{
    WriteSheet(studio, "inventory.qvtex", barCells, [](cairo_t *cr, const TextureCell &cell) {
        switch (cell.animeID) {
        case barSlotPicture:
            DrawSlot(cr, cell);
            break;
        case barModeFramePicture:
            DrawModeFrame(cr, cell);
            break;
        case barActiveFramePicture:
            DrawActiveFrame(cr, cell);
            break;
        default:
            break;
        }
    });
}

// A gold coin centred on (cx, cy).
void Coin(cairo_t *cr, double cx, double cy, double radius)
{
    CirclePath(cr, cx, cy, radius);
    FillAndOutline(cr, palette::flow, palette::ink, radius * 0.16);
    CirclePath(cr, cx, cy, radius * 0.66);
    Outline(cr, palette::flowDark, radius * 0.12);
    SparklePath(cr, cx, cy, radius * 0.42);
    Fill(cr, palette::paper, 0.9);
}

// Shown at 400x50; the money is drawn on it in white with a dark shadow,
// right-aligned 30 pixels (77 texture pixels) from its right end.
void DrawMoneyTray(cairo_t *cr, const TextureCell &cell)
{
    const double x = cell.x;
    const double y = cell.y;
    const double w = cell.w;
    const double h = cell.h;
    RoundedRect(cr, x + 5.0, y + 5.0, w - 10.0, h - 10.0, 50.0);
    FillVertical(cr, y + 5.0, palette::slateLight, y + h - 5.0, palette::slate);
    // The window the digits sit in: dark, so white text reads on it.
    RoundedRect(cr, x + 132.0, y + 17.0, w - 154.0, h - 34.0, 36.0);
    FillVertical(cr, y + 17.0, Hex(0x141820), y + h - 17.0, palette::night);
    RoundedRect(cr, x + 132.0, y + 17.0, w - 154.0, h - 34.0, 36.0);
    Outline(cr, palette::ink, 6.0);
    RoundedRect(cr, x + 5.0, y + 5.0, w - 10.0, h - 10.0, 50.0);
    Outline(cr, palette::ink, 10.0);
    RoundedRect(cr, x + 15.0, y + 15.0, w - 30.0, h - 30.0, 42.0);
    Outline(cr, palette::steelDark, 3.0);
    Coin(cr, x + 68.0, y + h / 2.0, 42.0);
}

// Shown at 60x60 with its top-left corner on the mouse position: the tip.
void WriteCursor(const Studio &studio)
{
    Canvas canvas(256, 256);
    cairo_t *cr = canvas.Cr();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    auto pointer = [cr](double dx, double dy) {
        PolygonPath(cr, {{10.0 + dx, 10.0 + dy},
                         {10.0 + dx, 200.0 + dy},
                         {60.0 + dx, 156.0 + dy},
                         {94.0 + dx, 234.0 + dy},
                         {128.0 + dx, 219.0 + dy},
                         {94.0 + dx, 142.0 + dy},
                         {160.0 + dx, 142.0 + dy}});
    };
    pointer(8.0, 8.0);
    Fill(cr, palette::ink, 0.45);
    pointer(0.0, 0.0);
    FillAndOutline(cr, palette::paper, palette::ink, 12.0);
    // A yellow edge along the left side, the game's colour for what acts.
    cairo_move_to(cr, 22.0, 40.0);
    cairo_line_to(cr, 22.0, 168.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Outline(cr, palette::flow, 10.0);
    canvas.Save(studio.dataDir / "cursor.qvtex");
}

// Shown at 50x50 above the pointer: a coin struck through in a red badge.
void WriteNoMoney(const Studio &studio)
{
    Canvas canvas(256, 256);
    cairo_t *cr = canvas.Cr();
    constexpr double c = 128.0;
    constexpr double ring = 100.0;
    CirclePath(cr, c, c, ring);
    Fill(cr, palette::paper);
    Coin(cr, c, c, 74.0);
    // A red ring and bar over the coin, edged in ink so they hold over any floor.
    const double reach = ring * std::numbers::sqrt2 / 2.0;
    auto strike = [&](double width, Rgb color) {
        CirclePath(cr, c, c, ring);
        Outline(cr, color, width);
        cairo_move_to(cr, c - reach, c - reach);
        cairo_line_to(cr, c + reach, c + reach);
        Outline(cr, color, width);
    };
    strike(40.0, palette::ink);
    strike(28.0, palette::danger);
    canvas.Save(studio.dataDir / "nomoney.qvtex");
}

// --- help pictures ---------------------------------------------------------
// Each is shown at one and a half times its size over the board. Text sizes
// are in texture pixels: 17 here reads as about 26 on the screen.

const TextStyle bodyText{.size = 17.0, .color = palette::paper};
const TextStyle noteText{.size = 17.0, .color = palette::mutedText};
constexpr double lineHeight = 22.0;

// What placing a machine of the base kind costs, as the game charges it.
std::string Cost(int64_t kind)
{
    return std::to_string(ListedPrices(kind).buyPlice);
}

// The card: an opaque panel filling the picture, the machine's name and its price.
void HelpCard(const Studio &studio, const Canvas &canvas, const char *title, int64_t kind)
{
    cairo_t *cr = canvas.Cr();
    const double w = canvas.Width();
    const double h = canvas.Height();
    RoundedRect(cr, 3.0, 3.0, w - 6.0, h - 6.0, 16.0);
    FillAndOutline(cr, palette::slate, palette::ink, 5.0);
    RoundedRect(cr, 8.0, 8.0, w - 16.0, h - 16.0, 12.0);
    Outline(cr, palette::slateLight, 2.0);
    DrawText(cr, studio.font, {.size = 24.0, .color = palette::flow, .weight = 0.02}, 18.0, 34.0,
             title);
    const std::string right = "cost " + Cost(kind) + "   next click closes this";
    DrawText(cr, studio.font, noteText, w - 18.0, 33.0, right, Align::Right);
}

// Lines of text from the top baseline y down; returns the next baseline.
double Lines(cairo_t *cr, const Studio &studio, double x, double y, double width,
             std::initializer_list<std::string> lines, const TextStyle &style = bodyText)
{
    for (const std::string &line : lines) {
        y = DrawParagraph(cr, studio.font, style, x, y, width, lineHeight, line);
    }
    return y;
}

// A slot of the bar with a machine in it, the frame of the active slot around it.
void SlotPicture(cairo_t *cr, double x, double y, double size)
{
    RoundedRect(cr, x, y, size, size, size * 0.16);
    FillAndOutline(cr, palette::slateLight, palette::ink, 3.0);
    RoundedRect(cr, x - 3.0, y - 3.0, size + 6.0, size + 6.0, size * 0.18);
    Outline(cr, palette::paper, 2.5);
}

// A small yellow triangle pointing up (dir -1) or down (dir 1).
void Tab(cairo_t *cr, double cx, double cy, double dir)
{
    PolygonPath(cr,
                {{cx, cy + dir * 8.0}, {cx + 11.0, cy - dir * 6.0}, {cx - 11.0, cy - dir * 6.0}});
    FillAndOutline(cr, palette::flow, palette::ink, 2.5);
}

void WriteConveyorHelp(const Studio &studio)
{
    Canvas canvas(conveyorHelp.width, conveyorHelp.height);
    cairo_t *cr = canvas.Cr();
    HelpCard(studio, canvas, "Conveyor", conveyorKind);
    // Ore riding a belt, then the slot that turns it.
    DrawConveyor(cr, Dir::Right, 18.0, 62.0, 62.0);
    DrawConveyor(cr, Dir::Right, 80.0, 62.0, 62.0);
    DrawOre(cr, 2, 111.0, 93.0, 40.0);
    SlotPicture(cr, 168.0, 64.0, 58.0);
    DrawConveyor(cr, Dir::Up, 177.0, 73.0, 40.0);
    Tab(cr, 197.0, 52.0, -1.0);
    Tab(cr, 197.0, 134.0, 1.0);
    Lines(cr, studio, 240.0, 62.0, 370.0,
          {"Moves ore tile by tile along its arrows.", "To turn it, click its slot again:",
           "top half: next way, bottom half: back.", "The Left and Right keys turn it too."});
    canvas.Save(studio.dataDir / conveyorHelp.file);
}

void WriteMinerHelp(const Studio &studio)
{
    Canvas canvas(minerHelp.width, minerHelp.height);
    cairo_t *cr = canvas.Cr();
    HelpCard(studio, canvas, "Miner", minerKind);
    // A miner passing ore up into the belt above it.
    constexpr double tile = 78.0;
    constexpr double x = 40.0;
    DrawConveyor(cr, Dir::Up, x, 56.0, tile);
    DrawConveyor(cr, Dir::Up, x, 56.0 + tile, tile);
    DrawOre(cr, 5, x + tile / 2.0, 56.0 + tile * 1.45, tile * 0.6);
    DrawMiner(cr, Dir::Up, x, 56.0 + 2.0 * tile, tile);
    DrawOre(cr, 1, x + tile / 2.0, 56.0 + tile * 2.5, tile * 0.6);
    DrawMinerTop(cr, Dir::Up, x, 56.0 + 2.0 * tile, tile);
    DrawText(cr, studio.font, noteText, x + tile / 2.0, 56.0 + 3.0 * tile + 26.0, "the miner",
             Align::Center);

    // A miner produces every minerPeriod + 2 frames: "about" holds from 1.4 s to 1.6 s.
    static_assert(minerPeriod + 2 >= 84 && minerPeriod + 2 <= 96,
                  "the miner's help picture says \"about every second and a half\", minerPeriod's "
                  "frames in words: change both");
    double y =
        Lines(cr, studio, 180.0, 66.0, 424.0,
              {"Digs an ore about every second and a half; its kind is chance, common kinds more "
               "often.",
               "The ore comes out at the arrow on top: put a conveyor, a sorter or a drone port on "
               "the tile above.",
               "Ore with nowhere to go falls off and is lost.",
               "Right click it on the board: it goes, and its " + Cost(minerKind) + " come back."});
    y = Lines(cr, studio, 180.0, y + 8.0, 424.0, {"What a drone sells each kind for:"}, noteText);
    for (int kind = 0; kind < oreKindCount; ++kind) {
        const double cx = 196.0 + (kind % 4) * 104.0;
        const double cy = y + 2.0 + (kind / 4) * 44.0;
        DrawOre(cr, kind, cx, cy, 36.0);
        DrawText(cr, studio.font, {.size = 18.0, .color = palette::paper, .weight = 0.02},
                 cx + 24.0, cy + 7.0, std::to_string(ListedPrices(OreID(kind)).sellPlice));
    }
    canvas.Save(studio.dataDir / minerHelp.file);
}

// One of the sorter menu's four rows: its direction and the ore in its list.
void ListRow(cairo_t *cr, double x, double y, Dir dir, const std::vector<int> &kinds)
{
    RoundedRect(cr, x, y, 300.0, 42.0, 8.0);
    FillAndOutline(cr, palette::night, palette::ink, 3.0);
    ArrowPath(cr, dir, x + 24.0, y + 21.0, 28.0, 26.0);
    FillAndOutline(cr, palette::flow, palette::ink, 2.5);
    double cx = x + 66.0;
    for (int kind : kinds) {
        DrawOre(cr, kind, cx, y + 21.0, 34.0);
        cx += 40.0;
    }
}

// A round yellow tag with a number: the place of a list in the sorter's order.
void OrderBadge(cairo_t *cr, const Studio &studio, double cx, double cy, const char *number)
{
    CirclePath(cr, cx, cy, 12.0);
    FillAndOutline(cr, palette::flow, palette::ink, 2.5);
    DrawTextCentred(cr, studio.font, {.size = 18.0, .color = palette::ink, .weight = 0.03}, cx, cy,
                    number);
}

// The sorter's rows as its menu shows them, top to bottom, each numbered by
// the order in which the sorter tries the lists.
struct SorterRow {
    Dir dir;
    const char *order;
    std::vector<int> kinds;
};

void WriteSorterHelp(const Studio &studio)
{
    Canvas canvas(sorterHelp.width, sorterHelp.height);
    cairo_t *cr = canvas.Cr();
    HelpCard(studio, canvas, "Sorter", sorterKind);
    // Ore comes in from below and leaves by the lists.
    constexpr double tile = 74.0;
    constexpr double cx = 150.0;
    constexpr double cy = 158.0;
    auto at = [&](double dx, double dy) {
        return std::pair{cx - tile / 2.0 + dx * tile, cy - tile / 2.0 + dy * tile};
    };
    const auto [ux, uy] = at(0, -1);
    DrawConveyor(cr, Dir::Up, ux, uy, tile);
    const auto [rx, ry] = at(1, 0);
    DrawConveyor(cr, Dir::Right, rx, ry, tile);
    const auto [lx, ly] = at(-1, 0);
    DrawConveyor(cr, Dir::Left, lx, ly, tile);
    const auto [dx, dy] = at(0, 1);
    DrawConveyor(cr, Dir::Up, dx, dy, tile);
    const auto [sx, sy] = at(0, 0);
    DrawSorter(cr, sx, sy, tile);
    DrawOre(cr, 0, cx, cy - tile, tile * 0.55);
    DrawOre(cr, 5, cx + tile, cy, tile * 0.55);
    DrawOre(cr, 3, cx - tile, cy, tile * 0.55);
    DrawOre(cr, 7, cx, cy + tile, tile * 0.55);
    DrawSorterTop(cr, sx, sy, tile);

    // The menu it opens, with its four lists.
    constexpr double menuX = 330.0;
    DrawText(cr, studio.font, noteText, menuX, 66.0, "Its menu: one list per way out");
    const std::array<SorterRow, 4> rows{{
        {Dir::Up, "1", {0, 2}},
        {Dir::Right, "3", {5, 6}},
        {Dir::Left, "4", {3}},
        {Dir::Down, "2", {}},
    }};
    double rowY = 76.0;
    for (const SorterRow &row : rows) {
        OrderBadge(cr, studio, menuX - 18.0, rowY + 21.0, row.order);
        ListRow(cr, menuX, rowY, row.dir, row.kinds);
        rowY += 46.0;
    }
    Lines(cr, studio, 650.0, 96.0, 124.0, {"Tried in the order 1 to 4.", "Ore in no list is lost."},
          noteText);

    Lines(cr, studio, 24.0, 308.0, 742.0,
          {"Hold a machine and click a placed sorter: its menu opens. Click a row to edit that "
           "way's list; in the grid that opens, click an ore to add it or take it out.",
           "Ore leaves by the first list with its kind, tried in the order up, down, right, "
           "left.",
           "A way off the board, or straight back the way the ore came, loses it.",
           "In a menu, right click steps back, then closes it. Out of it, right click removes "
           "the sorter: " +
               Cost(sorterKind) + " back."});
    canvas.Save(studio.dataDir / sorterHelp.file);
}

void WriteDroneHelp(const Studio &studio)
{
    Canvas canvas(droneHelp.width, droneHelp.height);
    cairo_t *cr = canvas.Cr();
    HelpCard(studio, canvas, "Drone port", dronePortKind);
    // Ore rides in, the port stores it, the drone flies a load away and sells it.
    constexpr double tile = 76.0;
    constexpr double y = 140.0;
    DrawConveyor(cr, Dir::Right, 20.0, y, tile);
    DrawConveyor(cr, Dir::Right, 20.0 + tile, y, tile);
    DrawOre(cr, 6, 20.0 + tile * 1.5, y + tile / 2.0, tile * 0.55);
    const double portX = 20.0 + 2.0 * tile;
    DrawDronePort(cr, Dir::Down, portX, y, tile);
    DrawOre(cr, 6, portX + tile / 2.0, y + tile / 2.0, tile * 0.55);
    const double droneX = portX + 90.0;
    const double droneY = 70.0;
    DrawOre(cr, 6, droneX + tile / 2.0, droneY + tile / 2.0, tile * 0.55);
    DrawDrone(cr, true, droneX, droneY - tile / 2.0, tile);
    DrawDroneClaws(cr, droneX, droneY, tile);
    const double coinX = droneX + tile + 67.0;
    const double coinY = droneY + tile * 0.45;
    ArrowPath(cr, Dir::Right, droneX + tile + 24.0, coinY, 36.0, 30.0);
    FillAndOutline(cr, palette::flow, palette::ink, 3.0);
    Coin(cr, coinX, coinY, 18.0);
    DrawText(cr, studio.font, {.size = 18.0, .color = palette::flow, .weight = 0.03}, coinX,
             coinY + 40.0, "sold", Align::Center);

    Lines(cr, studio, 440.0, 66.0, 452.0,
          {"Stores ore of one kind, up to " + std::to_string(droneStoreMax) + ".",
           "From " + std::to_string(droneLaunchNum + 1) +
               " stored, its drone flies off with up to " + std::to_string(droneLoadMax) +
               " and sells them when it lands back.",
           "Ore of another kind, or for a full store, leaves by its arrow, down; ore that came "
           "up from below is lost.",
           "Right click removes it: its " + Cost(dronePortKind) +
               " come back, what it holds is lost."});
    canvas.Save(studio.dataDir / droneHelp.file);
}

} // namespace

void WriteHud(const Studio &studio)
{
    WriteInventory(studio);
    WriteSheet(studio, "moneytray.qvtex", moneyTrayCells, DrawMoneyTray);
    WriteCursor(studio);
    WriteNoMoney(studio);
    WriteConveyorHelp(studio);
    WriteMinerHelp(studio);
    WriteSorterHelp(studio);
    WriteDroneHelp(studio);
}

} // namespace assetgen
