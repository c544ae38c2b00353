/*
 * Runs the shortcut bar: entities hold a BlockID with its list of mode offsets, and each of the
 * bar's slots points at one entity by index. Init registers five entities with SetBlock, slots are
 * then bound with SetShortCut, and LoadGraphics builds the bar, block and help sprites. Clicks
 * pick the active slot, step its mode or open a help picture. GetActiveBlockID gives the active
 * entity's BlockID plus its current mode offset. Draw shows slots, icons, the active and mode
 * frames, then any open help.
 */
#include "hud/Inventory.h"

#include "common/GameNumbers.h"
#include "common/HudSheets.h"
#include "common/OpenInterval.h"
#include "common/ScreenLayout.h"
#include "engine/EngineTable.h"
#include "engine/EngineText.h"
#include "sprites/StillSprites.h"

#include <cmath>
#include <iterator>

namespace {

// These are one-entry lists registered with a mode count of 0, so GetActiveBlockID always adds
// modes[0]: a miner places minerKind + variantUp and a drone port places dronePortKind +
// variantDown.
constexpr int64_t nothingModes[] = {0};
constexpr int64_t minerModes[] = {variantUp};
constexpr int64_t sorterModes[] = {0};
constexpr int64_t dronePortModes[] = {variantDown};

constexpr double helpScale = helpCardScale * 0.5; // half size per texture pixel

// The help picture of each machine: its file, its card and the bar's fields
// that hold it.
struct HelpPicture {
    HelpCard card;
    const char16_t *texPath;
    // Members reached through these pointers let one loop in LoadGraphics fill, and one loop in
    // Draw read, every machine's fields.
    std::unique_ptr<Anime> Inventory::*anime;
    double Inventory::*wField;
    double Inventory::*hField;
    double Inventory::*scaleField;
};

constexpr HelpPicture helpPictures[] = {
    {HelpCardOf(conveyorKind), u"conveyor_help.png.qvtex", &Inventory::conveyorHelp,
     &Inventory::conveyorHelpW, &Inventory::conveyorHelpH, &Inventory::conveyorHelpScale},
    {HelpCardOf(minerKind), u"miner_help.png.qvtex", &Inventory::minerHelp, &Inventory::minerHelpW,
     &Inventory::minerHelpH, &Inventory::minerHelpScale},
    {HelpCardOf(sorterKind), u"sorter_help.png.qvtex", &Inventory::sorterHelp,
     &Inventory::sorterHelpW, &Inventory::sorterHelpH, &Inventory::sorterHelpScale},
    {HelpCardOf(dronePortKind), u"drone_help.png.qvtex", &Inventory::droneHelp,
     &Inventory::droneHelpW, &Inventory::droneHelpH, &Inventory::droneHelpScale},
};

} // namespace

void Inventory::Init()
{
    // shortCutNum must be above 0, because AddActive, SubActive and AddMode's neighbours divide by
    // it and SlotAt subtracts 1 from it.
    shortCutNum = barSlotCount;
    entityNum = 30;
    slotW = barSlotSize;
    slotH = barSlotSize;
    barX = barLeft;
    barY = barTop;
    activeW = barActiveFrameSize;
    activeH = barActiveFrameSize;
    modeW = barModeFrameSize;
    modeH = barModeFrameSize;
    slotHalfW = slotW * 0.5;
    slotHalfH = slotH * 0.5;
    // Both arrays are made whole here, so the entity indices that shortcuts store stay valid.
    shortCuts = Array<ShortCut>(static_cast<size_t>(shortCutNum));
    entities = Array<InventoryEntity>(static_cast<size_t>(entityNum));
    for (InventoryEntity &entity : entities) {
        entity.Init();
    }
    // SetBlock takes the first entity not marked used, so these calls fill entities in this order
    // while none before them are used. Conveyors get every entry of conveyorModes as modes; the
    // others get a count of 0.
    SetBlock(noBlockID, barIconSize, barIconSize, 0, nothingModes);
    SetBlock(conveyorKind, barIconSize, barIconSize, std::ssize(conveyorModes), conveyorModes);
    SetBlock(minerKind, barIconSize, barIconSize, 0, minerModes);
    SetBlock(sorterKind, barIconSize, barIconSize, 0, sorterModes);
    SetBlock(dronePortKind, barIconSize, barIconSize, 0, dronePortModes);
}

