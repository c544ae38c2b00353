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
#include <vector>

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
// file is sound, else the reason. The signature is checked already. Ends
// early, with any reason, once `stop` is set.
std::string PngChunkProblem(std::span<const unsigned char> bytes, const std::atomic<bool> *stop)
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
            return {};
        }
        at += 12 + size_t{length};
    }
    return cutShort;
}

// What a decode has to say: libpng's messages, one after the other on one
// line, and whether the failure is not the file's doing.
struct DecodeState {
    std::string complaint;
    bool notTheFile = false;
};

void AddComplaint(png_structp png, png_const_charp message)
{
    auto *state = static_cast<DecodeState *>(png_get_error_ptr(png));
    if (!state->complaint.empty()) {
        state->complaint += ' ';
    }
    state->complaint += message ? message : "";
}

[[noreturn]] void OnPngError(png_structp png, png_const_charp message)
{
    AddComplaint(png, message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp png, png_const_charp message)
{
    AddComplaint(png, message);
}

// libpng's and zlib's own memory: one that cannot be had is not the file's
// fault, whatever libpng then says.
png_voidp AllocateForPng(png_structp png, png_alloc_size_t size)
{
    void *memory = std::malloc(size);
    if (!memory) {
        static_cast<DecodeState *>(png_get_mem_ptr(png))->notTheFile = true;
    }
    return memory;
}

void FreeForPng(png_structp, png_voidp memory)
{
    std::free(memory);
}

struct PngInput {
    const unsigned char *data;
    size_t size;
    size_t at;
};

void ReadPngBytes(png_structp png, png_bytep out, png_size_t count)
{
    auto *input = static_cast<PngInput *>(png_get_io_ptr(png));
    if (count > input->size - input->at) {
        png_error(png, "read past the end of the file");
    }
    std::memcpy(out, input->data + input->at, count);
    input->at += count;
}

constexpr const char *outOfMemory = "not enough memory to decode it";

// Decodes into `pixels` (ARGB8888 words); false with the state's complaint
// set when libpng refuses the file, or, with `notTheFile` set too, when
// memory runs out or `stop` turns true. Nothing in here may need destroying:
// a libpng error jumps straight back to the setjmp.
bool DecodePng(std::span<const unsigned char> bytes, Buffer<uint32_t> &pixels,
               std::vector<png_bytep> &rows, int &w, int &h, DecodeState &state,
               const std::atomic<bool> *stop)
{
    PngInput input{bytes.data(), bytes.size(), 0};
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &state, OnPngError,
                                               OnPngWarning, &state, AllocateForPng, FreeForPng);
    if (!png) {
        state.complaint = outOfMemory;
        state.notTheFile = true;
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (!info || state.complaint.empty()) {
            state.notTheFile = true;
        }
        if (state.notTheFile && StopAsked(stop)) {
            state.complaint = "stopped";
        } else if (state.notTheFile) {
            state.complaint = outOfMemory;
        }
        return false;
    }
    png_set_read_fn(png, &input, ReadPngBytes);
    png_read_info(png, info);
    w = static_cast<int>(png_get_image_width(png, info));
    h = static_cast<int>(png_get_image_height(png, info));
    const int colour = png_get_color_type(png, info);
    // Any PNG becomes 8-bit red, green, blue and alpha.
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
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) {
        png_error(png, "unexpected row layout");
    }
    // No jump out of a handler: the exception would never end.
    bool allocated = true;
    try {
        pixels = Buffer<uint32_t>(static_cast<size_t>(w) * static_cast<size_t>(h));
        rows.resize(static_cast<size_t>(h));
    } catch (const std::bad_alloc &) {
        allocated = false;
    }
    if (!allocated) {
        state.notTheFile = true;
        png_error(png, outOfMemory);
    }
    for (int y = 0; y < h; ++y) {
        rows[static_cast<size_t>(y)] = reinterpret_cast<png_bytep>(
            pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w));
    }
    // Row by row rather than png_read_image, so that a stop is seen soon.
    for (int pass = 0; pass < passes; ++pass) {
        for (png_bytep row : rows) {
            if (StopAsked(stop)) {
                state.notTheFile = true;
                png_error(png, "stopped");
            }
            png_read_row(png, row, nullptr);
        }
    }
    png_read_end(png, nullptr);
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
    const std::string problem = PngChunkProblem(bytes, stop);
    if (StopAsked(stop)) {
        return stopped();
    }
    if (!problem.empty()) {
        error = "corrupt PNG image: " + problem;
        return picture;
    }
    std::vector<png_bytep> rows;
    DecodeState state;
    if (!DecodePng(bytes, picture.pixels, rows, picture.w, picture.h, state, stop)) {
        error = state.notTheFile ? state.complaint : "corrupt PNG image: " + state.complaint;
        notTheFile = state.notTheFile;
        return Picture{};
    }
    picture.opaque = Opaque(picture, stop);
    if (StopAsked(stop)) {
        return stopped();
    }
    return picture;
}

} // namespace vostrel
