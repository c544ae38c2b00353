// A file of the Data folder made ready for use: read whole and, for a
// picture, decoded; for a font, checked. Nothing here ends the process,
// throws or touches process-wide state, so it runs on any thread: what went
// wrong is kept and reported when the game asks for the file.
#pragma once

#include "Buffer.h"
#include "Picture.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <string>

namespace vostrel {

enum class DataKind { picture, font };

// A larger file is not read, ahead or when asked: the game's largest, the
// font, is about 4 MiB.
inline constexpr int64_t largestDataFile = int64_t{64} << 20;

// Which file was read, and as it was then: a file replaced, rewritten or
// touched since has another stamp, also one whose modification time was put
// back (the change time cannot be). All zero when there was none to read.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0;
    int64_t changedNs = 0;

    // The stamp of the file at `path` now.
    static FileStamp Of(const std::string &path);
    static FileStamp Of(const struct stat &info);
    bool operator==(const FileStamp &) const = default;
};

struct DataFile {
    std::string error; // why the file cannot be used; empty when it can
    // The failure is not the file's doing: memory that could not be had, a
    // stop, or a change while it was read. Read again, it may well do.
    bool notTheFile = false;
    FileStamp stamp;             // of the file as it was read
    Picture picture;             // a picture's pixels
    Buffer<unsigned char> bytes; // a font's bytes

    // What preparing a file holds in memory: the file's bytes and, for a
    // picture, the decoded pixels its header announces, with their sides
    // (0 when the header cannot be read).
    struct Cost {
        int64_t bytes = 0;
        int64_t w = 0;
        int64_t h = 0;
    };

    // Opens the file at `path` once, reads it (and decodes or checks it).
    // When `stop` turns true the work ends soon, as a failure not the file's.
    static DataFile Prepare(DataKind kind, const std::string &path,
                            const std::atomic<bool> *stop = nullptr);
};

} // namespace vostrel
