#include "MenuPictures.h"

#include <array>
#include <string>

namespace assetgen {

namespace {

// The sorter menu panel, drawn 1:1 centred on the screen.
constexpr double sorterPanelW = 1024.0;
constexpr double sorterPanelH = 452.0;
constexpr double sorterGridX = 196.0;
constexpr double sorterGridY = 26.0;
constexpr double sorterCell = 100.0;
constexpr int sorterColumns = 8;
constexpr int sorterRows = 4;

// The select menu panel and the parts the game clicks in.
constexpr double selectPanelW = 975.0;
constexpr double selectPanelH = 470.0;
constexpr double selectGridX = 20.0;
constexpr double selectGridY = 20.0;
constexpr double selectCell = 85.0;
constexpr int selectColumns = 11;
constexpr int selectRows = 4;
constexpr int oreCells = 8;
constexpr double listBarX = 20.0;
constexpr double listBarY = 371.0;
constexpr double listCell = 80.0;
constexpr int listCells = 8;

// The opening in the select panel through which the row picture behind it
// shows which list is being edited.
constexpr double windowX = 680.0;
constexpr double windowY = 371.0;
constexpr double windowW = 275.0;
constexpr double windowH = 80.0;

// The row pictures: each is stretched over the whole select panel, so it is
// drawn here squeezed by the same ratio.
constexpr double rowSpriteX = 3.0;
constexpr double rowSpriteY = 472.0;
constexpr double rowSpriteW = 648.0;
constexpr double rowSpriteH = 88.0;
constexpr double rowSpriteStep = 90.0;

struct ListRow {
    Dir dir;
    const char* word;
};

// The lists in the order the game keeps them: up, right, left, down.
constexpr std::array<ListRow, 4> listRows{{
    {Dir::Up, "UP"},
    {Dir::Right, "RIGHT"},
    {Dir::Left, "LEFT"},
    {Dir::Down, "DOWN"},
}};

void PanelBody(cairo_t* cr, double w, double h)
{
    RoundedRect(cr, 2.0, 2.0, w - 4.0, h - 4.0, 18.0);
    FillVertical(cr, 2.0, palette::slateLight, h - 2.0, palette::slate);
}

void PanelEdge(cairo_t* cr, double w, double h)
{
    RoundedRect(cr, 2.0, 2.0, w - 4.0, h - 4.0, 18.0);
    Outline(cr, palette::ink, 4.0);
    RoundedRect(cr, 7.0, 7.0, w - 14.0, h - 14.0, 14.0);
    Outline(cr, Hex(0xFFFFFF), 1.5, 0.12);
}

// A sunken square in which an ore icon is shown.
void OreWell(cairo_t* cr, double x, double y, double size, Rgb rim)
{
    RoundedRect(cr, x, y, size, size, 10.0);
    FillAndOutline(cr, palette::night, palette::ink, 3.0);
    RoundedRect(cr, x + 3.5, y + 3.5, size - 7.0, size - 7.0, 7.0);
    Outline(cr, rim, 2.0);
}

// A cell that can never hold anything: a faint dashed outline.
void EmptyCell(cairo_t* cr, double x, double y, double size)
{
    RoundedRect(cr, x, y, size, size, 10.0);
    Fill(cr, palette::ink, 0.35);
    Saved saved(cr);
    const std::array<double, 2> dashes{6.0, 6.0};
    cairo_set_dash(cr, dashes.data(), 2, 0.0);
    RoundedRect(cr, x + 1.5, y + 1.5, size - 3.0, size - 3.0, 9.0);
    Outline(cr, palette::steelDark, 2.0);
}

void DirectionBadge(cairo_t* cr, Dir dir, double cx, double cy, double radius)
{
    CirclePath(cr, cx, cy, radius);
    FillAndOutline(cr, palette::night, palette::ink, 3.0);
    ArrowPath(cr, dir, cx, cy, radius * 1.3, radius * 1.25);
    FillAndOutline(cr, palette::flow, palette::ink, 3.0);
}

void DrawSorterMenu(const Studio& studio, cairo_t* cr)
{
    PanelBody(cr, sorterPanelW, sorterPanelH);
    DrawText(cr, studio.font, {.size = 16.0, .color = palette::mutedText}, sorterPanelW / 2.0, 19.0,
        "An ore leaves by the first list that holds its kind: up, down, right, left. In no list, it is lost.",
        Align::Center);
    for (int row = 0; row < sorterRows; ++row) {
        const double top = sorterGridY + sorterCell * row;
        const ListRow& list = listRows[static_cast<std::size_t>(row)];
        // The row's band runs from its label across its eight cells.
        RoundedRect(cr, 14.0, top + 4.0, sorterGridX + sorterCell * sorterColumns - 10.0, sorterCell - 8.0, 14.0);
        Fill(cr, row % 2 == 0 ? palette::night : palette::ink, 0.35);
        DirectionBadge(cr, list.dir, 52.0, top + sorterCell / 2.0, 27.0);
        DrawTextCentred(cr, studio.font, {.size = 28.0, .color = palette::paper, .weight = 0.03},
            136.0, top + sorterCell / 2.0, list.word);
        for (int column = 0; column < sorterColumns; ++column) {
            OreWell(cr, sorterGridX + sorterCell * column + 5.0, top + 5.0, sorterCell - 10.0, palette::steelDark);
        }
    }
    DrawText(cr, studio.font, {.size = 16.0, .color = palette::mutedText}, sorterPanelW / 2.0, 445.0,
        "Left click a row: edit that list        Right click: close", Align::Center);
    PanelEdge(cr, sorterPanelW, sorterPanelH);
}

void DrawSelectPanel(const Studio& studio, cairo_t* cr)
{
    {
        Saved saved(cr);
        // Everything but the window is panel.
        cairo_rectangle(cr, 0.0, 0.0, selectPanelW, selectPanelH);
        RoundedRect(cr, windowX, windowY, windowW, windowH, 10.0);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        PanelBody(cr, selectPanelW, selectPanelH);
        PanelEdge(cr, selectPanelW, selectPanelH);
    }
    for (int row = 0; row < selectRows; ++row) {
        for (int column = 0; column < selectColumns; ++column) {
            const double x = selectGridX + selectCell * column + 4.0;
            const double y = selectGridY + selectCell * row + 4.0;
            if (row * selectColumns + column < oreCells) {
                OreWell(cr, x, y, selectCell - 8.0, palette::steel);
            } else {
                EmptyCell(cr, x, y, selectCell - 8.0);
            }
        }
    }
    // The list bar: the edited list, in order.
    RoundedRect(cr, listBarX - 6.0, listBarY - 4.0, listCell * listCells + 12.0, listCell + 8.0, 12.0);
    Fill(cr, palette::flowDark, 0.35);
    for (int i = 0; i < listCells; ++i) {
        const double x = listBarX + listCell * i + 4.0;
        OreWell(cr, x, listBarY + 4.0, listCell - 8.0, palette::flowDark);
    }
    // The window's frame.
    RoundedRect(cr, windowX, windowY, windowW, windowH, 10.0);
    Outline(cr, palette::ink, 4.0);
    RoundedRect(cr, windowX - 4.0, windowY - 4.0, windowW + 8.0, windowH + 8.0, 13.0);
    Outline(cr, palette::flowDark, 2.5);
    DrawText(cr, studio.font, {.size = 14.0, .color = palette::mutedText}, selectPanelW / 2.0, 465.0,
        "Click an ore: add or take it out        Click a list entry: take it out        Right click: back",
        Align::Center);
}

// One row picture, seen through the window: which list is being edited.
void DrawRowSprite(const Studio& studio, cairo_t* cr, int k)
{
    Saved saved(cr);
    cairo_translate(cr, rowSpriteX, rowSpriteY + rowSpriteStep * k);
    cairo_scale(cr, rowSpriteW / selectPanelW, rowSpriteH / selectPanelH);
    // A little beyond the window, so that no transparent edge shows in it.
    RoundedRect(cr, windowX - 6.0, windowY - 6.0, windowW + 12.0, windowH + 12.0, 12.0);
    Fill(cr, Hex(0x151922));
    if (k >= static_cast<int>(listRows.size())) {
        return;
    }
    const ListRow& list = listRows[static_cast<std::size_t>(k)];
    const double cy = windowY + windowH / 2.0;
    // Big simple shapes: the picture is stretched five times in height.
    const TextStyle word{.size = 46.0, .color = palette::paper, .weight = 0.04};
    constexpr double arrowW = 56.0;
    constexpr double gap = 22.0;
    const double groupW = arrowW + gap + TextWidth(cr, studio.font, word.size, list.word);
    const double left = windowX + (windowW - groupW) / 2.0;
    ArrowPath(cr, list.dir, left + arrowW / 2.0, cy, 58.0, arrowW);
    FillAndOutline(cr, palette::flow, palette::ink, 4.0);
    DrawText(cr, studio.font, word, left + arrowW + gap, cy + word.size * 0.36, list.word);
}

void DrawButton(cairo_t* cr, double x, double y, double w, double h, bool lit, int symbol)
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

void WriteSorterMenu(const Studio& studio)
{
    Canvas canvas(static_cast<int>(sorterPanelW), static_cast<int>(sorterPanelH));
    DrawSorterMenu(studio, canvas.Cr());
    canvas.Save(studio.dataDir / "sorter_menu.qvtex");
}

void WriteSelectMenu(const Studio& studio)
{
    Canvas canvas(1024, 1024);
    cairo_t* cr = canvas.Cr();
    DrawSelectPanel(studio, cr);
    for (int k = 0; k < 5; ++k) {
        DrawRowSprite(studio, cr, k);
    }
    // Pictures the menu keeps but does not show: a picked-cell frame and
    // three buttons, each plain and lit.
    {
        constexpr double x = 653.0;
        constexpr double y = 627.0;
        RoundedRect(cr, x + 3.0, y + 3.0, 79.0, 79.0, 10.0);
        Outline(cr, palette::ink, 6.0);
        RoundedRect(cr, x + 3.0, y + 3.0, 79.0, 79.0, 10.0);
        Outline(cr, palette::flow, 3.0);
    }
    for (int symbol = 0; symbol < 3; ++symbol) {
        const double y = 471.0 + 52.0 * symbol;
        DrawButton(cr, 653.0, y, 50.0, 51.0, false, symbol);
        DrawButton(cr, 704.0, y, 50.0, 51.0, true, symbol);
    }
    canvas.Save(studio.dataDir / "select_menu.qvtex");
}

}  // namespace

void WriteMenus(const Studio& studio)
{
    WriteSorterMenu(studio);
    WriteSelectMenu(studio);
}

}  // namespace assetgen
