/*
 * Builds PNG files with zlib a chunk at a time. PngChunk frames data with its big-endian length
 * and a CRC, Deflated streams any number of extra zeros after its input, and PngFile lays out the
 * signature, header, other chunks, IDAT chunks and IEND. WithImageDataAfterTheLastRow first takes
 * a file apart into its chunks and inflates the joined image data, then deflates that data again
 * with zeros after it.
 */
#include "tests/support/CraftedPng.h"

#include <zlib.h>

#include <algorithm>

namespace {

// Writes the most significant byte first, as PNG stores every length, size and CRC, so 13 becomes
// 00 00 00 0D.
void PutBigEndian32(std::string &out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>(value >> shift));
    }
}

uint32_t BigEndian32(const std::string &bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        // The cast keeps a byte of 0x80 or more from being sign-extended into the high bits; the
        // caller keeps at + 4 within bytes.
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// Runs `stream` over its input with `flush`, appending what it writes.
void Deflate(z_stream &stream, int flush, std::string &out)
{
    char buffer[1 << 16];
    // A buffer filled to its end may leave output pending, so the loop goes on until deflate
    // leaves room, which it does once it has taken all the input or, with Z_FINISH, ended the
    // stream.
    do {
        stream.next_out = reinterpret_cast<Bytef *>(buffer);
        stream.avail_out = sizeof buffer;
        deflate(&stream, flush);
        out.append(buffer, sizeof buffer - stream.avail_out);
    } while (stream.avail_out == 0);
}

// `imageData` in chunks of at most 1 MiB, as encoders write it.
std::string ImageDataChunks(const std::string &imageData)
{
    std::string chunks;
    // 2.5 MiB of data gives chunks of 1 MiB, 1 MiB and 0.5 MiB, because substr clamps the last
    // one; empty data gives no IDAT chunk at all.
    for (size_t at = 0; at < imageData.size(); at += 1 << 20) {
        chunks += PngChunk("IDAT", imageData.substr(at, 1 << 20));
    }
    return chunks;
}

} // namespace

std::string PngChunk(const std::string &type, const std::string &data)
{
    std::string chunk;
    PutBigEndian32(chunk, static_cast<uint32_t>(data.size()));
    chunk += type + data;
    // The CRC skips the four length bytes and covers type and data, while the length counts the
    // data alone.
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef *>(chunk.data() + 4),
                            static_cast<uInt>(chunk.size() - 4));
    PutBigEndian32(chunk, static_cast<uint32_t>(crc));
    return chunk;
}

std::string Deflated(const std::string &bytes, uint64_t zeros)
{
    z_stream stream{};
    deflateInit(&stream, Z_DEFAULT_COMPRESSION);
    std::string out;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    Deflate(stream, Z_NO_FLUSH, out);
    // Zeros come from one reused 1 MiB buffer, so memory stays the same for any count: 2.5 MiB of
    // zeros takes three rounds, of 1, 1 and 0.5 MiB.
    const std::string zero(1 << 20, '\0');
    while (zeros > 0) {
        const uint64_t part = std::min<uint64_t>(zeros, zero.size());
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zero.data()));
        stream.avail_in = static_cast<uInt>(part);
        Deflate(stream, Z_NO_FLUSH, out);
        zeros -= part;
    }
    Deflate(stream, Z_FINISH, out);
    deflateEnd(&stream);
    return out;
}

std::string PngHeader(uint32_t w, uint32_t h, int depth, int colour, bool interlaced)
{
    std::string header;
    PutBigEndian32(header, w);
    PutBigEndian32(header, h);
    // Deflate, adaptive filters.
    header += std::string{static_cast<char>(depth), static_cast<char>(colour), 0, 0,
                          static_cast<char>(interlaced ? 1 : 0)};
    return PngChunk("IHDR", header);
}

std::string PngFile(const std::string &header, const std::string &before,
                    const std::string &imageData)
{
    return "\x89PNG\r\n\x1a\n" + header + before + ImageDataChunks(imageData) + PngChunk("IEND", "");
}

std::string PlainRows(uint32_t w, uint32_t h, uint32_t rgba)
{
    // Each row is a filter byte and then four bytes a pixel, so a 2 by 3 picture gives 3 rows of 9
    // bytes, 27 bytes in all.
    std::string row(1, '\0'); // filter type 0
    for (uint32_t x = 0; x < w; ++x) {
        PutBigEndian32(row, rgba);
    }
    std::string rows;
    for (uint32_t y = 0; y < h; ++y) {
        rows += row;
    }
    return rows;
}

std::string PngOfTexts(const std::string &type, int count, size_t textBytes)
{
    // A keyword and its end, then for iTXt the compression flag and an empty
    // language and translated keyword, the compression method, the text.
    const std::string keyword = std::string("Comment") + '\0';
    // The braces build four bytes from the list, while the parentheses build one byte from a count
    // and a value.
    const std::string fields = type == "iTXt" ? std::string{1, 0, 0, 0} : std::string(1, '\0');
    const std::string text = PngChunk(type, keyword + fields + Deflated(std::string(textBytes, 'a')));
    std::string texts;
    for (int i = 0; i < count; ++i) {
        texts += text;
    }
    return PngFile(PngHeader(1, 1, 8, 6), texts, Deflated(PlainRows(1, 1, 0xff0000ffu)));
}

std::string WithImageDataAfterTheLastRow(const std::string &png, uint64_t zeros)
{
    std::string chunks;
    std::string imageData;
    size_t dataAt = 0;
    // Starts past the 8-byte signature; each chunk takes 12 bytes of length, type and CRC plus its
    // data. Other chunks are kept whole and in order, and dataAt marks where the first IDAT stood
    // among them.
    for (size_t at = 8; at + 12 <= png.size();) {
        const size_t length = BigEndian32(png, at);
        if (png.compare(at + 4, 4, "IDAT") == 0) {
            dataAt = dataAt ? dataAt : chunks.size();
            imageData += png.substr(at + 8, length);
        } else {
            chunks += png.substr(at, 12 + length);
        }
        at += 12 + length;
    }
    std::string rows(1 << 20, '\0');
    uLongf size = 0;
    // The output buffer doubles and inflation starts over whenever the buffer is too small, so 3
    // MiB of rows takes tries at 1, 2 and 4 MiB.
    for (;;) {
        size = rows.size();
        const int unpacked = uncompress(reinterpret_cast<Bytef *>(rows.data()), &size,
                                        reinterpret_cast<const Bytef *>(imageData.data()),
                                        static_cast<uLong>(imageData.size()));
        if (unpacked == Z_BUF_ERROR) {
            rows.resize(rows.size() * 2);
            continue;
        }
        // dataAt stays 0 when no IDAT followed a kept chunk, so such a file gives an empty string,
        // as does a stream that fails to inflate.
        if (unpacked != Z_OK || dataAt == 0) {
            return {};
        }
        break;
    }
    rows.resize(size);
    // Every chunk after the first IDAT, IEND included, follows the new image data.
    return "\x89PNG\r\n\x1a\n" + chunks.substr(0, dataAt) + ImageDataChunks(Deflated(rows, zeros)) +
           chunks.substr(dataAt);
}
