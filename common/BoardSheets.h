// The cells of the textures drawn on the board: the floor, the machines and
// their tops, the ore and the drone. The game registers its still sprites
// by these rows; the asset generator paints each picture into its cell,
// makes each texture the size of its cells (SheetSizeOf), and checks and
// previews them by the same rows.
#pragma once

#include "common/GameNumbers.h"
#include "common/TextureCell.h"

#include <array>
#include <cstdint>

// tile.qvtex: a 3 by 3 sheet laid out as the frame it draws, its top pieces
// in its top row, the board's floor in the middle. The tile map's kind k
// shows the k-th cell; kind 0 is never placed.
constexpr int64_t floorTileID = 250;
// clang-format off
constexpr TextureCell tileCells[] = {
    {100,         256.0, 512.0, 256.0, 256.0},
    {210,           0.0, 512.0, 256.0, 256.0},
    {220,         256.0, 512.0, 256.0, 256.0},
    {230,         512.0, 512.0, 256.0, 256.0},
    {240,           0.0, 256.0, 256.0, 256.0},
    {floorTileID, 256.0, 256.0, 256.0, 256.0},
    {260,         512.0, 256.0, 256.0, 256.0},
    {270,           0.0,   0.0, 256.0, 256.0},
    {280,         256.0,   0.0, 256.0, 256.0},
    {290,         512.0,   0.0, 256.0, 256.0},
};
// clang-format on

// block.qvtex: the plain block.
constexpr TextureCell blockCells[] = {{plainKind, 0.0, 0.0, 256.0, 256.0}};

// conveyor.qvtex: one column of 32-pixel cells: up, down, right, left; the
// bare conveyor shows the up cell.
constexpr auto conveyorCells = JoinedCells(
    std::array{TextureCell{conveyorKind, 0.0, 0.0, 32.0, 32.0}},
    CellColumn(conveyorKind, {variantUp, variantDown, variantRight, variantLeft}, 0.0, 32.0));

// miner.qvtex: the miners down the left column, each one's top beside it.
constexpr int64_t minerPictures[] = {0, variantUp, variantRight, variantLeft};
constexpr auto minerCells =
    JoinedCells(CellColumn(minerKind, minerPictures, 0.0, 256.0),
                CellColumn(minerKind + topPicture, minerPictures, 256.0, 256.0));

// ore.qvtex: columns of four kinds, the first four on the left.
constexpr std::array<TextureCell, oreKindCount> oreCells = [] {
    std::array<TextureCell, oreKindCount> cells{};
    for (int64_t kind = 0; kind < oreKindCount; ++kind) {
        const auto column = static_cast<double>(kind / 4);
        const auto row = static_cast<double>(kind % 4);
        cells[kind] = {OreID(kind), 256.0 * column, 256.0 * row, 256.0, 256.0};
    }
    return cells;
}();

// sorter.qvtex: the sorter and its top beside it.
constexpr auto sorterCells = JoinedCells(CellColumn(sorterKind, {0}, 0.0, 256.0),
                                         CellColumn(sorterKind + topPicture, {0}, 256.0, 256.0));

// droneport.qvtex: one column of drone ports.
constexpr auto dronePortCells =
    CellColumn(dronePortKind, {0, variantDown, variantRight, variantLeft}, 0.0, 256.0);

// drone.qvtex: the pad (the claws that hold the load), the docked and the
// flying drone.
constexpr int64_t dronePadPicture = 50;
constexpr int64_t droneDockedPicture = 100;
constexpr int64_t droneFlyingPicture = 200;
constexpr TextureCell droneCells[] = {
    {dronePadPicture, 256.0, 256.0, 256.0, 256.0},
    {droneDockedPicture, 0.0, 0.0, 256.0, 256.0},
    {droneFlyingPicture, 256.0, 0.0, 256.0, 256.0},
};
