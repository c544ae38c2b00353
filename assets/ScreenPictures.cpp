/*
 * Paints the game's full-screen pictures and saves each into studio.dataDir: a squeezed background
 * with the HUD's captions baked in, the title screen, the help screen and the window icon.
 * WriteScreens calls the four writers, and each makes its own Canvas. The three screens start from
 * PaintBackdrop, then add panels, machine and ore sprites from the shared painters, and text in
 * the studio's font. A static_assert checks the baked captions against the HUD's layout, so a
 * moved HUD text fails the build rather than covering a caption. At run time, the one failure is a
 * caption wider than its box, which throws.
 */
#include "ScreenPictures.h"

#include "MachinePictures.h"
#include "OrePictures.h"
#include "TilePictures.h"
#include "common/GameNumbers.h"
#include "common/PriceList.h"

#include <array>
#include <stdexcept>
#include <string>

namespace assetgen {

namespace {

constexpr double screenW = areaWidth;
constexpr double screenH = areaHeight;

void Panel(cairo_t *cr, double x, double y, double w, double h)
{
    RoundedRect(cr, x + 6.0, y + 8.0, w, h, 22.0);
    Fill(cr, palette::ink, 0.45);
    RoundedRect(cr, x, y, w, h, 22.0);
    FillAndOutline(cr, palette::slate, palette::ink, 5.0);
    RoundedRect(cr, x + 6.0, y + 6.0, w - 12.0, h - 12.0, 17.0);
    Outline(cr, palette::slateLight, 2.0);
}

// A yellow button-like label, the one thing on a screen that asks for a click.
void ClickPill(const Studio &studio, cairo_t *cr, double cx, double cy, double w, double h,
               std::string_view text)
{
    // A shadow offset by 5 and 7 under the pill; a radius of h/2 makes both ends fully round, and
    // the label's size is half the height.
    RoundedRect(cr, cx - w / 2.0 + 5.0, cy - h / 2.0 + 7.0, w, h, h / 2.0);
    Fill(cr, palette::ink, 0.5);
    RoundedRect(cr, cx - w / 2.0, cy - h / 2.0, w, h, h / 2.0);
    FillAndOutline(cr, palette::flow, palette::ink, 5.0);
    DrawTextCentred(cr, studio.font, {.size = h * 0.5, .color = palette::ink, .weight = 0.02}, cx,
                    cy, text);
}

// A mouse seen from above, with the left or right button lit.
void MouseIcon(cairo_t *cr, double cx, double cy, bool rightLit)
{
    constexpr double w = 50.0;
    constexpr double h = 74.0;
    const double left = cx - w / 2.0;
    const double top = cy - h / 2.0;
    RoundedRect(cr, left, top, w, h, 24.0);
    Fill(cr, palette::steelShine);
    {
        // Clipping to the body keeps the lit rectangle's square corners inside the rounded top.
        // Saved drops the clip when the block ends. rightLit starts the rectangle at cx to light
        // the right half, otherwise at left. The top 0.42 of the height is the button area.
        Saved saved(cr);
        RoundedRect(cr, left, top, w, h, 24.0);
        cairo_clip(cr);
        cairo_rectangle(cr, rightLit ? cx : left, top, w / 2.0, h * 0.42);
        Fill(cr, palette::flow);
    }
    // The dividing lines are stroked after the fill so they lie over the lit half; the outer
    // outline comes last, over everything.
    cairo_move_to(cr, left, top + h * 0.42);
    cairo_line_to(cr, left + w, top + h * 0.42);
    cairo_move_to(cr, cx, top);
    cairo_line_to(cr, cx, top + h * 0.42);
    Outline(cr, palette::ink, 4.0);
    RoundedRect(cr, left, top, w, h, 24.0);
    Outline(cr, palette::ink, 5.0);
}

void KeyIcon(cairo_t *cr, double cx, double cy, Dir dir)
{
    // The keycap's dark base is the same square 4 pixels lower, which shows as depth under the
    // raised top.
    RoundedRect(cr, cx - 26.0, cy - 22.0, 52.0, 52.0, 10.0);
    Fill(cr, palette::ink);
    RoundedRect(cr, cx - 26.0, cy - 26.0, 52.0, 52.0, 10.0);
    FillAndOutline(cr, palette::steelShine, palette::ink, 4.0);
    ArrowPath(cr, dir, cx, cy, 30.0, 28.0);
    FillAndOutline(cr, palette::flow, palette::ink, 3.0);
}

void SlotIcon(cairo_t *cr, double cx, double cy)
{
    RoundedRect(cr, cx - 24.0, cy - 24.0, 48.0, 48.0, 8.0);
    FillAndOutline(cr, palette::slateLight, palette::ink, 4.0);
    // The 32-pixel conveyor sits centred in the 48-pixel slot, 16 pixels either side of the
    // centre.
    DrawConveyor(cr, Dir::Up, cx - 16.0, cy - 16.0, 32.0);
}

// A miner, conveyors, a sorter and a drone port in a row, with ore on its way.
void FactoryStrip(cairo_t *cr, double left, double top, double tile)
{
    // Machines fill 90% of a tile and are centred in it; with the title's tile of 140, machine is
    // 126 and inset is 7.
    const double machine = tile * 0.9;
    const double inset = (tile - machine) / 2.0;
    const double oreSize = tile * 0.6;
    constexpr int tiles = 7;
    RoundedRect(cr, left - 14.0, top - 14.0, tile * tiles + 28.0, tile + 28.0, 20.0);
    FillAndOutline(cr, palette::slate, palette::ink, 5.0);
    for (int i = 0; i < tiles; ++i) {
        RoundedRect(cr, left + i * tile + 3.0, top + 3.0, tile - 6.0, tile - 6.0, 8.0);
        Fill(cr, palette::slateLight, 0.6);
    }
    // at(i) is the left edge of the machine in tile i.
    auto at = [&](int i) { return left + i * tile + inset; };
    const double y = top + inset;
    DrawMiner(cr, Dir::Right, at(0), y, machine);
    DrawConveyor(cr, Dir::Right, at(1), y, machine);
    DrawConveyor(cr, Dir::Right, at(2), y, machine);
    DrawSorter(cr, at(3), y, machine);
    DrawConveyor(cr, Dir::Right, at(4), y, machine);
    DrawConveyor(cr, Dir::Right, at(5), y, machine);
    DrawDronePort(cr, Dir::Down, at(6), y, machine);
    const double mid = top + tile / 2.0;
    // Ore is drawn after the machine bases but before the miner's and sorter's tops, so those tops
    // cover ore that is inside them. Positions are in tiles: 0.5 is the miner's middle and 3.5 the
    // sorter's.
    DrawOre(cr, 0, left + 0.5 * tile, mid, oreSize);
    DrawOre(cr, 3, left + 1.85 * tile, mid, oreSize);
    DrawOre(cr, 1, left + 3.5 * tile, mid, oreSize);
    DrawOre(cr, 6, left + 5.2 * tile, mid, oreSize);
    DrawMinerTop(cr, Dir::Right, at(0), y, machine);
    DrawSorterTop(cr, at(3), y, machine);
    // The port's store and its drone, rising with a load of gold.
    const double portX = left + 6.5 * tile;
    DrawOre(cr, 5, portX, mid, machine * 0.6);
    // The lifted ore is almost a tile up. The drone's top is one machine above that ore and its
    // claws half a machine above, so the load hangs from the claws.
    const double lift = -tile * 0.95;
    DrawOre(cr, 5, portX, mid + lift, machine * 0.6);
    DrawDrone(cr, true, portX - machine / 2.0, mid + lift - machine, machine);
    DrawDroneClaws(cr, portX - machine / 2.0, mid + lift - machine / 2.0, machine);
}

// Strict comparisons, so boxes that only share an edge do not count: a at x 0 with w 10 and b at x
// 10 give 10 < 10, false.
constexpr bool Overlap(const ScreenBox &a, const ScreenBox &b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The money's change texts, right-aligned at the tray's right end, rise from
// their start to a top this far up or sink as far down, 36 pixels high with
// their shadow off by its offset: a sign and seven digits, more than a frame
// can bring, are eight glyphs of the HUD's font size.
constexpr double changeTravel = moneyChangeSpeed * static_cast<double>(moneyChangeFrames);
// The box runs from changeTravel above moneyChangeTop to changeTravel + 36 + the shadow offset
// below it, and ends at the tray's right end plus the shadow offset.
constexpr double changeTextsRight = moneyTrayX + moneyTrayHalfW;
constexpr double changeTextsWidth = 8.0 * static_cast<double>(hudFontSize);
constexpr ScreenBox changeTexts{changeTextsRight - changeTextsWidth, moneyChangeTop - changeTravel,
                                changeTextsWidth + moneyChangeShadowOffset,
                                2.0 * changeTravel + 36.0 + moneyChangeShadowOffset};

// Run by the static_assert during the build. Each caption must have non-negative x and y, end
// above the board's frame (touching it fails through >=), and stay clear of the HUD row, the tray
// and the change texts. The inner loop starts at i + 1, so each pair of captions is compared once.
constexpr bool CaptionsKeepClear()
{
    for (std::size_t i = 0; i < hudCaptions.size(); ++i) {
        const ScreenBox &box = hudCaptions[i].box;
        if (box.x < 0.0 || box.y < 0.0 || box.y + box.h >= boardFrameTop ||
            Overlap(box, hudTextRow) || Overlap(box, moneyTray) || Overlap(box, changeTexts)) {
            return false;
        }
        for (std::size_t j = i + 1; j < hudCaptions.size(); ++j) {
            if (Overlap(box, hudCaptions[j].box)) {
                return false;
            }
        }
    }
    return true;
}
static_assert(CaptionsKeepClear(), "a caption would lie under a HUD text, another caption, "
                                   "the money tray or the board");

// Small white capitals with a dark edge, a little heavier than the font so
// that they stay sharp when the picture is stretched, and when a 1280x720
// window shrinks it again.
void PaintHudCaptions(cairo_t *cr, const TextFace &font)
{
    // A heavier weight and an outline than the plain text styles, so the small capitals survive
    // the squeeze and the stretch.
    const TextStyle style{
        .size = captionSize, .color = Hex(0xFFFFFF), .weight = 0.035, .outline = 0.07};
    for (const HudCaption &caption : hudCaptions) {
        // Widths depend on the loaded font, which the static checks cannot see, so an overlong
        // caption stops the run rather than spilling onto its neighbour.
        if (TextWidth(cr, font, style.size, caption.text) > caption.box.w) {
            throw std::runtime_error(std::string("the caption \"") + caption.text +
                                     "\" is wider than its place");
        }
        // The baseline is the box's bottom, so the capitals rise up into the box.
        DrawText(cr, font, style, caption.box.x, caption.box.y + caption.box.h, caption.text);
    }
}

void WriteBackground(const Studio &studio)
{
    Canvas canvas(1024, 1024);
    // Painted in screen space and squeezed, so that it looks round and even
    // once the game stretches it over the drawing area.
    cairo_scale(canvas.Cr(), 1024.0 / screenW, 1024.0 / screenH);
    PaintBackdrop(canvas.Cr(), screenW, screenH);
    // The game shows it through the half see-through ground outside the
    // board, where the backdrop should show at about a quarter. Dimmed here
    // rather than there, so that the captions can stay bright.
    constexpr double backdropShows = 0.28;
    // The ground outside the board lets 1 - outerGroundAlpha through, so the night wash keeps
    // backdropShows / (1 - outerGroundAlpha) of the backdrop. With 0.5 this is 0.56, the wash
    // alpha is 0.44 and 0.56 × 0.5 = 0.28 shows. backdropShows must not exceed 1 -
    // outerGroundAlpha, or the alpha goes below zero.
    SetColor(canvas.Cr(), palette::night, 1.0 - backdropShows / (1.0 - outerGroundAlpha));
    cairo_paint(canvas.Cr());
    // The captions are painted after the wash, so they are not dimmed.
    PaintHudCaptions(canvas.Cr(), studio.font);
    canvas.Save(studio.dataDir / "background.png.qvtex");
}

void WriteTitle(const Studio &studio)
{
    Canvas canvas(static_cast<int>(screenW), static_cast<int>(screenH));
    cairo_t *cr = canvas.Cr();
    PaintBackdrop(cr, screenW, screenH);

    // "Trellwick  Var.Alpha": the name large, the version beside it.
    const TextStyle name{
        .size = 180.0, .color = palette::paper, .weight = 0.025, .outline = 0.045, .shadow = 0.05};
    const TextStyle version{
        .size = 72.0, .color = palette::flow, .weight = 0.02, .outline = 0.07, .shadow = 0.06};
    // Name and version are centred as one run; the version's two leading spaces are the gap and
    // are counted in its width.
    const double nameW = TextWidth(cr, studio.font, name.size, "Trellwick");
    const double versionW = TextWidth(cr, studio.font, version.size, "  Var.Alpha");
    const double left = (screenW - nameW - versionW) / 2.0;
    DrawText(cr, studio.font, name, left, 260.0, "Trellwick");
    DrawText(cr, studio.font, version, left + nameW, 260.0, "  Var.Alpha");
    DrawText(cr, studio.font, {.size = 34.0, .color = palette::mutedText}, screenW / 2.0, 340.0,
             "Dig ore, carry it, sort it, and fly it off to sell.", Align::Center);

    // Seven tiles of 140 make a 980-wide strip, centred across the screen.
    FactoryStrip(cr, (screenW - 7.0 * 140.0) / 2.0, 560.0, 140.0);
    ClickPill(studio, cr, screenW / 2.0, 800.0, 420.0, 76.0, "Click to start");
    canvas.Save(studio.dataDir / "title.png.qvtex");
}

struct ControlRow {
    int icon; // 0 left mouse, 1 right mouse, 2 right mouse on a slot, 3 up/down, 4 left/right
    const char *title;
    const char *text;
};

// text is a std::string because the drone port's text is built from game numbers at run time,
// which is also why this array, unlike the controls, is not constexpr.
struct MachineRow {
    int picture; // 0 miner, 1 conveyor, 2 sorter, 3 drone port
    const char *title;
    int64_t kind; // its base kind, which its price is listed under
    std::string text;
};

void ControlIcon(cairo_t *cr, int icon, double cx, double cy)
{
    // Any value other than 0 to 3 draws the left and right keys, as 4 does.
    switch (icon) {
    case 0:
        MouseIcon(cr, cx, cy, false);
        break;
    case 1:
        MouseIcon(cr, cx, cy, true);
        break;
    case 2:
        // The mouse moves left and the slot right and lower, so the two sit side by side around
        // the centre.
        MouseIcon(cr, cx - 22.0, cy, true);
        SlotIcon(cr, cx + 28.0, cy + 14.0);
        break;
    case 3:
        KeyIcon(cr, cx - 28.0, cy, Dir::Up);
        KeyIcon(cr, cx + 28.0, cy, Dir::Down);
        break;
    default:
        KeyIcon(cr, cx - 28.0, cy, Dir::Left);
        KeyIcon(cr, cx + 28.0, cy, Dir::Right);
        break;
    }
}

void MachineIcon(cairo_t *cr, int picture, double x, double y, double size)
{
    const double cx = x + size / 2.0;
    const double cy = y + size / 2.0;
    // Each machine is layered as base, then ore, then top where it has one; any picture other than
    // 0 to 2 draws the drone port.
    switch (picture) {
    case 0:
        DrawMiner(cr, Dir::Up, x, y, size);
        DrawOre(cr, 2, cx, cy - size * 0.12, size * 0.66);
        DrawMinerTop(cr, Dir::Up, x, y, size);
        break;
    case 1:
        DrawConveyor(cr, Dir::Right, x, y, size);
        DrawOre(cr, 0, cx + size * 0.1, cy, size * 0.66);
        break;
    case 2:
        DrawSorter(cr, x, y, size);
        DrawOre(cr, 4, cx, cy, size * 0.66);
        DrawSorterTop(cr, x, y, size);
        break;
    default:
        DrawDronePort(cr, Dir::Down, x, y, size);
        DrawOre(cr, 7, cx, cy, size * 0.6);
        // The drone is drawn half a size above the port, with its claws at the port's top edge.
        DrawDrone(cr, false, x, y - size / 2.0, size);
        DrawDroneClaws(cr, x, y, size);
        break;
    }
}

void WriteHelp(const Studio &studio)
{
    Canvas canvas(static_cast<int>(screenW), static_cast<int>(screenH));
    cairo_t *cr = canvas.Cr();
    const TextFace &font = studio.font;
    PaintBackdrop(cr, screenW, screenH);

    DrawText(
        cr, font,
        {.size = 54.0, .color = palette::paper, .weight = 0.02, .outline = 0.05, .shadow = 0.05},
        44.0, 64.0, "How to play");
    // Right-aligned at 1556, just inside the right panel, which ends at 820 + 740 = 1560.
    DrawText(cr, font, {.size = 26.0, .color = palette::mutedText}, 1556.0, 62.0,
             "Build machines, sell ore, earn money.", Align::Right);

    const TextStyle heading{.size = 32.0, .color = palette::flow, .weight = 0.02};
    const TextStyle rowTitle{.size = 27.0, .color = palette::paper, .weight = 0.03};
    const TextStyle body{.size = 23.0, .color = palette::paper};
    const TextStyle note{.size = 23.0, .color = palette::mutedText};
    constexpr double lineHeight = 28.0;

    // Controls.
    Panel(cr, 40.0, 86.0, 740.0, 626.0);
    DrawText(cr, font, heading, 66.0, 130.0, "Controls");
    constexpr std::array<ControlRow, 5> controls{{
        {0, "Left click",
         "Place the held machine on a free tile. Click a sorter to edit its lists."},
        {1, "Right click",
         "Remove a machine and get its full price back. In a sorter's menu: step back."},
        {2, "Right click a bar slot", "Shows that machine's help; the next click closes it."},
        {3, "Up / Down keys", "Step through the short-cut bar. Clicking a slot picks it too."},
        {4, "Left / Right keys", "Turn the conveyor. Clicking the held slot turns it too."},
    }};
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // Rows are 110 apart: each icon is centred 45 below its row's top, and the paragraph
        // starts one line and 2 pixels under the title.
        const double top = 152.0 + 110.0 * static_cast<double>(i);
        ControlIcon(cr, controls[i].icon, 118.0, top + 45.0);
        DrawText(cr, font, rowTitle, 196.0, top + 24.0, controls[i].title);
        DrawParagraph(cr, font, body, 196.0, top + 24.0 + lineHeight + 2.0, 560.0, lineHeight,
                      controls[i].text);
    }

    // Machines.
    Panel(cr, 820.0, 86.0, 740.0, 626.0);
    DrawText(cr, font, heading, 846.0, 130.0, "Machines");
    DrawText(cr, font, note, 1534.0, 130.0, "You start with " + std::to_string(startMoney),
             Align::Right);
    // The miner's text spells the count in words, so this assertion stops the build if the count
    // changes.
    static_assert(oreKindCount == 8, "the help screen's miner row says \"eight kinds\", "
                                     "oreKindCount in words: change both");
    const std::array<MachineRow, 4> machines{{
        {0, "Miner", minerKind,
         "Digs ore of eight kinds at random and passes it up; the rare kinds sell best."},
        {1, "Conveyor", conveyorKind,
         "Carries ore a tile at a time the way its arrows point. Ore that runs off the machines is "
         "lost."},
        {2, "Sorter", sorterKind,
         "Routes ore by kind: click it to fill its lists, tried in the order up, down, right, "
         "left. Ore in no list is lost."},
        {3, "Drone port", dronePortKind,
         "Stores one kind of ore. From " + std::to_string(droneLaunchNum + 1) +
             " stored, its drone flies up to " + std::to_string(droneLoadMax) +
             " away and sells them. Other kinds leave by its arrow."},
    }};
    for (std::size_t i = 0; i < machines.size(); ++i) {
        const double top = 152.0 + 140.0 * static_cast<double>(i);
        const double iconSize = 96.0;
        // The drone port's icon sits 30 down instead of 8, so the drone drawn half a size above
        // the port stays inside its row.
        MachineIcon(cr, machines[i].picture, 846.0, top + (i == 3 ? 30.0 : 8.0), iconSize);
        DrawText(cr, font, rowTitle, 966.0, top + 24.0, machines[i].title);
        // Prices are looked up under the base kind; the buying price is the buyPlice field.
        DrawText(cr, font, note, 1534.0, top + 24.0,
                 "cost " + std::to_string(ListedPrices(machines[i].kind).buyPlice), Align::Right);
        DrawParagraph(cr, font, body, 966.0, top + 24.0 + lineHeight + 2.0, 570.0, lineHeight,
                      machines[i].text);
    }

    // What each ore sells for.
    Panel(cr, 40.0, 728.0, 1130.0, 150.0);
    DrawText(cr, font, heading, 66.0, 772.0, "Ore, and what a drone sells it for");
    // Ore columns are 136 apart from 106, so the eighth is centred at 1058, with its price
    // starting 40 to the right.
    for (int kind = 0; kind < oreKindCount; ++kind) {
        const double cx = 106.0 + 136.0 * kind;
        DrawOre(cr, kind, cx, 830.0, 64.0);
        DrawText(cr, font, {.size = 30.0, .color = palette::paper, .weight = 0.02}, cx + 40.0,
                 841.0, std::to_string(ListedPrices(OreID(kind)).sellPlice));
    }
    // The pill sits in the space to the right of the ore panel, which ends at 1170.
    ClickPill(studio, cr, 1365.0, 803.0, 360.0, 76.0, "Click to continue");
    canvas.Save(studio.dataDir / "tutorial_help.png.qvtex");
}

void WriteIcon(const Studio &studio)
{
    constexpr double size = 128.0;
    Canvas canvas(static_cast<int>(size), static_cast<int>(size));
    cairo_t *cr = canvas.Cr();
    // A miner bringing up a gold star: the game in one glance.
    DrawMiner(cr, Dir::None, 0.0, 0.0, size);
    // A 128-pixel square with no direction on the miner, saved as a plain png rather than a qvtex.
    DrawOre(cr, 5, size / 2.0, size / 2.0, size * 0.72);
    DrawMinerTop(cr, Dir::None, 0.0, 0.0, size);
    canvas.Save(studio.dataDir / "icon.png");
}

} // namespace

void PaintBackdrop(cairo_t *cr, double w, double h)
{
    cairo_rectangle(cr, 0.0, 0.0, w, h);
    // A vertical gradient from the lighter top colour down to the darker bottom one.
    FillVertical(cr, 0.0, Hex(0x2A3140), h, Hex(0x1C212B));
    // A faint glow in the middle and a faint dot grid: enough to not look
    // empty, too little to fight with the board.
    cairo_pattern_t *glow =
        cairo_pattern_create_radial(w / 2.0, h * 0.45, 0.0, w / 2.0, h * 0.45, w * 0.6);
    cairo_pattern_add_color_stop_rgba(glow, 0.0, 0.45, 0.55, 0.7, 0.10);
    cairo_pattern_add_color_stop_rgba(glow, 1.0, 0.45, 0.55, 0.7, 0.0);
    cairo_set_source(cr, glow);
    cairo_rectangle(cr, 0.0, 0.0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    // Dots every 50 pixels, starting 25 in, are all added to one path and filled in a single call.
    for (double y = 25.0; y < h; y += 50.0) {
        for (double x = 25.0; x < w; x += 50.0) {
            CirclePath(cr, x, y, 2.2);
        }
    }
    Fill(cr, palette::steelLight, 0.07);
}

void WriteScreens(const Studio &studio)
{
    // Each writer makes its own canvas and its own file, so none of them relies on another having
    // run first.
    WriteBackground(studio);
    WriteTitle(studio);
    WriteHelp(studio);
    WriteIcon(studio);
}

} // namespace assetgen
