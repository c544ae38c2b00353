// Arithmetic, sorting, comparisons and memory. These run in the caller's
// floating-point mode on purpose: they are the game's own arithmetic, and a
// square root of a negative number must trap just as it would in the game.
#include "Random.h"
#include "Runtime.h"
#include "TextConvert.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <vector>

namespace vostrel {

namespace {

// Puts the elements of `array` into the order `order` gives (old indices).
void Permute(VostrelArray array, int64_t elemSize, const std::vector<int64_t> &order)
{
    // The whole array is copied first, so every element is read from its old place even after
    // earlier writes overwrite it. Slot i takes the old element order[i]: order {2, 0, 1} puts old
    // element 2 first, then 0, then 1.
    auto *bytes = static_cast<unsigned char *>(array.data);
    const size_t size = static_cast<size_t>(elemSize);
    std::vector<unsigned char> copy(bytes, bytes + size * static_cast<size_t>(array.len));
    for (size_t i = 0; i < order.size(); ++i) {
        std::memcpy(bytes + i * size, copy.data() + static_cast<size_t>(order[i]) * size, size);
    }
}

// Null data, fewer than two elements or a non-positive element size leave nothing to reorder, so
// Sort, Reverse and Shuffle return without touching the array.
bool Usable(VostrelArray array, int64_t elemSize)
{
    return array.data && array.len > 1 && elemSize > 0;
}

int64_t CompareBytes(const void *a, const void *b, size_t size)
{
    const int result = std::memcmp(a, b, size);
    // memcmp's sign is folded to exactly -1, 0 or 1, the range every Cmp function here returns.
    return (result > 0) - (result < 0);
}

} // namespace

} // namespace vostrel

using namespace vostrel;

