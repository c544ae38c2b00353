#include "FontCheck.h"

#include "StopFlag.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vostrel {

namespace {

uint32_t BigEndian32(std::span<const unsigned char> bytes, size_t at)
{
    return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
           static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

struct TableRecord {
    size_t record = 0; // where its record starts, with the tag
    uint32_t checksum = 0;
    size_t offset = 0;
    size_t length = 0;
};

// The table's tag, for a message: a byte that is no printable letter is '?'.
std::string Tag(std::span<const unsigned char> bytes, const TableRecord &table)
{
    std::string tag(reinterpret_cast<const char *>(&bytes[table.record]), 4);
    for (char &c : tag) {
        if (c < ' ' || c > '~') {
            c = '?';
        }
    }
    return tag;
}

// The sum of the table's big-endian words, its last word padded with zeros;
// head's checkSumAdjustment counts as 0. Any value once `stop` is set.
uint32_t TableSum(std::span<const unsigned char> bytes, const TableRecord &table,
                  const std::atomic<bool> *stop)
{
    const size_t skipped = Tag(bytes, table) == "head" ? table.offset + 8 : bytes.size();
    const size_t end = table.offset + table.length;
    const size_t whole = table.offset + table.length / 4 * 4;
    uint32_t sum = 0;
    for (size_t step = table.offset; step < whole && !StopAsked(stop); step += stopStepBytes) {
        const size_t stepEnd = std::min(whole, step + stopStepBytes);
        for (size_t at = step; at < stepEnd; at += 4) {
            sum += at == skipped ? 0u : BigEndian32(bytes, at);
        }
    }
    if (whole < end) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k) {
            word = word << 8 | (whole + k < end ? bytes[whole + k] : 0u);
        }
        sum += whole == skipped ? 0u : word;
    }
    return sum;
}

// Why a file of this version tag is not a font the game can use, or empty
// for one plain TrueType or OpenType font. Other kinds the font library may
// take too, but unchecked: a WOFF's tables are compressed (a small file can
// unpack to gigabytes), a collection's fonts lie behind a header of its own.
std::string FontKindProblem(uint32_t version)
{
    switch (version) {
    case 0x00010000u:
    case 0x74727565u: // 'true'
    case 0x4F54544Fu: // 'OTTO'
        return {};
    case 0x774F4646u: // 'wOFF'
        return "a WOFF web font, not a plain TrueType or OpenType font";
    case 0x774F4632u: // 'wOF2'
        return "a WOFF2 web font, not a plain TrueType or OpenType font";
    case 0x74746366u: // 'ttcf'
        return "a font collection, not a single TrueType or OpenType font";
    default:
        return "no TrueType or OpenType version tag at its start";
    }
}

} // namespace

std::string FontCheck::Problem(std::span<const unsigned char> bytes, const std::atomic<bool> *stop)
{
    constexpr size_t headerSize = 12;
    constexpr size_t recordSize = 16;
    if (bytes.size() < headerSize) {
        return "too short to be a font";
    }
    if (std::string kind = FontKindProblem(BigEndian32(bytes, 0)); !kind.empty()) {
        return kind;
    }
    const size_t count = static_cast<size_t>(bytes[4]) << 8 | bytes[5];
    if (count == 0 || headerSize + count * recordSize > bytes.size()) {
        return "the table directory is cut short or empty";
    }
    std::vector<TableRecord> tables(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t record = headerSize + i * recordSize;
        TableRecord &table = tables[i];
        table.record = record;
        table.checksum = BigEndian32(bytes, record + 4);
        table.offset = BigEndian32(bytes, record + 8);
        table.length = BigEndian32(bytes, record + 12);
        if (table.offset > bytes.size() || table.length > bytes.size() - table.offset) {
            return "table '" + Tag(bytes, table) + "' runs past the end of the file (cut short?)";
        }
    }
    std::stable_sort(tables.begin(), tables.end(), [](const TableRecord &a, const TableRecord &b) {
        return a.offset < b.offset;
    });
    const TableRecord *previous = nullptr;
    for (const TableRecord &table : tables) {
        if (table.length == 0) {
            continue;
        }
        if (previous && table.offset < previous->offset + previous->length) {
            return "tables '" + Tag(bytes, *previous) + "' and '" + Tag(bytes, table) + "' overlap";
        }
        previous = &table;
    }
    for (const TableRecord &table : tables) {
        const uint32_t sum = TableSum(bytes, table, stop);
        if (StopAsked(stop)) {
            return "stopped";
        }
        if (sum != table.checksum) {
            return "table '" + Tag(bytes, table) + "' is damaged (checksum mismatch)";
        }
    }
    return {};
}

} // namespace vostrel
