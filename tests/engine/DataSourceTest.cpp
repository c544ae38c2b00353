// One opening of a Data file: it is closed whatever happens after it is
// opened, and a terminal put in Data is never taken for the process's own.
#include "tests/engine/EngineHarness.h"

#include "DataSource.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>

namespace fs = std::filesystem;

namespace {

// Allocations left before one fails, on this thread; negative for none.
thread_local long allocationsUntilFailure = -1;

int OpenDescriptors()
{
    int count = 0;
    for ([[maybe_unused]] const auto &entry : fs::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

} // namespace

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// Allocation that fails on demand, for the tests of this program that ask.
// Not under the sanitizers, whose own allocation this would half replace.
void *operator new(std::size_t size)
{
    if (allocationsUntilFailure >= 0 && allocationsUntilFailure-- == 0) {
        throw std::bad_alloc();
    }
    if (void *memory = std::malloc(size ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void *memory) noexcept
{
    std::free(memory);
}

void operator delete(void *memory, std::size_t) noexcept
{
    std::free(memory);
}
#endif

namespace {

// Memory that runs out at any allocation after the file is opened (for its
// name, the words of its problem) leaves no descriptor open: each file that
// is not to be read is opened again and again with the n-th allocation
// failing, until none fails.
TEST(DataSource, NoDescriptorOutlivesAFailedOpening)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "allocation fails on demand only outside the sanitizers";
#endif
    const std::string folder = TempDir() + "/sources";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string fifo = folder + "/fifo.png";
    const std::string huge = folder + "/huge.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    WriteText(huge, "");
    fs::resize_file(huge, (uintmax_t{64} << 20) + 1);
    for (const std::string &path : {fifo, huge}) {
        SCOPED_TRACE(path);
        bool opened = false;
        for (long n = 0; !opened && n < 100; ++n) {
            const int before = OpenDescriptors();
            allocationsUntilFailure = n;
            try {
                const vostrel::DataSource source(path);
                opened = true;
            } catch (const std::bad_alloc &) {
            }
            allocationsUntilFailure = -1;
            EXPECT_EQ(OpenDescriptors(), before) << "the allocation that failed: " << n;
        }
        EXPECT_TRUE(opened);
    }
}

// A process without a terminal that opens one takes it for its own: then a
// hang-up of that terminal ends the game. A terminal swapped into Data in
// place of a picture is opened as a file and refused, and no more.
TEST(DataSource, ATerminalInDataIsNotTakenForTheProcesssOwn)
{
    const std::string link = TempDir() + "/terminal.png";
    const ChildResult result = RunChild({}, [&](const VostrelApi &) {
        const int leader = posix_openpt(O_RDWR | O_NOCTTY);
        if (setsid() < 0 || leader < 0 || grantpt(leader) != 0 || unlockpt(leader) != 0) {
            return 3;
        }
        std::remove(link.c_str());
        if (symlink(ptsname(leader), link.c_str()) != 0) {
            return 4;
        }
        const vostrel::DataSource source(link);
        const int own = open("/dev/tty", O_RDWR | O_NOCTTY);
        std::printf("%s|%s\n", source.Problem().c_str(), own >= 0 ? "taken" : "not taken");
        return 0;
    });
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "not a regular file|not taken\n");
}

} // namespace
