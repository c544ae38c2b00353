// The full-screen pictures and the window icon.
#pragma once

#include "Paint.h"
#include "common/GameNumbers.h"
#include "common/ScreenLayout.h"

#include <array>

namespace assetgen {

// A rectangle of the drawing area, in its pixels.
struct ScreenBox {
    double x;
    double y;
    double w;
    double h;
};

// What the HUD draws over the background: the score clock's four texts in one
// row along the top, 36 pixels high (play time, sales, and the copy of both
// kept at the last five-minute mark; the last ends after ten digits of about
// 33 pixels), and the money tray at the top right. The board's frame begins
// below them.
constexpr double hudTextHeight = 36.0;
constexpr ScreenBox hudTextRow{clockTextX, hudTextTop, snapEarnedTextX + 10 * 33.0 - clockTextX,
                               hudTextHeight};
constexpr ScreenBox moneyTray{moneyTrayX - moneyTrayHalfW, moneyTrayY - moneyTrayHalfH,
                              2.0 * moneyTrayHalfW, 2.0 * moneyTrayHalfH};
constexpr double boardFrameTop = 80.0;

// A caption painted into the background for one of the HUD's texts: the box
// it is written in, left-aligned, its capitals filling the box's height.
struct HudCaption {
    const char *text;
    ScreenBox box;
};

// The score clock's captions sit under its texts, a little in; the money's
// above the tray, which reaches down to the board's frame.
constexpr double captionSize = 20.0;
constexpr double captionIndent = 9.0;
constexpr double captionTop = hudTextTop + hudTextHeight + 3.0;
constexpr std::array<HudCaption, 5> hudCaptions{{
    {"PLAY TIME", {clockTextX + captionIndent, captionTop, 165.0, 15.0}},
    {"SALES", {earnedTextX + captionIndent, captionTop, 380.0, 15.0}},
    {"LAST 5-MIN MARK", {snapClockTextX + captionIndent, captionTop, 165.0, 15.0}},
    {"SALES AT THAT MARK", {snapEarnedTextX + captionIndent, captionTop, 350.0, 15.0}},
    {"MONEY", {moneyTray.x + 12.0, moneyTray.y - 22.0, 118.0, 15.0}},
}};
static_assert(snapMinutes == 5, "the caption \"LAST 5-MIN MARK\" painted into background.png.qvtex "
                                "names the score clock's checkpoint interval: change both");

// The calm backdrop shared by the background, the title and the help screen,
// painted over a w x h screen area.
void PaintBackdrop(cairo_t *cr, double w, double h);

// "background.png.qvtex" (1024x1024, shown stretched over the drawing area),
// "title.png.qvtex" and "tutorial_help.png.qvtex" (the drawing area's size),
// "icon.png".
void WriteScreens(const Studio &studio);

} // namespace assetgen
