// A picture costs its file and its pixels, whatever else its file holds: the
// decoder reads only what the pixels need, and image data that goes on after
// the last row is damage, found there rather than after unpacking it all.
#include "tests/engine/EngineHarness.h"
#include "tests/support/CraftedPng.h"

#include "Picture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <span>
#include <string>

namespace {

std::span<const unsigned char> BytesOf(const std::string &text)
{
    return {reinterpret_cast<const unsigned char *>(text.data()), text.size()};
}

struct Decoded {
    std::string error;
    bool notTheFile = false;
    int w = 0;
    int h = 0;
};

Decoded Decode(const std::string &png)
{
    Decoded decoded;
    const vostrel::Picture picture =
        vostrel::Picture::Decode(BytesOf(png), decoded.error, decoded.notTheFile);
    decoded.w = picture.w;
    decoded.h = picture.h;
    return decoded;
}

// A figure of this process's /proc/self/status, in KiB ("VmHWM:", its peak
// resident memory).
int64_t StatusKiB(const std::string &field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) {
            return std::stoll(line.substr(field.size()));
        }
    }
    return 0;
}

// One pixel behind text chunks that unpack to some 300 MiB costs the decode
// no memory that shows: the text is not unpacked (it was, and kept until the
// decoder ended).
TEST(PictureCost, TextChunksAreSkippedUnread)
{
    for (const char *type : {"zTXt", "iTXt"}) {
        SCOPED_TRACE(type);
        const std::string png = PngOfTexts(type, 40, 7'900'000);
        ASSERT_LT(png.size(), 1u << 20);
        const ChildResult result = RunChild({}, [&](const VostrelApi &) {
            const int64_t before = StatusKiB("VmHWM:");
            const Decoded decoded = Decode(png);
            std::printf("%dx%d %s|%lld\n", decoded.w, decoded.h, decoded.error.c_str(),
                        static_cast<long long>(StatusKiB("VmHWM:") - before));
            return 0;
        });
        ASSERT_EQ(result.exitCode, 0) << "signal " << result.signal << "\n" << result.err;
        const size_t bar = result.out.find('|');
        ASSERT_NE(bar, std::string::npos) << result.out;
        EXPECT_EQ(result.out.substr(0, bar), "1x1 ");
        EXPECT_LT(std::stoll(result.out.substr(bar + 1)), 32 * 1024)
            << "KiB of peak resident memory the decode added";
    }
}

// The rows need so much image data: more of it is damage, found within a row
// of it (a stream that went on with gigabytes of zeros was unpacked whole,
// taking seconds). What unpacks to nothing (empty blocks, an empty chunk) is
// only bytes, and taken.
TEST(PictureCost, ImageDataThatGoesOnAfterTheLastRowIsDamage)
{
    const std::string rows = PlainRows(16, 16, 0x336699ffu);
    const std::string header = PngHeader(16, 16, 8, 6);
    // The rows of the seven passes of a 16 by 16 picture, interlaced.
    std::string interlacedRows;
    for (const auto [x0, y0, dx, dy] : {std::array{0, 0, 8, 8}, std::array{4, 0, 8, 8},
                                        std::array{0, 4, 4, 8}, std::array{2, 0, 4, 4},
                                        std::array{0, 2, 2, 4}, std::array{1, 0, 2, 2},
                                        std::array{0, 1, 1, 2}}) {
        interlacedRows += PlainRows((16 - x0 + dx - 1) / dx, (16 - y0 + dy - 1) / dy, 0x336699ffu);
    }
    const std::string whole = Deflated(rows);
    const struct {
        const char *what;
        std::string png;
        const char *error; // empty: decoded
    } cases[] = {
        {"the rows and no more", PngFile(header, "", whole), ""},
        {"one byte more", PngFile(header, "", Deflated(rows + '\0')),
         "corrupt PNG image: Extra compressed data in IDAT"},
        {"256 MiB of zeros more", PngFile(header, "", Deflated(rows, uint64_t{256} << 20)),
         "corrupt PNG image: Extra compressed data in IDAT"},
        {"interlaced, a megabyte of zeros more",
         PngFile(PngHeader(16, 16, 8, 6, true), "", Deflated(interlacedRows, 1 << 20)),
         "corrupt PNG image: Extra compressed data in IDAT"},
        {"bytes after the stream's end", PngFile(header, "", whole + "more"),
         "corrupt PNG image: Extra compression data in IDAT"},
        {"an empty image data chunk after",
         PngFile(header, "", whole).insert(PngFile(header, "", whole).size() - 12,
                                           PngChunk("IDAT", "")),
         ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Decoded decoded = Decode(c.png);
        EXPECT_EQ(decoded.error, c.error);
        EXPECT_FALSE(decoded.notTheFile);
        EXPECT_EQ(decoded.w, c.error[0] ? 0 : 16);
    }
}

} // namespace
