// The game's numbers, named once. A BlockID is a base kind (hundreds) plus a
// variant (tens): 210 is a conveyor heading up, 1300 the third ore kind. The
// sprites, the board, the HUD, the checked build and the asset generator all
// read them from here.
#pragma once

#include <cstdint>

// Base kinds of the machines. The plain block has a picture but is never
// placed.
constexpr int64_t plainKind = 100;
constexpr int64_t conveyorKind = 200;
constexpr int64_t minerKind = 300;
constexpr int64_t sorterKind = 400;
constexpr int64_t dronePortKind = 500;

// The eight ore kinds are BlockIDs too, each already a base kind: 1100 to
// 1800, the common ones first.
constexpr int64_t oreKindCount = 8;
constexpr int64_t OreID(int64_t kind)
{
    return 1100 + 100 * kind;
}
// The other way: an ore's kind, 0 to oreKindCount - 1, from its BlockID.
constexpr int64_t OreKindOf(int64_t oreID)
{
    return (oreID - OreID(0)) / 100;
}

// A machine's variant: the direction it sends ore on.
constexpr int64_t variantUp = 10;
constexpr int64_t variantDown = 20;
constexpr int64_t variantRight = 30;
constexpr int64_t variantLeft = 40;
// Added to a miner's or a sorter's BlockID, the picture drawn over the ore.
constexpr int64_t topPicture = 5;

// What the player holds with an empty slot active.
constexpr int64_t noBlockID = -1;

// The step directions of an ore item (FrontTable::Move, FrontBlock::dir), in
// another order than the variants: the board translates.
constexpr int64_t stepNone = 0;
constexpr int64_t stepUp = 1;
constexpr int64_t stepDown = 2;
constexpr int64_t stepLeft = 3;
constexpr int64_t stepRight = 4;

// BlockSprites::DrawBlock's first argument: which picture set the BlockID is
// looked up in, the ore items' or the machines'. It is no drawing order: what
// lies over what is the order of the calls in Board::Draw, and machine
// pictures are drawn both under the ore (the machines) and over it (their
// tops).
constexpr int64_t oreLayer = 0;
constexpr int64_t machineLayer = 1;

// The board: its columns and rows of square tiles, a tile's side in pixels,
// and the top-left corner of the board in the drawing area.
constexpr int64_t boardColumns = 14;
constexpr int64_t boardRows = 7;
constexpr int64_t tileCount = boardColumns * boardRows;
constexpr double tileSize = 100.0;
constexpr double boardLeft = 100.0;
constexpr double boardTop = 100.0;

// The sprites on the board, by half size in pixels of their own: they do not
// follow tileSize.
constexpr double machineHalfSize = 45.0;
constexpr double oreHalfSize = 30.0;
constexpr double droneHalfSize = 45.0;

// A miner placed in frame F produces its first ore in frame F + minerPeriod + 1,
// then one every minerPeriod + 2 frames (60 frames a second). An ore refused
// because an item still holds the miner's tile is lost.
constexpr int64_t minerPeriod = 90;

// An ore item is first handed on by the machine under it oreStepFrames + 1
// frames after the frame it is mined in, then every oreStepFrames + 2 frames.
// Stepping, it moves tileSize / oreStepFrames pixels a frame, so it runs two
// frames' moves past the centre of the tile it steps to before it is set back
// there and handed on.
constexpr int64_t oreStepFrames = 60;

// Where a removed placed block or a deleted ore item is put, far off the
// drawing area.
constexpr double removedPos = -1600.0;

// FrontBlock::dead: an ore item standing or stepping (and a free record), or
// popping and falling.
constexpr int64_t itemNotDead = 0;
constexpr int64_t itemPopping = 1;

// DroneEntity::state: a drone's flight.
constexpr int64_t droneDocked = 0;
constexpr int64_t droneRising = 1;
constexpr int64_t droneAway = 2;
constexpr int64_t droneLanding = 3;

// A drone port's store takes up to droneStoreMax items of one kind; once it
// holds more than droneLaunchNum while its drone is docked, the drone takes
// off with up to droneLoadMax of them.
constexpr int64_t droneStoreMax = 64;
constexpr int64_t droneLaunchNum = 8;
constexpr int64_t droneLoadMax = 16;
// Its flight: rising, away and landing each last their frames + 2, counted
// from the frame of the take-off, and the load is sold in the frame the drone
// docks, droneRiseFrames + droneAwayFrames + droneLandFrames + 6 frames after it.
constexpr int64_t droneRiseFrames = 60;
constexpr int64_t droneAwayFrames = 300;
constexpr int64_t droneLandFrames = 60;

// SorterTable::menuState.
constexpr int64_t menuClosed = 0;
constexpr int64_t sorterMenuOpen = 1;
constexpr int64_t selectMenuOpen = 2;

// The money tray's money when the game scene starts.
constexpr int64_t startMoney = 2000;

// The score clock copies the play time and the sales every snapMinutes of
// play (its checkpoint).
constexpr int64_t snapMinutes = 5;
// The play time stops at clockLastMinute:59.
constexpr int64_t clockLastMinute = 99;
