#include "tests/support/BlankPng.h"

#include <zlib.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

void PutBigEndian32(std::vector<unsigned char> &out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<unsigned char>(value >> shift));
    }
}

void PutChunk(std::vector<unsigned char> &out, const char *type,
              const std::vector<unsigned char> &data)
{
    PutBigEndian32(out, static_cast<uint32_t>(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    PutBigEndian32(out, static_cast<uint32_t>(crc));
}

// Rows of zero bits, each led by filter type 0, deflated.
std::vector<unsigned char> BlankRows(uint32_t w, uint32_t h)
{
    const std::vector<unsigned char> row(1 + (static_cast<size_t>(w) + 7) / 8, 0);
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    std::vector<unsigned char> out;
    unsigned char buffer[65536];
    for (uint32_t y = 0; y <= h; ++y) {
        const bool last = y == h;
        stream.next_in = const_cast<unsigned char *>(row.data());
        stream.avail_in = last ? 0 : static_cast<uInt>(row.size());
        do {
            stream.next_out = buffer;
            stream.avail_out = sizeof buffer;
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            out.insert(out.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

} // namespace

bool WriteBlankPng(const std::string &path, uint32_t w, uint32_t h)
{
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    PutBigEndian32(header, w);
    PutBigEndian32(header, h);
    // One bit a pixel, greyscale, deflate, no filter choice, not interlaced.
    header.insert(header.end(), {1, 0, 0, 0, 0});
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", BlankRows(w, h));
    PutChunk(png, "IEND", {});
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "wb"),
                                                            &std::fclose);
    return file && std::fwrite(png.data(), 1, png.size(), file.get()) == png.size() &&
           std::fflush(file.get()) == 0;
}
