/*
 * Builds font files byte by byte for tests: big-endian writers and word padding underlie
 * everything, the glyph builders return raw outline or composite records, and OneIntoMany returns
 * a substitution-table body. CraftFont takes a FontRecipe holding those glyphs and any extra
 * tables and lays out a complete TrueType file with its directory, per-table checksums and
 * whole-file checksum adjustment. The rest make hostile files directly: a directory of 65535
 * tables that all share one byte range, a WOFF that unpacks to a large run of zeros, and a
 * one-font collection around a CraftFont result.
 */
#include "tests/support/CraftedFont.h"

#include "tests/support/CraftedPng.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace {

// Writes the low `size` bytes of `value`, most significant first, over bytes already present at
// `at`; the string must already reach at + size.
void PutBigEndian(std::string &bytes, size_t at, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) {
        bytes[at + i] = static_cast<char>(value >> (8 * (size - 1 - i)));
    }
}

uint32_t BigEndian32(const std::string &bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// Grows the string by `size` bytes first, so PutBigEndian never writes past its end.
void Append(std::string &bytes, uint32_t value, int size)
{
    bytes.resize(bytes.size() + static_cast<size_t>(size));
    PutBigEndian(bytes, bytes.size() - static_cast<size_t>(size), value, size);
}

void PadToWords(std::string &bytes)
{
    bytes.resize((bytes.size() + 3) / 4 * 4, '\0');
}

// Takes a copy so the zero padding never changes the caller's bytes; sums big-endian 32-bit words
// with wraparound.
uint32_t Checksum(std::string bytes)
{
    PadToWords(bytes);
    uint32_t sum = 0;
    for (size_t at = 0; at < bytes.size(); at += 4) {
        sum += BigEndian32(bytes, at);
    }
    return sum;
}

std::string GlyphHeader(int contours, int x0, int y0, int x1, int y1)
{
    std::string glyph;
    for (const int value : {contours, x0, y0, x1, y1}) {
        // Each value is cast to 16 bits, so a composite's contour count of -1 becomes 0xFFFF.
        Append(glyph, static_cast<uint16_t>(value), 2);
    }
    return glyph;
}

// Unicode to `glyph` for every character drawn (format 4, one segment per
// range, each character's glyph listed).
std::string CharacterMap(int glyph)
{
    // The last segment, starting and ending at 0xFFFF, maps through its delta of 1 to glyph 0
    // (0xFFFF + 1 wraps to 0) and lists no glyphs.
    const std::pair<uint32_t, uint32_t> ranges[] = {
        {0x20, 0x7E}, {0x30FC, 0x30FC}, {0xFF01, 0xFF5E}, {0xFFFF, 0xFFFF}};
    constexpr uint32_t segments = std::size(ranges);
    std::string ends, starts, deltas, rangeOffsets, glyphIds;
    uint32_t listed = 0;
    for (uint32_t i = 0; i < segments; ++i) {
        const auto [first, last] = ranges[i];
        Append(ends, last, 2);
        Append(starts, first, 2);
        const bool end = first == 0xFFFF;
        Append(deltas, end ? 1 : 0, 2);
        // From this offset's own place to its first glyph in the list.
        Append(rangeOffsets, end ? 0 : (segments - i) * 2 + listed * 2, 2);
        for (uint32_t c = first; !end && c <= last; ++c, ++listed) {
            Append(glyphIds, static_cast<uint32_t>(glyph), 2);
        }
    }
    std::string table;
    Append(table, 4, 2); // format
    Append(table, 0, 2); // length, below
    Append(table, 0, 2); // language
    Append(table, segments * 2, 2);
    // These three values fit exactly four segments; a different number of ranges needs them
    // recomputed.
    Append(table, 8, 2); // search range, selector, shift for 4 segments
    Append(table, 2, 2);
    Append(table, 0, 2);
    table += ends;
    // The two-byte zero between the end and start codes.
    Append(table, 0, 2);
    table += starts + deltas + rangeOffsets + glyphIds;
    // Patches the length written as 0 above, now that the whole subtable is known.
    PutBigEndian(table, 2, static_cast<uint32_t>(table.size()), 2);
    std::string map;
    Append(map, 0, 2); // version
    Append(map, 1, 2); // one subtable: Windows, Unicode BMP
    Append(map, 3, 2);
    Append(map, 1, 2);
    // The subtable starts right after the 4-byte map header and its one 8-byte record.
    Append(map, 12, 4);
    return map + table;
}

} // namespace

