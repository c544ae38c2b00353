// The floor of the game screen: "tile.qvtex", a 3 by 3 sheet laid out as the
// frame the game draws with it (tileCells, common/BoardSheets.h). The centre
// cell is the board's floor; the ring around it is the rail that frames the
// board.
#pragma once

#include "Paint.h"

namespace assetgen {

// How much of the background the dark ground outside the board hides. The
// background is seen only there, so it is painted already dimmed to match.
constexpr double outerGroundAlpha = 0.5;

void WriteTileSheet(const Studio &studio);

} // namespace assetgen
