// The floor of the game screen: "tile.qvtex", a 3 by 3 sheet of 256-pixel
// cells laid out as the frame the game draws with it. The centre cell is the
// board's floor; the ring around it is the rail that frames the board.
#pragma once

#include "Paint.h"

namespace assetgen {

void WriteTileSheet(const Studio& studio);

}  // namespace assetgen