// One contour of four on-curve points with two-byte deltas, each taken from the point before (the
// first from 0); for a box from 0 to 8 the x deltas are 0, 0, 8, 0 and the y deltas 0, 8, 0, -8.
std::string BoxGlyph(int x0, int y0, int x1, int y1, const std::string &instructions)
{
    std::string glyph = GlyphHeader(1, x0, y0, x1, y1);
    Append(glyph, 3, 2); // the last point of the contour
    Append(glyph, static_cast<uint32_t>(instructions.size()), 2);
    glyph += instructions;
    glyph += std::string(4, '\x01'); // on the curve, long steps
    const int xs[] = {x0, x0, x1, x1};
    const int ys[] = {y0, y1, y1, y0};
    for (const int *steps : {xs, ys}) {
        for (int i = 0; i < 4; ++i) {
            Append(glyph, static_cast<uint16_t>(steps[i] - (i > 0 ? steps[i - 1] : 0)), 2);
        }
    }
    return glyph;
}

// Flag 0x08 repeats each flag byte for the count after it, up to 255 more, so each pair covers at
// most 256 points: 600 points take 256, 256 and 88.
std::string ZigzagGlyph(int points, int em, const std::string &instructions)
{
    std::string glyph = GlyphHeader(1, 0, 0, em, em);
    Append(glyph, static_cast<uint32_t>(points - 1), 2);
    Append(glyph, static_cast<uint32_t>(instructions.size()), 2);
    glyph += instructions;
    // On the curve, x a long step, y a short step up.
    constexpr uint32_t flag = 0x01 | 0x04 | 0x20;
    for (int left = points; left > 0; left -= 256) {
        Append(glyph, flag | 0x08, 1);
        Append(glyph, static_cast<uint32_t>(std::min(left, 256) - 1), 1);
    }
    for (int i = 0; i < points; ++i) {
        // x alternates between 0 and em, so every edge crosses the whole em.
        Append(glyph, static_cast<uint16_t>(i == 0 ? 0 : i % 2 == 1 ? em : -em), 2);
    }
    for (int i = 0; i < points; ++i) {
        // y climbs by one only when i * em / points moves to the next integer; for 4 points and em
        // 2 the steps are 0, 0, 1, 0.
        Append(glyph, i > 0 && i * em / points != (i - 1) * em / points ? 1 : 0, 1);
    }
    return glyph;
}

// With the glyph-index shift in CraftFont, PartsOfPartsFont's glyph 1 holds 1000 copies of glyph
// 2, which holds 1000 copies of the box, one million boxes in all.
std::string PartsGlyph(int part, int copies)
{
    std::string glyph = GlyphHeader(-1, 0, 0, 500, 700);
    for (int i = 0; i < copies; ++i) {
        // Offsets as two bytes; more parts follow but after the last.
        Append(glyph, 0x0002 | (i + 1 < copies ? 0x0020 : 0), 2);
        Append(glyph, static_cast<uint32_t>(part), 2);
        Append(glyph, 0, 2);
    }
    return glyph;
}

// Returns a substitution table for a caller to add under its own tag: both scripts share one
// script record, whose language system turns on feature 0, which runs lookup 0, a multiple
// substitution (type 2) that replaces glyph 1 with `copies` glyphs `into`.
std::string OneIntoMany(int into, int copies)
{
    // Scripts 'DFLT' and 'latn', one language system each: feature 0.
    std::string langSys;
    for (const uint32_t value : {0u, 0xFFFFu, 1u, 0u}) {
        Append(langSys, value, 2);
    }
    std::string script;
    Append(script, 4, 2);
    Append(script, 0, 2);
    script += langSys;
    std::string scripts;
    Append(scripts, 2, 2);
    for (const char *tag : {"DFLT", "latn"}) {
        scripts += tag;
        // Both records point to the one script table just after them: 2 bytes of count plus two
        // 6-byte records.
        Append(scripts, 2 + 2 * 6, 2);
    }
    scripts += script;
    // Feature 'ccmp': lookup 0.
    std::string features;
    Append(features, 1, 2);
    features += "ccmp";
    Append(features, 8, 2);
    for (const uint32_t value : {0u, 1u, 0u}) {
        Append(features, value, 2);
    }
    // Lookup 0: a multiple substitution of glyph 1.
    std::string coverage;
    for (const uint32_t value : {1u, 1u, 1u}) {
        Append(coverage, value, 2);
    }
    std::string sequence;
    Append(sequence, static_cast<uint32_t>(copies), 2);
    for (int i = 0; i < copies; ++i) {
        Append(sequence, static_cast<uint32_t>(into), 2);
    }
    std::string substitution;
    for (const uint32_t value : {1u, 8u, 1u, static_cast<uint32_t>(8 + coverage.size())}) {
        Append(substitution, value, 2);
    }
    substitution += coverage + sequence;
    std::string lookups;
    for (const uint32_t value : {1u, 4u, 2u, 0u, 1u, 8u}) {
        Append(lookups, value, 2);
    }
    lookups += substitution;
    std::string table;
    // The header is 10 bytes: a 4-byte version and three 2-byte offsets.
    const auto scriptsAt = static_cast<uint32_t>(10);
    const auto featuresAt = static_cast<uint32_t>(scriptsAt + scripts.size());
    const auto lookupsAt = static_cast<uint32_t>(featuresAt + features.size());
    for (const uint32_t value : {1u, 0u, scriptsAt, featuresAt, lookupsAt}) {
        Append(table, value, 2);
    }
    return table + scripts + features + lookups;
}

