// The full-screen pictures and the window icon.
#pragma once

#include "Paint.h"

namespace assetgen {

// The calm backdrop shared by the background, the title and the help screen,
// painted over a w x h screen area.
void PaintBackdrop(cairo_t* cr, double w, double h);

// "background.png.qvtex" (1024x1024, shown stretched over 1600x900),
// "title.png.qvtex" and "tutorial_help.png.qvtex" (1600x900), "icon.png".
void WriteScreens(const Studio& studio);

}  // namespace assetgen
