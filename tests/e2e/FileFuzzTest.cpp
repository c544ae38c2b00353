// File fuzz: every data file the game loads (found from the call trace of a
// clean run) and the engine library, damaged in many ways in a copy of the
// install. A damaged install must end with one clear line on stderr naming the
// file and a non-zero exit: never a signal, never a hang.
//
// CI runs a sample of truncation lengths and bit flips; set
// TRELLWICK_FILE_FUZZ_FULL=1 for the larger sweep.
#include "ChildProcess.h"
#include "InstallCopy.h"

#include <gtest/gtest.h>

#include <elf.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path buildDir = TRELLWICK_BUILD_DIR;

// Under the sanitizers every run costs some times more: the files are loaded
// by one loader per format, so one file of each format is damaged.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
const std::string engineLibrary = "Vostrel.qvd";

// Title: left click; help: right click; then a few frames of the game scene.
const std::string clickThrough = "1 move 800 450\n2 down mouse 0\n3 up mouse 0\n"
                                 "5 down mouse 1\n6 up mouse 1\n";
constexpr int framesPerRun = 14;

std::string ReadFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const fs::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

enum class Damage { missing, empty, truncated, flipped, otherFormat, directory, unreadable };

struct Mutation {
    Mutation(std::string file, Damage damage, size_t at = 0, int bit = 0, bool mayRun = false)
        : file(std::move(file)), damage(damage), at(at), bit(bit), mayRun(mayRun)
    {
    }

    std::string file;
    Damage damage;
    size_t at;           // truncation length or byte offset of the flip
    int bit;
    bool mayRun;         // a harmless change: a clean run is fine too
    std::string donor;   // the file whose bytes replace it (another format)

    std::string Name() const
    {
        switch (damage) {
        case Damage::missing: return file + " missing";
        case Damage::empty: return file + " empty";
        case Damage::truncated: return file + " cut at " + std::to_string(at);
        case Damage::flipped:
            return file + " bit " + std::to_string(bit) + " of byte " + std::to_string(at) + " flipped";
        case Damage::otherFormat: return file + " replaced by " + donor;
        case Damage::directory: return file + " a directory";
        case Damage::unreadable: return file + " unreadable";
        }
        return file;
    }
};

// The end of the last part of the library that the dynamic loader maps: a cut
// past it (debug information, section table) leaves a working library.
size_t LoadedExtent(const std::string &elf)
{
    Elf64_Ehdr header{};
    if (elf.size() < sizeof header) {
        return elf.size();
    }
    std::copy_n(elf.data(), sizeof header, reinterpret_cast<char *>(&header));
    size_t end = header.e_phoff + static_cast<size_t>(header.e_phnum) * header.e_phentsize;
    for (int i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        const size_t at = header.e_phoff + static_cast<size_t>(i) * header.e_phentsize;
        if (at + sizeof segment > elf.size()) {
            break;
        }
        std::copy_n(elf.data() + at, sizeof segment, reinterpret_cast<char *>(&segment));
        if (segment.p_type == PT_LOAD) {
            end = std::max<size_t>(end, segment.p_offset + segment.p_filesz);
        }
    }
    return std::min(end, elf.size());
}

// Where the bytes that make the content end: a cut past it may leave the
// content whole. A PNG's last 12 bytes are its end chunk, after the whole
// picture; a font's tables may be followed by padding.
size_t UsedEnd(const std::string &bytes)
{
    const auto word = [&](size_t at) {
        size_t value = 0;
        for (size_t k = 0; k < 4; ++k) {
            value = value << 8 | static_cast<unsigned char>(bytes[at + k]);
        }
        return value;
    };
    if (bytes.size() >= 20 && bytes.compare(bytes.size() - 8, 4, "IEND") == 0) {
        return bytes.size() - 12;
    }
    if (bytes.size() >= 12 && word(0) == 0x00010000u) {
        const size_t tables = word(4) >> 16;
        size_t end = 0;
        for (size_t i = 0; i < tables && 12 + 16 * i + 16 <= bytes.size(); ++i) {
            end = std::max(end, word(12 + 16 * i + 8) + word(12 + 16 * i + 12));
        }
        return std::min(end, bytes.size());
    }
    return bytes.size();
}

