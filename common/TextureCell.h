// A picture's cell in a texture, under the ID it is drawn by: the rows both
// the game (as still sprites) and the asset generator (painting and checking
// the texture) read.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

struct TextureCell {
    int64_t animeID;
    double x, y, w, h;
};

// The cell listed under `animeID`; an ID not listed gets an empty cell.
constexpr TextureCell CellOf(std::span<const TextureCell> cells, int64_t animeID)
{
    for (const TextureCell &cell : cells) {
        if (cell.animeID == animeID) {
            return cell;
        }
    }
    return {animeID, 0.0, 0.0, 0.0, 0.0};
}

// The size of a texture drawn just large enough for its cells: the right and
// the bottom edge of the cells furthest out.
struct SheetSize {
    double width;
    double height;
};

constexpr SheetSize SheetSizeOf(std::span<const TextureCell> cells)
{
    SheetSize size{0.0, 0.0};
    for (const TextureCell &cell : cells) {
        size.width = std::max(size.width, cell.x + cell.w);
        size.height = std::max(size.height, cell.y + cell.h);
    }
    return size;
}

// Square cells of `size` down a column from (x, 0), one under base + each of
// `ids` in order.
template <std::size_t count>
constexpr std::array<TextureCell, count> CellColumn(int64_t base, const int64_t (&ids)[count],
                                                    double x, double size)
{
    std::array<TextureCell, count> cells{};
    for (std::size_t i = 0; i < count; ++i) {
        cells[i] = {base + ids[i], x, size * static_cast<double>(i), size, size};
    }
    return cells;
}

// The cells of `first`, then those of `second`.
template <std::size_t firstCount, std::size_t secondCount>
constexpr std::array<TextureCell, firstCount + secondCount>
JoinedCells(const std::array<TextureCell, firstCount> &first,
            const std::array<TextureCell, secondCount> &second)
{
    std::array<TextureCell, firstCount + secondCount> cells{};
    std::copy(first.begin(), first.end(), cells.begin());
    std::copy(second.begin(), second.end(), cells.begin() + firstCount);
    return cells;
}
