// The full-screen pictures and the window icon.
#pragma once

#include "Paint.h"
#include "common/GameNumbers.h"

#include <array>

namespace assetgen {

// A rectangle of the drawing area, in its 1600x900 pixels.
struct ScreenBox {
    double x;
    double y;
    double w;
    double h;
};

// What the HUD draws over the background: the score clock's four texts in one
// row along the top, 36 pixels high (play time, sales, and the copy of both
// kept at the last five-minute mark, from x 20, 200, 600 and 780; the last
// ends after ten digits of about 33 pixels), and the money tray at the top
// right. The board's frame begins below them.
constexpr ScreenBox hudTextRow{20.0, 10.0, 1090.0, 36.0};
constexpr ScreenBox moneyTray{1150.0, 35.0, 400.0, 50.0};
constexpr double boardFrameTop = 80.0;

// A caption painted into the background for one of the HUD's texts: the box
// it is written in, left-aligned, its capitals filling the box's height.
struct HudCaption {
    const char *text;
    ScreenBox box;
};

// The score clock's captions sit under its texts; the money's above the
// tray, which reaches down to the board's frame.
constexpr double captionSize = 20.0;
constexpr std::array<HudCaption, 5> hudCaptions{{
    {"PLAY TIME", {29.0, 49.0, 165.0, 15.0}},
    {"SALES", {209.0, 49.0, 380.0, 15.0}},
    {"LAST 5-MIN MARK", {609.0, 49.0, 165.0, 15.0}},
    {"SALES AT THAT MARK", {789.0, 49.0, 350.0, 15.0}},
    {"MONEY", {1162.0, 13.0, 118.0, 15.0}},
}};
static_assert(snapMinutes == 5, "the caption \"LAST 5-MIN MARK\" painted into background.png.qvtex "
                                "names the score clock's checkpoint interval: change both");

// The calm backdrop shared by the background, the title and the help screen,
// painted over a w x h screen area.
void PaintBackdrop(cairo_t *cr, double w, double h);

// "background.png.qvtex" (1024x1024, shown stretched over 1600x900),
// "title.png.qvtex" and "tutorial_help.png.qvtex" (1600x900), "icon.png".
void WriteScreens(const Studio &studio);

} // namespace assetgen
