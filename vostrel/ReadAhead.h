// Reads the pictures and fonts of the Data folder ahead on worker threads
// from Init, so that loading one mostly finds it ready. It is a guess at what
// the game will ask for, so it must never cost more than it saves: what it
// holds stays within a budget, a picture too large for the budget or the
// renderer is left to be read when asked, a stop is seen within a row of
// decoding, checking or reading, and what went wrong with a file stays with
// it, to be reported only if the game asks for that file; what went wrong
// with reading ahead itself (memory, a stop, a file changed while read) only
// leaves the file to be read when asked.
#pragma once

#include "DataFile.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vostrel {

class ReadAhead {
public:
    // What reading ahead holds at once, file bytes and decoded pixels
    // together with each file's fixed costs, textures made ahead included.
    // The game's own files come to about 44 MiB.
    static constexpr int64_t defaultBudget = int64_t{128} << 20;
    // What a file read ahead costs besides its bytes and pixels: its
    // prepared record and, for a picture, the texture made of it ahead with
    // what the renderer keeps for a texture of any size. Some 3 KiB in all
    // for a picture of a pixel, 2.5 of them llvmpipe's; counted at more than
    // twice that, to be safe.
    static constexpr int64_t fileCost = int64_t{8} << 10;

    explicit ReadAhead(int64_t budget = defaultBudget) : budget(budget) {}
    ReadAhead(const ReadAhead &) = delete;
    ReadAhead &operator=(const ReadAhead &) = delete;
    ~ReadAhead() { Stop(); }

    // Workers for this process: one per CPU it may run on, less two for the
    // main thread and the renderer's, from one to four.
    static int WorkerCount();

    // Starts up to `workers` threads on the picture (".qvtex", ".png") and
    // font (".ttf") files of `folder`, the first of which lists them, as
    // many as their records fit the budget; a file the game asks for before
    // it has is read when asked. Memory or threads that cannot be had mean
    // fewer workers, or none: then the folder is listed here and every file
    // is read when asked.
    void Start(const std::string &folder, int workers);
    // Pictures wider or taller than `side` (the renderer's largest texture)
    // are not read ahead from now on, nor made textures ahead.
    void SetLargestSide(int64_t side);
    // The file `name` of `kind`, prepared: waited for while a worker has it
    // in hand, prepared here when none has started it yet. None when it was
    // not read ahead as that kind, was left to be read when asked, or was
    // handed out already.
    std::optional<DataFile> Take(const std::string &name, DataKind kind);
    // A picture prepared without fault, not handed out yet and of at most
    // `mostPixels` pixels, with its name; none when no such one is ready.
    // Never waits, and looks only at pictures ready and not handed out: for
    // making textures ahead while a frame waits anyway. The picture stays in
    // the budget until Forget.
    std::optional<std::pair<std::string, DataFile>> TakeReadyPicture(int64_t mostPixels);
    // A picture from TakeReadyPicture whose texture could not be made: kept
    // for Take, never offered again.
    void PutBack(const std::string &name, DataFile file);
    // The picture TakeReadyPicture handed out as `name` is the game's now,
    // or gone: it leaves the budget.
    void Forget(const std::string &name);
    // Asks the workers to stop, without waiting for them.
    void AskToStop();
    // No worker is at work any more: Stop and Drop will not wait.
    bool Idle();
    // The thread of the last Drop is still handing memory back: handing
    // more back on another thread now would wait for it.
    bool Dropping() const { return dropping.load(std::memory_order_acquire); }
    // Once Idle, stops reading ahead and lets what was not handed out go on
    // a thread of its own: handing a large picture's memory back to the
    // system takes longer than a frame may wait.
    void Drop();
    // Stops the workers (each within a row of decoding), joins them and
    // drops what was not handed out.
    void Stop();
    // What is held now against the budget.
    int64_t Held();
    // What listing a file named `name` holds until Drop: its record, with
    // room for another as the list grows by doubling, its place among those
    // ready, and its name.
    static int64_t RecordCost(const std::string &name);

private:
    enum class Stage {
        waiting, // for a worker
        working, // in a worker's hands
        done,    // prepared, or failed, and kept
        made,    // handed out to become a texture ahead, still in the budget
        taken,   // the game's
        skipped, // left to be read when asked: beyond the budget, too large,
                 // not a regular file, stopped, out of memory, or changed
                 // while read
    };
    // Kept small: a Data folder may list many files.
    struct Job {
        std::string name;
        DataKind kind = DataKind::picture;
        Stage stage = Stage::waiting;
        int64_t cost = 0; // held against the budget, its record's aside
        std::unique_ptr<DataFile> file;
    };
    // Lists the folder's files, as many as their records fit the budget.
    void List();
    // Lists the folder first when `lists`, else waits for the list, then
    // reads ahead what no worker has taken yet.
    void Work(bool lists);
    // Starts `run` on a thread of reading ahead's own, with a small stack;
    // false when no thread can be made.
    template <typename Run>
    bool StartThread(Run run);
    // Stops and joins every thread, and hands over the jobs, emptied here.
    std::vector<Job> Halt();
    // Job `name` of `kind`, or null. The lock is held.
    Job *Find(const std::string &name, DataKind kind);
    // Takes `job` out of the budget. The lock is held.
    void Release(Job &job);
    // The prepared file of `job`, which keeps none. The lock is held.
    static DataFile TakeFile(Job &job);

    const int64_t budget;
    std::mutex mutex;
    std::condition_variable finished; // a job left working, or a worker ended
    // Fixed from Start to Stop: the fonts first, each kind in name order.
    std::vector<Job> jobs;
    std::string folder;
    bool listing = false; // the first worker lists the folder
    // What the game asked for while the folder was listed, and read itself.
    std::vector<std::pair<std::string, DataKind>> takenEarly;
    // Pictures prepared without fault, by job, with room for every job:
    // those from `readyFrom` on are not offered yet (some may have been
    // taken since).
    std::vector<size_t> ready;
    size_t readyFrom = 0;
    size_t next = 0; // jobs before it are not waiting
    int64_t held = 0;
    int64_t largestSide = Picture::largestSide;
    int running = 0;                   // workers not yet returned
    std::atomic<bool> stopping{false}; // also seen by a decode in hand
    std::atomic<bool> dropping{false}; // the thread that drops the leftovers is at work
    std::vector<std::thread> threads;  // the workers, and the thread that drops the leftovers
};

} // namespace vostrel
