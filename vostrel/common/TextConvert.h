// Number and text conversions of the engine, kept apart from SDL so the
// tests' fake engine formats exactly as the real one does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vostrel {

std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

// Decimal text, led by "-" when negative.
std::string IntToText(int64_t value);
// printf-style text of one integer conversion without the "%" ("010d", "02d",
// "x", "-5d"); any other format gives IntToText.
std::string IntToTextFormat(int64_t value, std::string_view format);
// Shortest text that reads back as the same double.
std::string RealToText(double value);
// printf-style text of one real conversion without the "%" (".2f", "g");
// any other format gives RealToText.
std::string RealToTextFormat(double value, std::string_view format);

// Text to number: a leading sign and digits (SToI), or a decimal real (SToF);
// 0 when the text does not start with a number.
int64_t TextToInt(std::string_view text);
double TextToReal(std::string_view text);

// Floating remainder with the sign of y: 0 <= result < y for y > 0; a quiet
// NaN where no remainder exists (a NaN, an infinite x, y = 0).
double RealMod(double x, double y);

// Ascending comparison of two int64_t values, as Sort expects.
int64_t CompareInt(const void *a, const void *b);

} // namespace vostrel
