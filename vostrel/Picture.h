// A PNG picture decoded straight into the layout the renderer's textures
// take (SDL_PIXELFORMAT_ARGB8888), so that making a texture of it is one
// copy. Decoding touches no process-wide state, so it runs on any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vostrel {

struct Picture {
    int w = 0;
    int h = 0;
    std::vector<uint32_t> pixels; // w * h, rows from the top; none once made a texture
    bool opaque = false;          // every pixel fully opaque

    // Decodes a whole PNG file. On failure the picture is empty and `error`
    // holds why, as the engine's line gives it after the file's name.
    static Picture Decode(const std::vector<unsigned char> &bytes, std::string &error);
};

} // namespace vostrel