extern "C" {

// The block comes back zeroed, and a request for 0 bytes still gets one byte, so a successful call
// never hands back null. A negative size or a failed calloc goes to Fail instead; option plays no
// part.
void *AllocMem(int64_t size, int64_t option)
{
    (void)option;
    if (size < 0) {
        Fail("AllocMem: negative size " + std::to_string(size));
    }
    void *block = std::calloc(static_cast<size_t>(size > 0 ? size : 1), 1);
    if (!block) {
        Fail("AllocMem: out of memory for " + std::to_string(size) + " bytes");
    }
    return block;
}

void FreeMem(void *block)
{
    std::free(block);
}

double Cos(double x) { return std::cos(x); }
double Sin(double x) { return std::sin(x); }
double Tan(double x) { return std::tan(x); }
double ACos(double x) { return std::acos(x); }
double ASin(double x) { return std::asin(x); }
double ATan(double y, double x) { return std::atan2(y, x); }
double Sqrt(double x) { return std::sqrt(x); }
double Exp(double x) { return std::exp(x); }
double Log(double x) { return std::log(x); }
double Pow(double x, double y) { return std::pow(x, y); }
double Floor(double x) { return std::floor(x); }
double Ceil(double x) { return std::ceil(x); }
double Hypot(double x, double y) { return std::hypot(x, y); }

double PowI(double x, int64_t n)
{
    // Square and multiply: exact for small integral powers.
    uint64_t e = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    double result = 1.0;
    double base = x;
    while (e) {
        if (e & 1) {
            result *= base;
        }
        base *= base;
        e >>= 1;
    }
    return n < 0 ? 1.0 / result : result;
}

double Mod(double x, double y)
{
    return RealMod(x, y);
}

// With null x or y nothing happens. Both coordinates are read before either is written, so the new
// x does not feed the new y. For example, (1, 0) by pi/2 becomes about (0, 1).
void Rot(double *x, double *y, double angle)
{
    if (!x || !y) {
        return;
    }
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double px = *x;
    const double py = *y;
    *x = px * c - py * s;
    *y = px * s + py * c;
}

void InvRot(double *x, double *y, double angle)
{
    Rot(x, y, -angle);
}

// Each call moves *value by |step| toward target, so the sign of step does not matter, and it
// snaps onto target once within reach. Returns 1 when there, else 0. From 0 toward 5 by step -2,
// it goes 2, 4 (returning 0), then 5 (returning 1).
int64_t Chase(double *value, double target, double step)
{
    if (!value) {
        return 1;
    }
    // Quiet on NaN and infinities: this runs in the game's trapping mode.
    if (*value == target) {
        return 1;
    }
    if (std::isnan(*value) || std::isnan(target) || std::isnan(step)) {
        return 0; // nothing to move by or toward
    }
    const double gap = target - *value;
    if (std::fabs(gap) <= std::fabs(step)) {
        *value = target;
        return 1;
    }
    *value += gap > 0.0 ? std::fabs(step) : -std::fabs(step);
    return 0;
}

// An index order is sorted rather than the bytes, so cmp always sees elements at their original
// addresses and each element is moved once. The sort is stable. Option 1 swaps cmp's arguments for
// descending order, and equal elements still keep their input order; any other option sorts
// ascending.
void Sort(VostrelArray array, int64_t elemSize, VostrelCmp cmp, int64_t option)
{
    if (!Usable(array, elemSize) || !cmp) {
        return;
    }
    const auto *bytes = static_cast<const unsigned char *>(array.data);
    const auto at = [&](int64_t i) { return bytes + i * elemSize; };
    std::vector<int64_t> order(static_cast<size_t>(array.len));
    std::iota(order.begin(), order.end(), int64_t{0});
    if (option == 1) {
        std::stable_sort(order.begin(), order.end(),
                         [&](int64_t a, int64_t b) { return cmp(at(b), at(a)) < 0; });
    } else {
        std::stable_sort(order.begin(), order.end(),
                         [&](int64_t a, int64_t b) { return cmp(at(a), at(b)) < 0; });
    }
    Permute(array, elemSize, order);
}

void Reverse(VostrelArray array, int64_t elemSize)
{
    if (!Usable(array, elemSize)) {
        return;
    }
    // For len 4 the order is {3, 2, 1, 0}.
    std::vector<int64_t> order(static_cast<size_t>(array.len));
    for (int64_t i = 0; i < array.len; ++i) {
        order[static_cast<size_t>(i)] = array.len - 1 - i;
    }
    Permute(array, elemSize, order);
}

void Shuffle(VostrelArray array, int64_t elemSize)
{
    if (!Usable(array, elemSize)) {
        return;
    }
    std::vector<int64_t> order(static_cast<size_t>(array.len));
    std::iota(order.begin(), order.end(), int64_t{0});
    // A Fisher-Yates pass over the indices: from the last position down, each slot swaps with one
    // drawn by UniformInt from the shared source between 0 and i.
    for (int64_t i = array.len - 1; i > 0; --i) {
        std::swap(order[static_cast<size_t>(i)],
                  order[static_cast<size_t>(UniformInt(SharedSource(), 0, i))]);
    }
    Permute(array, elemSize, order);
}

// The comparison is by elements, and a common prefix puts the shorter string first, so "ab" sorts
// before "abc".
int64_t CmpStr(const void *a, const void *b)
{
    VostrelStr x;
    VostrelStr y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    const int64_t common = std::min(x.len, y.len);
    for (int64_t i = 0; i < common; ++i) {
        if (x.data[i] != y.data[i]) {
            return x.data[i] < y.data[i] ? -1 : 1;
        }
    }
    return (x.len > y.len) - (x.len < y.len);
}

int64_t CmpInt(const void *a, const void *b)
{
    return CompareInt(a, b);
}

int64_t CmpFloat(const void *a, const void *b)
{
    double x;
    double y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    // Quiet comparisons: a NaN must not trap in the game's mode.
    return std::isgreater(x, y) - std::isless(x, y);
}

// These compare fixed-width keys of 8, 16, 32 or 64 bytes as unsigned bytes in memory order, and
// suit Sort with that elemSize.
int64_t CmpByte8(const void *a, const void *b) { return CompareBytes(a, b, 8); }
int64_t CmpByte16(const void *a, const void *b) { return CompareBytes(a, b, 16); }
int64_t CmpByte32(const void *a, const void *b) { return CompareBytes(a, b, 32); }
int64_t CmpByte64(const void *a, const void *b) { return CompareBytes(a, b, 64); }

} // extern "C"
