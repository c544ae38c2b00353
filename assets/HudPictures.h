// The HUD: the short-cut bar's slot and frames, the money tray, the pointer,
// the not-enough-money sign and the four machine help pictures.
#pragma once

#include "Paint.h"

namespace assetgen {

// Screen size of a help picture: the bar draws it at one and a half times.
struct HelpSize {
    const char *file;
    int width;
    int height;
};

constexpr HelpSize conveyorHelp{"conveyor_help.png.qvtex", 623, 155};
constexpr HelpSize minerHelp{"miner_help.png.qvtex", 622, 364};
constexpr HelpSize sorterHelp{"sorter_help.png.qvtex", 790, 441};
constexpr HelpSize droneHelp{"drone_help.png.qvtex", 908, 237};

// "inventory.qvtex" (256x768: slot, mode frame, active frame), "moneytray.qvtex"
// (1024x128), "cursor.qvtex" and "nomoney.qvtex" (256x256) and the help pictures.
void WriteHud(const Studio &studio);

} // namespace assetgen
