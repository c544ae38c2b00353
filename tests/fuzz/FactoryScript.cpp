#include "FactoryScript.h"

#include "common/GameNumbers.h"
#include "common/MenuLayout.h"
#include "common/PriceList.h"
#include "common/ScreenLayout.h"

namespace {

// Bar slots bound by the game: the miner (310), the conveyor (210/220/230/240
// by mode), the sorter (400), the drone port (520). The ledger prices each
// slot's kind from the game's own price rows, so a price change cannot part
// the script from the game.
constexpr int64_t minerSlot = BarSlotOf(minerKind);
constexpr int64_t conveyorSlot = BarSlotOf(conveyorKind);
constexpr int64_t sorterSlot = BarSlotOf(sorterKind);
constexpr int64_t portSlot = BarSlotOf(dronePortKind);
constexpr int64_t up = 0;
constexpr int64_t right = 2;

// Sorter menu rows: 0 up, 1 right, 2 left, 3 down.
constexpr int64_t upRow = 0;
constexpr int64_t rightRow = 1;
constexpr int64_t leftRow = 2;

// Where the script clicks: whole pixels, as a player's pointer.
int64_t Pixel(double position)
{
    return static_cast<int64_t>(position);
}

// A tile's centre on the board.
int64_t TileX(int64_t numX)
{
    return static_cast<int64_t>(boardLeft + tileSize * (static_cast<double>(numX) + 0.5));
}
int64_t TileY(int64_t numY)
{
    return static_cast<int64_t>(boardTop + tileSize * (static_cast<double>(numY) + 0.5));
}

} // namespace

FactoryScript::FactoryScript(int64_t frames) : frames(frames) {}

void FactoryScript::Wait(int64_t n)
{
    frame += n;
}

void FactoryScript::Click(int64_t x, int64_t y, int64_t button)
{
    *out << frame << " move " << x << ' ' << y << '\n';
    *out << frame << " down mouse " << button << '\n';
    *out << frame + 1 << " up mouse " << button << '\n';
    // The held block follows a bar click one frame later; leave room.
    frame += 4;
}

void FactoryScript::Select(int64_t slot)
{
    if (active == slot) {
        return;
    }
    if (slot == active + 1) {
        // The pad steps the active slot too.
        *out << frame << " down pad 13\n" << frame + 1 << " up pad 13\n";
        frame += 4;
    } else {
        Click(Pixel(BarSlotCentreX(slot)), Pixel(barCentreY), 0);
    }
    active = slot;
}

void FactoryScript::ConveyorMode(int64_t mode)
{
    Select(conveyorSlot);
    while (conveyorMode != mode) {
        if ((conveyorMode + 1) % 4 == mode) {
            // The active slot's upper half steps forward.
            Click(Pixel(BarSlotCentreX(conveyorSlot)), Pixel(barTop + barSlotSize * 0.25), 0);
            conveyorMode = (conveyorMode + 1) % 4;
        } else {
            *out << frame << " down pad 14\n" << frame + 1 << " up pad 14\n"; // back
            frame += 4;
            conveyorMode = (conveyorMode + 3) % 4;
        }
    }
}

void FactoryScript::Place(Tile tile, int64_t slot, int64_t mode)
{
    if (slot == conveyorSlot) {
        ConveyorMode(mode);
    } else {
        Select(slot);
    }
    const int64_t price = ListedPrices(barSlotKinds[slot]).buyPlice;
    *out << "# ledger " << frame + 1 << " buy " << price << '\n';
    Click(TileX(tile.first), TileY(tile.second), 0);
    placed[tile] = price;
}

void FactoryScript::Remove(Tile tile)
{
    *out << "# ledger " << frame + 1 << " refund " << placed[tile] << '\n';
    Click(TileX(tile.first), TileY(tile.second), 1);
    placed.erase(tile);
}

