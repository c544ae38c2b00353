#include "FactoryScript.h"

#include "common/GameNumbers.h"
#include "common/MenuLayout.h"
#include "common/PriceList.h"
#include "common/ScreenLayout.h"

#include <iterator>

namespace {

// The bar's slots of the machines. The ledger prices each slot's kind from
// the game's own price rows, so a price change cannot part the script from
// the game.
constexpr int64_t minerSlot = BarSlotOf(minerKind);
constexpr int64_t conveyorSlot = BarSlotOf(conveyorKind);
constexpr int64_t sorterSlot = BarSlotOf(sorterKind);
constexpr int64_t portSlot = BarSlotOf(dronePortKind);

// A conveyor's direction as the turns of its slot that reach it.
constexpr auto modeCount = static_cast<int64_t>(std::size(conveyorModes));
constexpr int64_t ModeOf(int64_t variant)
{
    for (int64_t mode = 0; mode < modeCount; ++mode) {
        if (conveyorModes[mode] == variant) {
            return mode;
        }
    }
    return -1;
}
constexpr int64_t up = ModeOf(variantUp);
constexpr int64_t right = ModeOf(variantRight);
static_assert(up >= 0 && right >= 0, "the conveyor's slot no longer turns up and right");

// The three factories stand side by side, four columns apart and centred on
// the board, their miners on its bottom row: each spans four columns at most
// and five rows.
constexpr int64_t factoryColumns = 4;
static_assert(boardColumns >= 3 * factoryColumns && boardRows >= 5,
              "the board is too small for the three factories");
constexpr int64_t firstColumn = (boardColumns - 3 * factoryColumns) / 2 + 1;
constexpr int64_t bottomRow = boardRows - 1;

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
        if ((conveyorMode + 1) % modeCount == mode) {
            // The active slot's upper half steps forward.
            Click(Pixel(BarSlotCentreX(conveyorSlot)), Pixel(barTop + barSlotSize * 0.25), 0);
            conveyorMode = (conveyorMode + 1) % modeCount;
        } else {
            *out << frame << " down pad 14\n" << frame + 1 << " up pad 14\n"; // back
            frame += 4;
            conveyorMode = (conveyorMode + modeCount - 1) % modeCount;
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
    const int64_t rows[] = {upList, rightList, leftList};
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
    const Tile none{-1, -1};
    const int64_t y = bottomRow;
    int64_t x = firstColumn;
    const std::array<Tile, 8> a = {Tile{x, y}, Tile{x, y - 1}, Tile{x, y - 2}, Tile{x, y - 3},
                                   none, Tile{x, y - 4}, Tile{x + 1, y - 3}, Tile{x - 1, y - 3}};
    BuildFactory(a, {std::set<int64_t>{1100}, {1200}, {1300, 1400, 1500}});
    // The next two wait for the first sales to pay for them.
    frame = 60000;
    x += factoryColumns;
    const std::array<Tile, 8> b = {Tile{x, y}, Tile{x, y - 1}, none, Tile{x, y - 2},
                                   Tile{x + 1, y - 2}, Tile{x, y - 3}, Tile{x + 2, y - 2},
                                   Tile{x - 1, y - 2}};
    BuildFactory(b, {std::set<int64_t>{1200, 1600}, {1100}, {1300, 1700, 1800}});
    frame = 120000;
    x += factoryColumns;
    const std::array<Tile, 8> c = {Tile{x, y}, Tile{x, y - 1}, Tile{x, y - 2}, Tile{x, y - 3},
                                   Tile{x + 1, y - 3}, Tile{x, y - 4}, Tile{x + 2, y - 3},
                                   Tile{x - 1, y - 3}};
    BuildFactory(c, {std::set<int64_t>{1300, 1400}, {1100, 1200}, {1500}});

    // Churn while ore travels: take blocks away and put them back, edit lists.
    int64_t round = 0;
    for (frame = 150000; frame < frames - 40000; frame += 6000, ++round) {
        switch (round % 4) {
        case 0:
            Remove(a[2]); // the first factory's upper conveyor
            Wait(150);
            Place(a[2], conveyorSlot, up);
            break;
        case 1:
            Remove(a[6]); // a drone port, perhaps with its drone away
            Wait(600);
            Place(a[6], portSlot);
            break;
        case 2:
            Remove(b[3]); // a sorter: its lists go with it
            Wait(100);
            Place(b[3], sorterSlot);
            ToggleList(b[3], upList, {1200, 1600});
            ToggleList(b[3], rightList, {1100});
            ToggleList(b[3], leftList, {1300, 1700, 1800});
            break;
        default:
            ToggleList(a[3], leftList, {1500}); // in and out in turns
            break;
        }
    }
    *out << "# end of the factory script\n";
}
