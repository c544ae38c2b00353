// The HUD: the short-cut bar's slot and frames, the money tray, the pointer,
// the not-enough-money sign and the four machine help pictures.
#pragma once

#include "Paint.h"
#include "common/ScreenLayout.h"

namespace assetgen {

// A help picture's file and size, its machine's card in common/: the bar
// draws it at helpCardScale times.
struct HelpSize {
    const char *file;
    int width;
    int height;
};

constexpr HelpSize HelpSizeOf(const char *file, int64_t kind)
{
    return {file, static_cast<int>(HelpCardOf(kind).width),
            static_cast<int>(HelpCardOf(kind).height)};
}

constexpr HelpSize conveyorHelp = HelpSizeOf("conveyor_help.png.qvtex", conveyorKind);
constexpr HelpSize minerHelp = HelpSizeOf("miner_help.png.qvtex", minerKind);
constexpr HelpSize sorterHelp = HelpSizeOf("sorter_help.png.qvtex", sorterKind);
constexpr HelpSize droneHelp = HelpSizeOf("drone_help.png.qvtex", dronePortKind);

// "inventory.qvtex" and "moneytray.qvtex", each picture in its cell as
// common/HudSheets.h lists them, "cursor.qvtex" and "nomoney.qvtex" (256x256)
// and the help pictures.
void WriteHud(const Studio &studio);

} // namespace assetgen
