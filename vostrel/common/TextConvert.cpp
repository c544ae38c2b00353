/*
 * Converts text between UTF-16 and UTF-8, turns 64-bit integers and doubles into text and back,
 * takes a remainder whose sign follows the divisor, and compares two int64 values for a sort. The
 * two formatting functions accept a user format only after IsSingleConversion checks it, and fall
 * back to the plain conversion otherwise. The parsers give 0 for text they cannot read.
 */
#include "TextConvert.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace vostrel {

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    // A high surrogate joins the next unit only when that unit is a low one; for example D83D DE00
    // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD; // a lone surrogate
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        // A byte that starts no sequence (a stray continuation or 0xF8 and above) keeps FFFD, with
        // no extra bytes, and is consumed alone.
        uint32_t c = 0xFFFD;
        size_t extra = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1Fu;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0Fu;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07u;
            extra = 3;
        }
        ++i;
        // On a missing continuation byte the break skips ++i, so that byte is read again as the
        // start of the next character. For example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        for (size_t k = 0; k < extra; ++k, ++i) {
            if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
                c = 0xFFFD;
                break;
            }
            c = (c << 6) | (static_cast<unsigned char>(text[i]) & 0x3Fu);
        }
        // Code points above the BMP split into a surrogate pair, the reverse of the joining in
        // Utf16ToUtf8.
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string IntToText(int64_t value)
{
    // 32 bytes hold the longest int64, a sign and 19 digits.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    return std::string(buf, end);
}

namespace {

// True when `format` is flags, width and precision followed by exactly one of
// the conversion letters in `letters`.
bool IsSingleConversion(std::string_view format, std::string_view letters)
{
    // Formats longer than 16 characters are refused, which bounds the width and precision digits.
    if (format.empty() || format.size() > 16) {
        return false;
    }
    if (letters.find(format.back()) == std::string_view::npos) {
        return false;
    }
    for (size_t i = 0; i + 1 < format.size(); ++i) {
        const char c = format[i];
        const bool ok = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == ' ' || c == '.' ||
                        c == '#';
        if (!ok) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string IntToTextFormat(int64_t value, std::string_view format)
{
    if (!IsSingleConversion(format, "dixXou")) {
        return IntToText(value);
    }
    // The format is checked above, so it can reach snprintf safely.
    std::string spec = "%";
    // The value is passed as long long, so the "ll" length goes between the flags and the letter;
    // "08x" becomes "%08llx".
    spec.append(format.substr(0, format.size() - 1));
    spec += "ll";
    spec += format.back();
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, spec.c_str(), static_cast<long long>(value));
    if (n < 0) {
        return IntToText(value);
    }
    // snprintf returns the length it wanted, which may exceed the buffer; the text is cut to the
    // 63 characters actually written.
    return std::string(buf, static_cast<size_t>(n) < sizeof buf ? static_cast<size_t>(n) : sizeof buf - 1);
}

std::string RealToText(double value)
{
    char buf[64];
    // to_chars with no format gives the shortest text that reads back as the same double.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    return std::string(buf, end);
}

std::string RealToTextFormat(double value, std::string_view format)
{
    if (!IsSingleConversion(format, "fFeEgG")) {
        return RealToText(value);
    }
    std::string spec = "%";
    spec.append(format);
    // A fixed-point format can ask for more than 511 characters; the length is clamped below as
    // for integers.
    char buf[512];
    const int n = std::snprintf(buf, sizeof buf, spec.c_str(), value);
    if (n < 0) {
        return RealToText(value);
    }
    return std::string(buf, static_cast<size_t>(n) < sizeof buf ? static_cast<size_t>(n) : sizeof buf - 1);
}

int64_t TextToInt(std::string_view text)
{
    size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) {
        ++start;
    }
    // from_chars takes a leading '-' but not a '+', so one '+' is skipped here.
    if (start < text.size() && text[start] == '+') {
        ++start;
    }
    int64_t value = 0;
    // On unreadable or out-of-range text from_chars leaves value at 0, and trailing text is
    // ignored, so "  +42abc" gives 42.
    std::from_chars(text.data() + start, text.data() + text.size(), value);
    return value;
}

double TextToReal(std::string_view text)
{
    size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) {
        ++start;
    }
    if (start < text.size() && text[start] == '+') {
        ++start;
    }
    double value = 0.0;
    std::from_chars(text.data() + start, text.data() + text.size(), value);
    return value;
}

double RealMod(double x, double y)
{
    // The game calls this in its own mode, where the invalid operation traps:
    // where no remainder exists (a NaN, an infinite x, a zero y) the answer
    // is a quiet NaN, and the tests below compare quietly.
    if (std::isnan(x) || std::isnan(y) || std::isinf(x) || y == 0.0) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // fmod is exact in every rounding mode; only the sign needs mending.
    double r = std::fmod(x, y);
    // The result takes y's sign. For example, RealMod(-7, 3) has fmod -1, which becomes -1 + 3 =
    // 2.
    if (r != 0.0 && std::signbit(r) != std::signbit(y)) {
        r += y;
        if (r == y) {
            r = 0.0; // a tiny negative x rounds up to y; keep the range
        }
    }
    return r;
}

int64_t CompareInt(const void *a, const void *b)
{
    int64_t x;
    int64_t y;
    // memcpy reads the values whatever the alignment of a and b.
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    // The two comparisons give -1, 0 or 1 without subtracting, which could overflow for values far
    // apart.
    return (x > y) - (x < y);
}

} // namespace vostrel
