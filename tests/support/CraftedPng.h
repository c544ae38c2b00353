// PNG files no encoder writes, made chunk by chunk for the tests and
// benchmarks of what a hostile picture costs: text that unpacks to far more
// than its file, image data that goes on after the last row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A chunk: its length, type, data and checksum.
std::string PngChunk(const std::string &type, const std::string &data);

// A zlib stream of `bytes`, then `zeros` more zero bytes (which compress a
// thousandfold: a stream of 4 GiB of them is 4 MiB).
std::string Deflated(const std::string &bytes, uint64_t zeros = 0);

// The header chunk of a `w` by `h` picture of `depth` bits a channel and
// PNG colour type `colour` (6 for RGBA, 0 for grey).
std::string PngHeader(uint32_t w, uint32_t h, int depth, int colour, bool interlaced = false);

// A PNG file: the signature, `header`, the chunks `before`, the zlib stream
// `imageData` in chunks of at most 1 MiB, as encoders write it, and the end.
std::string PngFile(const std::string &header, const std::string &before,
                    const std::string &imageData);

// The filtered rows of a `w` by `h` 8-bit RGBA picture (not interlaced), every
// pixel `rgba`: what the image data of a picture unpacks to.
std::string PlainRows(uint32_t w, uint32_t h, uint32_t rgba);

// One pixel, with `count` compressed text chunks of `type` ("zTXt" or
// "iTXt") before its image data, each holding `textBytes` of text.
std::string PngOfTexts(const std::string &type, int count, size_t textBytes);

// The PNG file `png` with its image data unpacked and packed again, followed
// by `zeros` zero bytes: the same picture, and a stream that goes on after
// its last row. Empty when `png` cannot be read so.
std::string WithImageDataAfterTheLastRow(const std::string &png, uint64_t zeros);
