// Reading ahead, driven directly: how many workers, what is left to be read
// when asked, what a stop and a failure on a worker do. The engine's own
// tests of loading (LoadingTest) cover what the game sees of it.
#include "tests/engine/EngineHarness.h"
#include "tests/support/BlankPng.h"

#include "DataFile.h"
#include "DataSource.h"
#include "FontCheck.h"
#include "ReadAhead.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <thread>
#include <vector>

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

// A figure of this process's /proc/self/status, in KiB ("VmSize:", "VmPeak:").
int64_t StatusKiB(const std::string &field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) {
            return std::stoll(line.substr(field.size()));
        }
    }
    return 0;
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
// leaves the budget as they are taken, but for their records.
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
        EXPECT_LE(ahead.Held(), ReadAhead::defaultBudget);
        const std::optional<DataFile> file = ahead.Take("picture.png", DataKind::picture);
        EXPECT_EQ(file.has_value(), c.ahead);
        if (file) {
            EXPECT_EQ(file->error, "");
            EXPECT_EQ(file->picture.w, static_cast<int>(c.w));
            EXPECT_EQ(file->picture.h, static_cast<int>(c.h));
        }
        EXPECT_EQ(ahead.Held(), ReadAhead::RecordCost("picture.png"));
    }
}

// Each file costs the budget more than its bytes and pixels: its record from
// the listing on and, while it is read ahead, what it keeps besides, the
// texture made of it ahead included. So many one-pixel pictures fill the
// budget as a few large ones would: reading ahead takes as many as fit, the
// listing stops where their records would not fit, and the rest is read when
// the game asks.
TEST(ReadAhead, ManySmallPicturesFillTheBudgetByWhatEachFileCosts)
{
    constexpr int count = 64;
    const std::string folder = Folder("many");
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back("picture" + std::to_string(100 + i) + ".png");
        ASSERT_TRUE(WriteBlankPng(folder + "/" + names.back(), 1, 1));
    }
    const int64_t record = ReadAhead::RecordCost(names.front());
    const auto fileBytes = static_cast<int64_t>(fs::file_size(folder + "/" + names.front()));
    const int64_t readCost = fileBytes + 4 + ReadAhead::fileCost;
    const struct {
        const char *what;
        int64_t budget;
        int listed;
        int readAhead;
    } cases[] = {
        {"room for them all", ReadAhead::defaultBudget, count, count},
        {"room for every record and eight files read", count * record + 8 * readCost, count, 8},
        {"room for sixteen records", 16 * record, 16, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ReadAhead ahead(c.budget);
        ahead.Start(folder, 1);
        WaitForWorkers(ahead);
        EXPECT_EQ(ahead.Held(), c.listed * record + c.readAhead * readCost);
        int taken = 0;
        for (const std::string &name : names) {
            if (const std::optional<DataFile> file = ahead.Take(name, DataKind::picture)) {
                EXPECT_EQ(file->error, "") << name;
                ++taken;
            }
        }
        EXPECT_EQ(taken, c.readAhead);
        EXPECT_EQ(ahead.Held(), c.listed * record);
    }
}

// The first worker lists the folder while the game starts: a file the game
// asks for meanwhile is the game's to read, and reading ahead never opens it
// after. Asked for right after the start, a file among a few thousand is
// mostly asked for before the list is done; either way it is never offered.
TEST(ReadAhead, AFileAskedForWhileTheFolderIsListedIsNeverReadAhead)
{
    constexpr int count = 3000;
    const std::string folder = Folder("listing");
    ASSERT_TRUE(WriteBlankPng(folder + "/picture0000.png", 1, 1));
    const std::string bytes = ReadText(folder + "/picture0000.png");
    for (int i = 1; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/picture%04d.png", i);
        WriteText(folder + name, bytes);
    }
    const std::string asked = "picture1500.png";
    ReadAhead ahead;
    ahead.Start(folder, 2);
    const bool readAhead = ahead.Take(asked, DataKind::picture).has_value();
    WaitForWorkers(ahead);
    EXPECT_FALSE(ahead.Take(asked, DataKind::picture).has_value());
    int offered = 0;
    while (const auto ready = ahead.TakeReadyPicture(int64_t{1} << 30)) {
        EXPECT_NE(ready->first, asked)
            << (readAhead ? "taken ready" : "taken before it was listed");
        ++offered;
    }
    EXPECT_EQ(offered, count - 1);
}

