// A PNG picture decoded straight into the layout the renderer's textures
// take (SDL_PIXELFORMAT_ARGB8888), so that making a texture of it is one
// copy. Decoding touches no process-wide state, so it runs on any thread.
#pragma once

#include "Buffer.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vostrel {

struct Picture {
    // Larger than any texture a renderer takes: a picture is refused beyond.
    static constexpr int64_t largestSide = 16384;
    // The bytes at the start of a PNG file that give its size.
    static constexpr size_t headerBytes = 24;

    int w = 0;
    int h = 0;
    Buffer<uint32_t> pixels; // w * h, rows from the top; none once made a texture
    bool opaque = false;     // every pixel fully opaque

    // The size a PNG file's header gives, from its first `headerBytes`
    // bytes; false when they are not the start of a PNG file. Unchecked: the
    // decoder judges the header again.
    static bool ReadSize(const unsigned char *start, size_t size, int64_t &w, int64_t &h);
    // Decodes a whole PNG file. On failure the picture is empty and `error`
    // holds why, as the engine's line gives it after the file's name;
    // `notTheFile` is set too when the failure is not the file's doing:
    // memory that cannot be had, or a stop. Only what the pixels need is
    // read: every other chunk (text, colour profiles, ...) is skipped
    // unread, and image data that goes on after the last row is damage,
    // found within a row of it. So a picture costs its file and its pixels.
    // Once `stop` turns true, every walk over the file or the pixels ends
    // within a step (a row, `stopStepBytes`, or a chunk skipped whole).
    // Never throws.
    static Picture Decode(std::span<const unsigned char> bytes, std::string &error,
                          bool &notTheFile, const std::atomic<bool> *stop = nullptr);
};

} // namespace vostrel
