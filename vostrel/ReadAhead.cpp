#include "ReadAhead.h"

#include <algorithm>
#include <filesystem>

namespace vostrel {

namespace {

// Larger files are left to be read when asked for.
constexpr std::uintmax_t largestFile = 64u << 20;

bool EndsWith(const std::string &text, const std::string &end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

void ReadAhead::Start(const std::string &dataFolder, int workerCount)
{
    Stop();
    folder = dataFolder;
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
    stopping = false;
    for (int i = 0; i < workerCount && static_cast<size_t>(i) < jobs.size(); ++i) {
        workers.emplace_back([this] { Work(); });
    }
}

void ReadAhead::Work()
{
    std::unique_lock lock(mutex);
    for (;;) {
        while (next < jobs.size() && jobs[next].stage != Stage::waiting) {
            ++next;
        }
        if (stopping || next == jobs.size()) {
            return;
        }
        Job &job = jobs[next];
        job.stage = Stage::working;
        lock.unlock();
        DataFile file = DataFile::Prepare(job.kind, folder + "/" + job.name);
        lock.lock();
        job.file = std::move(file);
        job.stage = Stage::done;
        finished.notify_all();
    }
}

std::optional<DataFile> ReadAhead::Take(const std::string &name, DataKind kind)
{
    std::unique_lock lock(mutex);
    const auto found = byName.find(name);
    if (found == byName.end() || jobs[found->second].kind != kind ||
        jobs[found->second].stage == Stage::taken) {
        return std::nullopt;
    }
    Job &job = jobs[found->second];
    if (job.stage == Stage::waiting) {
        // No worker has it yet: waiting for one would be slower.
        job.stage = Stage::taken;
        lock.unlock();
        return DataFile::Prepare(kind, folder + "/" + name);
    }
    finished.wait(lock, [&] { return job.stage == Stage::done; });
    job.stage = Stage::taken;
    return std::move(job.file);
}

std::optional<std::pair<std::string, DataFile>> ReadAhead::TakeReadyPicture(int64_t mostPixels)
{
    std::lock_guard lock(mutex);
    for (Job &job : jobs) {
        const Picture &picture = job.file.picture;
        if (job.stage == Stage::done && job.kind == DataKind::picture && job.file.error.empty() &&
            int64_t{picture.w} * picture.h <= mostPixels) {
            job.stage = Stage::taken;
            return std::pair{job.name, std::move(job.file)};
        }
    }
    return std::nullopt;
}

void ReadAhead::Stop()
{
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    for (std::thread &worker : workers) {
        worker.join();
    }
    workers.clear();
    std::lock_guard lock(mutex);
    jobs.clear();
    byName.clear();
    next = 0;
}

} // namespace vostrel
