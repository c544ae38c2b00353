// What drawing a font's glyphs can cost, judged from its glyph table before
// the font library sees them. FreeType loads a glyph made of parts by
// loading every part, each time, so a few kilobytes of parts made of parts
// can cost hours for one glyph; and drawing an outline costs with its points
// and its length (sharply when many edges cross the same rows), whatever its
// box. Each glyph, parts and all, is held to bounds no real font comes near.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vostrel {

class GlyphCheck {
public:
    GlyphCheck() = default;
    // Judges the font in `bytes`, which must stay where they are while it
    // lives.
    explicit GlyphCheck(std::span<const unsigned char> bytes) : bytes(bytes) {}

    // Why some glyph of the font would cost far more to load or draw than a
    // real font's for its parts or its points, or empty. A font without
    // TrueType outlines (no 'glyf' table) is refused too: other outlines
    // cannot be judged. Bytes that are no TrueType/OpenType font at all are
    // left to the font check. Reads every glyph's header and parts once, not
    // its points.
    std::string Problem();
    // Why drawing glyph `glyph` would cost far more than a real font's glyph
    // for the length of its outline, parts and all, or empty. Reads a glyph's
    // points the first time it is asked for. Only once Problem() found none.
    std::string OutlineProblem(uint32_t glyph);

private:
    using Bytes = std::span<const unsigned char>;
    struct Table {
        size_t offset = 0;
        size_t length = 0;
    };
    struct Shape {
        int64_t points = 0;
        int64_t parts = 1; // the glyph and every part, as often as each is drawn
        int nesting = 0;   // parts of parts, this many deep
    };
    // A part of a glyph made of parts, and how far its transform stretches
    // the part's outline at the most (in units of 1/16384).
    struct Part {
        uint32_t glyph = 0;
        int64_t stretch = 16384;
    };

    // The first table of that tag with any bytes, as FreeType takes it.
    std::optional<Table> Find(const char *tag) const;
    // Glyph `glyph`'s bytes as FreeType finds them through the locations;
    // empty for an empty glyph.
    Bytes GlyphBytes(uint32_t glyph) const;
    // The parts of a glyph made of parts, into `parts`, as far as they are whole.
    static void ReadParts(Bytes data, std::vector<Part> &parts);
    // The glyph's shape, parts and all, met `depth` parts down; sets
    // `problem` on a glyph made of itself.
    Shape ShapeOf(uint32_t glyph, int depth);
    // The glyph's outline run, parts and all: every edge's width plus its
    // height, in font units.
    int64_t LengthOf(uint32_t glyph);
    int64_t OutlineLength(Bytes data) const;

    Bytes bytes;
    Table glyf;
    Table loca;
    bool longLocations = false;
    int64_t unitsPerEm = 0;
    uint32_t glyphCount = 0;
    std::vector<std::optional<Shape>> shapes;
    std::vector<std::optional<int64_t>> lengths;
    std::vector<bool> walking;
    std::string problem;
};

} // namespace vostrel