void Inventory::LoadGraphics(double viewX, double viewY, double viewW, double viewH)
{
    anime = MakeStillAnime(u"inventory.qvtex", barCells, viewX, viewY, viewW, viewH);
    blockSprites = std::make_unique<BlockSprites>();
    blockSprites->LoadGraphics(viewX, viewY, viewW, viewH);
    for (const HelpPicture &help : helpPictures) {
        // Each picture's card size fills its W and H fields, and all four pictures share
        // helpScale.
        this->*help.wField = help.card.width;
        this->*help.hField = help.card.height;
        this->*help.scaleField = helpScale;
        // Each help texture holds one cell, listed as ID 100 at the origin with the card's size;
        // Draw asks for that ID.
        const TextureCell picture[] = {{100, 0.0, 0.0, help.card.width, help.card.height}};
        this->*help.anime = MakeStillAnime(help.texPath, picture, viewX, viewY, viewW, viewH);
    }
}

bool Inventory::SetBlock(int64_t blockID, double iconW, double iconH, int64_t modeNum,
                         std::span<const int64_t> modes)
{
    // The held BlockID reads modes[mode] (modes[0] without modes): a list
    // that does not cover them would be read past its end.
    const auto modeCount = static_cast<int64_t>(modes.size());
    // For example, modeNum 3 with a two-entry list is refused, as is any empty list; modeNum 0
    // with one entry passes and leaves hasMode false.
    if (modeNum < 0 || modeCount < 1 || modeCount < modeNum) {
        DbgLog(u"SetBlock ModesError. BlockID:" + IToS(blockID));
        return false;
    }
    // Duplicate BlockIDs are not refused, and SetShortCut binds the one at the lowest index. Once
    // all entityNum entities are used, every further call fails.
    for (InventoryEntity &entity : entities) {
        if (entity.used) {
            continue;
        }
        entity.blockID = blockID;
        entity.iconW = iconW;
        entity.iconH = iconH;
        entity.modeNum = modeNum;
        entity.modes = Array<int64_t>(modes.begin(), modes.end());
        entity.used = true;
        entity.hasMode = modeNum != 0;
        DbgLog(u"SetBlock. BlockID:" + IToS(blockID));
        return true;
    }
    DbgLog(u"SetBlock EntityFullError. BlockID:" + IToS(blockID));
    return false;
}

bool Inventory::SetShortCut(int64_t slot, int64_t blockID)
{
    if (slot < 0 || slot >= shortCutNum) {
        DbgLog(u"SetShortCutError:Slot Out Of Range. Slot:" + IToS(slot));
        return false;
    }
    // The first used entity with this BlockID wins; binding a slot again just overwrites its
    // index.
    for (int64_t i = 0; i < entityNum; ++i) {
        const InventoryEntity &entity = entities[static_cast<size_t>(i)];
        if (!entity.used || entity.blockID != blockID) {
            continue;
        }
        ShortCut &shortCut = shortCuts[static_cast<size_t>(slot)];
        shortCut.entityIndex = i;
        shortCut.set = true;
        DbgLog(u"SetShortCut:BlockID:" + IToS(blockID));
        return true;
    }
    DbgLog(u"SetShortCutError:BlockID Not Found. ID:" + IToS(blockID));
    return false;
}

void Inventory::AddActive()
{
    DbgLog(u"AddActive. " + IToS(active));
    // With N slots, slot N-1 wraps to 0. The log shows the value before the step.
    active = (active + 1) % shortCutNum;
}

void Inventory::SubActive()
{
    DbgLog(u"SubActive. " + IToS(active));
    // Adding shortCutNum - 1 instead of subtracting 1 keeps the left side non-negative, so 0 wraps
    // to N-1 rather than giving -1.
    active = (active + shortCutNum - 1) % shortCutNum;
}

void Inventory::AddMode()
{
    InventoryEntity &entity = ActiveEntity();
    // The mode is logged before the check, so a slot without modes still logs.
    DbgLog(u"AddMode. " + IToS(entity.mode));
    if (ActiveHasMode()) {
        // With modeNum 4, mode 3 steps to 0; SubMode takes 0 to 3 in the same way.
        entity.mode = (entity.mode + 1) % entity.modeNum;
    }
}

void Inventory::SubMode()
{
    InventoryEntity &entity = ActiveEntity();
    DbgLog(u"SubMode. " + IToS(entity.mode));
    if (ActiveHasMode()) {
        entity.mode = (entity.mode + entity.modeNum - 1) % entity.modeNum;
    }
}

bool Inventory::LeftClick(double x, double y)
{
    // An open help picture takes the next click, wherever it falls.
    if (help == 1) {
        help = 0;
        return true;
    }
    if (!OnBar(x, y)) {
        return false;
    }
    // A click on another slot only selects it; only a click on the slot already active steps its
    // mode.
    const int64_t index = SlotAt(x);
    if (index != active) {
        active = index;
    } else if (ActiveHasMode()) {
        // Upper half forward, lower half back.
        if (std::isless(y, barY + slotH * 0.5)) {
            AddMode();
        } else {
            // A y exactly on the slot's middle line steps back.
            SubMode();
        }
    }
    // true tells the caller the bar used the click; false means the click fell outside the bar.
    return true;
}

