// The input script of a long factory run: three miners feeding conveyor
// chains, sorters with edited lists and nine drone ports, then, while ore
// travels, blocks removed and placed again and lists edited. Every purchase
// and refund it makes is written as a "# ledger <frame> buy|refund <amount>"
// comment, so a checker can work out the money without the game.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <utility>

class FactoryScript {
public:
    explicit FactoryScript(int64_t frames);
    void Write(std::ostream &out);

private:
    using Tile = std::pair<int64_t, int64_t>;

    void Click(int64_t x, int64_t y, int64_t button);
    void Select(int64_t slot);
    void ConveyorMode(int64_t mode);
    // Places the block of a bar slot (with the conveyor's mode) on a tile.
    void Place(Tile tile, int64_t slot, int64_t mode = 0);
    void Remove(Tile tile);
    // Opens the sorter's menu and toggles each ore kind in the list of `row`.
    void ToggleList(Tile tile, int64_t row, std::initializer_list<int64_t> ores);
    void BuildFactory(const std::array<Tile, 8> &tiles, const std::array<std::set<int64_t>, 3> &lists);
    void Wait(int64_t frames);

    std::ostream *out = nullptr;
    int64_t frames;
    int64_t frame = 1;
    int64_t active = 0;
    int64_t conveyorMode = 0;
    std::map<Tile, int64_t> placed; // tile -> buy price
};
