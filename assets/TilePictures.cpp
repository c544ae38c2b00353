#include "TilePictures.h"

#include "common/BoardSheets.h"

#include <cmath>

namespace assetgen {

namespace {

// The board's floor, a square cell on the diagonal of a square sheet.
constexpr TextureCell floorCell = CellOf(tileCells, floorTileID);
constexpr double cell = floorCell.w;
constexpr double sheet = SheetSizeOf(tileCells).width;
constexpr double boardLow = floorCell.x;
constexpr double boardHigh = boardLow + cell;
static_assert(floorCell.y == boardLow && floorCell.h == cell &&
              SheetSizeOf(tileCells).height == sheet);
// The rail runs round the floor, just outside it.
constexpr double railWidth = 46.0;
constexpr double railRadius = 34.0;
constexpr double hazardWidth = 16.0;
// Every pattern along the rail repeats a whole number of times per cell, so
// the edge pieces join seamlessly however often the game repeats them.
constexpr double stripePeriod = 32.0;
constexpr double boltSpacing = 128.0;

void RailPath(cairo_t *cr, double inset)
{
    const double low = boardLow - railWidth + inset;
    const double size = boardHigh - boardLow + 2.0 * (railWidth - inset);
    RoundedRect(cr, low, low, size, size, railRadius - inset);
}

// Dark, half see-through ground outside the board: the backdrop shows dimly.
void OuterGround(cairo_t *cr)
{
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0.0, 0.0, sheet, sheet);
    cairo_rectangle(cr, boardLow, boardLow, cell, cell);
    Fill(cr, palette::night, outerGroundAlpha);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// Diagonal stripes of the flow colour over the path, which is consumed.
void HazardStripes(cairo_t *cr)
{
    Saved saved(cr);
    cairo_clip(cr);
    SetColor(cr, palette::ink);
    cairo_paint(cr);
    for (double s = -sheet; s < 2.0 * sheet; s += stripePeriod) {
        PolygonPath(cr, {{s, 0.0},
                         {s + stripePeriod / 2.0, 0.0},
                         {s + stripePeriod / 2.0 - sheet, sheet},
                         {s - sheet, sheet}});
        Fill(cr, palette::flowDark);
    }
}

void Rail(cairo_t *cr)
{
    Saved saved(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    RailPath(cr, 0.0);
    cairo_rectangle(cr, boardLow, boardLow, cell, cell);
    Fill(cr, palette::steelDark);

    // A lit bevel on the outer edge of the rail.
    RailPath(cr, 5.0);
    Outline(cr, palette::steel, 6.0);

    // The hazard strip on the inner side marks where machines may go.
    cairo_rectangle(cr, boardLow - hazardWidth, boardLow - hazardWidth, cell + 2.0 * hazardWidth,
                    cell + 2.0 * hazardWidth);
    cairo_rectangle(cr, boardLow, boardLow, cell, cell);
    HazardStripes(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);

    cairo_rectangle(cr, boardLow - hazardWidth, boardLow - hazardWidth, cell + 2.0 * hazardWidth,
                    cell + 2.0 * hazardWidth);
    Outline(cr, palette::ink, 4.0);
    RailPath(cr, 0.0);
    Outline(cr, palette::ink, 8.0);

    // Bolts along the straight parts of the rail.
    const double mid = (railWidth - hazardWidth) / 2.0 + hazardWidth;
    for (double along = boltSpacing / 2.0; along < sheet; along += boltSpacing) {
        const bool onRail = along > boardLow - railWidth && along < boardHigh + railWidth;
        if (!onRail) {
            continue;
        }
        for (double across : {boardLow - mid, boardHigh + mid}) {
            Bolt(cr, along, across, 7.0, palette::steelLight);
            Bolt(cr, across, along, 7.0, palette::steelLight);
        }
    }
}

// The board's floor: a plate with a dark joint all round, so the repeated
// tiles read as a grid of places, and a rivet in each corner.
void FloorPlate(cairo_t *cr)
{
    constexpr double joint = 5.0;
    cairo_rectangle(cr, boardLow, boardLow, cell, cell);
    Fill(cr, palette::night);
    const double low = boardLow + joint;
    const double size = cell - 2.0 * joint;
    RoundedRect(cr, low, low, size, size, 10.0);
    Fill(cr, Hex(0x364054));
    // Light from the top left.
    {
        Saved saved(cr);
        RoundedRect(cr, low, low, size, size, 10.0);
        cairo_clip(cr);
        cairo_move_to(cr, low, low + size);
        cairo_line_to(cr, low, low);
        cairo_line_to(cr, low + size, low);
        Outline(cr, palette::slateLight, 8.0);
        cairo_move_to(cr, low + size, low);
        cairo_line_to(cr, low + size, low + size);
        cairo_line_to(cr, low, low + size);
        Outline(cr, palette::slate, 8.0);
    }
    constexpr double rivetInset = 24.0;
    for (double x : {low + rivetInset, low + size - rivetInset}) {
        for (double y : {low + rivetInset, low + size - rivetInset}) {
            CirclePath(cr, x, y, 6.0);
            FillAndOutline(cr, palette::slateLight, palette::ink, 3.0);
        }
    }
}

} // namespace

void WriteTileSheet(const Studio &studio)
{
    // The frame is painted whole, across the cells of its pieces.
    Canvas canvas(static_cast<int>(sheet), static_cast<int>(sheet));
    cairo_t *cr = canvas.Cr();
    OuterGround(cr);
    Rail(cr);
    FloorPlate(cr);
    canvas.Save(studio.dataDir / "tile.qvtex");
}

} // namespace assetgen
