/*
 * Opens a Data file once and works only through that descriptor. The constructor stamps the file
 * and records why it may not be read; Judge estimates the memory preparing it would hold from its
 * size and a picture's header; Prepare reads exactly the stamped size, then decodes a picture or
 * checks a font. Each failure ends in a DataFile whose error and notTheFile tell the caller
 * whether reading again could help. A judged cost passed to Prepare lets it catch a file that
 * shrank, or whose picture header changed, between judging and reading.
 */
#include "DataSource.h"

#include "FontCheck.h"
#include "StopFlag.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace vostrel {

namespace {

std::string Why(int error, const std::string &path)
{
    return std::string(std::strerror(error)) + " (" + path + ")";
}

// Sets `file` failed, holding nothing.
void Fail(DataFile &file, std::string why, bool notTheFile)
{
    file.picture = Picture{};
    file.bytes = {};
    file.error = std::move(why);
    file.notTheFile = notTheFile;
}

// The bytes read are not those of the file judged, `size` bytes long: fewer,
// or for a picture, another header.
bool ChangedSince(const DataFile::Cost &judged, int64_t size, DataKind kind,
                  const Buffer<unsigned char> &bytes)
{
    // Read never returns more than the stamped size, so a different count means the file shrank.
    if (static_cast<int64_t>(bytes.size()) != size) {
        return true;
    }
    DataFile::Cost read; // sides 0 when there is no header, as when judged
    if (kind == DataKind::picture) {
        Picture::ReadSize(bytes.data(), bytes.size(), read.w, read.h);
    }
    return read.w != judged.w || read.h != judged.h;
}

} // namespace

DataSource::Descriptor::~Descriptor()
{
    if (number >= 0) {
        close(number);
    }
}

DataSource::DataSource(const std::string &path) : path(path)
{
    // O_CLOEXEC keeps the descriptor out of any child process started later.
    descriptor.number = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat info {};
    if (descriptor.number < 0 || fstat(descriptor.number, &info) != 0) {
        problem = Why(errno, path);
        return;
    }
    // The stamp comes from the opened descriptor, so it describes the file actually read even if
    // the name is replaced afterwards.
    stamp = FileStamp::Of(info);
    if (!S_ISREG(info.st_mode)) {
        problem = "not a regular file";
    } else if (info.st_size > largestDataFile) {
        problem =
            "larger than a data file may be (" + std::to_string(largestDataFile >> 20) + " MiB)";
    }
}

DataFile::Cost DataSource::Judge(DataKind kind) const
{
    DataFile::Cost cost;
    if (!problem.empty()) {
        return cost;
    }
    cost.bytes = stamp.size;
    unsigned char header[Picture::headerBytes];
    if (kind == DataKind::picture &&
        pread(descriptor.number, header, sizeof header, 0) == static_cast<ssize_t>(sizeof header) &&
        Picture::ReadSize(header, sizeof header, cost.w, cost.h)) {
        // Sides beyond the largest are refused anyway; the product stays in range.
        const int64_t most = Picture::largestSide + 1;
        // A 100 x 50 picture in a 2'000-byte file costs 2'000 + 100 * 50 * 4 = 22'000 bytes.
        cost.bytes += std::min(cost.w, most) * std::min(cost.h, most) * 4;
    }
    return cost;
}

Buffer<unsigned char> DataSource::Read(DataFile &file, const std::atomic<bool> *stop) const
{
    // The buffer is exactly the opened size, so a file that grew since gives no more bytes than
    // that.
    Buffer<unsigned char> bytes(static_cast<size_t>(stamp.size));
    size_t got = 0;
    while (got < bytes.size() && !StopAsked(stop)) {
        // Reading in steps of at most stopStepBytes lets a stop be noticed between them.
        const size_t step = std::min(bytes.size() - got, stopStepBytes);
        const ssize_t read = pread(descriptor.number, bytes.data() + got, step, static_cast<off_t>(got));
        // A read interrupted by a signal is tried again at the same offset.
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read < 0) {
            Fail(file, Why(errno, path), false);
            return {};
        }
        if (read == 0) {
            break; // shorter now than when opened
        }
        got += static_cast<size_t>(read);
    }
    // A stop or a shorter file leaves fewer bytes filled; Shrink makes size() report only those,
    // which ChangedSince then compares with the stamp.
    bytes.Shrink(got);
    return bytes;
}

DataFile DataSource::Prepare(DataKind kind, const DataFile::Cost *judged,
                             const std::atomic<bool> *stop) const
{
    DataFile file;
    file.stamp = stamp;
    if (!problem.empty()) {
        file.error = problem;
        return file;
    }
    try {
        Buffer<unsigned char> bytes = Read(file, stop);
        // Read reports a read error through `file` and returns an empty buffer, so the error is
        // checked before the bytes are used.
        if (!file.error.empty()) {
            return file;
        }
        // A stop during Read returns a partial buffer with no error, so it is caught here before
        // partial bytes are compared or decoded.
        if (StopAsked(stop)) {
            Fail(file, "stopped", true);
            return file;
        }
        if (judged && ChangedSince(*judged, stamp.size, kind, bytes)) {
            Fail(file, "changed while it was read", true);
            return file;
        }
        if (kind == DataKind::picture) {
            // Decode sets the error and notTheFile itself.
            file.picture = Picture::Decode(bytes.Items(), file.error, file.notTheFile, stop);
            return file;
        }
        const std::string damage = FontCheck::Problem(bytes.Items(), stop);
        // FontCheck may end early on a stop, so its empty result alone does not mean the font is
        // sound.
        if (StopAsked(stop)) {
            Fail(file, "stopped", true);
        } else if (!damage.empty()) {
            Fail(file, "not a usable TrueType font: " + damage, false);
        } else {
            file.bytes = std::move(bytes);
        }
    } catch (const std::bad_alloc &) {
        // A file too large for the memory there is.
        Fail(file, "not enough memory to read it", true);
    }
    return file;
}

} // namespace vostrel