// A picture read ahead is offered to be made a texture while frames wait
// once it fits the time left: one too large for now is offered later, one
// the game took or that came back is never offered, none twice. A picture
// offered leaves the budget when forgotten, one that came back when taken.
TEST(ReadAhead, AReadyPictureIsOfferedOnceWhenItFits)
{
    const std::string folder = Folder("offered");
    const struct {
        const char *name;
        uint32_t side;
    } pictures[] = {{"a.png", 8}, {"b.png", 1}, {"c.png", 1}, {"d.png", 4}};
    int64_t records = 0;
    for (const auto &picture : pictures) {
        ASSERT_TRUE(WriteBlankPng(folder + "/" + picture.name, picture.side, picture.side));
        records += ReadAhead::RecordCost(picture.name);
    }
    ReadAhead ahead;
    ahead.Start(folder, 1);
    WaitForWorkers(ahead);
    ASSERT_TRUE(ahead.Take("c.png", DataKind::picture).has_value());
    const auto offer = [&](int64_t mostPixels) {
        auto ready = ahead.TakeReadyPicture(mostPixels);
        return ready ? ready->first : std::string("(none)");
    };
    EXPECT_EQ(offer(1), "b.png");
    EXPECT_EQ(offer(1), "(none)");
    EXPECT_EQ(offer(16), "d.png");
    std::optional<std::pair<std::string, DataFile>> a = ahead.TakeReadyPicture(64);
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->first, "a.png");
    EXPECT_EQ(a->second.picture.w, 8);
    EXPECT_EQ(offer(int64_t{1} << 30), "(none)");
    ahead.PutBack("a.png", std::move(a->second));
    EXPECT_EQ(offer(int64_t{1} << 30), "(none)");
    ahead.Forget("b.png");
    ahead.Forget("d.png");
    EXPECT_GT(ahead.Held(), records);
    const std::optional<DataFile> back = ahead.Take("a.png", DataKind::picture);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->picture.w, 8);
    EXPECT_EQ(ahead.Held(), records);
}

std::span<const unsigned char> BytesOf(const std::string &text)
{
    return {reinterpret_cast<const unsigned char *>(text.data()), text.size()};
}

std::string Flipped(std::string bytes, size_t at)
{
    bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
    return bytes;
}

