// The HUD's full-width characters: the money tray and the score clock write
// their numbers in them, and the asset generator's preview writes the money
// the same way.
#pragma once

#include <array>
#include <cstddef>

struct UnitSwap {
    char16_t from;
    char16_t to;
};

// Each text owner converts its own rows: the money tray the digits and signs,
// the score clock every row (its texts hold only digits and ":").
// clang-format off
inline constexpr std::array<UnitSwap, 15> fullWidthUnits{{
    {u'0', u'\uFF10'}, {u'1', u'\uFF11'}, {u'2', u'\uFF12'}, {u'3', u'\uFF13'},
    {u'4', u'\uFF14'}, {u'5', u'\uFF15'}, {u'6', u'\uFF16'}, {u'7', u'\uFF17'},
    {u'8', u'\uFF18'}, {u'9', u'\uFF19'}, {u'-', u'\u30FC'}, {u'+', u'\uFF0B'},
    {u':', u'\uFF1A'}, {u'm', u'\uFF2D'}, {u's', u'\uFF33'},
}};
// clang-format on
inline constexpr std::size_t digitAndSignUnits = 12;
