// The cells of the bar's and the money tray's textures. The HUD draws by
// these rows; the asset generator paints each picture into its cell, makes
// each texture the size of its cells (SheetSizeOf), and checks and previews
// them by the same rows.
#pragma once

#include "common/TextureCell.h"

#include <cstdint>

// inventory.qvtex: one column of the slot, the mode frame and the
// active-slot frame.
constexpr int64_t barSlotPicture = 100;
constexpr int64_t barModeFramePicture = 200;
constexpr int64_t barActiveFramePicture = 300;
constexpr auto barCells =
    CellColumn(0, {barSlotPicture, barModeFramePicture, barActiveFramePicture}, 0.0, 256.0);

// moneytray.qvtex: the tray.
constexpr int64_t moneyTrayPicture = 100;
constexpr TextureCell moneyTrayCells[] = {{moneyTrayPicture, 0.0, 0.0, 1024.0, 128.0}};
