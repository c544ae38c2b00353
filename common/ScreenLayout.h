// Where the game scene's parts sit in the drawing area: the bar, the help
// cards, the score clock's texts and the money tray. The HUD draws by these,
// the asset generator fits its pictures and previews to them, and the input
// scripts of the tests click by them.
#pragma once

#include "common/GameNumbers.h"

#include <cstdint>
#include <iterator>

// The drawing area, in pixels: the engine's fixed area (engine/ checks that
// the contract says the same), which the view covers whole.
constexpr double areaWidth = 1600.0;
constexpr double areaHeight = 900.0;
constexpr double areaCentreX = areaWidth * 0.5;
constexpr double areaCentreY = areaHeight * 0.5;

// The short-cut bar: a row of square slots centred along the bottom, each
// showing its machine's icon. The active slot wears a frame a little larger,
// and a machine with modes a larger one still.
constexpr int64_t barSlotCount = 10;
constexpr double barSlotSize = 80.0;
constexpr double barLeft = areaCentreX - barSlotSize * static_cast<double>(barSlotCount) * 0.5;
constexpr double barTop = 810.0;
constexpr double barIconSize = 60.0;
constexpr double barActiveFrameSize = barSlotSize + 8.0;
constexpr double barModeFrameSize = barSlotSize + 20.0;

// The machines on the bar, from its first slot on; the other slots stay empty.
constexpr int64_t barSlotKinds[] = {minerKind, conveyorKind, sorterKind, dronePortKind};
// The directions the conveyor's slot turns through, in order: the upper half
// of the held slot turns it to the next, the lower half back.
constexpr int64_t conveyorModes[] = {variantUp, variantDown, variantRight, variantLeft};

// The slot a machine's base kind is on, or -1 when none is.
constexpr int64_t BarSlotOf(int64_t kind)
{
    for (int64_t slot = 0; slot < static_cast<int64_t>(std::size(barSlotKinds)); ++slot) {
        if (barSlotKinds[slot] == kind) {
            return slot;
        }
    }
    return -1;
}

constexpr double BarSlotCentreX(int64_t slot)
{
    return barLeft + barSlotSize * (static_cast<double>(slot) + 0.5);
}
constexpr double barCentreY = barTop + barSlotSize * 0.5;

// A machine's help card: its picture's size in texture pixels. The bar shows
// it centred on the drawing area at helpCardScale times that.
struct HelpCard {
    int64_t blockID;
    double width;
    double height;
};
constexpr HelpCard helpCards[] = {
    {conveyorKind, 623.0, 155.0},
    {minerKind, 622.0, 364.0},
    {sorterKind, 790.0, 441.0},
    {dronePortKind, 908.0, 237.0},
};
constexpr double helpCardScale = 1.5;

// The card of a machine's base kind; a kind without one gets a card of size 0.
constexpr HelpCard HelpCardOf(int64_t blockID)
{
    for (const HelpCard &card : helpCards) {
        if (card.blockID == blockID) {
            return card;
        }
    }
    return {blockID, 0.0, 0.0};
}

// The HUD's texts, all in the same font size: the score clock's four along
// the top (their top-left corners), the money right-aligned in its tray.
constexpr int64_t hudFontSize = 32;
constexpr double hudTextTop = 10.0;
constexpr double clockTextX = 20.0;
constexpr double earnedTextX = 200.0;
constexpr double snapClockTextX = 600.0;
constexpr double snapEarnedTextX = 780.0;

// The money tray, by its centre and half size, at the top right. The money
// ends moneyTextInset short of the tray's right end; each change text starts
// half the tray's half height above its centre, ends at its right end, and
// rises (a gain) or sinks (a cost) moneyChangeSpeed pixels a frame for
// moneyChangeFrames frames. Their shadows lie down and right by the offsets.
constexpr double moneyTrayX = 1350.0;
constexpr double moneyTrayY = 60.0;
constexpr double moneyTrayHalfW = 200.0;
constexpr double moneyTrayHalfH = moneyTrayHalfW * 0.125;
constexpr double moneyTextInset = 30.0;
constexpr double moneyShadowOffset = 4.0;
constexpr double moneyChangeTop = moneyTrayY - moneyTrayHalfH * 0.5;
constexpr double moneyChangeSpeed = 2.0;
constexpr int64_t moneyChangeFrames = 30;
constexpr double moneyChangeShadowOffset = 5.0;
