// The short-cut bar at the bottom of the screen: barSlotCount slots, each
// bound to a registered block type, one of them active. It names the BlockID
// the player holds, steps the active slot and the active type's mode, and
// shows a block type's help picture until the next click.
#pragma once

#include "engine/EngineAllocator.h"
#include "engine/EngineObject.h"
#include "hud/InventoryEntity.h"
#include "hud/ShortCut.h"
#include "sprites/Anime.h"
#include "sprites/BlockSprites.h"

#include <cstdint>
#include <memory>
#include <span>

class Inventory : public EngineObject {
public:
    void Init();
    void LoadGraphics(double viewX, double viewY, double viewW, double viewH);
    // Registers a block type in the lowest free entity; false when all are
    // taken or the modes do not cover modeNum.
    bool SetBlock(int64_t blockID, double iconW, double iconH, int64_t modeNum,
                  std::span<const int64_t> modes);
    // Binds a slot to the first registered type with that BlockID; false
    // when none has it or the slot is not on the bar.
    bool SetShortCut(int64_t slot, int64_t blockID);
    void AddActive();
    void SubActive();
    void AddMode();
    void SubMode();
    // A released button at (x, y); true when the bar took the click.
    bool LeftClick(double x, double y);
    bool RightClick(double x, double y);
    // The active slot's BlockID with its mode, or -1 when it holds nothing.
    int64_t GetActiveBlockID();
    void Draw(double viewX, double viewY);

    Array<InventoryEntity> entities;
    int64_t entityNum = 0;
    std::unique_ptr<Anime> anime;
    std::unique_ptr<BlockSprites> blockSprites;
    std::unique_ptr<Anime> conveyorHelp, minerHelp, sorterHelp, droneHelp;
    double conveyorHelpW = 0.0, conveyorHelpH = 0.0;
    double minerHelpW = 0.0, minerHelpH = 0.0;
    double sorterHelpW = 0.0, sorterHelpH = 0.0;
    double droneHelpW = 0.0, droneHelpH = 0.0;
    double conveyorHelpScale = 0.0, minerHelpScale = 0.0, sorterHelpScale = 0.0,
           droneHelpScale = 0.0;
    double barX = 0.0;
    double barY = 0.0;
    double slotW = 0.0, slotH = 0.0;
    double activeW = 0.0, activeH = 0.0;
    double modeW = 0.0, modeH = 0.0;
    Array<ShortCut> shortCuts;
    int64_t shortCutNum = 0;
    int64_t active = 0;
    double slotHalfW = 0.0, slotHalfH = 0.0;
    int64_t help = 0;

private:
    InventoryEntity &ActiveEntity();
    // The active slot is bound to a type with modes.
    bool ActiveHasMode();
    // Inside the closed rectangle of the bar, edges included.
    bool OnBar(double x, double y) const;
    // The slot under a point on the bar.
    int64_t SlotAt(double x) const;
};
