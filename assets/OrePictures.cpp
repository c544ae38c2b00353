/*
 * Draws the eight ore kinds and writes their texture sheet. Each kind's outline comes from
 * ShapePath in a 256-unit space centred on the origin. DrawOre scales that space to the requested
 * size and calls ShapePath again for each layer: the body fill, the clip for shading, and the
 * final outline. Only the kinds marked precious (5, 6 and 7) get a glow behind them, their own
 * shading and sparkles on top. The other kinds get a shifted shadow and a glint.
 */
#include "OrePictures.h"

#include "common/BoardSheets.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace assetgen {

namespace {

// Ores are designed in a 256-unit cell centred on (0, 0) and shown at 54 to
// 90 pixels, so outlines are thick and details few.
constexpr double outlineWidth = 13.0;

// body fills the shape; light is used for glints, facets, sheen and the glow; dark is used for
// shade.
struct OreLook {
    Rgb body;
    Rgb light;
    Rgb dark;
    bool precious;
};

// Cheap kinds first; 1600, 1700 and 1800 sell highest and shine.
constexpr std::array<OreLook, oreKindCount> looks{{
    {Hex(0x9C7A5B), Hex(0xC4A383), Hex(0x6F5440), false}, // 1100 stone, circle
    {Hex(0xE3894B), Hex(0xF6B486), Hex(0xAF5A24), false}, // 1200 copper, triangle
    {Hex(0x4A7FD6), Hex(0x86AEEE), Hex(0x2D5699), false}, // 1300 cobalt, square
    {Hex(0x4CBF6A), Hex(0x8FE0A3), Hex(0x2B8444), false}, // 1400 jade, diamond
    {Hex(0xBAC4D2), Hex(0xEEF2F7), Hex(0x808C9E), false}, // 1500 silver, hexagon
    {Hex(0xFFC52E), Hex(0xFFE9A1), Hex(0xD18A00), true},  // 1600 gold, star
    {Hex(0xE8435A), Hex(0xFF98A6), Hex(0xA4192E), true},  // 1700 ruby, cross
    {Hex(0xA77BF0), Hex(0xE2D2FF), Hex(0x6A3FC0), true},  // 1800 moonstone, crescent
}};

// Corner i lies on the circle at firstAngle + 2πi/corners. In cairo's y-down space, a firstAngle
// of -π/2 puts the first corner straight up. A count of zero or less gives an empty vector.
std::vector<Point> RegularPolygon(int corners, double radius, double firstAngle)
{
    std::vector<Point> points;
    for (int i = 0; i < corners; ++i) {
        const double a = firstAngle + 2.0 * std::numbers::pi * i / corners;
        points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return points;
}

// Ten points alternate between an outer radius of 114 and an inner radius of 50, 36° apart,
// starting straight up. All are moved 8 units down, so the facets in DrawPreciousShading use (0,
// 8) as the centre.
std::vector<Point> StarPoints()
{
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        const double radius = (i % 2 == 0) ? 114.0 : 50.0;
        const double a = -std::numbers::pi / 2.0 + std::numbers::pi * i / 5.0;
        points.push_back({radius * std::cos(a), radius * std::sin(a) + 8.0});
    }
    return points;
}

// The twelve corners of a plus sign whose arms reach `reach` from the centre and are 2·half wide.
// They go clockwise from the left edge of the top arm.
std::vector<Point> CrossPoints(double reach, double half)
{
    return {{-half, -reach}, {half, -reach}, {half, -half},   {reach, -half},
            {reach, half},   {half, half},   {half, reach},   {-half, reach},
            {-half, half},   {-reach, half}, {-reach, -half}, {-half, -half}};
}

// `points` must not be empty. The first point is also added again as a line, which makes a
// zero-length segment before the path is closed.
void PointsPath(cairo_t *cr, const std::vector<Point> &points)
{
    cairo_move_to(cr, points.front().x, points.front().y);
    for (const Point &p : points) {
        cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
}

// The crescent is the outer disc with a bite taken out by a disc shifted up and to the right.
void CrescentPath(cairo_t *cr)
{
    // The outer disc minus a disc shifted up and to the right.
    constexpr double outer = 104.0;
    constexpr double innerX = 44.0;
    constexpr double innerY = -30.0;
    constexpr double inner = 84.0;
    // Where the two circles cross, found from the two circle equations.
    const double d = std::hypot(innerX, innerY);
    // With d ≈ 53.25, a = (10816 − 7056 + 2836) / 106.5 ≈ 61.9 is the distance from the origin to
    // the common chord. h ≈ 83.5 is half the chord's length.
    const double a = (outer * outer - inner * inner + d * d) / (2.0 * d);
    const double h = std::sqrt(outer * outer - a * a);
    const double ux = innerX / d;
    const double uy = innerY / d;
    // The two crossing points lie h away on each side of the line joining the centres, along its
    // perpendicular (−uy, ux).
    const Point p1{a * ux - h * uy, a * uy + h * ux};
    const Point p2{a * ux + h * uy, a * uy - h * ux};
    const double start = std::atan2(p1.y, p1.x);
    const double end = std::atan2(p2.y, p2.x);
    // Starting a new sub-path keeps any current point from being joined to the arc by a straight
    // line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.0, 0.0, outer, start, end);
    // The inner arc runs backwards from p2 to p1. It traces the bite's edge and closes the
    // crescent without overlapping the outer arc.
    cairo_arc_negative(cr, innerX, innerY, inner, std::atan2(p2.y - innerY, p2.x - innerX),
                       std::atan2(p1.y - innerY, p1.x - innerX));
    cairo_close_path(cr);
}

// Adds the outline for `kind` to the current path without painting it. Kinds 0 to 6 have their own
// shape; any other value gives the crescent.
void ShapePath(cairo_t *cr, int kind)
{
    switch (kind) {
    case 0:
        CirclePath(cr, 0.0, 0.0, 96.0);
        break;
    case 1: {
        // A triangle's centroid sits low, so lift it a little to look centred.
        auto points = RegularPolygon(3, 118.0, -std::numbers::pi / 2.0);
        for (Point &p : points) {
            p.y += 14.0;
        }
        PointsPath(cr, points);
        break;
    }
    case 2:
        RoundedRect(cr, -84.0, -84.0, 168.0, 168.0, 18.0);
        break;
    case 3:
        PolygonPath(cr, {{0.0, -116.0}, {96.0, 0.0}, {0.0, 116.0}, {-96.0, 0.0}});
        break;
    case 4:
        PointsPath(cr, RegularPolygon(6, 104.0, -std::numbers::pi / 2.0));
        break;
    case 5:
        PointsPath(cr, StarPoints());
        break;
    case 6:
        PointsPath(cr, CrossPoints(108.0, 38.0));
        break;
    default:
        CrescentPath(cr);
        break;
    }
}

// A plain ore: flat body, a darker lower-right side and one light glint.
void DrawPlainShading(cairo_t *cr, int kind, const OreLook &look)
{
    // Everything below is clipped to the shape. The outer Saved drops the clip when the function
    // returns.
    Saved saved(cr);
    ShapePath(cr, kind);
    cairo_clip(cr);
    // Lower-right shade: the shape again, shifted up-left, cut away from the body.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // Under the even-odd rule, a 280-unit square (larger than the 256 cell) plus the shape moved
    // 16 up-left fills everything outside the moved shape. Inside the clip, that leaves a band
    // along the lower-right edge. The path keeps its shifted position after `shifted` restores the
    // transform, because cairo stores path points in device space when they are added.
    cairo_rectangle(cr, -140.0, -140.0, 280.0, 280.0);
    {
        Saved shifted(cr);
        cairo_translate(cr, -16.0, -16.0);
        ShapePath(cr, kind);
    }
    Fill(cr, look.dark, 0.75);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The glint, placed in the upper-left part that every shape covers.
    Saved glint(cr);
    // The glint is an ellipse 24 by about 13 units, tilted 45°. The glint Saved is released before
    // the clip, when the function ends.
    cairo_translate(cr, -34.0, -36.0);
    cairo_rotate(cr, -std::numbers::pi / 4.0);
    cairo_scale(cr, 1.0, 0.55);
    CirclePath(cr, 0.0, 0.0, 24.0);
    Fill(cr, look.light, 0.95);
}

void DrawGlow(cairo_t *cr, const OreLook &look)
{
    // The halo fades from alpha 0.55 at radius 60 to 0 at radius 127, which just fits inside the
    // 256-unit cell.
    cairo_pattern_t *halo = cairo_pattern_create_radial(0.0, 0.0, 60.0, 0.0, 0.0, 127.0);
    cairo_pattern_add_color_stop_rgba(halo, 0.0, look.light.r, look.light.g, look.light.b, 0.55);
    cairo_pattern_add_color_stop_rgba(halo, 1.0, look.light.r, look.light.g, look.light.b, 0.0);
    cairo_set_source(cr, halo);
    CirclePath(cr, 0.0, 0.0, 127.0);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
}

// Facets: triangles from the centre to each edge, alternately light and dark.
void DrawFacets(cairo_t *cr, const std::vector<Point> &points, Point centre, const OreLook &look)
{
    // Each point and the next one, wrapping back to the first, form a triangle with the centre.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point &a = points[i];
        const Point &b = points[(i + 1) % points.size()];
        PolygonPath(cr, {centre, a, b});
        // Light faces look up-left, dark ones down-right.
        const double nx = (a.x + b.x) / 2.0 - centre.x;
        const double ny = (a.y + b.y) / 2.0 - centre.y;
        // The facing value is the dot product of the edge's unit outward direction with (−1, −1),
        // so it lies between −√2 and √2. Faces within 0.25 of side-on are left unpainted.
        const double facing = -(nx + ny) / std::hypot(nx, ny);
        if (facing > 0.25) {
            Fill(cr, look.light, 0.85);
        } else if (facing < -0.25) {
            Fill(cr, look.dark, 0.7);
        } else {
            // Clearing the path here matters: otherwise this triangle would be filled together
            // with the next painted one.
            cairo_new_path(cr);
        }
    }
}

// sizes is matched to where by position and must have at least as many entries. The ink stroke is
// drawn first and the white fill over it, so only the outer half of the rim shows.
void DrawSparkles(cairo_t *cr, std::initializer_list<Point> where,
                  std::initializer_list<double> sizes)
{
    auto size = sizes.begin();
    for (const Point &p : where) {
        SparklePath(cr, p.x, p.y, *size);
        SetColor(cr, palette::ink);
        cairo_set_line_width(cr, 6.0);
        cairo_stroke_preserve(cr);
        Fill(cr, Hex(0xFFFFFF));
        ++size;
    }
}

// DrawOre calls this only for kinds 5, 6 and 7. Kind 7 takes the last branch.
void DrawPreciousShading(cairo_t *cr, int kind, const OreLook &look)
{
    Saved saved(cr);
    ShapePath(cr, kind);
    cairo_clip(cr);
    if (kind == 5) {
        DrawFacets(cr, StarPoints(), {0.0, 8.0}, look);
    } else if (kind == 6) {
        // A bevelled cross: a lighter inner cross and a dark lower-right rim.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        // This works like the plain shadow: even-odd over a large square and a cross shifted 14
        // up-left leaves a dark rim on the lower right.
        cairo_rectangle(cr, -140.0, -140.0, 280.0, 280.0);
        {
            Saved shifted(cr);
            cairo_translate(cr, -14.0, -14.0);
            PointsPath(cr, CrossPoints(108.0, 38.0));
        }
        Fill(cr, look.dark, 0.8);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        PointsPath(cr, CrossPoints(78.0, 14.0));
        Fill(cr, look.light, 0.75);
    } else {
        // The gradient runs from light at the upper left, through a transparent body colour at
        // 55%, to dark at the lower right. It is painted over the whole clip.
        cairo_pattern_t *sheen = cairo_pattern_create_linear(-90.0, -90.0, 70.0, 90.0);
        cairo_pattern_add_color_stop_rgba(sheen, 0.0, look.light.r, look.light.g, look.light.b,
                                          1.0);
        cairo_pattern_add_color_stop_rgba(sheen, 0.55, look.body.r, look.body.g, look.body.b, 0.0);
        cairo_pattern_add_color_stop_rgba(sheen, 1.0, look.dark.r, look.dark.g, look.dark.b, 0.9);
        cairo_set_source(cr, sheen);
        cairo_paint(cr);
        cairo_pattern_destroy(sheen);
        // A bright rim along the outer curve.
        cairo_new_sub_path(cr);
        // The arc goes from about 99° to 234° in y-down space, so it covers the lower-left and
        // left side. The clip trims it to the shape.
        cairo_arc(cr, 0.0, 0.0, 84.0, std::numbers::pi * 0.55, std::numbers::pi * 1.3);
        SetColor(cr, Hex(0xFFFFFF), 0.75);
        cairo_set_line_width(cr, 10.0);
        cairo_stroke(cr);
    }
}

} // namespace

