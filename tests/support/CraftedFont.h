// Crafted font files, costly to whatever takes them unchecked: a table
// directory that makes checking costly, a web font whose one table unpacks to
// far more than its file, a font behind a collection's header.
#pragma once

#include <cstddef>
#include <string>

// A font that passes every per-table check while its table directory makes
// the checking costly: the most records a directory holds, every one over
// the same bytes, with the right checksum. Checked table by table, a file of
// 2 MiB costs some 64 GiB of summing. `size` bytes in all (at least 2 MiB).
std::string FontOfOverlappingTables(size_t size = size_t{2} << 20);

// A WOFF web font of one table, `unpacked` zero bytes compressed: a 2 MiB
// file unpacks to 2 GiB.
std::string WoffOfZeros(uint32_t unpacked);

// `font`, a plain TrueType or OpenType font, as the one font of a collection:
// behind the collection's header, its table offsets moved on past it.
std::string InCollection(const std::string &font);
