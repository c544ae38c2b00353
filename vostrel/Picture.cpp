#include "Picture.h"

#include "StopFlag.h"

#include <SDL_endian.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string_view>

namespace vostrel {

namespace {

constexpr unsigned char pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t BigEndian32(const unsigned char *at)
{
    return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | at[3];
}

bool HasPngSignature(std::span<const unsigned char> bytes)
{
    return bytes.size() >= sizeof pngSignature &&
           std::memcmp(bytes.data(), pngSignature, sizeof pngSignature) == 0;
}

bool IsChunkTypeLetter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The checksum of `size` bytes, looking at `stop` between steps; any value
// once it is set.
uint32_t Crc32(const unsigned char *data, size_t size, const std::atomic<bool> *stop)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    while (size > 0 && !StopAsked(stop)) {
        const uInt part = static_cast<uInt>(std::min(size, stopStepBytes));
        crc = crc32(crc, data, part);
        data += part;
        size -= part;
    }
    return static_cast<uint32_t>(crc);
}

// Walks the chunks of a whole PNG file before the decoder sees it: every
// chunk complete with a matching checksum, IHDR first with a usable size, and
// an IEND. The decoder then never reads past the bytes it is given (it would
// read unset bytes and complain differently from run to run). Empty when the
// file is sound, with `fileEnd` set where its end chunk ends; else the
// reason. The signature is checked already. Ends early, with any reason, once
// `stop` is set.
std::string PngChunkProblem(std::span<const unsigned char> bytes, size_t &fileEnd,
                            const std::atomic<bool> *stop)
{
    const size_t size = bytes.size();
    const std::string cutShort = "cut short after " + std::to_string(size) + " bytes";
    for (size_t at = sizeof pngSignature; at < size;) {
        if (StopAsked(stop)) {
            return "stopped";
        }
        if (size - at < 12) {
            return cutShort;
        }
        const uint32_t length = BigEndian32(&bytes[at]);
        const unsigned char *type = &bytes[at + 4];
        if (length > size - at - 12) {
            return cutShort;
        }
        const std::string name(reinterpret_cast<const char *>(type), 4);
        if (!std::all_of(type, type + 4, IsChunkTypeLetter)) {
            return "a chunk with a bad type at byte " + std::to_string(at);
        }
        if (Crc32(type, size_t{length} + 4, stop) != BigEndian32(type + 4 + length)) {
            return "checksum error in the " + name + " chunk at byte " + std::to_string(at);
        }
        if (at == sizeof pngSignature) {
            if (name != "IHDR" || length != 13) {
                return "the first chunk is not a header";
            }
            const uint32_t w = BigEndian32(type + 4);
            const uint32_t h = BigEndian32(type + 8);
            if (w < 1 || h < 1 || w > Picture::largestSide || h > Picture::largestSide) {
                return "a picture of " + std::to_string(w) + "x" + std::to_string(h) +
                       " pixels (from 1 to " + std::to_string(Picture::largestSide) + " a side)";
            }
        }
        if (name == "IEND") {
            fileEnd = at + 12 + length;
            return {};
        }
        at += 12 + size_t{length};
    }
    return cutShort;
}

// A decode in progress: the pixels it fills and what it has to say,
// libpng's messages one after the other on one line, and whether a failure
// is not the file's doing.
struct Decoding {
    Buffer<uint32_t> pixels;
    int w = 0;
    int h = 0;
    std::string complaint;
    bool notTheFile = false;
    const std::atomic<bool> *stop = nullptr;
};

Decoding &DecodingOf(png_structp png)
{
    return *static_cast<Decoding *>(png_get_error_ptr(png));
}

// Every row of every pass is decoded: the pass libpng is in is past the
// last or, for a picture not interlaced, the row is past the last.
bool RowsDone(png_structp png)
{
    constexpr png_byte passes = 7;
    const Decoding &decoding = DecodingOf(png);
    return decoding.h > 0 && (png_get_current_pass_number(png) >= passes ||
                              png_get_current_row_number(png) >= static_cast<png_uint_32>(decoding.h));
}

void AddComplaint(png_structp png, png_const_charp message)
{
    Decoding &decoding = DecodingOf(png);
    if (!decoding.complaint.empty()) {
        decoding.complaint += ' ';
    }
    std::string_view said = message ? message : "";
    // A chunk's warning may come with the chunk's name twice ("IDAT: IDAT: ").
    constexpr size_t prefix = 6;
    if (said.size() >= 2 * prefix && said.substr(4, 2) == ": " &&
        said.substr(0, prefix) == said.substr(prefix, prefix)) {
        said.remove_prefix(prefix);
    }
    decoding.complaint += said;
}

[[noreturn]] void OnPngError(png_structp png, png_const_charp message)
{
    AddComplaint(png, message);
    png_longjmp(png, 1);
}

// libpng's warnings before the rows are done are kept only for the line of a
// failure. After them, all that may follow is the end of the image data and
// of the file: anything libpng finds there (image data that goes on, bytes
// after the stream's end) is damage, and an error at once, so that a stream
// with gigabytes more after the last row costs no more than a row.
void OnPngWarning(png_structp png, png_const_charp message)
{
    if (RowsDone(png)) {
        OnPngError(png, message);
    }
    AddComplaint(png, message);
}

// libpng's and zlib's own memory: one that cannot be had is not the file's
// fault, whatever libpng then says.
png_voidp AllocateForPng(png_structp png, png_alloc_size_t size)
{
    void *memory = std::malloc(size);
    if (!memory) {
        static_cast<Decoding *>(png_get_mem_ptr(png))->notTheFile = true;
    }
    return memory;
}

void FreeForPng(png_structp, png_voidp memory)
{
    std::free(memory);
}

constexpr const char *outOfMemory = "not enough memory to decode it";

[[noreturn]] void FailNotTheFile(png_structp png, const char *why)
{
    DecodingOf(png).notTheFile = true;
    png_error(png, why);
}

// The header is read: every picture becomes 8-bit blue, green, red and alpha
// words, and the pixels are had.
void OnPngHeader(png_structp png, png_infop info)
{
    Decoding &decoding = DecodingOf(png);
    decoding.w = static_cast<int>(png_get_image_width(png, info));
    decoding.h = static_cast<int>(png_get_image_height(png, info));
    const int colour = png_get_color_type(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    // ARGB8888 words: B, G, R, A in memory on a little-endian machine.
    if (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
        png_set_bgr(png);
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    } else {
        png_set_filler(png, 0xff, PNG_FILLER_BEFORE);
        png_set_swap_alpha(png);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(decoding.w) * 4) {
        png_error(png, "unexpected row layout");
    }
    // No jump out of a handler: the exception would never end.
    bool allocated = true;
    try {
        decoding.pixels =
            Buffer<uint32_t>(static_cast<size_t>(decoding.w) * static_cast<size_t>(decoding.h));
    } catch (const std::bad_alloc &) {
        allocated = false;
    }
    if (!allocated) {
        FailNotTheFile(png, outOfMemory);
    }
}

void OnPngRow(png_structp png, png_bytep row, png_uint_32 y, int)
{
    Decoding &decoding = DecodingOf(png);
    if (StopAsked(decoding.stop)) {
        FailNotTheFile(png, "stopped");
    }
    if (row && y < static_cast<png_uint_32>(decoding.h)) {
        png_progressive_combine_row(
            png,
            reinterpret_cast<png_bytep>(decoding.pixels.data() +
                                        static_cast<size_t>(y) * static_cast<size_t>(decoding.w)),
            row);
    }
}

// Decodes `bytes`, a PNG file whose chunks are whole and checked up to its
// end chunk, which ends at `fileEnd`; false with
// the decoding's complaint set when libpng refuses the file, or, with
// `notTheFile` set too, when memory runs out or the stop turns true. The
// file is handed to libpng a step at a time, the stop looked at between, and
// it hands back each row as it has it. Nothing in here may need destroying:
// a libpng error jumps straight back to the setjmp.
bool DecodePng(std::span<const unsigned char> bytes, size_t fileEnd, Decoding &decoding)
{
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &decoding, OnPngError,
                                               OnPngWarning, &decoding, AllocateForPng, FreeForPng);
    if (!png) {
        decoding.complaint = outOfMemory;
        decoding.notTheFile = true;
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        // A complaint is the file's, unless memory ran out or the stop came.
        if (!info || decoding.complaint.empty()) {
            decoding.notTheFile = true;
        }
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (decoding.notTheFile && StopAsked(decoding.stop)) {
            decoding.complaint = "stopped";
        } else if (decoding.notTheFile) {
            decoding.complaint = outOfMemory;
        }
        return false;
    }
    // Only the pixels are wanted: text, colour profiles and every other
    // chunk that does not change them are skipped unread, so that none can
    // cost more than its bytes. The checksums are checked already.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_set_progressive_read_fn(png, nullptr, OnPngHeader, OnPngRow, nullptr);
    // A megabyte at a time, the stop looked at between, up to the end chunk.
    // libpng holds back a chunk it gets in parts until it has all of it,
    // copying as it goes, but image data it decodes as it comes: so a step
    // ends inside image data, or else at a chunk's end.
    const auto chunkEnd = [&](size_t at) { return at + 12 + BigEndian32(&bytes[at]); };
    const auto isImageData = [&](size_t at) { return std::memcmp(&bytes[at + 4], "IDAT", 4) == 0; };
    png_process_data(png, info, const_cast<png_bytep>(bytes.data()), sizeof pngSignature);
    size_t chunk = sizeof pngSignature; // the chunk the last step ended in
    for (size_t at = chunk; at < fileEnd;) {
        if (StopAsked(decoding.stop)) {
            FailNotTheFile(png, "stopped");
        }
        size_t step = std::min(fileEnd, at + stopStepBytes);
        while (chunkEnd(chunk) < step) {
            chunk = chunkEnd(chunk);
        }
        if (!isImageData(chunk)) {
            step = chunkEnd(chunk);
        }
        png_process_data(png, info, const_cast<png_bytep>(bytes.data() + at), step - at);
        at = step;
    }
    if (!RowsDone(png)) {
        png_error(png, "Not enough image data");
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// Every pixel fully opaque; false, whatever the pixels, once `stop` is set.
bool Opaque(const Picture &picture, const std::atomic<bool> *stop)
{
    const uint32_t alpha = 0xff000000u; // of the word, whatever the byte order
    const uint32_t *row = picture.pixels.data();
    for (int y = 0; y < picture.h; ++y, row += picture.w) {
        if (StopAsked(stop) ||
            !std::all_of(row, row + picture.w, [&](uint32_t p) { return (p & alpha) == alpha; })) {
            return false;
        }
    }
    return true;
}

} // namespace

bool Picture::ReadSize(const unsigned char *start, size_t size, int64_t &w, int64_t &h)
{
    if (size < headerBytes || std::memcmp(start, pngSignature, sizeof pngSignature) != 0 ||
        std::memcmp(start + 12, "IHDR", 4) != 0) {
        return false;
    }
    w = BigEndian32(start + 16);
    h = BigEndian32(start + 20);
    return true;
}

Picture Picture::Decode(std::span<const unsigned char> bytes, std::string &error, bool &notTheFile,
                        const std::atomic<bool> *stop)
{
    Picture picture;
    const auto stopped = [&] {
        error = "stopped";
        notTheFile = true;
        return Picture{};
    };
    if (!HasPngSignature(bytes)) {
        error = "not a PNG image";
        return picture;
    }
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        error = "too large for a picture";
        return picture;
    }
    size_t fileEnd = 0;
    const std::string problem = PngChunkProblem(bytes, fileEnd, stop);
    if (StopAsked(stop)) {
        return stopped();
    }
    if (!problem.empty()) {
        error = "corrupt PNG image: " + problem;
        return picture;
    }
    Decoding decoding;
    decoding.stop = stop;
    if (!DecodePng(bytes, fileEnd, decoding)) {
        error = decoding.notTheFile ? decoding.complaint : "corrupt PNG image: " + decoding.complaint;
        notTheFile = decoding.notTheFile;
        return Picture{};
    }
    picture.w = decoding.w;
    picture.h = decoding.h;
    picture.pixels = std::move(decoding.pixels);
    picture.opaque = Opaque(picture, stop);
    if (StopAsked(stop)) {
        return stopped();
    }
    return picture;
}

} // namespace vostrel
