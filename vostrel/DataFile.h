// A file of the Data folder made ready for use: read whole and, for a
// picture, decoded; for a font, checked. Nothing here ends the process,
// throws or touches process-wide state, so it runs on any thread: what went
// wrong is kept and reported when the game asks for the file.
#pragma once

#include "Picture.h"

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace vostrel {

enum class DataKind { picture, font };

// Which file was read, and as it was then: a file replaced, rewritten or
// touched since has another stamp. All zero when there was none to read.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0;

    // The stamp of the file at `path` now.
    static FileStamp Of(const std::string &path);
    bool operator==(const FileStamp &) const = default;
};

struct DataFile {
    std::string error;                // why the file cannot be used; empty when it can
    FileStamp stamp;                  // of the file as it was read
    Picture picture;                  // a picture's pixels
    std::vector<unsigned char> bytes; // a font's bytes

    // Reads (and decodes or checks) the file at `path`. When `stop` turns
    // true the work ends soon, as a failure.
    static DataFile Prepare(DataKind kind, const std::string &path,
                            const std::atomic<bool> *stop = nullptr);
    // What preparing the file at `path` would hold in memory: the file's
    // bytes and, for a picture, the decoded pixels its header announces,
    // with their sides (0 when the header cannot be read). Reads no more
    // than the header.
    struct Cost {
        int64_t bytes = 0;
        int64_t w = 0;
        int64_t h = 0;
    };
    static Cost CostOf(DataKind kind, const std::string &path);
};

} // namespace vostrel
