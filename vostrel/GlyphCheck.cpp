#include "GlyphCheck.h"

#include <algorithm>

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

uint32_t U16(std::span<const unsigned char> bytes, size_t at)
{
    return static_cast<uint32_t>(bytes[at]) << 8 | bytes[at + 1];
}

uint32_t U32(std::span<const unsigned char> bytes, size_t at)
{
    return U16(bytes, at) << 16 | U16(bytes, at + 2);
}

int64_t Magnitude16(std::span<const unsigned char> bytes, size_t at)
{
    const auto value = static_cast<int16_t>(U16(bytes, at));
    return value < 0 ? -int64_t{value} : int64_t{value};
}

int64_t Add(int64_t a, int64_t b)
{
    return std::min(saturated, a + b);
}

bool MadeOfParts(std::span<const unsigned char> data)
{
    return static_cast<int16_t>(U16(data, 0)) < 0;
}

std::string Glyph(uint32_t glyph)
{
    return "glyph " + std::to_string(glyph);
}

} // namespace

std::optional<GlyphCheck::Table> GlyphCheck::Find(const char *tag) const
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

GlyphCheck::Bytes GlyphCheck::GlyphBytes(uint32_t glyph) const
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
    const Bytes data = bytes.subspan(glyf.offset + start, end - start);
    return data.size() < 10 ? Bytes{} : data;
}

void GlyphCheck::ReadParts(Bytes data, std::vector<Part> &parts)
{
    parts.clear();
    size_t at = 10;
    for (bool more = true; more && at + 4 <= data.size();) {
        const uint32_t flag = U16(data, at);
        Part part{U16(data, at + 2)};
        at += 4 + ((flag & 0x0001) != 0 ? 4 : 2);
        if ((flag & 0x0008) != 0 && at + 2 <= data.size()) {
            part.stretch = Magnitude16(data, at);
            at += 2;
        } else if ((flag & 0x0040) != 0 && at + 4 <= data.size()) {
            part.stretch = std::max(Magnitude16(data, at), Magnitude16(data, at + 2));
            at += 4;
        } else if ((flag & 0x0080) != 0 && at + 8 <= data.size()) {
            const int64_t a = Magnitude16(data, at);
            const int64_t b = Magnitude16(data, at + 2);
            const int64_t c = Magnitude16(data, at + 4);
            const int64_t d = Magnitude16(data, at + 6);
            part.stretch = std::max({a + b, c + d, a + c, b + d});
            at += 8;
        }
        parts.push_back(part);
        more = (flag & 0x0020) != 0;
    }
}

GlyphCheck::Shape GlyphCheck::ShapeOf(uint32_t glyph, int depth)
{
    if (glyph >= glyphCount) {
        return {};
    }
    if (shapes[glyph]) {
        return *shapes[glyph];
    }
    if (walking[glyph]) {
        problem = Glyph(glyph) + " is made of itself";
        return {};
    }
    // Deeper than the bound: the glyph that leads here is refused for it,
    // and the walk goes no deeper.
    if (depth > depthLimit) {
        Shape deep;
        deep.nesting = depthLimit + 1;
        return deep;
    }
    const Bytes data = GlyphBytes(glyph);
    Shape shape;
    if (!data.empty() && !MadeOfParts(data)) {
        const size_t contours = U16(data, 0);
        const size_t lastPoint = 10 + 2 * contours - 2;
        if (contours > 0 && lastPoint + 2 <= data.size()) {
            shape.points = int64_t{U16(data, lastPoint)} + 1;
        }
    } else if (!data.empty()) {
        walking[glyph] = true;
        std::vector<Part> parts;
        ReadParts(data, parts);
        for (const Part &part : parts) {
            const Shape used = ShapeOf(part.glyph, depth + 1);
            shape.points = Add(shape.points, used.points);
            shape.parts = Add(shape.parts, used.parts);
            shape.nesting = std::max(shape.nesting, used.nesting + 1);
        }
        walking[glyph] = false;
    }
    shapes[glyph] = shape;
    return shape;
}

std::string GlyphCheck::Problem()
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
    unitsPerEm = std::max<int64_t>(16, U16(bytes, head->offset + 18));
    glyphCount = U16(bytes, maxp->offset + 4);
    shapes.assign(glyphCount, std::nullopt);
    lengths.assign(glyphCount, std::nullopt);
    walking.assign(glyphCount, false);
    for (uint32_t glyph = 0; glyph < glyphCount; ++glyph) {
        const Shape shape = ShapeOf(glyph, 0);
        if (!problem.empty()) {
            return problem;
        }
        if (shape.nesting > depthLimit) {
            return Glyph(glyph) + " nests its parts over " + std::to_string(depthLimit) + " deep";
        }
        if (shape.parts > partLimit) {
            return Glyph(glyph) + " is made of " + std::to_string(shape.parts) + " parts, over " +
                   std::to_string(partLimit);
        }
        if (shape.points > pointLimit) {
            return Glyph(glyph) + " has " + std::to_string(shape.points) + " points, over " +
                   std::to_string(pointLimit);
        }
    }
    return {};
}

// A simple glyph's edges as the steps from point to point (a contour's
// closing edge is no longer than its other edges together, so the sum is
// within twice the outline's true run). What is cut short ends the sum:
// FreeType draws no such glyph.
int64_t GlyphCheck::OutlineLength(Bytes data) const
{
    const size_t contours = U16(data, 0);
    size_t at = 10 + 2 * contours;
    if (contours == 0 || at + 2 > data.size()) {
        return 0;
    }
    const auto points = size_t{U16(data, at - 2)} + 1;
    at += 2 + U16(data, at);
    // The flags, as runs of one flag repeated.
    struct FlagRun {
        unsigned char flag;
        size_t count;
    };
    std::vector<FlagRun> runs;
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
    int64_t length = 0;
    for (const unsigned char shortStep : {uint8_t{0x02}, uint8_t{0x04}}) {
        const auto same = static_cast<unsigned char>(shortStep << 3);
        for (const FlagRun &run : runs) {
            const size_t size = (run.flag & shortStep) != 0 ? 1 : (run.flag & same) != 0 ? 0 : 2;
            if (at + size * run.count > data.size()) {
                return length;
            }
            for (size_t k = 0; size == 1 && k < run.count; ++k) {
                length += data[at + k];
            }
            for (size_t k = 0; size == 2 && k < run.count; ++k) {
                length += Magnitude16(data, at + 2 * k);
            }
            at += size * run.count;
        }
    }
    return length;
}

int64_t GlyphCheck::LengthOf(uint32_t glyph)
{
    if (glyph >= glyphCount) {
        return 0;
    }
    if (lengths[glyph]) {
        return *lengths[glyph];
    }
    const Bytes data = GlyphBytes(glyph);
    int64_t length = 0;
    if (!data.empty() && !MadeOfParts(data)) {
        length = OutlineLength(data);
    } else if (!data.empty()) {
        // Problem() found no glyph made of itself nor nested too deep.
        std::vector<Part> parts;
        ReadParts(data, parts);
        for (const Part &part : parts) {
            length = Add(length, LengthOf(part.glyph) * part.stretch / 16384);
        }
    }
    lengths[glyph] = length;
    return length;
}

std::string GlyphCheck::OutlineProblem(uint32_t glyph)
{
    const int64_t length = LengthOf(glyph);
    if (length > lengthLimitEm * unitsPerEm) {
        return Glyph(glyph) + "'s outline runs " + std::to_string(length / unitsPerEm) +
               " em, over " + std::to_string(lengthLimitEm);
    }
    return {};
}

} // namespace vostrel
