#include "ReadAhead.h"

#include "DataSource.h"
#include "StopFlag.h"

#include <pthread.h>
#include <sched.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <new>
#include <system_error>
#include <thread>

namespace vostrel {

namespace {

// Reading ahead's threads use little stack (a decode's is a few KiB), and a
// thread of the default size reserves 8 MiB of address space.
constexpr size_t threadStack = size_t{512} << 10;

// The allocator gives each thread that allocates an arena of its own, each
// reserving 64 MiB of address space, and never gives one back: four workers
// would need 200 MiB more than one, and under an address-space limit that is
// what runs out. Threads besides the main one share a single arena instead;
// what they allocate is mostly a picture's pixels, mapped on their own.
void ShareOneArenaBetweenThreads()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
#endif
}

bool EndsWith(const std::string &text, const std::string &end)
{
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The order of the jobs: the fonts first, each kind in name order.
bool InOrder(DataKind kindA, const std::string &nameA, DataKind kindB, const std::string &nameB)
{
    return kindA != kindB ? kindA == DataKind::font : nameA < nameB;
}

} // namespace

int ReadAhead::WorkerCount()
{
    // hardware_concurrency counts the machine's CPUs, not the ones this
    // process is allowed (taskset, a container's cpuset).
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int cpus = sched_getaffinity(0, sizeof allowed, &allowed) == 0
                         ? CPU_COUNT(&allowed)
                         : static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cpus - 2, 1, 4);
}

void ReadAhead::Start(const std::string &dataFolder, int workerCount)
{
    Stop();
    ShareOneArenaBetweenThreads();
    try {
        std::lock_guard lock(mutex);
        folder = dataFolder;
        listing = true;
        stopping = false;
    } catch (const std::bad_alloc &) {
        return; // nothing read ahead: every file is read when asked
    }
    // The first worker lists the folder, so that one of many files does not
    // hold up the start; the others wait for its list.
    int started = 0;
    for (int i = 0; i < workerCount; ++i) {
        std::lock_guard lock(mutex);
        if (!StartThread([this, lists = i == 0] { Work(lists); })) {
            break; // fewer workers
        }
        ++running;
        ++started;
    }
    if (started == 0) {
        List(); // no worker: every file is read when asked, through the list
    }
}

void ReadAhead::List()
{
    std::vector<Job> found;
    std::vector<size_t> readyRoom;
    int64_t records = 0;
    try {
        std::error_code error;
        for (std::filesystem::directory_iterator it(folder, error), end;
             !error && it != end && !StopAsked(&stopping); it.increment(error)) {
            // The listing's own type of the entry, where it gives one: no look
            // at each file. One too large or no regular file when opened is
            // left then.
            std::error_code ignored;
            if (!it->is_regular_file(ignored)) {
                continue;
            }
            Job job;
            job.name = it->path().filename().string();
            if (EndsWith(job.name, ".qvtex") || EndsWith(job.name, ".png")) {
                job.kind = DataKind::picture;
            } else if (EndsWith(job.name, ".ttf")) {
                job.kind = DataKind::font;
            } else {
                continue;
            }
            const int64_t record = RecordCost(job.name);
            if (records + record > budget) {
                break; // the rest is read when asked
            }
            records += record;
            found.push_back(std::move(job));
        }
        // The font first: it is the largest file and the game opens it once for all its texts.
        std::sort(found.begin(), found.end(), [](const Job &a, const Job &b) {
            return InOrder(a.kind, a.name, b.kind, b.name);
        });
        readyRoom.reserve(found.size());
    } catch (const std::bad_alloc &) {
        found.clear(); // nothing read ahead: every file is read when asked
        records = 0;
    }
    std::lock_guard lock(mutex);
    jobs = std::move(found);
    ready = std::move(readyRoom);
    readyFrom = 0;
    next = 0;
    held = records;
    // Read by the game meanwhile: no worker opens them again.
    for (const auto &[name, kind] : takenEarly) {
        if (Job *job = Find(name, kind)) {
            job->stage = Stage::taken;
        }
    }
    takenEarly.clear();
    listing = false;
    finished.notify_all();
}

int64_t ReadAhead::RecordCost(const std::string &name)
{
    return static_cast<int64_t>(2 * sizeof(Job) + sizeof(size_t) + name.size() + 1);
}

