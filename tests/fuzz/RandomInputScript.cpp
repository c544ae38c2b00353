#include "RandomInputScript.h"

#include <algorithm>

namespace {

constexpr int64_t firstFreeFrame = 8; // after the title and the help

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
        return {Coordinate(100, 1500), Coordinate(100, 800)};
    }
    if (where < 60) { // the inventory bar
        return {Coordinate(400, 1200), Coordinate(810, 890)};
    }
    if (where < 78) { // the sorter menus and the select menu's list bar
        return {Coordinate(480, 1440), Coordinate(230, 670)};
    }
    if (where < 90) { // anywhere in the drawing area
        return {Coordinate(0, 1600), Coordinate(0, 900)};
    }
    // outside it, near and far
    const int64_t far = random.Chance(30) ? 3000 : 400;
    return {Coordinate(-far, 1600 + far), random.Chance(50) ? Coordinate(-far, -1)
                                                            : Coordinate(901, 900 + far)};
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