// looks.at throws std::out_of_range for a kind outside 0 to 7. At size 90 the scale is about 0.35,
// so the 13-unit outline becomes about 4.6 pixels.
void DrawOre(cairo_t *cr, int kind, double cx, double cy, double size)
{
    const OreLook &look = looks.at(static_cast<std::size_t>(kind));
    Saved saved(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size / 256.0, size / 256.0);
    if (look.precious) {
        DrawGlow(cr, look);
    }
    ShapePath(cr, kind);
    Fill(cr, look.body);
    if (look.precious) {
        DrawPreciousShading(cr, kind, look);
    } else {
        DrawPlainShading(cr, kind, look);
    }
    // The outline goes over the shading so the shading never covers the edge. Sparkles come last
    // and overlap the outline.
    ShapePath(cr, kind);
    Outline(cr, palette::ink, outlineWidth);
    if (kind == 5) {
        DrawSparkles(cr, {{78.0, -74.0}, {-86.0, 70.0}}, {30.0, 20.0});
    } else if (kind == 6) {
        DrawSparkles(cr, {{72.0, -72.0}, {-70.0, 74.0}}, {32.0, 22.0});
    } else if (kind == 7) {
        DrawSparkles(cr, {{66.0, -70.0}, {96.0, 20.0}, {30.0, 4.0}}, {30.0, 20.0, 16.0});
    }
}

void WriteOreSheet(const Studio &studio)
{
    // Each cell's ore kind comes from OreKindOf of its anime ID. The ore fills a square of the
    // cell's width, centred in the cell.
    WriteSheet(studio, "ore.qvtex", oreCells, [](cairo_t *cr, const TextureCell &cell) {
        DrawOre(cr, static_cast<int>(OreKindOf(cell.animeID)), cell.x + cell.w * 0.5,
                cell.y + cell.h * 0.5, cell.w);
    });
}

} // namespace assetgen