// Lengths to cut a file of `size` bytes at, within its first `extent` bytes:
// the short heads where headers live, then points spread over the rest.
std::vector<size_t> CutLengths(size_t size, size_t extent, bool full)
{
    std::set<size_t> lengths;
    const std::vector<size_t> heads = full ? std::vector<size_t>{1, 2, 4, 7, 8, 12, 16, 24, 33, 40,
                                                                 64, 100, 200, 512, 1000, 4096}
                                           : std::vector<size_t>{1, 8, 16, 33, 100, 1000};
    lengths.insert(heads.begin(), heads.end());
    const size_t spread = full ? 64 : 5;
    for (size_t i = 1; i < spread; ++i) {
        lengths.insert(extent * i / spread);
    }
    for (size_t back : full ? std::vector<size_t>{1, 4, 12, 16} : std::vector<size_t>{1, 16}) {
        if (extent > back) {
            lengths.insert(extent - back);
        }
    }
    std::vector<size_t> out;
    for (size_t n : lengths) {
        if (n > 0 && n < extent && n < size) {
            out.push_back(n);
        }
    }
    return out;
}

// A fixed, spread sample of byte offsets in [begin, end).
std::vector<size_t> FlipOffsets(size_t begin, size_t end, size_t count)
{
    std::vector<size_t> out;
    uint64_t state = 0x9e3779b97f4a7c15ull ^ end;
    for (size_t i = 0; i < count && begin < end; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        out.push_back(i < std::min<size_t>(8, count / 2) && begin + i < end ? begin + i
                                                                 : begin + (state >> 33) % (end - begin));
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

class FileFuzzTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = buildDir / "tests" / "file-fuzz";
        fs::remove_all(root);
        fs::create_directories(root);
        fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        input = root / "input.txt";
        WriteFile(input, clickThrough);
    }
    void TearDown() override { fs::remove_all(root); }

    // Names of the data files a clean run loads, from its call trace.
    std::vector<std::string> LoadedFiles()
    {
        const fs::path trace = root / "trace.txt";
        ChildRequest request = Request(buildDir / "trellwick", root);
        request.environment.push_back("VOSTREL_TRACE=" + trace.string());
        const ChildOutcome clean = ChildProcess::Run(request);
        EXPECT_TRUE(clean.exited && clean.exitCode == 0) << clean.Describe() << clean.stderrText;
        std::set<std::string> names;
        std::istringstream lines(ReadFile(trace));
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string verb;
            std::string name;
            words >> verb >> name;
            if (verb == "LoadTex" || verb == "LoadFont") {
                names.insert(name);
            }
        }
        return {names.begin(), names.end()};
    }

    ChildRequest Request(const fs::path &program, const fs::path &dir) const
    {
        ChildRequest request;
        request.program = program;
        request.environment = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                               "VOSTREL_UNPACED=1", "VOSTREL_SEED=1",
                               "VOSTREL_FRAMES=" + std::to_string(framesPerRun),
                               "VOSTREL_INPUT=" + input.string(), "VOSTREL_TRACE=",
                               "VOSTREL_DEBUG_LOG=",
                               // Files load just the same without a window, and far faster.
                               "VOSTREL_NODRAW=1"};
        request.stderrFile = dir / "stderr.txt";
        request.workDir = dir;
        request.timeoutSeconds = 60;
        return request;
    }

    // A copy of the install in `dir` with the one file damaged.
    ChildRequest Prepare(const Mutation &mutation, const fs::path &dir, bool &asNobody)
    {
        CopyInstall(buildDir, dir, "trellwick", mutation.file);
        const fs::path target = dir / "Data" / mutation.file;
        const std::string bytes = ReadFile(buildDir / "Data" / mutation.file);
        asNobody = false;
        switch (mutation.damage) {
        case Damage::missing:
            break;
        case Damage::empty:
            WriteFile(target, "");
            break;
        case Damage::truncated:
            WriteFile(target, bytes.substr(0, mutation.at));
            break;
        case Damage::flipped: {
            std::string flipped = bytes;
            flipped[mutation.at] = static_cast<char>(flipped[mutation.at] ^ (1 << mutation.bit));
            WriteFile(target, flipped);
            break;
        }
        case Damage::otherFormat:
            WriteFile(target, ReadFile(buildDir / "Data" / mutation.donor));
            break;
        case Damage::directory:
            fs::create_directory(target);
            break;
        case Damage::unreadable:
            WriteFile(target, bytes);
            fs::permissions(target, fs::perms::none);
            // Root reads anything; the game then runs as nobody instead.
            asNobody = geteuid() == 0;
            break;
        }
        ChildRequest request = Request(dir / "trellwick", dir);
        request.asNobody = asNobody;
        return request;
    }

    // Root reads a file whatever its mode, so an unreadable file is tried on
    // a run as nobody; that needs nobody to reach the build folder.
    bool UnreadableCanBeTried()
    {
        if (geteuid() != 0) {
            return true;
        }
        const fs::path dir = root / "nobody-probe";
        CopyInstall(buildDir, dir);
        ChildRequest request = Request(dir / "trellwick", dir);
        request.asNobody = true;
        const ChildOutcome probe = ChildProcess::Run(request);
        return probe.exited && probe.exitCode == 0;
    }

    std::vector<Mutation> Mutations(const std::vector<std::string> &files, bool full,
                                    bool unreadable)
    {
        std::vector<Mutation> out;
        for (const std::string &file : files) {
            const std::string bytes = ReadFile(buildDir / "Data" / file);
            const bool library = file == engineLibrary;
            // A bit flip in the library's code or tables can do anything: only
            // its identification bytes are flipped, which the loader checks.
            const size_t extent = library ? LoadedExtent(bytes) : bytes.size();
            out.emplace_back(file, Damage::missing);
            out.emplace_back(file, Damage::empty);
            out.emplace_back(file, Damage::directory);
            if (unreadable) {
                out.emplace_back(file, Damage::unreadable);
            }
            const size_t usedEnd = UsedEnd(bytes);
            for (size_t n : CutLengths(bytes.size(), extent, full)) {
                out.emplace_back(file, Damage::truncated, n, 0, n >= usedEnd);
            }
            const std::vector<size_t> flips =
                library ? FlipOffsets(0, 7, 7)
                        : FlipOffsets(0, bytes.size(), full ? 200 : 10);
            // The bytes that say what format the file is in.
            const size_t signature = bytes.compare(1, 3, "PNG") == 0 ? 8 : 4;
            for (size_t at : flips) {
                for (int bit : full ? std::vector<int>{0, 3, 7} : std::vector<int>{static_cast<int>(at % 8)}) {
                    // A flip in the signature must be refused; elsewhere it may
                    // fall in bytes that nothing reads.
                    out.emplace_back(file, Damage::flipped, at, bit, !library && at >= signature);
                }
            }
            for (const std::string &donor : files) {
                if (ReadFile(buildDir / "Data" / donor).substr(0, 4) != bytes.substr(0, 4)) {
                    Mutation other(file, Damage::otherFormat);
                    other.donor = donor;
                    out.push_back(other);
                    if (!full) {
                        break;
                    }
                }
            }
        }
        return out;
    }

    fs::path root;
    fs::path input;
};

