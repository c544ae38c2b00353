// The sorter's two menu panels. Their grids sit exactly where the game's hit
// tests expect them, so the geometry below is fixed, not a matter of taste.
#pragma once

#include "Paint.h"

namespace assetgen {

// "sorter_menu.qvtex" (1024x452) and "select_menu.qvtex" (1024x1024).
void WriteMenus(const Studio &studio);

} // namespace assetgen