template <typename Run>
bool ReadAhead::StartThread(Run run)
{
    const auto start = [&] {
        try {
            threads.emplace_back(run);
            return true;
        } catch (const std::system_error &) {
            return false;
        } catch (const std::bad_alloc &) {
            return false;
        }
    };
    // std::thread takes no stack size: the default one is made small for the
    // moment (only the main thread makes threads while the engine starts).
    // Where that is refused (ThreadSanitizer wants more), the usual one.
    pthread_attr_t usual;
    pthread_attr_t small;
    if (pthread_getattr_default_np(&usual) != 0) {
        return start();
    }
    bool started = false;
    if (pthread_getattr_default_np(&small) == 0) {
        if (pthread_attr_setstacksize(&small, threadStack) == 0 &&
            pthread_setattr_default_np(&small) == 0) {
            started = start();
            pthread_setattr_default_np(&usual);
        }
        pthread_attr_destroy(&small);
    }
    pthread_attr_destroy(&usual);
    return started || start();
}

void ReadAhead::SetLargestSide(int64_t side)
{
    std::lock_guard lock(mutex);
    largestSide = side;
}

void ReadAhead::Work(bool lists)
{
    if (lists) {
        List();
    }
    std::unique_lock lock(mutex);
    finished.wait(lock, [&] { return !listing || stopping; });
    for (;;) {
        while (next < jobs.size() && jobs[next].stage != Stage::waiting) {
            ++next;
        }
        if (stopping || next == jobs.size()) {
            break;
        }
        const size_t index = next;
        Job &job = jobs[index];
        if (held + fileCost > budget) {
            // Not even its fixed cost fits: left without a look at the file.
            job.stage = Stage::skipped;
            continue;
        }
        job.stage = Stage::working;
        lock.unlock();
        std::unique_ptr<DataFile> file;
        try {
            // One opening, through which the file is judged and read:
            // judged before anything is read, a stray picture of any size
            // costs no more than its header.
            const DataSource source(folder + "/" + job.name);
            const DataFile::Cost cost = source.Judge(job.kind);
            lock.lock();
            if (!source.Problem().empty() || cost.w > largestSide || cost.h > largestSide ||
                held + cost.bytes + fileCost > budget) {
                job.stage = Stage::skipped;
                finished.notify_all();
                continue;
            }
            job.cost = cost.bytes + fileCost;
            held += job.cost;
            lock.unlock();
            file = std::make_unique<DataFile>(source.Prepare(job.kind, &cost, &stopping));
        } catch (const std::exception &) {
            // Memory for the file's name, say: reading ahead's failure, not
            // the file's. Read when asked, it says what is wrong with it.
            file.reset();
        }
        lock.lock();
        if (stopping || !file || file->notTheFile) {
            // Cut short, or what failed was reading ahead, not the file:
            // read when asked after all.
            job.stage = Stage::skipped;
            Release(job);
        } else {
            if (!file->error.empty()) {
                // Kept to be told when asked: its bytes and pixels are gone.
                held -= job.cost - fileCost;
                job.cost = fileCost;
            } else if (job.kind == DataKind::picture) {
                ready.push_back(index); // room made with the list
            }
            job.file = std::move(file);
            job.stage = Stage::done;
        }
        finished.notify_all();
    }
    --running;
    finished.notify_all();
}

DataFile ReadAhead::TakeFile(Job &job)
{
    DataFile file = std::move(*job.file);
    job.file.reset();
    return file;
}

ReadAhead::Job *ReadAhead::Find(const std::string &name, DataKind kind)
{
    const auto before = [&](const Job &job, const std::string &wanted) {
        return InOrder(job.kind, job.name, kind, wanted);
    };
    const auto found = std::lower_bound(jobs.begin(), jobs.end(), name, before);
    return found != jobs.end() && found->kind == kind && found->name == name ? &*found : nullptr;
}

void ReadAhead::Release(Job &job)
{
    held -= job.cost;
    job.cost = 0;
}

