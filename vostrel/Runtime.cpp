#include "Runtime.h"

#include "FloatGuard.h"
#include "StderrCatcher.h"
#include "TextConvert.h"

#include <SDL_image.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace vostrel {

Runtime &State()
{
    // Never destroyed: objects the game releases during exit must still find it.
    static Runtime *runtime = new Runtime;
    return *runtime;
}

void Fail(const std::string &message)
{
    std::fprintf(stderr, "Vostrel: %s\n", message.c_str());
    std::fflush(stderr);
    State().trace.Flush();
    std::exit(1);
}

void FailFile(const char *call, const std::string &name, const std::string &reason)
{
    Fail(std::string(call) + " \"" + name + "\": " + reason);
}

void EndProcess(int code)
{
    {
        FloatGuard guard;
        ShutDown();
    }
    State().trace.Flush();
    std::exit(code);
}

std::string ToUtf8(VostrelStr text)
{
    if (!text.data || text.len <= 0) {
        return {};
    }
    return Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t *>(text.data),
                                           static_cast<size_t>(text.len)));
}

namespace {

// The folder of the engine library itself: the game's Data folder.
const std::string &DataFolder()
{
    static const std::string folder = [] {
        Dl_info info{};
        if (!dladdr(reinterpret_cast<void *>(&State), &info) || !info.dli_fname) {
            Fail("cannot find the folder of the engine library");
        }
        std::unique_ptr<char, decltype(&std::free)> full(realpath(info.dli_fname, nullptr),
                                                         &std::free);
        std::string path = full ? full.get() : info.dli_fname;
        const size_t slash = path.rfind('/');
        return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    }();
    return folder;
}

constexpr unsigned char pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Larger than any texture a renderer takes.
constexpr uint32_t largestPictureSide = 16384;

uint32_t BigEndian32(const unsigned char *at)
{
    return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | at[3];
}

bool HasPngSignature(const std::vector<unsigned char> &bytes)
{
    return bytes.size() >= sizeof pngSignature &&
           std::memcmp(bytes.data(), pngSignature, sizeof pngSignature) == 0;
}

bool IsChunkTypeLetter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Walks the chunks of a whole PNG file before the decoder sees it: every
// chunk complete with a matching checksum, IHDR first with a usable size, and
// an IEND. The decoder then never reads past the bytes it is given (it would
// read unset bytes and complain differently from run to run). Empty when the
// file is sound, else the reason. The signature is checked already.
std::string PngChunkProblem(const std::vector<unsigned char> &bytes)
{
    const size_t size = bytes.size();
    const std::string cutShort = "cut short after " + std::to_string(size) + " bytes";
    for (size_t at = sizeof pngSignature; at < size;) {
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
        if (SDL_crc32(0, type, size_t{length} + 4) != BigEndian32(type + 4 + length)) {
            return "checksum error in the " + name + " chunk at byte " + std::to_string(at);
        }
        if (at == sizeof pngSignature) {
            if (name != "IHDR" || length != 13) {
                return "the first chunk is not a header";
            }
            const uint32_t w = BigEndian32(type + 4);
            const uint32_t h = BigEndian32(type + 8);
            if (w < 1 || h < 1 || w > largestPictureSide || h > largestPictureSide) {
                return "a picture of " + std::to_string(w) + "x" + std::to_string(h) +
                       " pixels (from 1 to " + std::to_string(largestPictureSide) + " a side)";
            }
        }
        if (name == "IEND") {
            return {};
        }
        at += 12 + size_t{length};
    }
    return cutShort;
}

} // namespace

std::vector<unsigned char> ReadDataFile(const char *call, const std::string &name)
{
    if (name.empty()) {
        FailFile(call, name, "empty file name");
    }
    // Names come from the game, but none may reach outside Data.
    if (name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos ||
        name.find('\0') != std::string::npos) {
        FailFile(call, name, "not a bare file name in the Data folder");
    }
    const std::string path = DataFolder() + "/" + name;
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"),
                                                            &std::fclose);
    if (!file) {
        FailFile(call, name, std::string(std::strerror(errno)) + " (" + path + ")");
    }
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    if (std::ferror(file.get())) {
        FailFile(call, name, std::string(std::strerror(errno)) + " (" + path + ")");
    }
    return bytes;
}

SDL_Surface *LoadPicture(const char *call, const std::string &name)
{
    const std::vector<unsigned char> bytes = ReadDataFile(call, name);
    if (!HasPngSignature(bytes)) {
        FailFile(call, name, "not a PNG image");
    }
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        FailFile(call, name, "too large for a picture");
    }
    if (const std::string problem = PngChunkProblem(bytes); !problem.empty()) {
        FailFile(call, name, "corrupt PNG image: " + problem);
    }
    SDL_RWops *stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) {
        FailFile(call, name, std::string("cannot read the picture: ") + SDL_GetError());
    }
    // libpng prints its own complaints on stderr; they become part of our
    // one line instead.
    std::string complaint;
    SDL_Surface *picture = nullptr;
    {
        StderrCatcher catcher;
        picture = IMG_LoadPNG_RW(stream);
        complaint = catcher.Text();
    }
    for (const std::string prefix : {"libpng error: ", "libpng warning: "}) {
        for (size_t at = complaint.find(prefix); at != std::string::npos; at = complaint.find(prefix)) {
            complaint.erase(at, prefix.size());
        }
    }
    SDL_RWclose(stream);
    if (!picture) {
        FailFile(call, name,
                 "corrupt PNG image: " + (complaint.empty() ? std::string(IMG_GetError()) : complaint));
    }
    SDL_Surface *rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(picture);
    if (!rgba) {
        FailFile(call, name, std::string("cannot convert the picture: ") + SDL_GetError());
    }
    return rgba;
}

} // namespace vostrel
