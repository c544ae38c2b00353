// Reading ahead, driven directly: how many workers, what is left to be read
// when asked, what a stop and a failure on a worker do. The engine's own
// tests of loading (LoadingTest) cover what the game sees of it.
#include "tests/engine/EngineHarness.h"
#include "tests/support/BlankPng.h"

#include "DataFile.h"
#include "ReadAhead.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/resource.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using vostrel::DataFile;
using vostrel::DataKind;
using vostrel::ReadAhead;

namespace {

// A folder of its own for each test, under the test process's scratch dir.
std::string Folder(const std::string &name)
{
    const std::string folder = TempDir() + "/" + name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Every worker has returned: each file is prepared or left.
void WaitForWorkers(ReadAhead &ahead)
{
    while (!ahead.Idle()) {
        std::this_thread::yield();
    }
}

// The CPUs this thread may run on now, and a set of the first `count` of them.
cpu_set_t Allowed()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof set, &set);
    return set;
}

cpu_set_t FirstOf(const cpu_set_t &allowed, int count)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int cpu = 0; cpu < CPU_SETSIZE && count > 0; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &set);
            --count;
        }
    }
    return set;
}

// Pinned to fewer CPUs than the machine has (taskset, a container's
// cpuset), the workers follow the CPUs allowed, not the machine's count.
TEST(ReadAhead, WorkersFollowTheCpusThisProcessMayRunOn)
{
    const cpu_set_t allowed = Allowed();
    const int available = CPU_COUNT(&allowed);
    const struct {
        int cpus;
        int workers;
    } cases[] = {{1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 3}, {6, 4}, {8, 4}};
    for (const auto &c : cases) {
        if (c.cpus > available) {
            continue;
        }
        SCOPED_TRACE(std::to_string(c.cpus) + " CPUs");
        const cpu_set_t pinned = FirstOf(allowed, c.cpus);
        ASSERT_EQ(sched_setaffinity(0, sizeof pinned, &pinned), 0);
        const int workers = ReadAhead::WorkerCount();
        sched_setaffinity(0, sizeof allowed, &allowed);
        EXPECT_EQ(workers, c.workers);
    }
}

// Judged from its header before anything is decoded, a picture beyond what
// reading ahead may hold, or beyond the renderer's largest texture, is left
// to be read when the game asks; the others are ready, and what they held
// leaves the budget as they are taken.
TEST(ReadAhead, APictureBeyondTheBudgetOrTheLargestTextureIsLeftToBeReadWhenAsked)
{
    const struct {
        const char *what;
        uint32_t w, h;
        int64_t largestSide; // the renderer's; 0 for none known
        bool ahead;
    } cases[] = {
        {"a small picture", 64, 64, 0, true},
        {"a picture as large as the budget allows", 4096, 4096, 0, true},
        {"16384 by 16384, a gigabyte decoded", 16384, 16384, 0, false},
        {"wider than the renderer's largest texture", 2048, 16, 1024, false},
        {"as wide as the renderer's largest texture", 1024, 16, 1024, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = Folder("budget");
        ASSERT_TRUE(WriteBlankPng(folder + "/picture.png", c.w, c.h));
        ReadAhead ahead;
        if (c.largestSide > 0) {
            ahead.SetLargestSide(c.largestSide);
        }
        ahead.Start(folder, 1);
        WaitForWorkers(ahead);
        EXPECT_LE(ahead.Held(), ReadAhead::budget);
        const std::optional<DataFile> file = ahead.Take("picture.png", DataKind::picture);
        EXPECT_EQ(file.has_value(), c.ahead);
        if (file) {
            EXPECT_EQ(file->error, "");
            EXPECT_EQ(file->picture.w, static_cast<int>(c.w));
            EXPECT_EQ(file->picture.h, static_cast<int>(c.h));
        }
        EXPECT_EQ(ahead.Held(), 0);
    }
}

// A stop is seen inside a decode, not after it: asked to stop, reading and
// decoding end as a failure at once, whatever the picture's size.
TEST(ReadAhead, AStopEndsADecodeInHand)
{
    const std::string folder = Folder("stop");
    const std::string path = folder + "/picture.png";
    ASSERT_TRUE(WriteBlankPng(path, 4096, 4096));
    const std::atomic<bool> stop{true};
    const DataFile stopped = DataFile::Prepare(DataKind::picture, path, &stop);
    EXPECT_EQ(stopped.error, "stopped");
    EXPECT_TRUE(stopped.picture.pixels.empty());

    const std::string text = ReadText(path);
    std::string error;
    const vostrel::Picture picture = vostrel::Picture::Decode(
        std::vector<unsigned char>(text.begin(), text.end()), error, &stop);
    EXPECT_EQ(error, "stopped");
    EXPECT_TRUE(picture.pixels.empty());
}

// Memory that cannot be had, on a worker or on the thread that asks, is a
// failure kept with the file, like a damage: never an exception that ends
// the process. The address-space limit leaves room for a worker but not for
// the picture's 64 MiB.
TEST(ReadAhead, MemoryThatCannotBeHadIsAFailureKeptWithTheFile)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve far more address space than any limit leaves";
#else
    const std::string folder = Folder("memory");
    const std::string path = folder + "/picture.png";
    ASSERT_TRUE(WriteBlankPng(path, 4096, 4096));
    const ChildResult result = RunChild({}, [&](const VostrelApi &) {
        std::ifstream status("/proc/self/status");
        int64_t sizeKiB = 0;
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("VmSize:", 0) == 0) {
                sizeKiB = std::stoll(line.substr(7));
            }
        }
        const rlimit limit{static_cast<rlim_t>((sizeKiB + 48 * 1024) * 1024),
                           static_cast<rlim_t>((sizeKiB + 48 * 1024) * 1024)};
        if (sizeKiB == 0 || setrlimit(RLIMIT_AS, &limit) != 0) {
            return 3;
        }
        ReadAhead ahead;
        ahead.Start(folder, 1);
        WaitForWorkers(ahead);
        const std::optional<DataFile> early = ahead.Take("picture.png", DataKind::picture);
        const DataFile asked = DataFile::Prepare(DataKind::picture, path);
        std::printf("%s|%s\n", early ? early->error.c_str() : "(not read ahead)",
                    asked.error.c_str());
        return 0;
    });
    ASSERT_EQ(result.exitCode, 0) << "signal " << result.signal << "\n" << result.err;
    EXPECT_EQ(result.out, "not enough memory to decode it|not enough memory to decode it\n");
#endif
}

} // namespace
