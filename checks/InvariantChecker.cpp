/*
 * Checks the board tables against their rules at the end of each frame. EndOfFrame runs Check and
 * aborts the process with a message on the first broken rule. Check first updates the money tally:
 * purchases and refunds come from comparing the blocks with the previous frame's snapshot in
 * seenBlocks, and sales come from drone state changes held in seenDrones. It then runs the tile,
 * sorter, drone-port and mark checks, and finally compares the tray's money with the tally. The
 * snapshots carry over between calls, so Check must run exactly once per frame, in frame order.
 */
#include "checks/InvariantChecker.h"

#include "board/BackTable.h"
#include "board/FrontTable.h"
#include "board/SorterTable.h"
#include "common/BaseKind.h"
#include "common/GameNumbers.h"

#include <cstdio>
#include <cstdlib>

namespace {

std::string Tile(int64_t numX, int64_t numY)
{
    return "(" + std::to_string(numX) + ", " + std::to_string(numY) + ")";
}

std::string Block(const BackBlock &block, size_t index)
{
    return "block " + std::to_string(index) + " (" + std::to_string(block.blockID) + " on " +
           Tile(block.numX, block.numY) + ")";
}

// The one used block of `kind` whose systemIndex names each entity: its index,
// or -1 for none; a second claimant is an error.
template <class Entity>
std::string CheckClaims(const BackTable &back, int64_t kind, const Array<Entity> &entities,
                        const std::string &what)
{
    // One slot per entity, holding the index of the block that claims it, or -1 while unclaimed.
    Array<int64_t> owner(entities.size(), -1);
    for (size_t i = 0; i < back.blocks.size(); ++i) {
        const BackBlock &block = back.blocks[i];
        if (!block.used || BaseKind(block.blockID) != kind) {
            continue;
        }
        const int64_t entity = block.systemIndex;
        if (entity < 0 || static_cast<size_t>(entity) >= entities.size()) {
            return Block(block, i) + " has no " + what + " (systemIndex " + std::to_string(entity) + ")";
        }
        if (!entities[entity].used) {
            return Block(block, i) + " names " + what + " " + std::to_string(entity) + ", which is free";
        }
        // A second block naming an already claimed entity breaks the one-to-one rule.
        if (owner[entity] >= 0) {
            return what + " " + std::to_string(entity) + " is claimed by block " +
                   std::to_string(owner[entity]) + " and by block " + std::to_string(i);
        }
        owner[entity] = static_cast<int64_t>(i);
    }
    // A second pass catches the reverse case: a used entity that no block claimed.
    for (size_t e = 0; e < entities.size(); ++e) {
        if (entities[e].used && owner[e] < 0) {
            return what + " " + std::to_string(e) + " is used without its block";
        }
    }
    return {};
}

} // namespace

// The price table is built once and read by CountBlockChanges and CountSales on every frame.
InvariantChecker::InvariantChecker() : prices(std::make_unique<PriceTable>())
{
    prices->Init();
}

void InvariantChecker::EndOfFrame(const BackTable &back, const FrontTable &front,
                                  const SorterTable &sorters, int64_t trayMoney)
{
    const std::string broken = Check(back, front, sorters, trayMoney);
    if (!broken.empty()) {
        std::fprintf(stderr, "Trellwick check: game-scene frame %lld: %s\n",
                     static_cast<long long>(frame), broken.c_str());
        std::fflush(stderr);
        std::abort();
    }
}

std::string InvariantChecker::Check(const BackTable &back, const FrontTable &front,
                                    const SorterTable &sorters, int64_t trayMoney)
{
    ++frame;
    CountBlockChanges(back);
    // This is computed before this frame's sales are added, because a sale reaches the tray one
    // frame later. For example, starting at 2000 with a 100 conveyor placed this frame, due is
    // 1900, and a drone sale counted now only enters due on the next call.
    const int64_t due = startMoney - purchases + refunds + sales;
    sales += CountSales(back);
    // The tallies above are already updated, so they stay current even when a check returns early.
    // Only the first non-empty message is reported, and the money is compared only after all four
    // checks pass.
    for (const std::string &broken :
         {CheckTiles(back), CheckSorters(back, sorters), CheckDronePorts(back), CheckMarks(front)}) {
        if (!broken.empty()) {
            return broken;
        }
    }
    if (trayMoney != due) {
        return "the tray holds " + std::to_string(trayMoney) + " but " +
               std::to_string(startMoney) + " - " + std::to_string(purchases) + " purchases + " +
               std::to_string(refunds) + " refunds + sales make " + std::to_string(due);
    }
    return {};
}