TEST_F(FileFuzzTest, EveryDamagedDataFileEndsTheGameWithOneClearLine)
{
    std::vector<std::string> files = LoadedFiles();
    ASSERT_FALSE(files.empty()) << "the clean run loaded no file";
    // Loaded without a trace line: the window icon and the engine itself.
    files.push_back("icon.png");
    files.push_back(engineLibrary);
    const char *fullFlag = std::getenv("TRELLWICK_FILE_FUZZ_FULL");
    const bool full = fullFlag && *fullFlag && std::string(fullFlag) != "0";
    if (sanitized && !full) {
        std::set<std::string> formats;
        std::erase_if(files, [&](const std::string &file) {
            return !formats.insert(fs::path(file).extension().string()).second;
        });
    }
    const bool unreadable = UnreadableCanBeTried();
    const std::vector<Mutation> mutations = Mutations(files, full, unreadable);

    std::vector<ChildRequest> requests;
    int nobodyRuns = 0;
    for (size_t i = 0; i < mutations.size(); ++i) {
        bool asNobody = false;
        requests.push_back(Prepare(mutations[i], root / std::to_string(i), asNobody));
        nobodyRuns += asNobody ? 1 : 0;
    }
    const int parallel = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
    const std::vector<ChildOutcome> outcomes = ChildProcess::RunAll(requests, parallel);

    int refused = 0;
    int harmless = 0;
    for (size_t i = 0; i < mutations.size(); ++i) {
        const Mutation &mutation = mutations[i];
        const ChildOutcome &outcome = outcomes[i];
        SCOPED_TRACE(mutation.Name() + ": " + outcome.Describe() + ", stderr: " + outcome.stderrText);
        if (outcome.timedOut || !outcome.exited) {
            ADD_FAILURE() << (outcome.timedOut ? "the game hung" : "the game crashed");
            continue;
        }
        if (outcome.exitCode == 0 && mutation.mayRun && outcome.stderrText.empty()) {
            ++harmless;
            continue;
        }
        EXPECT_NE(outcome.exitCode, 0) << "a damaged install ran as if whole";
        std::string text = outcome.stderrText;
        if (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        EXPECT_FALSE(text.empty()) << "no word of what went wrong";
        EXPECT_EQ(text.find('\n'), std::string::npos) << "more than one line";
        EXPECT_NE(text.find(mutation.file), std::string::npos) << "the line does not name the file";
        ++refused;
    }
    std::cout << "file fuzz: " << mutations.size() << " mutations of " << files.size()
              << " files tried (" << refused << " refused, " << harmless
              << " harmless changes ran clean, " << nobodyRuns << " run as nobody"
              << (unreadable ? "" : "; unreadable files not tried: nobody cannot reach the build")
              << ")\n";
    RecordProperty("mutations", static_cast<int>(mutations.size()));
}

} // namespace