bool Inventory::RightClick(double x, double y)
{
    if (help == 1) {
        help = 0;
        return true;
    }
    if (!OnBar(x, y)) {
        return false;
    }
    // The right-clicked slot becomes active first, so Draw shows that slot's machine.
    active = SlotAt(x);
    help = 1;
    return true;
}

int64_t Inventory::GetActiveBlockID()
{
    const InventoryEntity &entity = ActiveEntity();
    // An unused entity gives noBlockID. Otherwise, without a mode, modes[0] is read, and SetBlock
    // guarantees that entry exists.
    if (!entity.used) {
        return noBlockID;
    }
    const int64_t m = entity.hasMode ? entity.mode : 0;
    return entity.blockID + entity.modes[static_cast<size_t>(m)];
}

void Inventory::Draw(double viewX, double viewY)
{
    // Before LoadGraphics there is nothing to draw with.
    if (!anime) {
        return;
    }
    const double centreY = barY + slotHalfH;
    auto centreX = [this](int64_t i) {
        return barX + slotW * static_cast<double>(i) + slotHalfW;
    };
    // Slot i is centred at barX + (i + 0.5) * slotW, so slot 2 sits at barX + 2.5 slotW. The anime
    // takes half sizes, hence the halving.
    for (int64_t i = 0; i < shortCutNum; ++i) {
        const double x = centreX(i);
        anime->Draw(barSlotPicture, 0, x, centreY, slotW * 0.5, slotH * 0.5, 0.0, 1.0, viewX,
                    viewY);
        const ShortCut &shortCut = shortCuts[static_cast<size_t>(i)];
        if (!shortCut.set) {
            continue;
        }
        const InventoryEntity &entity = entities[static_cast<size_t>(shortCut.entityIndex)];
        // Only the active slot shows the mode it holds.
        int64_t blockID = entity.blockID;
        if (i == active && entity.hasMode) {
            blockID += entity.modes[static_cast<size_t>(entity.mode)];
        }
        blockSprites->DrawBlock(machineLayer, blockID, entity.time, x, centreY, entity.iconW * 0.5,
                                entity.iconH * 0.5, viewX, viewY);
    }
    // The active frame, then the mode frame, are drawn after every icon so that they lie over it.
    const double activeX = centreX(active);
    anime->Draw(barActiveFramePicture, 0, activeX, centreY, activeW * 0.5, activeH * 0.5, 0.0, 1.0,
                viewX, viewY);
    if (ActiveHasMode()) {
        anime->Draw(barModeFramePicture, 0, activeX, centreY, modeW * 0.5, modeH * 0.5, 0.0, 1.0,
                    viewX, viewY);
    }
    if (help != 1) {
        return;
    }
    // The active machine's picture, centred on the screen at one and a half
    // times its size; an empty slot shows none.
    for (const HelpPicture &help : helpPictures) {
        // Matching uses the entity's base BlockID, so the mode offset never changes which picture
        // shows. Draw is passed the width and height times helpScale as half sizes.
        if (help.card.blockID == ActiveEntity().blockID) {
            const double scale = this->*help.scaleField;
            (this->*help.anime)
                ->Draw(100, 0, areaCentreX, areaCentreY, this->*help.wField * scale,
                       this->*help.hField * scale, 0.0, 1.0, viewX, viewY);
        }
    }
}

InventoryEntity &Inventory::ActiveEntity()
{
    // The slot's set flag is not read here; ActiveHasMode checks it first, so an unbound slot
    // reports no mode.
    const ShortCut &shortCut = shortCuts[static_cast<size_t>(active)];
    return entities[static_cast<size_t>(shortCut.entityIndex)];
}

bool Inventory::ActiveHasMode()
{
    return shortCuts[static_cast<size_t>(active)].set && ActiveEntity().hasMode;
}

bool Inventory::OnBar(double x, double y) const
{
    // Both ends are closed, so the bar's far right edge counts as on it, and SlotAt maps it to the
    // last slot.
    return IsInsideClosed(x, barX, barX + slotW * static_cast<double>(shortCutNum)) &&
           IsInsideClosed(y, barY, barY + slotH);
}

int64_t Inventory::SlotAt(double x) const
{
    // Whole slot widths left of x; the far edge belongs to the last slot.
    const double dx = x - barX;
    // For slotW 64 and dx 150, Mod gives 22, and (150 - 22) / 64 gives slot 2.
    const auto index = static_cast<int64_t>((dx - engine.Mod(dx, slotW)) / slotW);
    // Clamping keeps the index within 0 to shortCutNum - 1, so shortCuts is indexed only inside
    // the array.
    if (index < 0) {
        return 0;
    }
    return index > shortCutNum - 1 ? shortCutNum - 1 : index;
}