std::string InvariantChecker::CheckTiles(const BackTable &back)
{
    const TileTable &table = *back.table;
    // Counts are indexed row by row, as y * width + x, unlike the column-first cells.
    Array<int64_t> standing(static_cast<size_t>(table.GetWidth() * table.GetHeight()), 0);
    for (size_t i = 0; i < back.blocks.size(); ++i) {
        const BackBlock &block = back.blocks[i];
        if (!block.used) {
            continue;
        }
        // Bounds are checked before GetValue, because GetValue clamps and would otherwise read an
        // edge tile.
        if (block.numX < 0 || block.numX >= table.GetWidth() || block.numY < 0 ||
            block.numY >= table.GetHeight()) {
            return Block(block, i) + " stands off the board";
        }
        const int64_t onTile = table.GetValue(block.numX, block.numY);
        if (onTile != block.blockID) {
            return Block(block, i) + " but its tile holds " + std::to_string(onTile);
        }
        ++standing[static_cast<size_t>(block.numY * table.GetWidth() + block.numX)];
    }
    for (int64_t y = 0; y < table.GetHeight(); ++y) {
        for (int64_t x = 0; x < table.GetWidth(); ++x) {
            const int64_t count = standing[static_cast<size_t>(y * table.GetWidth() + x)];
            const int64_t value = table.GetValue(x, y);
            // A non-zero tile needs exactly one used block standing on it; zero or two such blocks
            // both fail.
            if (value != 0 && count != 1) {
                return "tile " + Tile(x, y) + " holds " + std::to_string(value) + " but " +
                       std::to_string(count) + " used blocks stand on it";
            }
        }
    }
    return {};
}

std::string InvariantChecker::CheckSorters(const BackTable &back, const SorterTable &sorters)
{
    return CheckClaims(back, sorterKind, sorters.entities, "sorter entity");
}

std::string InvariantChecker::CheckDronePorts(const BackTable &back)
{
    if (const std::string broken = CheckClaims(back, dronePortKind, back.dronePort->entities,
                                               "drone entity");
        !broken.empty()) {
        return broken;
    }
    for (size_t i = 0; i < back.blocks.size(); ++i) {
        const BackBlock &block = back.blocks[i];
        // Only sorter and drone-port blocks may carry a systemIndex; every other used block must
        // hold -1.
        if (block.used && BaseKind(block.blockID) != sorterKind &&
            BaseKind(block.blockID) != dronePortKind && block.systemIndex != -1) {
            return Block(block, i) + " has systemIndex " + std::to_string(block.systemIndex) +
                   " but runs in no entity";
        }
    }
    return {};
}

std::string InvariantChecker::CheckMarks(const FrontTable &front)
{
    const TileTable &table = *front.table;
    // A tile's mark is borne out by one standing or stepping item of that ore.
    Array<bool> borne(static_cast<size_t>(table.GetWidth() * table.GetHeight()), false);
    for (const FrontBlock &item : front.blocks) {
        // Bounds are tested before GetValue for the same clamping reason. A popping item or an
        // item of another ore does not count toward the mark.
        if (item.alive && item.dead == itemNotDead && item.numX >= 0 &&
            item.numX < table.GetWidth() && item.numY >= 0 && item.numY < table.GetHeight() &&
            table.GetValue(item.numX, item.numY) == item.oreID) {
            borne[static_cast<size_t>(item.numY * table.GetWidth() + item.numX)] = true;
        }
    }
    for (int64_t y = 0; y < table.GetHeight(); ++y) {
        for (int64_t x = 0; x < table.GetWidth(); ++x) {
            const int64_t mark = table.GetValue(x, y);
            if (mark != 0 && !borne[static_cast<size_t>(y * table.GetWidth() + x)]) {
                return "tile " + Tile(x, y) + " is marked with ore " + std::to_string(mark) +
                       " but no alive item of it stands there";
            }
        }
    }
    return {};
}

void InvariantChecker::CountBlockChanges(const BackTable &back)
{
    if (seenBlocks.size() != back.blocks.size()) {
        // When the block count changes, the snapshot is reset to all unused. Every used block then
        // counts as a fresh purchase, which is how the first frame charges for the board.
        seenBlocks = Array<SeenBlock>(back.blocks.size()); // the empty board of the first frame
    }
    for (size_t i = 0; i < back.blocks.size(); ++i) {
        const BackBlock &now = back.blocks[i];
        SeenBlock &was = seenBlocks[i];
        // For an unused slot, only the used flag is compared. A used block that changes its ID or
        // its tile counts as removed and placed again.
        const bool same = was.used == now.used &&
                          (!now.used || (was.blockID == now.blockID && was.numX == now.numX &&
                                         was.numY == now.numY));
        if (same) {
            continue;
        }
        if (was.used) {
            // Prices are looked up by base kind. A conveyor turned from 210 to 230 on the same
            // tile is refunded 100 and charged 100, so the net change is 0.
            refunds += prices->GetBuyPlice(BaseKind(was.blockID));
        }
        if (now.used) {
            purchases += prices->GetBuyPlice(BaseKind(now.blockID));
        }
        was = {now.used, now.blockID, now.numX, now.numY};
    }
}

int64_t InvariantChecker::CountSales(const BackTable &back)
{
    const Array<DroneEntity> &entities = back.dronePort->entities;
    if (seenDrones.size() != entities.size()) {
        // A new size resets every drone to unused and docked, so no sale is counted on that frame.
        seenDrones = Array<SeenDrone>(entities.size());
    }
    int64_t sold = 0;
    for (size_t i = 0; i < entities.size(); ++i) {
        const DroneEntity &now = entities[i];
        SeenDrone &was = seenDrones[i];
        // A landing that ends docked is a sale of the load.
        if (was.used && now.used && was.state == droneLanding && now.state == droneDocked) {
            // For example, a load of 10 items at a sell price of 20 adds 200 to sold.
            sold += now.cargoNum * prices->GetSellPlice(now.cargoID);
        }
        was = {now.used, now.state};
    }
    return sold;
}
