// Large pictures for tests, cheap to make: a black PNG of any size in one
// bit a pixel, so that a 16384 by 16384 picture, a gigabyte when decoded,
// is a file of some 40 KB written in a fraction of a second.
#pragma once

#include <cstdint>
#include <string>

// Writes the picture to `path`; false when it cannot be written.
bool WriteBlankPng(const std::string &path, uint32_t w, uint32_t h);
