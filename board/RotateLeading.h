// Moves the leading run of entries equal to `value` from the front of `list`
// to its end, keeping the order of both parts. The list is rearranged in place
// and keeps its length. A list made only of `value` entries (or an empty one)
// is left as it is: rotating the whole run would give the same list.
//
// With value 0 on a list sorted ascending, the empty slots that sorted to the
// front go back behind the ore IDs.
#pragma once

#include <cstdint>
#include <span>

void RotateLeading(std::span<int64_t> list, int64_t value);
