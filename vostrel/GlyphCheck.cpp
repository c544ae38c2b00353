#include "GlyphCheck.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace vostrel {

namespace {

// Far beyond any real font's glyphs: among DejaVu's and VL Gothic's the
// largest have 852 points, 11 parts nested 4 deep and an outline of 34 em,
// its edges laid end to end. At the bounds a glyph drawn 256 pixels high
// costs some 5 ms of rasterising; the game's own cost under half of one.
constexpr int64_t pointLimit = 4096;
constexpr int64_t partLimit = 64;
constexpr int depthLimit = 8;
constexpr int64_t lengthLimitEm = 64;
// Sums stop growing here, so that parts made of parts cannot overflow them.
constexpr int64_t saturated = int64_t{1} << 40;

using Bytes = std::span<const unsigned char>;

uint32_t U16(Bytes bytes, size_t at)
{
    return static_cast<uint32_t>(bytes[at]) << 8 | bytes[at + 1];
}

uint32_t U32(Bytes bytes, size_t at)
{
    return U16(bytes, at) << 16 | U16(bytes, at + 2);
}

int64_t Magnitude16(Bytes bytes, size_t at)
{
    const auto value = static_cast<int16_t>(U16(bytes, at));
    return value < 0 ? -int64_t{value} : int64_t{value};
}

int64_t Add(int64_t a, int64_t b)
{
    return std::min(saturated, a + b);
}

struct Cost {
    int64_t points = 0;
    int64_t parts = 1;  // the glyph and every part, as often as each is drawn
    int64_t length = 0; // font units: every edge's width plus its height
    int nesting = 0;    // parts of parts, this many deep
};

struct Table {
    size_t offset = 0;
    size_t length = 0;
};

class GlyphWalk {
public:
    explicit GlyphWalk(Bytes bytes) : bytes(bytes) {}

    std::string Problem();

private:
    // The first table of that tag with any bytes, as FreeType takes it.
    std::optional<Table> Find(const char *tag) const;
    // Glyph `glyph`'s bytes as FreeType finds them through the locations;
    // empty for an empty glyph.
    Bytes GlyphBytes(uint32_t glyph) const;
    Cost Outline(Bytes data);
    Cost Parts(Bytes data, int depth);
    // The glyph's cost, parts and all, met `depth` parts down; sets
    // `problem` on a glyph made of itself.
    Cost Of(uint32_t glyph, int depth);

