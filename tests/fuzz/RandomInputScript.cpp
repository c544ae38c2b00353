#include "RandomInputScript.h"

#include "common/GameNumbers.h"
#include "common/MenuLayout.h"
#include "common/ScreenLayout.h"

#include <algorithm>

namespace {

constexpr int64_t firstFreeFrame = 8; // after the title and the help

// The rectangles the pointer is aimed at, in whole pixels.
struct Span {
    int64_t low;
    int64_t high;
};
constexpr Span boardX{static_cast<int64_t>(boardLeft),
                      static_cast<int64_t>(boardLeft + tileSize * boardColumns)};
constexpr Span boardY{static_cast<int64_t>(boardTop),
                      static_cast<int64_t>(boardTop + tileSize * boardRows)};
constexpr Span barX{static_cast<int64_t>(barLeft),
                    static_cast<int64_t>(barLeft + barSlotSize * barSlotCount)};
constexpr Span barY{static_cast<int64_t>(barTop), static_cast<int64_t>(barTop + barSlotSize)};
constexpr Span areaX{0, static_cast<int64_t>(areaWidth)};
constexpr Span areaY{0, static_cast<int64_t>(areaHeight)};
// Around every cell of the two menus, a few pixels over.
constexpr Span menusX{480, 1440};
constexpr Span menusY{230, 670};
constexpr bool Covers(Span span, double low, double high)
{
    return span.low <= low && high <= span.high;
}
static_assert(Covers(menusX, sorterMenu.GridLeft(),
                     sorterMenu.GridLeft() + sorterMenu.cellSize * oreKindCount) &&
                  Covers(menusX, selectMenu.GridLeft(),
                         selectMenu.GridLeft() + selectMenu.cellSize * selectColumnCount) &&
                  Covers(menusY, sorterMenu.GridTop(),
                         sorterMenu.GridTop() + sorterMenu.cellSize * sorterListCount) &&
                  Covers(menusY, selectMenu.GridTop(), listBarTop + listCellSize),
              "the random script's aim at the sorter menus misses their cells");

} // namespace

RandomInputScript::RandomInputScript(uint64_t seed, int64_t frames) : random(seed), frames(frames) {}

std::string RandomInputScript::Coordinate(int64_t low, int64_t high)
{
    const int64_t whole = random.Between(low, high);
    switch (random.Between(0, 9)) {
    case 0: // a tile or cell edge, where the tests of inside and outside meet
        return std::to_string(whole - whole % 5);
    case 1:
        return std::to_string(whole) + "." + std::to_string(random.Between(0, 99));
    default:
        return std::to_string(whole);
    }
}

RandomInputScript::Point RandomInputScript::PickPoint()
{
    const int64_t where = random.Between(0, 99);
    if (where < 40) { // the board
        return {Coordinate(boardX.low, boardX.high), Coordinate(boardY.low, boardY.high)};
    }
    if (where < 60) { // the inventory bar
        return {Coordinate(barX.low, barX.high), Coordinate(barY.low, barY.high)};
    }
    if (where < 78) { // the sorter menus and the select menu's list bar
        return {Coordinate(menusX.low, menusX.high), Coordinate(menusY.low, menusY.high)};
    }
    if (where < 90) { // anywhere in the drawing area
        return {Coordinate(areaX.low, areaX.high), Coordinate(areaY.low, areaY.high)};
    }
    // outside it, near and far
    const int64_t far = random.Chance(30) ? 3000 : 400;
    return {Coordinate(areaX.low - far, areaX.high + far),
            random.Chance(50) ? Coordinate(areaY.low - far, areaY.low - 1)
                              : Coordinate(areaY.high + 1, areaY.high + far)};
}

void RandomInputScript::Move(std::ostream &out, int64_t frame)
{
    const Point point = PickPoint();
    out << frame << " move " << point.x << ' ' << point.y << '\n';
}

int64_t RandomInputScript::HoldLength()
{
    const int64_t kind = random.Between(0, 99);
    if (kind < 15) {
        return 0; // down and up in the same frame
    }
    if (kind < 80) {
        return random.Between(1, 4);
    }
    if (kind < 95) {
        return random.Between(5, 60);
    }
    return random.Between(61, 900);
}

int64_t RandomInputScript::PadButton()
{
    // Mostly the buttons the game reads; now and then the others.
    if (random.Chance(85)) {
        const int64_t read[] = {0, 1, 2, 3, 4, 5, 12, 13, 14, 15, 12, 13, 14, 15};
        return read[random.Between(0, 13)];
    }
    return random.Between(6, 11);
}

int64_t RandomInputScript::MouseButton()
{
    const int64_t pick = random.Between(0, 99);
    return pick < 60 ? 0 : pick < 95 ? 1 : 2;
}

void RandomInputScript::Press(std::ostream &out, int64_t frame, const std::string &device,
                              int64_t button)
{
    out << frame << " down " << device << ' ' << button << '\n';
    out << std::min(frames, frame + HoldLength()) << " up " << device << ' ' << button << '\n';
}

void RandomInputScript::Write(std::ostream &out)
{
    out << "# random input script\n"
           "1 move 800 450\n2 down mouse 0\n3 up mouse 0\n"
           "5 down mouse 1\n6 up mouse 1\n";
    int64_t frame = firstFreeFrame;
    while (frame <= frames) {
        const int64_t what = random.Between(0, 99);
        if (what < 30) {
            Move(out, frame);
        } else if (what < 60) {
            Move(out, frame);
            Press(out, frame, "mouse", MouseButton());
        } else if (what < 70) {
            // A burst: the same button again and again, the pointer wandering.
            const int64_t button = MouseButton();
            for (int64_t n = random.Between(2, 12); n > 0 && frame <= frames; --n) {
                if (random.Chance(40)) {
                    Move(out, frame);
                }
                out << frame << " down mouse " << button << '\n';
                frame += random.Between(0, 1);
                out << std::min(frame, frames) << " up mouse " << button << '\n';
                frame += random.Between(1, 2);
            }
        } else if (what < 88) {
            Press(out, frame, "pad", PadButton());
        } else if (what < 93) {
            // Several buttons at once.
            for (int64_t n = random.Between(2, 4); n > 0; --n) {
                if (random.Chance(50)) {
                    Press(out, frame, "pad", PadButton());
                } else {
                    Press(out, frame, "mouse", MouseButton());
                }
            }
        }
        // Gaps: mostly short, now and then long enough for ore and drones to move.
        const int64_t gap = random.Chance(97) ? random.Between(0, 20) : random.Between(100, 1500);
        frame += gap;
    }
}
