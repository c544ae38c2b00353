// Crafted font files, every table's checksum right, built in the tests: a
// table directory that makes checking costly, glyphs and lines that cost far
// more to draw than their bytes, a web font whose one table unpacks to far
// more than its file, a font behind a collection's header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A font whose table directory makes checking it costly: the most records
// a directory holds, every one over the same bytes, with the right
// checksum. Checked table by table, a file of 2 MiB costs some 64 GiB of
// summing. `size` bytes in all (at least 2 MiB).
std::string FontOfOverlappingTables(size_t size = size_t{2} << 20);

// A glyph record: a box from (x0, y0) to (x1, y1), and `instructions` for
// the hinter.
std::string BoxGlyph(int x0, int y0, int x1, int y1, const std::string &instructions = "");
// A glyph record whose outline runs `points` times across a box `em` units
// on a side, climbing a little each time, and `instructions` for the hinter.
std::string ZigzagGlyph(int points, int em, const std::string &instructions = "");
// A glyph record made of `copies` of glyph `part`.
std::string PartsGlyph(int part, int copies);
// A GSUB table that makes glyph 1 `copies` of glyph `into`.
std::string OneIntoMany(int into, int copies);

// What a plain TrueType font is made of. Glyph 0 is empty; every printable
// ASCII character and every full-width form the HUD draws is one glyph, so
// that any text the tests or the game draw uses it.
struct FontRecipe {
    int drawnGlyph = 1;
    int unitsPerEm = 1000;
    int ascender = 800;
    int descender = -200;
    int advance = 600;                                            // every glyph's
    std::vector<std::string> glyphs = {BoxGlyph(0, 0, 500, 700)}; // glyphs 1, 2, ...
    std::string fontProgram;                                      // 'fpgm'
    std::string sizeProgram;                                      // 'prep'
    int twilightPoints = 0;                                       // the hinter's points of its own
    std::vector<std::pair<std::string, std::string>> moreTables;  // tag, bytes
    bool withoutOutlines = false;                                 // no 'glyf' and 'loca'
};

// The font's bytes.
std::string CraftFont(const FontRecipe &recipe);

// A line 4096 sizes high, the glyph a small box: drawn at size 256, one
// character would fill a surface of a gigabyte.
FontRecipe TallLineFont();
// Glyph 1 made of a thousand parts, each made of a thousand parts.
FontRecipe PartsOfPartsFont();

// A WOFF web font of one table, `unpacked` zero bytes compressed: a 2 MiB
// file unpacks to 2 GiB.
std::string WoffOfZeros(uint32_t unpacked);

// `font`, a plain TrueType or OpenType font, as the one font of a collection:
// behind the collection's header, its table offsets moved on past it.
std::string InCollection(const std::string &font);
