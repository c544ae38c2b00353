// One opening of a Data file, through which it is judged, stamped and read:
// what is read is the file that was judged, and no more of it than was
// judged, whatever happens to the name meanwhile.
#pragma once

#include "DataFile.h"

#include <atomic>
#include <string>

namespace vostrel {

class DataSource {
public:
    // Opens `path` for reading without blocking (a FIFO put in Data would
    // otherwise hold its reader for ever) and without taking a terminal
    // found there for the process's own.
    explicit DataSource(const std::string &path);
    DataSource(const DataSource &) = delete;
    DataSource &operator=(const DataSource &) = delete;

    // Why the file is not to be read: it cannot be opened, it is not a
    // regular file, or it is larger than `largestDataFile`. Empty when it
    // may be read.
    const std::string &Problem() const { return problem; }
    // The file as it was opened.
    const FileStamp &Stamp() const { return stamp; }
    // What preparing it would hold, from its size when opened and, for a
    // picture, its header. Reads no more than the header.
    DataFile::Cost Judge(DataKind kind) const;
    // Reads the bytes the file had when opened, no more, and decodes or
    // checks them. With `judged`, a picture whose header is no longer the
    // one judged, or a file with fewer bytes than then, has changed since:
    // a failure not the file's. When `stop` turns true the work ends soon,
    // as a failure not the file's. Never throws.
    DataFile Prepare(DataKind kind, const DataFile::Cost *judged,
                     const std::atomic<bool> *stop = nullptr) const;

private:
    // An open file, closed with its owner, also when the owner's making
    // throws after the opening.
    struct Descriptor {
        int number = -1;
        Descriptor() = default;
        ~Descriptor();
        Descriptor(const Descriptor &) = delete;
        Descriptor &operator=(const Descriptor &) = delete;
    };

    // The file's bytes, as many as it had when opened; fewer when it has
    // fewer now.
    Buffer<unsigned char> Read(DataFile &file, const std::atomic<bool> *stop) const;

    std::string path;
    Descriptor descriptor;
    std::string problem;
    FileStamp stamp;
};

} // namespace vostrel
