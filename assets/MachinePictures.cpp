/*
 * Draws the machine pictures with cairo and writes them out as texture sheets. The pictures are
 * the plain block, the conveyor, the miner, the sorter, the drone port, the drone and the drone's
 * claws. Each public Draw function builds a DesignSquare first, which maps a 256-unit design space
 * (32 for the conveyor) onto the cell at (x, y) for as long as the function runs. Machines with a
 * housing are drawn bottom-up: the inner floor, then details, then the channel belts, then Housing
 * over them, then bolts, lights or arrows. WriteMachineSheets walks each sheet's cells and uses
 * ExitOf and IsTop to turn a cell's animeID into an exit direction and a choice of picture.
 */
#include "MachinePictures.h"

#include "common/BaseKind.h"
#include "common/BoardSheets.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace assetgen {

namespace {

// Machines are designed in a 256-unit square and shown at 90 pixels, so one
// screen pixel is about three units.
constexpr double unit = 256.0;
// At 90 pixels per 256 units, an 8-unit line comes out at about 2.8 screen pixels.
constexpr double lineWidth = 8.0;

// Enters the 256-unit design square of a picture placed at (x, y) with `size`.
class DesignSquare {
public:
    // The saved member is built from cr before this body runs, so it holds the state from before
    // the translate and scale. As an example, with size 90 and the default 256 units the scale is
    // about 0.35, so design point 128 lands 45 pixels from x.
    DesignSquare(cairo_t *cr, double x, double y, double size, double units = unit) : saved(cr)
    {
        cairo_translate(cr, x, y);
        cairo_scale(cr, size / units, size / units);
    }

private:
    // Lives as long as the DesignSquare, so the mapping covers the rest of the enclosing scope.
    Saved saved;
};

// The housing ring shared by the miner, the sorter and the drone port. Its
// opening for each exit is a belt channel through the ring.
constexpr double ringOuter = 10.0;
// The ring band therefore runs from 10 to 48 units in from each edge, 38 units thick, and each
// channel is 80 units wide, centred on 128.
constexpr double ringInner = 48.0;
constexpr double channelHalf = 40.0;

// An axis-aligned box in design units: top-left corner, then width and height.
struct Rect {
    double x;
    double y;
    double w;
    double h;
};

// Depth is 48 + 4 - 3 = 49, so a channel reaches 4 units past the inner ring edge. Up gives {88,
// 3, 80, 49}, spanning y 3..52, and Down gives y 204..253. Left and Right are the same boxes
// turned on their side.
Rect ChannelRect(Dir dir)
{
    constexpr double c = unit / 2.0;
    // The channel stops short of the cell's edge, which stays clear so that
    // a neighbouring cell drawn with filtering picks nothing up from it.
    constexpr double rim = 3.0;
    constexpr double depth = ringInner + 4.0 - rim;
    switch (dir) {
    case Dir::Up:
        return {c - channelHalf, rim, 2.0 * channelHalf, depth};
    case Dir::Down:
        return {c - channelHalf, unit - rim - depth, 2.0 * channelHalf, depth};
    case Dir::Right:
        return {unit - rim - depth, c - channelHalf, depth, 2.0 * channelHalf};
    case Dir::Left:
        return {rim, c - channelHalf, depth, 2.0 * channelHalf};
    case Dir::None:
        break;
    }
    // Dir::None, and any value outside the switch, gets an empty box at the origin.
    return {0.0, 0.0, 0.0, 0.0};
}

// Both rounded squares go into one path, so a fill under the even-odd rule paints only the band
// between them. Callers must set that rule themselves.
void RingPath(cairo_t *cr)
{
    RoundedRect(cr, ringOuter, ringOuter, unit - 2.0 * ringOuter, unit - 2.0 * ringOuter, 30.0);
    RoundedRect(cr, ringInner, ringInner, unit - 2.0 * ringInner, unit - 2.0 * ringInner, 12.0);
}

// Under even-odd, a point inside a channel is covered twice (square and channel) and is dropped,
// while everything else is covered once and kept. The four channels never overlap each other; if
// two did, their overlap would be covered three times and be kept again.
void ClipOutChannels(cairo_t *cr, const std::vector<Dir> &gaps)
{
    cairo_rectangle(cr, 0.0, 0.0, unit, unit);
    for (Dir gap : gaps) {
        const Rect r = ChannelRect(gap);
        cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    // cairo_clip reads the fill rule at the moment it is called, so winding is put back here and
    // later fills in the caller get the default rule.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// The side walls of a channel, where the ring is cut open.
void ChannelWalls(cairo_t *cr, Dir dir)
{
    constexpr double c = unit / 2.0;
    // The walls run from 12, just inside the outer edge at 10, to the inner edge at 48, along x 88
    // and 168. Down and Right mirror these to 244..208.
    constexpr double a = ringOuter + 2.0;
    constexpr double b = ringInner;
    // Starts from an empty path so that nothing left over from the caller gets stroked with the
    // walls.
    cairo_new_path(cr);
    switch (dir) {
    case Dir::Up:
        cairo_move_to(cr, c - channelHalf, a);
        cairo_line_to(cr, c - channelHalf, b);
        cairo_move_to(cr, c + channelHalf, a);
        cairo_line_to(cr, c + channelHalf, b);
        break;
    case Dir::Down:
        cairo_move_to(cr, c - channelHalf, unit - a);
        cairo_line_to(cr, c - channelHalf, unit - b);
        cairo_move_to(cr, c + channelHalf, unit - a);
        cairo_line_to(cr, c + channelHalf, unit - b);
        break;
    case Dir::Right:
        cairo_move_to(cr, unit - a, c - channelHalf);
        cairo_line_to(cr, unit - b, c - channelHalf);
        cairo_move_to(cr, unit - a, c + channelHalf);
        cairo_line_to(cr, unit - b, c + channelHalf);
        break;
    case Dir::Left:
        cairo_move_to(cr, a, c - channelHalf);
        cairo_line_to(cr, b, c - channelHalf);
        cairo_move_to(cr, a, c + channelHalf);
        cairo_line_to(cr, b, c + channelHalf);
        break;
    case Dir::None:
        break;
    }
    // A single stroke covers both walls, since each pair was added with its own move_to.
    Outline(cr, palette::ink, lineWidth);
}

// Works in three passes. The body and its shading are drawn with the channels clipped out, then
// the ink outlines with the same clip, and finally the channel walls with no clip so they close
// the cut ends of the ring. Callers draw Housing after their floor and belts so the ring covers
// the belt ends.
void Housing(cairo_t *cr, Rgb body, Rgb dark, const std::vector<Dir> &gaps)
{
    {
        Saved saved(cr);
        ClipOutChannels(cr, gaps);
        // Must come after ClipOutChannels, which leaves the rule at winding; without it RingPath
        // would also fill the hole.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        RingPath(cr);
        Fill(cr, body);
        // A shaded inner lip and a lit outer edge give the ring some depth.
        RingPath(cr);
        // The path is now clipped to the ring itself, so of the 16-wide stroke on the inner edge
        // only the 8 units on the ring side show, giving a darker lip.
        cairo_clip(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        RoundedRect(cr, ringInner, ringInner, unit - 2.0 * ringInner, unit - 2.0 * ringInner, 12.0);
        Outline(cr, dark, 16.0);
        // Inset 6 from the outer edge with a radius of 30 - 6 = 24, so the highlight follows the
        // outer corners at an even distance.
        RoundedRect(cr, ringOuter + 6.0, ringOuter + 6.0, unit - 2.0 * ringOuter - 12.0,
                    unit - 2.0 * ringOuter - 12.0, 24.0);
        Outline(cr, Hex(0xFFFFFF), 3.0, 0.35);
    }
    {
        Saved saved(cr);
        // The channels are clipped out again here so that the ring outlines also stop at each
        // opening.
        ClipOutChannels(cr, gaps);
        RoundedRect(cr, ringOuter, ringOuter, unit - 2.0 * ringOuter, unit - 2.0 * ringOuter, 30.0);
        Outline(cr, palette::ink, lineWidth);
        RoundedRect(cr, ringInner, ringInner, unit - 2.0 * ringInner, unit - 2.0 * ringInner, 12.0);
        Outline(cr, palette::ink, lineWidth);
    }
    // Drawn after and outside the clipped blocks, so the walls are not trimmed by the channel
    // clip.
    for (Dir gap : gaps) {
        ChannelWalls(cr, gap);
    }
}

// Belt ridges across a channel, so an opening reads as a way out.
void ChannelBelt(cairo_t *cr, Dir dir)
{
    // The belt is filled dark, then ridges are drawn every 14 units from 6 across the whole square
    // and clipped to the channel. For an Up channel (y 3..52), that leaves ridges at 6, 20, 34 and
    // 48.
    const Rect r = ChannelRect(dir);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    Fill(cr, palette::night);
    Saved saved(cr);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_clip(cr);
    const bool vertical = dir == Dir::Up || dir == Dir::Down;
    for (double t = 6.0; t < unit; t += 14.0) {
        if (vertical) {
            cairo_move_to(cr, r.x, t);
            cairo_line_to(cr, r.x + r.w, t);
        } else {
            cairo_move_to(cr, t, r.y);
            cairo_line_to(cr, t, r.y + r.h);
        }
    }
    Outline(cr, palette::slateLight, 4.0);
}

// The centre of the channel box; for Up this is (128, 27.5).
Point ChannelMiddle(Dir dir)
{
    const Rect r = ChannelRect(dir);
    return {r.x + r.w / 2.0, r.y + r.h / 2.0};
}

void ExitArrow(cairo_t *cr, Dir dir, double length, double width)
{
    const Point m = ChannelMiddle(dir);
    // Vertical arrows are moved 2 units toward the centre: Up goes from 27.5 to 29.5 and Down from
    // 228.5 to 226.5. Horizontal arrows are not moved.
    ArrowPath(cr, dir, m.x, m.y + ((dir == Dir::Up) ? 2.0 : (dir == Dir::Down ? -2.0 : 0.0)),
              length, width);
    FillAndOutline(cr, palette::flow, palette::ink, 6.0);
}

void InnerFloor(cairo_t *cr, Rgb fill)
{
    // The floor spans 42..214, 6 units past the inner ring edge, so it tucks under the ring;
    // callers draw it before Housing.
    RoundedRect(cr, ringInner - 6.0, ringInner - 6.0, unit - 2.0 * ringInner + 12.0,
                unit - 2.0 * ringInner + 12.0, 14.0);
    Fill(cr, fill);
}

} // namespace

void DrawPlainBlock(cairo_t *cr, double x, double y, double size)
{
    DesignSquare square(cr, x, y, size);
    // The body covers 14..242, and the later bevel is clipped to this same rounded shape.
    RoundedRect(cr, 14.0, 14.0, 228.0, 228.0, 26.0);
    Fill(cr, palette::steel);
    // Bevel: lit top-left, shaded bottom-right, a raised face in the middle.
    PolygonPath(cr, {{14.0, 242.0}, {242.0, 14.0}, {242.0, 242.0}});
    {
        Saved saved(cr);
        RoundedRect(cr, 14.0, 14.0, 228.0, 228.0, 26.0);
        cairo_clip(cr);
        PolygonPath(cr, {{14.0, 242.0}, {242.0, 14.0}, {242.0, 242.0}});
        Fill(cr, palette::steelDark);
    }
    // The raised face is inset 40 units from the body, at 54..202.
    RoundedRect(cr, 54.0, 54.0, 148.0, 148.0, 14.0);
    FillAndOutline(cr, palette::steelLight, palette::ink, 6.0);
    RoundedRect(cr, 14.0, 14.0, 228.0, 228.0, 26.0);
    Outline(cr, palette::ink, lineWidth);
    // The bolts sit 20 units in from each body corner.
    for (const Point &p :
         {Point{34.0, 34.0}, Point{222.0, 34.0}, Point{34.0, 222.0}, Point{222.0, 222.0}}) {
        Bolt(cr, p.x, p.y, 8.0, palette::steelShine);
    }
}

void DrawConveyor(cairo_t *cr, Dir dir, double x, double y, double size)
{
    // Drawn on a 32-unit grid with lines on whole pixels so that the 32x32
    // sheet cells stay crisp; the design points up and is turned for the rest.
    DesignSquare square(cr, x, y, size, 32.0);
    // Rotates about the cell centre (16, 16) by TurnOf(dir), so one set of coordinates serves
    // every direction.
    cairo_translate(cr, 16.0, 16.0);
    cairo_rotate(cr, TurnOf(dir));
    cairo_translate(cr, -16.0, -16.0);
    // The half-unit offsets put 1-unit lines on pixel centres when one unit is one pixel, as in a
    // 32-pixel cell.
    RoundedRect(cr, 0.5, 0.5, 31.0, 31.0, 3.0);
    Fill(cr, palette::steel);
    // The belt is 20 units wide and runs the full height, so belts in cells above and below join.
    cairo_rectangle(cr, 6.0, 0.0, 20.0, 32.0);
    Fill(cr, palette::night);
    {
        Saved saved(cr);
        // The clip leaves out the top and bottom rows. The loop makes eight ridges, 3.5 to 31.5,
        // and the last one falls wholly outside the clip.
        cairo_rectangle(cr, 6.0, 1.0, 20.0, 30.0);
        cairo_clip(cr);
        for (double ridge = 3.5; ridge < 32.0; ridge += 4.0) {
            cairo_move_to(cr, 6.0, ridge);
            cairo_line_to(cr, 26.0, ridge);
        }
        SetColor(cr, palette::slateLight);
        cairo_set_line_width(cr, 1.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_stroke(cr);
    }
    // Rail edges and rollers.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // The rails run the full 0..32 height so they meet the next cell's rails; butt caps stop them
    // exactly at the edge.
    cairo_move_to(cr, 5.5, 0.0);
    cairo_line_to(cr, 5.5, 32.0);
    cairo_move_to(cr, 26.5, 0.0);
    cairo_line_to(cr, 26.5, 32.0);
    Outline(cr, palette::ink, 1.0);
    cairo_move_to(cr, 1.5, 1.0);
    cairo_line_to(cr, 1.5, 31.0);
    cairo_move_to(cr, 30.5, 1.0);
    cairo_line_to(cr, 30.5, 31.0);
    Outline(cr, palette::steelLight, 1.0);
    // The rollers are 3x2 blocks at y 4, 12, 20 and 28 on both side strips, filled together by the
    // single Fill below.
    for (double roller = 4.0; roller < 32.0; roller += 8.0) {
        cairo_rectangle(cr, 2.0, roller, 3.0, 2.0);
        cairo_rectangle(cr, 27.0, roller, 3.0, 2.0);
    }
    Fill(cr, palette::steelDark);
    // Three chevrons: the outer ones stay visible around an ore item.
    for (double mid : {5.5, 16.0, 26.5}) {
        // The stroke is made with the path preserved, and the fill then covers the inner half of
        // the ink line.
        ChevronPath(cr, 16.0, mid, 16.0, 8.0, 3.6);
        SetColor(cr, palette::ink);
        cairo_set_line_width(cr, 1.6);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        cairo_stroke_preserve(cr);
        Fill(cr, palette::flow);
    }
    // The border is outlined last so the belt and chevrons cannot cover it.
    RoundedRect(cr, 0.5, 0.5, 31.0, 31.0, 3.0);
    Outline(cr, palette::ink, 1.0);
}

void DrawMiner(cairo_t *cr, Dir exit, double x, double y, double size)
{
    DesignSquare square(cr, x, y, size);
    // With no exit the gap list is empty, so the ring is drawn closed all round.
    const std::vector<Dir> gaps = exit == Dir::None ? std::vector<Dir>{} : std::vector<Dir>{exit};
    InnerFloor(cr, palette::night);
    // The bore the ore comes up from.
    CirclePath(cr, 128.0, 128.0, 66.0);
    Fill(cr, Hex(0x161A22));
    CirclePath(cr, 128.0, 128.0, 66.0);
    Outline(cr, palette::steelDark, 8.0);
    CirclePath(cr, 128.0, 128.0, 40.0);
    Outline(cr, palette::slateLight, 5.0);
    for (int i = 0; i < 6; ++i) {
        // For i = 0 the angle is 0.3 rad, which puts the tooth near (204.4, 151.6). The teeth
        // follow at 60-degree steps on a radius of 80.
        const double a = i * std::numbers::pi / 3.0 + 0.3;
        const double cx = 128.0 + 80.0 * std::cos(a);
        const double cy = 128.0 + 80.0 * std::sin(a);
        PolygonPath(cr, {{cx - 7.0, cy + 4.0}, {cx, cy - 7.0}, {cx + 8.0, cy + 3.0}});
        Fill(cr, palette::steelDark);
    }
    for (Dir gap : gaps) {
        ChannelBelt(cr, gap);
    }
    // Drawn after the belt so the ring outlines and channel walls sit over the belt's ends.
    Housing(cr, palette::minerBody, palette::minerDark, gaps);
    for (const Point &p :
         {Point{30.0, 30.0}, Point{226.0, 30.0}, Point{30.0, 226.0}, Point{226.0, 226.0}}) {
        Bolt(cr, p.x, p.y, 7.0, palette::steelShine);
    }
}

// Draws only the housing, the drill bits, the bolts and an exit arrow, with no floor or bore.
void DrawMinerTop(cairo_t *cr, Dir exit, double x, double y, double size)
{
    DesignSquare square(cr, x, y, size);
    const std::vector<Dir> gaps = exit == Dir::None ? std::vector<Dir>{} : std::vector<Dir>{exit};
    Housing(cr, palette::minerBody, palette::minerDark, gaps);
    // Drill bits reach in from the inner corners; they leave the middle,
    // where the ore shows, open.
    for (int corner = 0; corner < 4; ++corner) {
        Saved saved(cr);
        cairo_translate(cr, 128.0, 128.0);
        cairo_rotate(cr, corner * std::numbers::pi / 2.0);
        // In design units this bit spans 44..72 from the top-left corner; each quarter turn about
        // (128, 128) moves it to the next corner.
        PolygonPath(cr, {{-84.0, -84.0}, {-40.0, -84.0}, {-56.0, -56.0}, {-84.0, -40.0}});
        FillAndOutline(cr, palette::steelLight, palette::ink, 6.0);
        cairo_move_to(cr, -74.0, -74.0);
        cairo_line_to(cr, -56.0, -56.0);
        Outline(cr, palette::steelDark, 4.0);
    }
    for (const Point &p :
         {Point{30.0, 30.0}, Point{226.0, 30.0}, Point{30.0, 226.0}, Point{226.0, 226.0}}) {
        Bolt(cr, p.x, p.y, 7.0, palette::steelShine);
    }
    if (exit != Dir::None) {
        ExitArrow(cr, exit, 46.0, 58.0);
    }
}

void DrawSorter(cairo_t *cr, double x, double y, double size)
{
    DesignSquare square(cr, x, y, size);
    // All four directions are open on the sorter.
    const std::vector<Dir> gaps{Dir::Up, Dir::Down, Dir::Right, Dir::Left};
    InnerFloor(cr, palette::slate);
    // A belt cross through the middle: the four ways an ore can leave.
    for (Dir gap : gaps) {
        ChannelBelt(cr, gap);
    }
    // These two bars fill the cross inside the ring, from 48 to 208, overlapping the channel belts
    // that reach in to 52 and from 204, so the cross has no gaps.
    cairo_rectangle(cr, 128.0 - channelHalf, ringInner, 2.0 * channelHalf, unit - 2.0 * ringInner);
    cairo_rectangle(cr, ringInner, 128.0 - channelHalf, unit - 2.0 * ringInner, 2.0 * channelHalf);
    Fill(cr, palette::night);
    // The turntable in the middle.
    CirclePath(cr, 128.0, 128.0, 58.0);
    FillAndOutline(cr, palette::steelDark, palette::ink, 6.0);
    // Four wedges at quarter turns, each pointing outward from radius 30 to 50.
    for (int i = 0; i < 4; ++i) {
        Saved saved(cr);
        cairo_translate(cr, 128.0, 128.0);
        cairo_rotate(cr, i * std::numbers::pi / 2.0);
        PolygonPath(cr, {{-14.0, -30.0}, {0.0, -50.0}, {14.0, -30.0}});
        Fill(cr, palette::steel);
    }
    CirclePath(cr, 128.0, 128.0, 22.0);
    FillAndOutline(cr, palette::steel, palette::ink, 5.0);
    // The housing comes last so the ring covers the ends of the cross.
    Housing(cr, palette::sorterBody, palette::sorterDark, gaps);
}

void DrawSorterTop(cairo_t *cr, double x, double y, double size)
{
    DesignSquare square(cr, x, y, size);
    const std::vector<Dir> gaps{Dir::Up, Dir::Down, Dir::Right, Dir::Left};
    Housing(cr, palette::sorterBody, palette::sorterDark, gaps);
    // Scanner lenses in the corners look at each passing ore.
    for (const Point &p :
         {Point{36.0, 36.0}, Point{220.0, 36.0}, Point{36.0, 220.0}, Point{220.0, 220.0}}) {
        CirclePath(cr, p.x, p.y, 15.0);
        FillAndOutline(cr, palette::paper, palette::ink, 6.0);
        // The pupil sits 2 units down and right of the lens centre.
        CirclePath(cr, p.x + 2.0, p.y + 2.0, 6.5);
        Fill(cr, palette::sorterDark);
    }
    for (Dir gap : gaps) {
        // These arrows are smaller than the miner's and drone port's 46x58 ones.
        ExitArrow(cr, gap, 34.0, 46.0);
    }
}

void DrawDronePort(cairo_t *cr, Dir exit, double x, double y, double size)
{
    DesignSquare square(cr, x, y, size);
    const std::vector<Dir> gaps = exit == Dir::None ? std::vector<Dir>{} : std::vector<Dir>{exit};
    InnerFloor(cr, palette::slateLight);
    // The landing pad: a dashed ring with corner marks; the middle stays clear
    // for the stored ore and the drone.
    CirclePath(cr, 128.0, 128.0, 66.0);
    Fill(cr, palette::slate);
    {
        Saved saved(cr);
        // Dashes are 22 units on and 12 off; butt caps end each dash square at its length.
        const std::array<double, 2> dashes{22.0, 12.0};
        cairo_set_dash(cr, dashes.data(), 2, 0.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        CirclePath(cr, 128.0, 128.0, 66.0);
        Outline(cr, palette::steelShine, 8.0);
    }
    for (int corner = 0; corner < 4; ++corner) {
        Saved saved(cr);
        cairo_translate(cr, 128.0, 128.0);
        cairo_rotate(cr, corner * std::numbers::pi / 2.0);
        // This is an L-shaped bracket whose corner is at (-66, -66), which is design point (62,
        // 62) before rotation.
        cairo_move_to(cr, -66.0, -50.0);
        cairo_line_to(cr, -66.0, -66.0);
        cairo_line_to(cr, -50.0, -66.0);
        Outline(cr, palette::flow, 7.0);
    }
    for (Dir gap : gaps) {
        ChannelBelt(cr, gap);
    }
    Housing(cr, palette::portBody, palette::portDark, gaps);
    // Landing lights.
    for (const Point &p :
         {Point{30.0, 30.0}, Point{226.0, 30.0}, Point{30.0, 226.0}, Point{226.0, 226.0}}) {
        CirclePath(cr, p.x, p.y, 9.0);
        // The lights sit at the same corner points the miner uses for its bolts.
        FillAndOutline(cr, Hex(0x9CF0B0), palette::ink, 5.0);
    }
    for (Dir gap : gaps) {
        ExitArrow(cr, gap, 46.0, 58.0);
    }
}

namespace {

// Drone geometry, in the 256-unit square of the drone picture. The load it
// carries is centred on the bottom middle (128, 256); the claw picture, drawn
// centred on the load, takes over from there.
constexpr double clawX = 88.0;   // claw bars, left and right of the load centre
constexpr double clawTop = 40.0; // in the claw picture's square
// The claw bars run from 40 to 200 in the claw picture, and the hooks reach 14 lower, to 214.
constexpr double clawBottom = 200.0;

void EllipsePath(cairo_t *cr, double cx, double cy, double rx, double ry)
{
    // The path outlives the scaling, so the outline keeps an even width.
    Saved saved(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // A unit circle scaled by rx and ry; for example, rx 46 and ry 12 give an ellipse 92 by 24
    // units.
    CirclePath(cr, 0.0, 0.0, 1.0);
}

// (cx, cy) is the hub centre, and the post hangs 26 units below it. For hubs at y 40 the post
// reaches y 66, inside the beam at 62..80.
void Rotor(cairo_t *cr, double cx, double cy, bool flying)
{
    // Post from the beam up to the hub.
    cairo_rectangle(cr, cx - 6.0, cy, 12.0, 26.0);
    FillAndOutline(cr, palette::steelDark, palette::ink, 5.0);
    if (flying) {
        // A spinning rotor is a pale blur.
        EllipsePath(cr, cx, cy, 46.0, 12.0);
        Fill(cr, palette::paper, 0.5);
        EllipsePath(cr, cx, cy, 46.0, 12.0);
        Outline(cr, palette::ink, 5.0, 0.55);
        EllipsePath(cr, cx, cy, 28.0, 7.0);
        Outline(cr, palette::paper, 3.0, 0.8);
    } else {
        // When idle, the two blade ellipses share one path and are filled and outlined together.
        EllipsePath(cr, cx - 22.0, cy, 22.0, 8.0);
        EllipsePath(cr, cx + 22.0, cy, 22.0, 8.0);
        FillAndOutline(cr, palette::steel, palette::ink, 5.0);
    }
    CirclePath(cr, cx, cy, 8.0);
    FillAndOutline(cr, palette::steelLight, palette::ink, 5.0);
}

} // namespace

void DrawDrone(cairo_t *cr, bool flying, double x, double y, double size)
{
    DesignSquare square(cr, x, y, size);
    // Arms down to the claws, which the claw picture continues.
    const double armEndY = 128.0 + clawTop;
    for (double side : {-1.0, 1.0}) {
        // The first pass strokes 18 wide in ink and the second strokes 8 wide in steel over it,
        // leaving a 5-unit ink edge on each side.
        for (int pass = 0; pass < 2; ++pass) {
            cairo_move_to(cr, 128.0 + side * 50.0, 140.0);
            // The arm bends outward to x 128 ± 88, that is 40 or 216, where the claw bars stand.
            cairo_line_to(cr, 128.0 + side * clawX, armEndY - 14.0);
            cairo_line_to(cr, 128.0 + side * clawX, armEndY + 6.0);
            if (pass == 0) {
                Outline(cr, palette::ink, 18.0);
            } else {
                Outline(cr, palette::steel, 8.0);
            }
        }
    }
    // Rotor beam and rotors.
    RoundedRect(cr, 40.0, 62.0, 176.0, 18.0, 9.0);
    FillAndOutline(cr, palette::steelDark, palette::ink, 6.0);
    Rotor(cr, 56.0, 40.0, flying);
    Rotor(cr, 200.0, 40.0, flying);
    // Body with a stripe in the drone port's colour.
    constexpr double bodyX = 62.0;
    constexpr double bodyY = 58.0;
    constexpr double bodyW = 132.0;
    constexpr double bodyH = 92.0;
    RoundedRect(cr, bodyX, bodyY, bodyW, bodyH, 36.0);
    Fill(cr, palette::steelShine);
    {
        Saved saved(cr);
        RoundedRect(cr, bodyX, bodyY, bodyW, bodyH, 36.0);
        cairo_clip(cr);
        // The stripe starts at y 116 and is clipped to the body's rounded shape; a 6-unit dark
        // band runs along its top edge.
        cairo_rectangle(cr, bodyX, bodyY + 58.0, bodyW, bodyH);
        Fill(cr, palette::portBody);
        cairo_rectangle(cr, bodyX, bodyY + 58.0, bodyW, 6.0);
        Fill(cr, palette::portDark);
    }
    RoundedRect(cr, bodyX, bodyY, bodyW, bodyH, 36.0);
    Outline(cr, palette::ink, 8.0);
    // Eye and lamp.
    RoundedRect(cr, 96.0, 76.0, 64.0, 28.0, 14.0);
    FillAndOutline(cr, palette::night, palette::ink, 5.0);
    CirclePath(cr, 144.0, 90.0, 7.0);
    // The lamp is green when flying and plain steel when idle.
    Fill(cr, flying ? Hex(0x9CF0B0) : palette::steel);
    if (flying) {
        // Lift lines over the rotors.
        for (double side : {56.0, 200.0}) {
            for (double dx : {-26.0, 0.0, 26.0}) {
                cairo_move_to(cr, side + dx, 22.0);
                cairo_line_to(cr, side + dx, 8.0);
            }
        }
        Outline(cr, palette::paper, 5.0, 0.7);
    }
}

void DrawDroneClaws(cairo_t *cr, double x, double y, double size)
{
    DesignSquare square(cr, x, y, size);
    for (double side : {-1.0, 1.0}) {
        const double bar = 128.0 + side * clawX;
        // The hook ends 30 units closer to the centre than its bar: at x 70 on the left and 186 on
        // the right.
        const double hook = 128.0 + side * (clawX - 30.0);
        cairo_move_to(cr, bar, clawTop);
        cairo_line_to(cr, bar, clawBottom);
        cairo_line_to(cr, hook, clawBottom + 14.0);
        Outline(cr, palette::ink, 18.0);
        cairo_move_to(cr, bar, clawTop);
        cairo_line_to(cr, bar, clawBottom);
        cairo_line_to(cr, hook, clawBottom + 14.0);
        Outline(cr, palette::steelLight, 8.0);
        // The knob at the top of each bar is where the drone's arm ends.
        CirclePath(cr, bar, clawTop, 10.0);
        FillAndOutline(cr, palette::portBody, palette::ink, 5.0);
    }
}

namespace {

// The way out a machine's picture shows: its variant's, none for the bare
// machine.
Dir ExitOf(int64_t blockID)
{
    // Drops the last digit of the variant, so a variant of 23 is compared as 20; IsTop reads that
    // last digit instead.
    switch (Variant(blockID) - Variant(blockID) % 10) {
    case variantUp:
        return Dir::Up;
    case variantDown:
        return Dir::Down;
    case variantRight:
        return Dir::Right;
    case variantLeft:
        return Dir::Left;
    default:
        return Dir::None;
    }
}

bool IsTop(int64_t blockID)
{
    // The last digit of the variant chooses the top picture over the base one.
    return Variant(blockID) % 10 == topPicture;
}

} // namespace

void WriteMachineSheets(const Studio &studio)
{
    // Each lambda receives a cell and passes its width as the size, so the picture fills a square
    // of the cell's width.
    WriteSheet(studio, "block.qvtex", blockCells, [](cairo_t *cr, const TextureCell &cell) {
        DrawPlainBlock(cr, cell.x, cell.y, cell.w);
    });
    WriteSheet(studio, "conveyor.qvtex", conveyorCells, [](cairo_t *cr, const TextureCell &cell) {
        DrawConveyor(cr, ExitOf(cell.animeID), cell.x, cell.y, cell.w);
    });
    WriteSheet(studio, "miner.qvtex", minerCells, [](cairo_t *cr, const TextureCell &cell) {
        if (IsTop(cell.animeID)) {
            DrawMinerTop(cr, ExitOf(cell.animeID), cell.x, cell.y, cell.w);
        } else {
            DrawMiner(cr, ExitOf(cell.animeID), cell.x, cell.y, cell.w);
        }
    });
    WriteSheet(studio, "sorter.qvtex", sorterCells, [](cairo_t *cr, const TextureCell &cell) {
        if (IsTop(cell.animeID)) {
            DrawSorterTop(cr, cell.x, cell.y, cell.w);
        } else {
            DrawSorter(cr, cell.x, cell.y, cell.w);
        }
    });
    WriteSheet(studio, "droneport.qvtex", dronePortCells, [](cairo_t *cr, const TextureCell &cell) {
        DrawDronePort(cr, ExitOf(cell.animeID), cell.x, cell.y, cell.w);
    });
    WriteSheet(studio, "drone.qvtex", droneCells, [](cairo_t *cr, const TextureCell &cell) {
        // The drone cells are told apart by their animeID itself, not by its variant digits.
        if (cell.animeID == dronePadPicture) {
            DrawDroneClaws(cr, cell.x, cell.y, cell.w);
        } else {
            DrawDrone(cr, cell.animeID == droneFlyingPicture, cell.x, cell.y, cell.w);
        }
    });
}

} // namespace assetgen