std::string CraftFont(const FontRecipe &recipe)
{
    // One more than the recipe's glyphs, because glyph 0 is added as an empty glyph; recipe glyph
    // k becomes glyph k + 1.
    const auto glyphCount = static_cast<uint32_t>(recipe.glyphs.size() + 1);
    std::map<std::string, std::string> tables;
    std::string glyf;
    std::string loca;
    // Glyph 1 also starts at 0, so glyph 0 has zero length.
    Append(loca, 0, 4); // glyph 0 is empty
    for (const std::string &glyph : recipe.glyphs) {
        Append(loca, static_cast<uint32_t>(glyf.size()), 4);
        glyf += glyph;
        // Padding after each glyph keeps every long offset in loca a multiple of 4.
        PadToWords(glyf);
    }
    Append(loca, static_cast<uint32_t>(glyf.size()), 4);
    // Without outlines the glyph count in maxp and hmtx still counts every recipe glyph.
    if (!recipe.withoutOutlines) {
        tables["glyf"] = glyf;
        tables["loca"] = loca;
    }
    // The map keeps tables in byte order of their tags, which is the order the directory needs.
    std::string &head = tables["head"];
    // The third word is the checksum adjustment, left zero until the file is complete.
    for (const uint32_t value : {0x00010000u, 0x00010000u, 0u, 0x5F0F3CF5u}) {
        Append(head, value, 4);
    }
    Append(head, 0x000B, 2); // flags
    Append(head, static_cast<uint32_t>(recipe.unitsPerEm), 2);
    head += std::string(16, '\0'); // created, modified
    head += std::string(8, '\0');  // the box of all glyphs
    // The last of these 1 selects long (4-byte) loca offsets, matching the loca built above.
    for (const uint32_t value :
         {0u, 8u, 2u, 1u, 0u}) { // style, smallest size, direction, long locations
        Append(head, value, 2);
    }
    std::string &hhea = tables["hhea"];
    Append(hhea, 0x00010000, 4);
    for (const int value :
         {recipe.ascender, recipe.descender, 0, recipe.advance, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}) {
        // Casting to 16 bits stores a negative descender in two's complement.
        Append(hhea, static_cast<uint16_t>(value), 2);
    }
    Append(hhea, glyphCount, 2);
    std::string &maxp = tables["maxp"];
    Append(maxp, 0x00010000, 4);
    Append(maxp, glyphCount, 2);
    // Points, contours, part points and contours, zones, twilight points,
    // storage, functions, instruction definitions, stack, instruction
    // bytes, parts, nesting: room for whatever the glyphs hold.
    for (const uint32_t value :
         {65535u, 65535u, 65535u, 65535u, 2u, static_cast<uint32_t>(recipe.twilightPoints), 0u, 64u,
          0u, 1024u, 65535u, 65535u, 16u}) {
        Append(maxp, value, 2);
    }
    std::string &hmtx = tables["hmtx"];
    for (uint32_t glyph = 0; glyph < glyphCount; ++glyph) {
        Append(hmtx, static_cast<uint32_t>(recipe.advance), 2);
        Append(hmtx, 0, 2);
    }
    tables["cmap"] = CharacterMap(recipe.drawnGlyph);
    if (!recipe.fontProgram.empty()) {
        tables["fpgm"] = recipe.fontProgram;
    }
    if (!recipe.sizeProgram.empty()) {
        tables["prep"] = recipe.sizeProgram;
    }
    for (const auto &[tag, bytes] : recipe.moreTables) {
        tables[tag] = bytes;
    }
    // The directory, its tables in the order of their tags, then the tables.
    const auto count = static_cast<uint32_t>(tables.size());
    uint32_t power = 1;
    uint32_t log = 0;
    // Finds the largest power of two not above count; for 9 tables, power 8 and log 3 give a
    // search range of 128 and a range shift of 16.
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    std::string font;
    Append(font, 0x00010000, 4);
    for (const uint32_t value : {count, power * 16, log, count * 16 - power * 16}) {
        Append(font, value, 2);
    }
    std::string body;
    size_t headAt = 0;
    for (const auto &[tag, bytes] : tables) {
        // The directory's size is fixed by count, so each table's offset is known before any table
        // is appended.
        const size_t at = 12 + 16 * size_t{count} + body.size();
        font += tag;
        Append(font, Checksum(bytes), 4);
        Append(font, static_cast<uint32_t>(at), 4);
        Append(font, static_cast<uint32_t>(bytes.size()), 4);
        headAt = tag == "head" ? at : headAt;
        body += bytes;
        PadToWords(body);
    }
    font += body;
    // Every table checksum and this sum were taken with the adjustment field still zero.
    PutBigEndian(font, headAt + 8, 0xB1B0AFBAu - Checksum(font), 4);
    return font;
}