void FactoryScript::ToggleList(Tile tile, int64_t row, std::initializer_list<int64_t> ores)
{
    Click(TileX(tile.first), TileY(tile.second), 0); // opens the sorter's menu
    // The row's first cell.
    Click(Pixel(CellCentre(sorterMenu.GridLeft(), sorterMenu.cellSize, 0)),
          Pixel(CellCentre(sorterMenu.GridTop(), sorterMenu.cellSize, row)), 0);
    for (const int64_t ore : ores) {
        const int64_t kind = OreKindOf(ore);
        Click(
            Pixel(CellCentre(selectMenu.GridLeft(), selectMenu.cellSize, kind % selectColumnCount)),
            Pixel(CellCentre(selectMenu.GridTop(), selectMenu.cellSize, kind / selectColumnCount)),
            0);
    }
    Click(800, 700, 1); // back to the sorter menu
    Click(800, 700, 1); // closed
}

void FactoryScript::BuildFactory(const std::array<Tile, 8> &tiles,
                                 const std::array<std::set<int64_t>, 3> &lists)
{
    // tiles: miner, two up conveyors, sorter, right conveyor, then the ports
    // above, right of and left of the sorter; a tile of {-1, -1} is left out.
    Place(tiles[0], minerSlot);
    for (int i = 1; i <= 2; ++i) {
        if (tiles[i].first >= 0) {
            Place(tiles[i], conveyorSlot, up);
        }
    }
    Place(tiles[3], sorterSlot);
    if (tiles[4].first >= 0) {
        Place(tiles[4], conveyorSlot, right);
    }
    for (int i = 5; i <= 7; ++i) {
        Place(tiles[i], portSlot);
    }
    const int64_t rows[] = {upRow, rightRow, leftRow};
    for (int i = 0; i < 3; ++i) {
        for (const int64_t ore : lists[i]) {
            ToggleList(tiles[3], rows[i], {ore});
        }
    }
}

void FactoryScript::Write(std::ostream &stream)
{
    out = &stream;
    *out << "# factory script\n"
            "1 move 800 450\n2 down mouse 0\n3 up mouse 0\n"
            "5 down mouse 1\n6 up mouse 1\n";
    frame = 10;
    const std::array<Tile, 8> a = {Tile{2, 6}, Tile{2, 5}, Tile{2, 4}, Tile{2, 3},
                                   Tile{-1, -1}, Tile{2, 2}, Tile{3, 3}, Tile{1, 3}};
    BuildFactory(a, {std::set<int64_t>{1100}, {1200}, {1300, 1400, 1500}});
    // The next two wait for the first sales to pay for them.
    frame = 60000;
    const std::array<Tile, 8> b = {Tile{6, 6}, Tile{6, 5}, Tile{-1, -1}, Tile{6, 4},
                                   Tile{7, 4}, Tile{6, 3}, Tile{8, 4}, Tile{5, 4}};
    BuildFactory(b, {std::set<int64_t>{1200, 1600}, {1100}, {1300, 1700, 1800}});
    frame = 120000;
    const std::array<Tile, 8> c = {Tile{10, 6}, Tile{10, 5}, Tile{10, 4}, Tile{10, 3},
                                   Tile{11, 3}, Tile{10, 2}, Tile{12, 3}, Tile{9, 3}};
    BuildFactory(c, {std::set<int64_t>{1300, 1400}, {1100, 1200}, {1500}});

    // Churn while ore travels: take blocks away and put them back, edit lists.
    int64_t round = 0;
    for (frame = 150000; frame < frames - 40000; frame += 6000, ++round) {
        switch (round % 4) {
        case 0:
            Remove({2, 4});
            Wait(150);
            Place({2, 4}, conveyorSlot, up);
            break;
        case 1:
            Remove({3, 3}); // a drone port, perhaps with its drone away
            Wait(600);
            Place({3, 3}, portSlot);
            break;
        case 2:
            Remove({6, 4}); // a sorter: its lists go with it
            Wait(100);
            Place({6, 4}, sorterSlot);
            ToggleList({6, 4}, upRow, {1200, 1600});
            ToggleList({6, 4}, rightRow, {1100});
            ToggleList({6, 4}, leftRow, {1300, 1700, 1800});
            break;
        default:
            ToggleList({2, 3}, leftRow, {1500}); // in and out in turns
            break;
        }
    }
    *out << "# end of the factory script\n";
}
