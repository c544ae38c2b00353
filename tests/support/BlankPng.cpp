#include "tests/support/BlankPng.h"

#include "tests/support/CraftedPng.h"

#include <cstdio>
#include <memory>

bool WriteBlankPng(const std::string &path, uint32_t w, uint32_t h)
{
    // One bit a pixel, greyscale: every row is its filter type 0 and zero
    // bits, all zero bytes.
    const uint64_t rowBytes = 1 + (uint64_t{w} + 7) / 8;
    const std::string png = PngFile(PngHeader(w, h, 1, 0), "", Deflated("", rowBytes * h));
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "wb"),
                                                            &std::fclose);
    return file && std::fwrite(png.data(), 1, png.size(), file.get()) == png.size() &&
           std::fflush(file.get()) == 0;
}