// A stop is seen inside every long walk over a file, not after it: asked to
// stop, reading, a picture's chunk checksums and its decode, and a font's
// table sums end at their next step, as a failure that is not the file's. A
// damaged file then says "stopped", not its damage: the walk that would have
// found it went no further.
TEST(ReadAhead, AStopEndsEveryWalkOverAFile)
{
    const std::string folder = Folder("stop");
    const std::string path = folder + "/picture.png";
    ASSERT_TRUE(WriteBlankPng(path, 4096, 4096));
    const std::string png = ReadText(path);
    const std::string damagedPng = Flipped(png, png.find("IDAT") + 8);
    const std::string font = ReadText(DataDir() + "/tandrisk.ttf");
    const std::string damagedFont = Flipped(font, font.size() / 2);
    struct Outcome {
        std::string error;
        bool notTheFile = false;
    };
    const auto decode = [](const std::string &bytes, const std::atomic<bool> *stop) {
        Outcome outcome;
        const vostrel::Picture picture =
            vostrel::Picture::Decode(BytesOf(bytes), outcome.error, outcome.notTheFile, stop);
        EXPECT_TRUE(picture.pixels.empty() || outcome.error.empty());
        return outcome;
    };
    const auto check = [](const std::string &bytes, const std::atomic<bool> *stop) {
        return Outcome{vostrel::FontCheck::Problem(BytesOf(bytes), stop), false};
    };
    const auto prepare = [&](const std::string &, const std::atomic<bool> *stop) {
        const DataFile file = DataFile::Prepare(DataKind::picture, path, stop);
        EXPECT_TRUE(file.picture.pixels.empty() || file.error.empty());
        return Outcome{file.error, file.notTheFile};
    };
    const struct {
        const char *what;
        std::function<Outcome(const std::string &, const std::atomic<bool> *)> walk;
        std::string bytes;
        std::string unstopped; // what the whole walk finds
        bool notTheFile;       // when stopped
    } cases[] = {
        {"reading and decoding a picture", prepare, "", "", true},
        {"decoding a picture", decode, png, "", true},
        {"a picture's chunk checksums", decode, damagedPng,
         "corrupt PNG image: checksum error in the IDAT chunk", true},
        {"a font's table sums", check, damagedFont, "table '", false},
    };
    const std::atomic<bool> stop{true};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome whole = c.walk(c.bytes, nullptr);
        EXPECT_EQ(whole.error.substr(0, c.unstopped.size()), c.unstopped) << whole.error;
        EXPECT_FALSE(whole.notTheFile);
        const Outcome stopped = c.walk(c.bytes, &stop);
        EXPECT_EQ(stopped.error, "stopped");
        EXPECT_EQ(stopped.notTheFile, c.notTheFile);
    }
}

// Memory a worker cannot have is reading ahead's failure, not the file's:
// the file is left to be read when asked, as if never read ahead. On the
// thread that asks, it is the file's one line. The address-space limit leaves
// room for a worker but not for the picture's 64 MiB.
TEST(ReadAhead, MemoryAWorkerCannotHaveLeavesTheFileToBeReadWhenAsked)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve far more address space than any limit leaves";
#else
    const std::string folder = Folder("memory");
    const std::string path = folder + "/picture.png";
    ASSERT_TRUE(WriteBlankPng(path, 4096, 4096));
    const ChildResult result = RunChild({}, [&](const VostrelApi &) {
        const int64_t sizeKiB = StatusKiB("VmSize:");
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
    EXPECT_EQ(result.out, "(not read ahead)|not enough memory to decode it\n");
#endif
}

// Four workers need no more address space than one, but for their stacks:
// the threads of reading ahead share one arena of the allocator, where each
// would otherwise reserve 64 MiB of its own, kept for ever. Measured as what
// the process has mapped more once every picture is read ahead and held.
TEST(ReadAhead, FourWorkersNeedTheAddressSpaceOfOne)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers give every thread address space of their own";
#else
    const std::string folder = Folder("arenas");
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(WriteBlankPng(folder + "/picture" + std::to_string(i) + ".png", 1024, 1024));
    }
    const auto growthKiB = [&](int workers) {
        const ChildResult result = RunChild({}, [&](const VostrelApi &) {
            const int64_t before = StatusKiB("VmSize:");
            ReadAhead ahead;
            ahead.Start(folder, workers);
            WaitForWorkers(ahead);
            std::printf("%lld %lld\n", static_cast<long long>(ahead.Held()),
                        static_cast<long long>(StatusKiB("VmSize:") - before));
            return 0;
        });
        EXPECT_EQ(result.exitCode, 0) << result.err;
        long long held = 0;
        long long growth = 0;
        EXPECT_EQ(std::sscanf(result.out.c_str(), "%lld %lld", &held, &growth), 2) << result.out;
        // Every picture read ahead either way.
        EXPECT_GE(held, 8 * 1024 * 1024 * 4);
        return growth;
    };
    const long long one = growthKiB(1);
    const long long four = growthKiB(4);
    EXPECT_LE(four, one + 4 * 1024) << "KiB mapped more with four workers " << four
                                    << ", with one " << one;
#endif
}