FontRecipe TallLineFont()
{
    FontRecipe font;
    font.unitsPerEm = 16;
    // With 16 units to the em, these extremes make one line span 65535 units, some 4096 em.
    font.ascender = 32767;
    font.descender = -32768;
    font.advance = 16;
    font.glyphs = {BoxGlyph(0, 0, 8, 8)};
    return font;
}

FontRecipe PartsOfPartsFont()
{
    FontRecipe font;
    font.glyphs = {PartsGlyph(2, 1000), PartsGlyph(3, 1000), BoxGlyph(0, 0, 10, 10)};
    return font;
}

std::string FontOfOverlappingTables(size_t size)
{
    constexpr uint32_t tables = 65535;
    constexpr size_t directoryEnd = 12 + 16 * size_t{tables};
    // Keeps at least one word of data after the directory and rounds down to a whole number of
    // words.
    size = std::max(size, directoryEnd + 4) / 4 * 4;
    std::string bytes(size, '\0');
    PutBigEndian(bytes, 0, 0x00010000u, 4); // TrueType
    PutBigEndian(bytes, 4, tables, 2);
    uint32_t sum = 0;
    for (size_t at = directoryEnd; at < size; at += 4) {
        // The filler words depend on their offsets; their sum becomes every record's checksum.
        PutBigEndian(bytes, at, static_cast<uint32_t>(at * 2654435761u), 4);
        sum += BigEndian32(bytes, at);
    }
    for (uint32_t i = 0; i < tables; ++i) {
        const size_t record = 12 + 16 * size_t{i};
        // Tags of four capital letters, none of them "head".
        for (size_t k = 0, rest = i; k < 4; ++k, rest /= 26) {
            bytes[record + 3 - k] = static_cast<char>('A' + rest % 26);
        }
        // Each record claims the same bytes, everything after the directory, so every record's
        // checksum matches those bytes.
        PutBigEndian(bytes, record + 4, sum, 4);
        PutBigEndian(bytes, record + 8, static_cast<uint32_t>(directoryEnd), 4);
        PutBigEndian(bytes, record + 12, static_cast<uint32_t>(size - directoryEnd), 4);
    }
    return bytes;
}

std::string WoffOfZeros(uint32_t unpacked)
{
    constexpr size_t headerSize = 44;
    constexpr size_t entrySize = 20;
    const std::string table = Deflated("", unpacked);
    std::string bytes(headerSize + entrySize, '\0');
    PutBigEndian(bytes, 0, 0x774F4646u, 4); // 'wOFF'
    PutBigEndian(bytes, 4, 0x00010000u, 4); // a TrueType font inside
    PutBigEndian(bytes, 8, static_cast<uint32_t>(headerSize + entrySize + table.size()), 4);
    PutBigEndian(bytes, 12, 1, 2);                           // one table
    // The whole-font size claimed is a 12-byte header plus one 16-byte record plus the unpacked
    // table.
    PutBigEndian(bytes, 16, 12 + 16 + unpacked, 4);          // the font unpacked
    bytes.replace(headerSize, 4, "glyf");
    PutBigEndian(bytes, headerSize + 4, headerSize + entrySize, 4);
    PutBigEndian(bytes, headerSize + 8, static_cast<uint32_t>(table.size()), 4);
    PutBigEndian(bytes, headerSize + 12, unpacked, 4);
    return bytes + table;
}

std::string InCollection(const std::string &font)
{
    constexpr uint32_t headerSize = 16;
    std::string header(headerSize, '\0');
    PutBigEndian(header, 0, 0x74746366u, 4); // 'ttcf'
    PutBigEndian(header, 4, 0x00010000u, 4); // version 1.0
    PutBigEndian(header, 8, 1, 4);           // one font
    PutBigEndian(header, 12, headerSize, 4);
    std::string moved = font;
    // Reads the font's table count from bytes 4 and 5 of its header.
    const size_t tables = static_cast<unsigned char>(font[4]) << 8 | static_cast<unsigned char>(font[5]);
    for (size_t i = 0; i < tables; ++i) {
        const size_t offset = 12 + 16 * i + 8;
        // Table offsets count from the start of the file, so each one moves by the 16-byte
        // collection header put in front.
        PutBigEndian(moved, offset, BigEndian32(font, offset) + headerSize, 4);
    }
    return header + moved;
}
