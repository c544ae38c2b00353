#include "ReadAhead.h"

#include <sched.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

namespace vostrel {

namespace {

// Larger files are left to be read when asked for.
constexpr std::uintmax_t largestFile = 64u << 20;

bool EndsWith(const std::string &text, const std::string &end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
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

void ReadAhead::Start(const std::string &folder, int workerCount)
{
    Stop();
    std::error_code error;
    std::vector<Job> found;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code ignored;
        if (!it->is_regular_file(ignored) || it->file_size(ignored) > largestFile) {
            continue;
        }
        Job job;
        job.name = it->path().filename().string();
        job.path = folder + "/" + job.name;
        if (EndsWith(job.name, ".qvtex") || EndsWith(job.name, ".png")) {
            job.kind = DataKind::picture;
        } else if (EndsWith(job.name, ".ttf")) {
            job.kind = DataKind::font;
        } else {
            continue;
        }
        found.push_back(std::move(job));
    }
    // The font first: it is the largest file and the game opens it once for all its texts.
    std::sort(found.begin(), found.end(), [](const Job &a, const Job &b) {
        return a.kind != b.kind ? a.kind == DataKind::font : a.name < b.name;
    });
    std::lock_guard lock(mutex);
    jobs = std::move(found);
    for (size_t i = 0; i < jobs.size(); ++i) {
        byName.emplace(jobs[i].name, i);
    }
    next = 0;
    held = 0;
    stopping = false;
    for (int i = 0; i < workerCount && static_cast<size_t>(i) < jobs.size(); ++i) {
        try {
            workers.emplace_back([this] { Work(); });
        } catch (const std::system_error &) {
            break; // fewer workers; with none, every file is read when asked
        }
        ++running;
    }
}

void ReadAhead::SetLargestSide(int64_t side)
{
    std::lock_guard lock(mutex);
    largestSide = side;
}

void ReadAhead::Work()
{
    std::unique_lock lock(mutex);
    for (;;) {
        while (next < jobs.size() && jobs[next].stage != Stage::waiting) {
            ++next;
        }
        if (stopping || next == jobs.size()) {
            break;
        }
        Job &job = jobs[next];
        job.stage = Stage::working;
        lock.unlock();
        // Judged before anything is read: a stray picture of any size costs
        // no more than its header.
        const DataFile::Cost cost = DataFile::CostOf(job.kind, job.path);
        lock.lock();
        if (cost.w > largestSide || cost.h > largestSide || held + cost.bytes > budget) {
            job.stage = Stage::skipped;
            finished.notify_all();
            continue;
        }
        job.cost = cost.bytes;
        held += job.cost;
        lock.unlock();
        DataFile file;
        try {
            file = DataFile::Prepare(job.kind, job.path, &stopping);
        } catch (const std::exception &failure) {
            // Whatever went wrong is the file's, like a damage.
            file = DataFile{};
            file.error = failure.what();
        }
        lock.lock();
        if (stopping) {
            // Perhaps cut short: read when asked after all.
            job.stage = Stage::skipped;
            Release(job);
        } else {
            job.file = std::move(file);
            job.stage = Stage::done;
            if (!job.file.error.empty()) {
                Release(job);
            }
        }
        finished.notify_all();
    }
    --running;
    finished.notify_all();
}

ReadAhead::Job *ReadAhead::Find(const std::string &name)
{
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : &jobs[found->second];
}

void ReadAhead::Release(Job &job)
{
    held -= job.cost;
    job.cost = 0;
}

std::optional<DataFile> ReadAhead::Take(const std::string &name, DataKind kind)
{
    std::unique_lock lock(mutex);
    Job *job = Find(name);
    if (!job || job->kind != kind) {
        return std::nullopt;
    }
    finished.wait(lock, [&] { return job->stage != Stage::working; });
    if (job->stage == Stage::waiting) {
        // No worker has it yet: waiting for one would be slower.
        job->stage = Stage::taken;
        lock.unlock();
        return DataFile::Prepare(kind, job->path);
    }
    if (job->stage != Stage::done) {
        return std::nullopt;
    }
    job->stage = Stage::taken;
    Release(*job);
    return std::move(job->file);
}

std::optional<std::pair<std::string, DataFile>> ReadAhead::TakeReadyPicture(int64_t mostPixels)
{
    std::lock_guard lock(mutex);
    for (Job &job : jobs) {
        const Picture &picture = job.file.picture;
        if (job.stage == Stage::done && job.kind == DataKind::picture && !job.offered &&
            job.file.error.empty() && picture.w <= largestSide && picture.h <= largestSide &&
            int64_t{picture.w} * picture.h <= mostPixels) {
            job.stage = Stage::made;
            job.offered = true;
            return std::pair{job.name, std::move(job.file)};
        }
    }
    return std::nullopt;
}

void ReadAhead::PutBack(const std::string &name, DataFile file)
{
    std::lock_guard lock(mutex);
    if (Job *job = Find(name); job && job->stage == Stage::made) {
        job->file = std::move(file);
        job->stage = Stage::done;
    }
}

void ReadAhead::Forget(const std::string &name)
{
    std::lock_guard lock(mutex);
    if (Job *job = Find(name); job && job->stage == Stage::made) {
        job->stage = Stage::taken;
        Release(*job);
    }
}

void ReadAhead::AskToStop()
{
    std::lock_guard lock(mutex);
    stopping = true;
}

bool ReadAhead::Idle()
{
    std::lock_guard lock(mutex);
    return running == 0;
}

std::vector<ReadAhead::Job> ReadAhead::Halt()
{
    AskToStop();
    for (std::thread &worker : workers) {
        worker.join();
    }
    workers.clear();
    std::lock_guard lock(mutex);
    std::vector<Job> left = std::move(jobs);
    jobs.clear();
    byName.clear();
    next = 0;
    held = 0;
    return left;
}

void ReadAhead::Drop()
{
    std::vector<Job> leftovers = Halt();
    try {
        workers.emplace_back([leftovers = std::move(leftovers)]() mutable {
            leftovers.clear();
#if defined(__GLIBC__)
            // What was freed goes back to the system, not to the allocator's keep.
            malloc_trim(0);
#endif
        });
    } catch (const std::system_error &) {
        // No thread to be had: they go here, with the lambda.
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
