// The sorter's two menus: where their panels sit, where their cells lie in
// the panels, and the cells of their textures. The sorter table clicks and
// draws by these, the asset generator paints the panels to them, and the
// input scripts of the tests click by them.
#pragma once

#include "common/ScreenLayout.h"
#include "common/TextureCell.h"

#include <cstdint>

// A menu panel, drawn 1:1 with its centre at (centreX, centreY), and its grid
// of cells: the grid's top-left corner inset from the panel's, a cell's side,
// and the half size of an ore drawn in a cell.
struct MenuPanel {
    double width;
    double height;
    double centreX;
    double centreY;
    double gridInsetX;
    double gridInsetY;
    double cellSize;
    double iconHalfSize;

    constexpr double GridLeft() const { return centreX - width * 0.5 + gridInsetX; }
    constexpr double GridTop() const { return centreY - height * 0.5 + gridInsetY; }
};

// The sorter menu, centred on the drawing area: a row of cells per list, a
// cell per entry. A sorter's lists by their row, top down:
constexpr MenuPanel sorterMenu{1024.0, 452.0, areaCentreX, areaCentreY, 196.0, 26.0, 100.0, 45.0};
constexpr int64_t upList = 0;
constexpr int64_t rightList = 1;
constexpr int64_t leftList = 2;
constexpr int64_t downList = 3;
constexpr int64_t sorterListCount = 4;

// The select menu, opened over it for one list: a grid of the ores to pick
// from, and below it the list bar with the list's entries, from the grid's
// left, its top listBarOffset below the grid's.
constexpr MenuPanel selectMenu{975.0, 470.0, 970.0, areaCentreY, 20.0, 20.0, 85.0, 37.5};
constexpr int64_t selectColumnCount = 11;
constexpr int64_t selectRowCount = 4;
constexpr double listBarOffset = 351.0;
constexpr double listCellSize = 80.0;
constexpr double listIconHalfSize = 35.0;
constexpr double listBarTop = selectMenu.GridTop() + listBarOffset;

// Along one axis, the centre of cell `index` of a grid that begins at `edge`.
constexpr double CellCentre(double edge, double cellSize, int64_t index)
{
    return edge + cellSize * static_cast<double>(index) + cellSize * 0.5;
}

// sorter_menu.qvtex: the panel.
constexpr TextureCell sorterMenuCells[] = {{100, 0.0, 0.0, sorterMenu.width, sorterMenu.height}};

// select_menu.qvtex: the panel, the five row marks stacked under it (each
// stretched over the panel when drawn), a picked-cell frame and three small
// buttons, each plain and lit. Only 200 to 240 are drawn by the menus.
constexpr TextureCell selectMenuCells[] = {
    {200, 0.0, 0.0, selectMenu.width, selectMenu.height},
    {210, 3.0, 472.0, 648.0, 88.0},
    {220, 3.0, 562.0, 648.0, 88.0},
    {230, 3.0, 652.0, 648.0, 88.0},
    {240, 3.0, 742.0, 648.0, 88.0},
    {250, 3.0, 832.0, 648.0, 88.0},
    {300, 653.0, 627.0, 85.0, 85.0},
    {410, 653.0, 471.0, 50.0, 51.0},
    {415, 704.0, 471.0, 50.0, 51.0},
    {420, 653.0, 523.0, 50.0, 51.0},
    {425, 704.0, 523.0, 50.0, 51.0},
    {490, 653.0, 575.0, 50.0, 51.0},
    {495, 704.0, 575.0, 50.0, 51.0},
};
// The row mark of list r is selectRowMarkID + 10 r.
constexpr int64_t selectRowMarkID = 210;
// The picked-cell frame, and the buttons: each plain ID + 5 is the lit one.
constexpr int64_t selectPickedID = 300;
constexpr int64_t selectButtonIDs[] = {410, 420, 490};

// A cell of select_menu.qvtex by its ID; an ID not listed gets an empty cell.
constexpr TextureCell SelectMenuCell(int64_t animeID)
{
    return CellOf(selectMenuCells, animeID);
}
