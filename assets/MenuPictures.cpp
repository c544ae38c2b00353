#include "MenuPictures.h"

#include "common/GameNumbers.h"
#include "common/MenuLayout.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

namespace assetgen {

namespace {

// The sorter menu panel is drawn 1:1 centred on the screen, a row per list
// and a cell for each ore kind. The select menu is drawn over this panel and
// covers it from a little left of the grid to past its right edge. A hint
// line held over the grid's columns is hidden whole or shown whole, never cut
// through a word.
constexpr double hintSpanX = sorterMenu.gridInsetX + 5.0;
constexpr double hintSpanW = sorterMenu.cellSize * oreKindCount - 10.0;

// The select menu's list bar, below its grid.
constexpr double listBarY = selectMenu.gridInsetY + listBarOffset;

// The opening in the select panel through which the row picture behind it
// shows which list is being edited.
constexpr double windowX = 680.0;
constexpr double windowY = 371.0;
constexpr double windowW = 275.0;
constexpr double windowH = 80.0;

// The row pictures: each is stretched over the whole select panel, so it is
// drawn here squeezed by the same ratio.
constexpr TextureCell firstRowSprite = SelectMenuCell(selectRowMarkID);
constexpr double rowSpriteStep = SelectMenuCell(selectRowMarkID + 10).y - firstRowSprite.y;

struct ListRow {
    Dir dir;
    const char *word;
};

// The lists in the order the game keeps them: up, right, left, down.
constexpr std::array<ListRow, 4> listRows{{
    {Dir::Up, "UP"},
    {Dir::Right, "RIGHT"},
    {Dir::Left, "LEFT"},
    {Dir::Down, "DOWN"},
}};

void PanelBody(cairo_t *cr, double w, double h)
{
    RoundedRect(cr, 2.0, 2.0, w - 4.0, h - 4.0, 18.0);
    FillVertical(cr, 2.0, palette::slateLight, h - 2.0, palette::slate);
}

void PanelEdge(cairo_t *cr, double w, double h)
{
    RoundedRect(cr, 2.0, 2.0, w - 4.0, h - 4.0, 18.0);
    Outline(cr, palette::ink, 4.0);
    RoundedRect(cr, 7.0, 7.0, w - 14.0, h - 14.0, 14.0);
    Outline(cr, Hex(0xFFFFFF), 1.5, 0.12);
}

// A sunken square in which an ore icon is shown.
void OreWell(cairo_t *cr, double x, double y, double size, Rgb rim)
{
    RoundedRect(cr, x, y, size, size, 10.0);
    FillAndOutline(cr, palette::night, palette::ink, 3.0);
    RoundedRect(cr, x + 3.5, y + 3.5, size - 7.0, size - 7.0, 7.0);
    Outline(cr, rim, 2.0);
}

// A cell that can never hold anything: a faint dashed outline.
void EmptyCell(cairo_t *cr, double x, double y, double size)
{
    RoundedRect(cr, x, y, size, size, 10.0);
    Fill(cr, palette::ink, 0.35);
    Saved saved(cr);
    const std::array<double, 2> dashes{6.0, 6.0};
    cairo_set_dash(cr, dashes.data(), 2, 0.0);
    RoundedRect(cr, x + 1.5, y + 1.5, size - 3.0, size - 3.0, 9.0);
    Outline(cr, palette::steelDark, 2.0);
}

void DirectionBadge(cairo_t *cr, Dir dir, double cx, double cy, double radius)
{
    CirclePath(cr, cx, cy, radius);
    FillAndOutline(cr, palette::night, palette::ink, 3.0);
    ArrowPath(cr, dir, cx, cy, radius * 1.3, radius * 1.25);
    FillAndOutline(cr, palette::flow, palette::ink, 3.0);
}

void DrawHintOverGrid(cairo_t *cr, const TextFace &font, const TextStyle &style, double baseline,
                      std::string_view line)
{
    const double width = TextWidth(cr, font, style.size, line);
    if (width > hintSpanW) {
        throw std::logic_error("the sorter menu hint is too wide for the grid: " +
                               std::string(line));
    }
    DrawText(cr, font, style, hintSpanX + hintSpanW / 2.0, baseline, line, Align::Center);
}

void DrawSorterMenu(const Studio &studio, cairo_t *cr)
{
    const TextStyle hint{.size = 20.0, .color = palette::paper, .weight = 0.015};
    const TextStyle rule{.size = 19.0, .color = hint.color, .weight = hint.weight};
    PanelBody(cr, sorterMenu.width, sorterMenu.height);
    // The strips above and below the grid are narrow: one line each, light on
    // the panel, the top one low enough to stay clear of the rim.
    DrawHintOverGrid(
        cr, studio.font, rule, 25.0,
        "An ore leaves by the first list with its kind (up, down, right, left), or is lost.");
    for (int row = 0; row < sorterListCount; ++row) {
        const double top = sorterMenu.gridInsetY + sorterMenu.cellSize * row;
        const ListRow &list = listRows[static_cast<std::size_t>(row)];
        // The row's band runs from its label across its eight cells.
        RoundedRect(cr, 14.0, top + 4.0,
                    sorterMenu.gridInsetX + sorterMenu.cellSize * oreKindCount - 10.0,
                    sorterMenu.cellSize - 8.0, 14.0);
        Fill(cr, row % 2 == 0 ? palette::night : palette::ink, 0.35);
        DirectionBadge(cr, list.dir, 52.0, top + sorterMenu.cellSize / 2.0, 27.0);
        DrawTextCentred(cr, studio.font, {.size = 28.0, .color = palette::paper, .weight = 0.03},
                        136.0, top + sorterMenu.cellSize / 2.0, list.word);
        for (int column = 0; column < oreKindCount; ++column) {
            OreWell(cr, sorterMenu.gridInsetX + sorterMenu.cellSize * column + 5.0, top + 5.0,
                    sorterMenu.cellSize - 10.0, palette::steelDark);
        }
    }
    // Only the cells take a left click; the labels are pictures.
    DrawHintOverGrid(cr, studio.font, hint, 440.0,
                     "Left click a cell: edit the list of its row      Right click: close");
    PanelEdge(cr, sorterMenu.width, sorterMenu.height);
}

void DrawSelectPanel(const Studio &studio, cairo_t *cr)
{
    {
        Saved saved(cr);
        // Everything but the window is panel.
        cairo_rectangle(cr, 0.0, 0.0, selectMenu.width, selectMenu.height);
        RoundedRect(cr, windowX, windowY, windowW, windowH, 10.0);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        PanelBody(cr, selectMenu.width, selectMenu.height);
        PanelEdge(cr, selectMenu.width, selectMenu.height);
    }
    // The first row offers the ores; the rest of the grid holds none, so it
    // carries the hint in large type instead of empty cells.
    for (int column = 0; column < selectColumnCount; ++column) {
        const double x = selectMenu.gridInsetX + selectMenu.cellSize * column + 4.0;
        const double y = selectMenu.gridInsetY + 4.0;
        if (column < oreKindCount) {
            OreWell(cr, x, y, selectMenu.cellSize - 8.0, palette::steel);
        } else {
            EmptyCell(cr, x, y, selectMenu.cellSize - 8.0);
        }
    }
    const double plateTop = selectMenu.gridInsetY + selectMenu.cellSize + 4.0;
    const double plateH = selectMenu.cellSize * (selectRowCount - 1) - 8.0;
    RoundedRect(cr, selectMenu.gridInsetX + 4.0, plateTop,
                selectMenu.cellSize * selectColumnCount - 8.0, plateH, 12.0);
    FillAndOutline(cr, palette::night, palette::ink, 3.0);
    const TextStyle hint{.size = 27.0, .color = palette::paper, .weight = 0.015};
    const std::array<const char *, 3> hints{
        "Click an ore above: add it to the list below, or take it out.",
        "Click an ore in the list below: take it out.",
        "Right click: back to the sorter's lists.",
    };
    const double lineStep = plateH / static_cast<double>(hints.size());
    for (std::size_t i = 0; i < hints.size(); ++i) {
        const double cy = plateTop + lineStep * (static_cast<double>(i) + 0.5);
        CirclePath(cr, selectMenu.gridInsetX + 34.0, cy, 6.0);
        Fill(cr, palette::flow);
        DrawText(cr, studio.font, hint, selectMenu.gridInsetX + 54.0, cy + hint.size * 0.36,
                 hints[i]);
    }
    // The list bar: the edited list, in order.
    RoundedRect(cr, selectMenu.gridInsetX - 6.0, listBarY - 4.0, listCellSize * oreKindCount + 12.0,
                listCellSize + 8.0, 12.0);
    Fill(cr, palette::flowDark, 0.35);
    for (int i = 0; i < oreKindCount; ++i) {
        const double x = selectMenu.gridInsetX + listCellSize * i + 4.0;
        OreWell(cr, x, listBarY + 4.0, listCellSize - 8.0, palette::flowDark);
    }
    // The window's frame.
    RoundedRect(cr, windowX, windowY, windowW, windowH, 10.0);
    Outline(cr, palette::ink, 4.0);
    RoundedRect(cr, windowX - 4.0, windowY - 4.0, windowW + 8.0, windowH + 8.0, 13.0);
    Outline(cr, palette::flowDark, 2.5);
}

// Block letters for the row pictures, five marks high. A row picture is
// stretched over the whole panel, about 1.5 times in width and 5.3 times in
// height, and filtered linearly. Letters drawn at that squeeze would smear;
// these are made of whole source pixels, a mark being 5 wide and 2 high
// (about 7.5 by 10.7 on screen), so every edge falls between two texels.
struct BlockGlyph {
    char letter;
    std::array<std::string_view, 5> rows;
};

constexpr std::array<BlockGlyph, 14> blockGlyphs{{
    {'U', {"#..#", "#..#", "#..#", "#..#", ".##."}},
    {'P', {"###.", "#..#", "###.", "#...", "#..."}},
    {'R', {"###.", "#..#", "###.", "#.#.", "#..#"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}},
    {'G', {".###", "#...", "#.##", "#..#", ".###"}},
    {'H', {"#..#", "#..#", "####", "#..#", "#..#"}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#.."}},
    {'L', {"#...", "#...", "#...", "#...", "####"}},
    {'E', {"####", "#...", "###.", "#...", "####"}},
    {'F', {"####", "#...", "###.", "#...", "#..."}},
    {'D', {"###.", "#..#", "#..#", "#..#", "###."}},
    {'O', {".##.", "#..#", "#..#", "#..#", ".##."}},
    {'W', {"#...#", "#...#", "#.#.#", "##.##", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#"}},
}};

constexpr int markW = 5;
constexpr int markH = 2;

const BlockGlyph &GlyphOf(char letter)
{
    for (const BlockGlyph &glyph : blockGlyphs) {
        if (glyph.letter == letter) {
            return glyph;
        }
    }
    throw std::logic_error(std::string("no block letter for ") + letter);
}

// Fills the marks of a letter with its top-left corner at (left, top).
void FillMarks(cairo_t *cr, const std::array<std::string_view, 5> &rows, int left, int top,
               Rgb color)
{
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string_view row = rows[r];
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (row[c] == '#') {
                cairo_rectangle(cr, left + markW * static_cast<int>(c),
                                top + markH * static_cast<int>(r), markW, markH);
            }
        }
    }
    Fill(cr, color);
}

int MarksWidth(const std::array<std::string_view, 5> &rows)
{
    return markW * static_cast<int>(rows[0].size());
}

// One row picture, seen through the window: which list is being edited.
void DrawRowSprite(cairo_t *cr, int k)
{
    Saved saved(cr);
    cairo_translate(cr, firstRowSprite.x, firstRowSprite.y + rowSpriteStep * k);
    const double scaleX = firstRowSprite.w / selectMenu.width;
    const double scaleY = firstRowSprite.h / selectMenu.height;
    {
        Saved squeezed(cr);
        cairo_scale(cr, scaleX, scaleY);
        // A little beyond the window, so that no transparent edge shows in it.
        RoundedRect(cr, windowX - 6.0, windowY - 6.0, windowW + 12.0, windowH + 12.0, 12.0);
        Fill(cr, Hex(0x151922));
    }
    if (k >= static_cast<int>(listRows.size())) {
        return;
    }
    const ListRow &list = listRows[static_cast<std::size_t>(k)];
    const std::string_view word = list.word;
    // The arrow's slopes survive the stretch as they are; only the letters
    // need whole pixels.
    constexpr double arrowW = 56.0;
    const int arrowSourceW = static_cast<int>(std::lround(arrowW * scaleX));
    constexpr int gap = 2 * markW;
    int groupW = arrowSourceW + gap - markW;
    for (const char letter : word) {
        groupW += MarksWidth(GlyphOf(letter).rows) + markW;
    }
    // Whole source pixels, centred on the window as it maps into this picture.
    const int centreX = static_cast<int>(std::lround((windowX + windowW / 2.0) * scaleX));
    const int centreY = static_cast<int>(std::lround((windowY + windowH / 2.0) * scaleY));
    int x = centreX - groupW / 2;
    {
        Saved squeezed(cr);
        cairo_scale(cr, scaleX, scaleY);
        ArrowPath(cr, list.dir, (x + arrowSourceW / 2.0) / scaleX, windowY + windowH / 2.0, 58.0,
                  arrowW);
        FillAndOutline(cr, palette::flow, palette::ink, 4.0);
    }
    x += arrowSourceW + gap;
    const int top = centreY - 5 * markH / 2;
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (const char letter : word) {
        const auto &rows = GlyphOf(letter).rows;
        FillMarks(cr, rows, x, top, palette::paper);
        x += MarksWidth(rows) + markW;
    }
}

void DrawButton(cairo_t *cr, double x, double y, double w, double h, bool lit, int symbol)
{
    RoundedRect(cr, x + 3.0, y + 3.0, w - 6.0, h - 6.0, 9.0);
    FillAndOutline(cr, lit ? palette::flow : palette::steelLight, palette::ink, 3.0);
    const double cx = x + w / 2.0;
    const double cy = y + h / 2.0;
    if (symbol == 2) {
        cairo_move_to(cr, cx - 10.0, cy - 10.0);
        cairo_line_to(cr, cx + 10.0, cy + 10.0);
        cairo_move_to(cr, cx + 10.0, cy - 10.0);
        cairo_line_to(cr, cx - 10.0, cy + 10.0);
        Outline(cr, palette::ink, 6.0);
    } else {
        ArrowPath(cr, symbol == 0 ? Dir::Up : Dir::Down, cx, cy, 26.0, 26.0);
        Fill(cr, palette::ink);
    }
}

void WriteSorterMenu(const Studio &studio)
{
    Canvas canvas(static_cast<int>(sorterMenu.width), static_cast<int>(sorterMenu.height));
    DrawSorterMenu(studio, canvas.Cr());
    canvas.Save(studio.dataDir / "sorter_menu.qvtex");
}

void WriteSelectMenu(const Studio &studio)
{
    Canvas canvas(1024, 1024);
    cairo_t *cr = canvas.Cr();
    DrawSelectPanel(studio, cr);
    for (int k = 0; k < 5; ++k) {
        DrawRowSprite(cr, k);
    }
    // Pictures the menu keeps but does not show: a picked-cell frame and
    // three buttons, each plain and lit.
    {
        constexpr TextureCell picked = SelectMenuCell(selectPickedID);
        RoundedRect(cr, picked.x + 3.0, picked.y + 3.0, 79.0, 79.0, 10.0);
        Outline(cr, palette::ink, 6.0);
        RoundedRect(cr, picked.x + 3.0, picked.y + 3.0, 79.0, 79.0, 10.0);
        Outline(cr, palette::flow, 3.0);
    }
    for (int symbol = 0; symbol < 3; ++symbol) {
        const TextureCell plain = SelectMenuCell(selectButtonIDs[symbol]);
        const TextureCell lit = SelectMenuCell(selectButtonIDs[symbol] + 5);
        DrawButton(cr, plain.x, plain.y, plain.w, plain.h, false, symbol);
        DrawButton(cr, lit.x, lit.y, lit.w, lit.h, true, symbol);
    }
    canvas.Save(studio.dataDir / "select_menu.qvtex");
}

} // namespace

void WriteMenus(const Studio &studio)
{
    WriteSorterMenu(studio);
    WriteSelectMenu(studio);
}

} // namespace assetgen
