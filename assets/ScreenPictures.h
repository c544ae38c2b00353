// The full-screen pictures and the window icon.
#pragma once

#include "Paint.h"

namespace assetgen {

// The calm backdrop shared by the background, the title and the help screen,
// painted over a w x h screen area.
void PaintBackdrop(cairo_t* cr, double w, double h);

// A raised slate panel with a soft shadow, the frame of every text block.
void Panel(cairo_t* cr, double x, double y, double w, double h);
// A mouse seen from above, about 50 by 74, with the left or right button lit.
void MouseIcon(cairo_t* cr, double cx, double cy, bool rightLit);
// A 52-pixel key cap with an arrow.
void KeyIcon(cairo_t* cr, double cx, double cy, Dir dir);

// "background.png.qvtex" (1024x1024, shown stretched over 1600x900),
// "title.png.qvtex" and "tutorial_help.png.qvtex" (1600x900), "icon.png".
void WriteScreens(const Studio& studio);

}  // namespace assetgen
