/*
 * Finds where the leading run ends, then rotates that run behind the rest.
 */
#include "board/RotateLeading.h"

#include <algorithm>

void RotateLeading(std::span<int64_t> list, int64_t value)
{
    if (list.empty() || list[0] != value) {
        return;
    }
    const auto first = std::find_if(list.begin(), list.end(),
                                    [value](int64_t entry) { return entry != value; });
    if (first == list.end()) {
        return;
    }
    // For example {0,0,3,5} with value 0 becomes {3,5,0,0}.
    std::rotate(list.begin(), first, list.end());
}
