/*
 * Stamps a file from its stat data and prepares a Data file through a DataSource made just for the
 * call, turning memory that cannot be had into a failure not the file's.
 */
#include "DataFile.h"

#include "DataSource.h"

#include <new>

namespace vostrel {

FileStamp FileStamp::Of(const std::string &path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? Of(info) : FileStamp{};
}

FileStamp FileStamp::Of(const struct stat &info)
{
    // Times become whole nanoseconds: 2 s and 500 ns give 2'000'000'500, so two stamps compare as
    // plain integers.
    const auto ns = [](const timespec &time) {
        return static_cast<int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
    };
    return {info.st_dev, info.st_ino, static_cast<int64_t>(info.st_size), ns(info.st_mtim),
            ns(info.st_ctim)};
}

DataFile DataFile::Prepare(DataKind kind, const std::string &path, const std::atomic<bool> *stop)
{
    try {
        const DataSource source(path);
        // No cost was judged, so the check for a change while reading is skipped.
        return source.Prepare(kind, nullptr, stop);
    } catch (const std::bad_alloc &) {
        DataFile file;
        file.error = "not enough memory to read it";
        file.notTheFile = true;
        return file;
    }
}

} // namespace vostrel
