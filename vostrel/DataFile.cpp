#include "DataFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace vostrel {

namespace {

FileStamp StampOf(const struct stat &info)
{
    return {info.st_dev, info.st_ino, static_cast<int64_t>(info.st_size),
            static_cast<int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

// The bytes of the file at `path` and its stamp, or why they cannot be read.
std::vector<unsigned char> ReadWhole(const std::string &path, std::string &error,
                                     FileStamp &stamp, const std::atomic<bool> *stop)
{
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"),
                                                            &std::fclose);
    if (!file) {
        error = std::string(std::strerror(errno)) + " (" + path + ")";
        return {};
    }
    std::vector<unsigned char> bytes;
    struct stat info{};
    if (fstat(fileno(file.get()), &info) == 0) {
        stamp = StampOf(info);
        if (S_ISREG(info.st_mode) && info.st_size > 0) {
            bytes.reserve(static_cast<size_t>(info.st_size));
        }
    }
    unsigned char chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        if (stop && stop->load(std::memory_order_relaxed)) {
            error = "stopped";
            return {};
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    if (std::ferror(file.get())) {
        error = std::string(std::strerror(errno)) + " (" + path + ")";
        return {};
    }
    return bytes;
}

uint32_t BigEndian32(const std::vector<unsigned char> &bytes, size_t at)
{
    return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
           static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

// A font file's table directory and every table's checksum. FreeType reads
// tables lazily and takes a cut or damaged file without a word, to fail (or
// draw wrong glyphs) only when a damaged glyph is first used; a damaged file
// is refused here, at load, instead. Returns why, or empty for a whole file.
std::string FontDamage(const std::vector<unsigned char> &bytes)
{
    constexpr size_t headerSize = 12;
    constexpr size_t recordSize = 16;
    if (bytes.size() < headerSize) {
        return "too short to be a font";
    }
    const uint32_t version = BigEndian32(bytes, 0);
    if (version != 0x00010000u && version != 0x4F54544Fu /* OTTO */ &&
        version != 0x74727565u /* true */) {
        return {}; // not a single TrueType/OpenType font: SDL_ttf says what it is
    }
    const size_t tables = static_cast<size_t>(bytes[4]) << 8 | bytes[5];
    if (tables == 0 || headerSize + tables * recordSize > bytes.size()) {
        return "the table directory is cut short or empty";
    }
    for (size_t i = 0; i < tables; ++i) {
        const size_t record = headerSize + i * recordSize;
        const std::string tag(reinterpret_cast<const char *>(&bytes[record]), 4);
        const uint32_t checksum = BigEndian32(bytes, record + 4);
        const size_t offset = BigEndian32(bytes, record + 8);
        const size_t length = BigEndian32(bytes, record + 12);
        if (offset > bytes.size() || length > bytes.size() - offset) {
            return "table '" + tag + "' runs past the end of the file (cut short?)";
        }
        // head's checkSumAdjustment counts as 0.
        const size_t skipped = tag == "head" ? offset + 8 : bytes.size();
        const size_t whole = offset + length / 4 * 4;
        uint32_t sum = 0;
        for (size_t at = offset; at < whole; at += 4) {
            sum += at == skipped ? 0u : BigEndian32(bytes, at);
        }
        // The last word is padded with zeros.
        if (whole < offset + length) {
            uint32_t word = 0;
            for (size_t k = 0; k < 4; ++k) {
                word = word << 8 | (whole + k < offset + length ? bytes[whole + k] : 0u);
            }
            sum += whole == skipped ? 0u : word;
        }
        if (sum != checksum) {
            return "table '" + tag + "' is damaged (checksum mismatch)";
        }
    }
    return {};
}

} // namespace

FileStamp FileStamp::Of(const std::string &path)
{
    struct stat info{};
    return stat(path.c_str(), &info) == 0 ? StampOf(info) : FileStamp{};
}

DataFile DataFile::Prepare(DataKind kind, const std::string &path, const std::atomic<bool> *stop)
{
    DataFile file;
    try {
        std::vector<unsigned char> bytes = ReadWhole(path, file.error, file.stamp, stop);
        if (!file.error.empty()) {
            return file;
        }
        if (kind == DataKind::picture) {
            file.picture = Picture::Decode(bytes, file.error, stop);
            return file;
        }
        if (const std::string damage = FontDamage(bytes); !damage.empty()) {
            file.error = "not a usable TrueType font: " + damage;
            return file;
        }
        file.bytes = std::move(bytes);
    } catch (const std::bad_alloc &) {
        // A file too large for the memory there is: as unusable as a damaged one.
        file.picture = Picture{};
        file.bytes = {};
        file.error = "not enough memory to read it";
    }
    return file;
}

DataFile::Cost DataFile::CostOf(DataKind kind, const std::string &path)
{
    Cost cost;
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"),
                                                            &std::fclose);
    struct stat info{};
    if (!file || fstat(fileno(file.get()), &info) != 0) {
        return cost;
    }
    cost.bytes = static_cast<int64_t>(info.st_size);
    unsigned char header[Picture::headerBytes];
    if (kind == DataKind::picture &&
        std::fread(header, 1, sizeof header, file.get()) == sizeof header &&
        Picture::ReadSize(header, sizeof header, cost.w, cost.h)) {
        // Sides beyond the largest are refused anyway; the product stays in range.
        const int64_t most = Picture::largestSide + 1;
        cost.bytes += std::min(cost.w, most) * std::min(cost.h, most) * 4;
    }
    return cost;
}

} // namespace vostrel