// What a worker reads is the file it judged, through the one opening: not
// the bytes it grew by since, nor a file put in its place. One whose header
// or length changed meanwhile has changed since it was judged: a failure that
// is not the file's, so it is read when asked, as it is then.
TEST(ReadAhead, AFileIsReadAsItWasJudged)
{
    const std::string folder = Folder("judged");
    const std::string path = folder + "/file";
    const std::string font = ReadText(DataDir() + "/tandrisk.ttf");
    ASSERT_TRUE(WriteBlankPng(path, 64, 32));
    const std::string small = ReadText(path);
    ASSERT_TRUE(WriteBlankPng(path, 128, 32));
    const std::string wider = ReadText(path);
    const auto append = [&] { std::ofstream(path, std::ios::app) << std::string(1 << 20, 'x'); };
    const auto replace = [&] {
        WriteText(path + ".new", wider);
        fs::rename(path + ".new", path);
    };
    const auto rewrite = [&] { std::ofstream(path, std::ios::binary | std::ios::in) << wider; };
    const auto cut = [&] { fs::resize_file(path, fs::file_size(path) / 2); };
    const struct {
        const char *what;
        DataKind kind;
        const std::string &bytes;
        std::function<void()> change;
        const char *error;
    } cases[] = {
        {"a picture grown", DataKind::picture, small, append, ""},
        {"a font grown", DataKind::font, font, append, ""},
        {"a picture replaced", DataKind::picture, small, replace, ""},
        {"a picture rewritten with another header", DataKind::picture, small, rewrite,
         "changed while it was read"},
        {"a picture cut short", DataKind::picture, small, cut, "changed while it was read"},
        {"a font cut short", DataKind::font, font, cut, "changed while it was read"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        WriteText(path, c.bytes);
        const vostrel::DataSource source(path);
        ASSERT_EQ(source.Problem(), "");
        const DataFile::Cost cost = source.Judge(c.kind);
        c.change();
        const DataFile file = source.Prepare(c.kind, &cost);
        EXPECT_EQ(file.error, c.error);
        EXPECT_EQ(file.notTheFile, *c.error != '\0');
        EXPECT_EQ(file.stamp, source.Stamp());
        if (*c.error != '\0') {
            EXPECT_TRUE(file.picture.pixels.empty());
            EXPECT_TRUE(file.bytes.empty());
        } else if (c.kind == DataKind::picture) {
            EXPECT_EQ(file.picture.w, 64);
            EXPECT_EQ(file.picture.h, 32);
        } else {
            EXPECT_EQ(file.bytes.size(), font.size());
        }
    }
}

// What is not a regular file (a FIFO put in place of a picture) or is larger
// than a data file may be is never read, ahead or when asked: its opening
// does not wait for a writer, and it is the file's one line.
TEST(ReadAhead, WhatIsNoRegularFileOrTooLargeIsNeverRead)
{
    const std::string folder = Folder("unreadable");
    const std::string path = folder + "/picture.png";
    const struct {
        const char *what;
        std::function<void()> make;
        std::string error;
    } cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "not a regular file"},
        {"a file over 64 MiB",
         [&] {
             WriteText(path, "");
             fs::resize_file(path, (64u << 20) + 1);
         },
         "larger than a data file may be (64 MiB)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteBlankPng(path, 64, 64));
        const ChildResult result = RunChild({}, [&](const VostrelApi &) {
            alarm(30); // a reader waiting for a writer fails, not hangs
            // Listed as a picture; no worker, so it is read when asked.
            ReadAhead ahead;
            ahead.Start(folder, 0);
            fs::remove(path);
            c.make();
            const std::optional<DataFile> file = ahead.Take("picture.png", DataKind::picture);
            std::printf("%s", file ? file->error.c_str() : "(none)");
            return 0;
        });
        fs::remove(path);
        EXPECT_EQ(result.signal, 0);
        EXPECT_EQ(result.out, c.error);
    }
}

} // namespace
