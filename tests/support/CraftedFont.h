// A crafted font file that passes every per-table check while its table
// directory makes the checking costly: the most records a directory holds,
// every one over the same bytes, with the right checksum. Checked table by
// table, a file of 2 MiB costs some 64 GiB of summing.
#pragma once

#include <cstddef>
#include <string>

// The font's bytes, `size` in all (at least 2 MiB).
std::string FontOfOverlappingTables(size_t size = size_t{2} << 20);