std::optional<DataFile> ReadAhead::Take(const std::string &name, DataKind kind)
{
    std::unique_lock lock(mutex);
    if (listing) {
        try {
            // Not listed yet: the game reads it, and no worker after.
            takenEarly.emplace_back(name, kind);
            return std::nullopt;
        } catch (const std::bad_alloc &) {
            finished.wait(lock, [&] { return !listing; });
        }
    }
    Job *job = Find(name, kind);
    if (!job) {
        return std::nullopt;
    }
    finished.wait(lock, [&] { return job->stage != Stage::working; });
    if (job->stage == Stage::waiting) {
        // No worker has it yet: waiting for one would be slower.
        const std::string path = folder + "/" + name;
        job->stage = Stage::taken;
        lock.unlock();
        return DataFile::Prepare(kind, path);
    }
    if (job->stage != Stage::done) {
        return std::nullopt;
    }
    job->stage = Stage::taken;
    Release(*job);
    return TakeFile(*job);
}

std::optional<std::pair<std::string, DataFile>> ReadAhead::TakeReadyPicture(int64_t mostPixels)
{
    std::lock_guard lock(mutex);
    // Those ready but too large for now stay; the others leave the list,
    // handed out or gone already, each looked at once.
    for (size_t i = readyFrom; i < ready.size(); ++i) {
        Job &job = jobs[ready[i]];
        const bool gone = job.stage != Stage::done || job.file->picture.w > largestSide ||
                          job.file->picture.h > largestSide;
        const bool fits = !gone && int64_t{job.file->picture.w} * job.file->picture.h <= mostPixels;
        if (gone || fits) {
            std::swap(ready[i], ready[readyFrom]);
            ++readyFrom;
        }
        if (fits) {
            job.stage = Stage::made;
            return std::pair{job.name, TakeFile(job)};
        }
    }
    return std::nullopt;
}

void ReadAhead::PutBack(const std::string &name, DataFile file)
{
    std::lock_guard lock(mutex);
    Job *job = Find(name, DataKind::picture);
    if (!job || job->stage != Stage::made) {
        return;
    }
    try {
        job->file = std::make_unique<DataFile>(std::move(file));
        job->stage = Stage::done;
    } catch (const std::bad_alloc &) {
        job->stage = Stage::skipped; // read when asked
        Release(*job);
    }
}

void ReadAhead::Forget(const std::string &name)
{
    std::lock_guard lock(mutex);
    if (Job *job = Find(name, DataKind::picture); job && job->stage == Stage::made) {
        job->stage = Stage::taken;
        Release(*job);
    }
}

void ReadAhead::AskToStop()
{
    std::lock_guard lock(mutex);
    stopping = true;
    finished.notify_all(); // workers waiting for the list
}

bool ReadAhead::Idle()
{
    std::lock_guard lock(mutex);
    return running == 0;
}

std::vector<ReadAhead::Job> ReadAhead::Halt()
{
    AskToStop();
    for (std::thread &thread : threads) {
        thread.join();
    }
    threads.clear();
    std::lock_guard lock(mutex);
    std::vector<Job> left = std::move(jobs);
    jobs.clear();
    ready.clear();
    readyFrom = 0;
    takenEarly.clear();
    listing = false;
    next = 0;
    held = 0;
    return left;
}

void ReadAhead::Drop()
{
    std::vector<Job> left = Halt();
    std::unique_ptr<std::vector<Job>> leftovers;
    try {
        leftovers = std::make_unique<std::vector<Job>>(std::move(left));
    } catch (const std::bad_alloc &) {
        return; // no memory to hand them over: they go here
    }
    // Joined by the next Halt, so `this` outlives it.
    const auto drop = [this, held = leftovers.get()] {
        delete held; // the thread's, from the release below
#if defined(__GLIBC__)
        // What was freed goes back to the system, not to the allocator's keep.
        malloc_trim(0);
#endif
        dropping.store(false, std::memory_order_release);
    };
    dropping.store(true, std::memory_order_release);
    if (StartThread(drop)) {
        leftovers.release(); // the thread's now
    } else {
        dropping.store(false, std::memory_order_release); // no thread: they go here
    }
}

void ReadAhead::Stop()
{
    Halt(); // the leftovers go here
}

int64_t ReadAhead::Held()
{
    std::lock_guard lock(mutex);
    return held;
}

} // namespace vostrel
