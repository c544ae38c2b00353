// Reads the pictures and fonts of the Data folder ahead on worker threads
// from Init, so that loading one mostly finds it ready. A file is handed out
// once, with what went wrong kept for the caller to report: a damaged file
// is reported only when the game asks for it, and never otherwise.
#pragma once

#include "DataFile.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <thread>
#include <unordered_map>
#include <vector>

namespace vostrel {

// Not copyable: it holds its workers and their lock.
class ReadAhead {
public:
    ~ReadAhead() { Stop(); }

    // Lists the picture (".qvtex", ".png") and font (".ttf") files of
    // `folder` and starts `workers` threads on them.
    void Start(const std::string &folder, int workers);
    // The file `name` of `kind`, prepared: waited for while a worker has it
    // in hand, prepared here when none has started it yet. None when it was
    // not read ahead as that kind or was handed out already.
    std::optional<DataFile> Take(const std::string &name, DataKind kind);
    // A picture prepared without fault, not handed out yet and of at most
    // `mostPixels` pixels, with its name; none when no such one is ready.
    // Never waits: for making textures ahead while a frame waits anyway.
    std::optional<std::pair<std::string, DataFile>> TakeReadyPicture(int64_t mostPixels);
    // Lets the workers finish the file in hand, joins them and drops what
    // was not handed out.
    void Stop();

private:
    enum class Stage { waiting, working, done, taken };
    struct Job {
        std::string name;
        DataKind kind = DataKind::picture;
        Stage stage = Stage::waiting;
        DataFile file;
    };

    void Work();

    std::string folder;
    std::mutex mutex;
    std::condition_variable finished; // a job became done
    std::vector<Job> jobs;            // fixed from Start to Stop
    std::unordered_map<std::string, size_t> byName;
    size_t next = 0; // jobs before it are not waiting
    bool stopping = false;
    std::vector<std::thread> workers;
};

} // namespace vostrel
