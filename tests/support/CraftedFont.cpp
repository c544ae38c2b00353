#include "tests/support/CraftedFont.h"

#include "tests/support/CraftedPng.h"

#include <algorithm>
#include <cstdint>

namespace {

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

} // namespace

std::string FontOfOverlappingTables(size_t size)
{
    constexpr uint32_t tables = 65535;
    constexpr size_t directoryEnd = 12 + 16 * size_t{tables};
    size = std::max(size, directoryEnd + 4) / 4 * 4;
    std::string bytes(size, '\0');
    PutBigEndian(bytes, 0, 0x00010000u, 4); // TrueType
    PutBigEndian(bytes, 4, tables, 2);
    uint32_t sum = 0;
    for (size_t at = directoryEnd; at < size; at += 4) {
        PutBigEndian(bytes, at, static_cast<uint32_t>(at * 2654435761u), 4);
        sum += BigEndian32(bytes, at);
    }
    for (uint32_t i = 0; i < tables; ++i) {
        const size_t record = 12 + 16 * size_t{i};
        // Tags of four capital letters, none of them "head".
        for (size_t k = 0, rest = i; k < 4; ++k, rest /= 26) {
            bytes[record + 3 - k] = static_cast<char>('A' + rest % 26);
        }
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
    const size_t tables = static_cast<unsigned char>(font[4]) << 8 | static_cast<unsigned char>(font[5]);
    for (size_t i = 0; i < tables; ++i) {
        const size_t offset = 12 + 16 * i + 8;
        PutBigEndian(moved, offset, BigEndian32(font, offset) + headerSize, 4);
    }
    return header + moved;
}