    Bytes bytes;
    Table glyf;
    Table loca;
    bool longLocations = false;
    uint32_t glyphCount = 0;
    std::vector<std::optional<Cost>> costs;
    std::vector<bool> walking;
    struct FlagRun {
        unsigned char flag;
        size_t count;
    };
    std::vector<FlagRun> runs;
    std::string problem;
};

std::optional<Table> GlyphWalk::Find(const char *tag) const
{
    const size_t count = U16(bytes, 4);
    for (size_t i = 0; i < count && 12 + 16 * (i + 1) <= bytes.size(); ++i) {
        const size_t record = 12 + 16 * i;
        const Table table{U32(bytes, record + 8), U32(bytes, record + 12)};
        if (std::equal(tag, tag + 4, &bytes[record]) && table.length > 0 &&
            table.offset <= bytes.size() && table.length <= bytes.size() - table.offset) {
            return table;
        }
    }
    return std::nullopt;
}

Bytes GlyphWalk::GlyphBytes(uint32_t glyph) const
{
    const size_t entry = longLocations ? 4 : 2;
    const size_t locations = loca.length / entry;
    const auto location = [&](size_t k) -> size_t {
        const size_t at = loca.offset + k * entry;
        return longLocations ? U32(bytes, at) : size_t{U16(bytes, at)} * 2;
    };
    if (glyph >= locations) {
        return {};
    }
    const size_t start = location(glyph);
    size_t end = glyph + 1 < locations ? location(glyph + 1) : glyf.length;
    if (start > glyf.length) {
        return {};
    }
    if (end > glyf.length) {
        // FreeType mends only the last location.
        if (glyph + 2 != locations) {
            return {};
        }
        end = glyf.length;
    }
    if (end < start) {
        end = glyf.length;
    }
    return bytes.subspan(glyf.offset + start, end - start);
}

// A simple glyph: its points, and its edges as the steps from point to point
// (a contour's closing edge is no longer than its other edges together, so
// the sum is within twice the outline's true run). What is cut short stops
// the walk: FreeType draws no such glyph.
Cost GlyphWalk::Outline(Bytes data)
{
    Cost cost;
    const size_t contours = U16(data, 0);
    size_t at = 10 + 2 * contours;
    if (contours == 0 || at + 2 > data.size()) {
        return cost;
    }
    cost.points = int64_t{U16(data, at - 2)} + 1;
    if (cost.points > pointLimit) {
        return cost; // refused whatever its length
    }
    at += 2 + U16(data, at);
    // The flags, as runs of one flag repeated.
    const auto points = static_cast<size_t>(cost.points);
    runs.clear();
    for (size_t flagged = 0; flagged < points && at < data.size();) {
        const unsigned char flag = data[at++];
        size_t count = 1;
        if ((flag & 0x08) != 0 && at < data.size()) {
            count += data[at++];
        }
        count = std::min(count, points - flagged);
        runs.push_back({flag, count});
        flagged += count;
    }
    // x, then y: a short step is one byte, a "same" step none, a long one two.
    for (const unsigned char shortStep : {uint8_t{0x02}, uint8_t{0x04}}) {
        const auto same = static_cast<unsigned char>(shortStep << 3);
        for (const FlagRun &run : runs) {
            const size_t size = (run.flag & shortStep) != 0 ? 1 : (run.flag & same) != 0 ? 0 : 2;
            if (at + size * run.count > data.size()) {
                return cost;
            }
            for (size_t k = 0; size == 1 && k < run.count; ++k) {
                cost.length += data[at + k];
            }
            for (size_t k = 0; size == 2 && k < run.count; ++k) {
                cost.length += Magnitude16(data, at + 2 * k);
            }
            at += size * run.count;
        }
    }
    return cost;
}

// A glyph made of parts: each part costs what its glyph costs, its outline
// stretched by the part's transform at the most.
Cost GlyphWalk::Parts(Bytes data, int depth)
{
    Cost cost;
    size_t at = 10;
    for (bool more = true; more && problem.empty() && at + 4 <= data.size();) {
        const uint32_t flag = U16(data, at);
        const uint32_t part = U16(data, at + 2);
        at += 4 + ((flag & 0x0001) != 0 ? 4 : 2);
        // The transform's entries, in units of 1/16384.
        int64_t stretch = 16384;
        if ((flag & 0x0008) != 0 && at + 2 <= data.size()) {
            stretch = Magnitude16(data, at);
            at += 2;
        } else if ((flag & 0x0040) != 0 && at + 4 <= data.size()) {
            stretch = std::max(Magnitude16(data, at), Magnitude16(data, at + 2));
            at += 4;
        } else if ((flag & 0x0080) != 0 && at + 8 <= data.size()) {
            const int64_t a = Magnitude16(data, at);
            const int64_t b = Magnitude16(data, at + 2);
            const int64_t c = Magnitude16(data, at + 4);
            const int64_t d = Magnitude16(data, at + 6);
            stretch = std::max({a + b, c + d, a + c, b + d});
            at += 8;
        }
        const Cost used = Of(part, depth + 1);
        cost.points = Add(cost.points, used.points);
        cost.parts = Add(cost.parts, used.parts);
        cost.length = Add(cost.length, used.length * stretch / 16384);
        cost.nesting = std::max(cost.nesting, used.nesting + 1);
        more = (flag & 0x0020) != 0;
    }
    return cost;
}

Cost GlyphWalk::Of(uint32_t glyph, int depth)
{
    if (glyph >= glyphCount) {
        return {};
    }
    if (costs[glyph]) {
        return *costs[glyph];
    }
    if (walking[glyph]) {
        problem = "glyph " + std::to_string(glyph) + " is made of itself";
        return {};
    }
    // Deeper than the bound: the glyph that leads here is refused for it,
    // and the walk goes no deeper.
    if (depth > depthLimit) {
        Cost deep;
        deep.nesting = depthLimit + 1;
        return deep;
    }
    const Bytes data = GlyphBytes(glyph);
    if (data.size() < 10) {
        costs[glyph] = Cost{};
        return *costs[glyph];
    }
    walking[glyph] = true;
    const Cost cost = static_cast<int16_t>(U16(data, 0)) >= 0 ? Outline(data) : Parts(data, depth);
    walking[glyph] = false;
    costs[glyph] = cost;
    return cost;
}

std::string GlyphWalk::Problem()
{
    if (bytes.size() < 12) {
        return {};
    }
    const uint32_t version = U32(bytes, 0);
    if (version != 0x00010000u && version != 0x4F54544Fu /* OTTO */ &&
        version != 0x74727565u /* true */) {
        return {};
    }
    const std::optional<Table> head = Find("head");
    const std::optional<Table> maxp = Find("maxp");
    if (!head || head->length < 54 || !maxp || maxp->length < 6) {
        return {}; // FreeType opens no such font
    }
    const std::optional<Table> glyphs = Find("glyf");
    const std::optional<Table> locations = Find("loca");
    if (!glyphs || !locations) {
        return "it has no TrueType outlines (no 'glyf' and 'loca' tables)";
    }
    glyf = *glyphs;
    loca = *locations;
    longLocations = U16(bytes, head->offset + 50) != 0;
    const int64_t unitsPerEm = std::max<int64_t>(16, U16(bytes, head->offset + 18));
    glyphCount = U16(bytes, maxp->offset + 4);
    costs.assign(glyphCount, std::nullopt);
    walking.assign(glyphCount, false);
    for (uint32_t glyph = 0; glyph < glyphCount; ++glyph) {
        const Cost cost = Of(glyph, 0);
        if (!problem.empty()) {
            return problem;
        }
        const std::string name = "glyph " + std::to_string(glyph);
        if (cost.nesting > depthLimit) {
            return name + " nests its parts over " + std::to_string(depthLimit) + " deep";
        }
        if (cost.parts > partLimit) {
            return name + " is made of " + std::to_string(cost.parts) + " parts, over " +
                   std::to_string(partLimit);
        }
        if (cost.points > pointLimit) {
            return name + " has " + std::to_string(cost.points) + " points, over " +
                   std::to_string(pointLimit);
        }
        if (cost.length > lengthLimitEm * unitsPerEm) {
            return name + "'s outline runs " + std::to_string(cost.length / unitsPerEm) +
                   " em, over " + std::to_string(lengthLimitEm);
        }
    }
    return {};
}

} // namespace

std::string GlyphCheck::Problem(std::span<const unsigned char> bytes)
{
    return GlyphWalk(bytes).Problem();
}

} // namespace vostrel
