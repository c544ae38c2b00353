// A seeded random input script for the engine's input hook: pointer moves in
// and outside the drawing area, both mouse buttons and the middle one, every
// pad button, bursts and long holds, weighted toward the board, the
// inventory bar and the sorter menus. The same seed and length give the same
// script.
#pragma once

#include "ScriptRandom.h"

#include <cstdint>
#include <ostream>
#include <string>

class RandomInputScript {
public:
    RandomInputScript(uint64_t seed, int64_t frames);
    // Writes the whole script; it first clicks through the title and the help.
    void Write(std::ostream &out);

private:
    struct Point {
        std::string x;
        std::string y;
    };
    Point PickPoint();
    std::string Coordinate(int64_t low, int64_t high);
    void Move(std::ostream &out, int64_t frame);
    // A press now and its release after a tap, a short or a long hold.
    void Press(std::ostream &out, int64_t frame, const std::string &device, int64_t button);
    int64_t HoldLength();
    int64_t PadButton();
    int64_t MouseButton();

    ScriptRandom random;
    int64_t frames;
};
