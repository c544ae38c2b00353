// A file the engine cannot use is one clear line on stderr naming the file
// and the reason, then a non-zero exit: the game uses every result unchecked.
#include "tests/engine/EngineHarness.h"
#include "tests/support/CraftedPng.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>

namespace {

// Says which entry point gets the bad file; icon passes it to start-up as the window icon instead
// of loading it.
enum class Call { loadTex, loadFont, icon };

// `what` names the case in the trace, `name` is passed to the engine and must appear quoted in the
// error line, and `reason` must appear somewhere in that line.
struct BadFile {
    const char *what;
    Call call;
    std::string name;
    const char *reason;
};

// Data files that are no regular file, or too large to be one, made for the
// test and removed after it.
const std::string &FifoName()
{
    // Static, so the test body and BadFiles build the same name; the process id keeps runs that
    // happen at the same time apart.
    static const std::string name = "test_fifo_" + std::to_string(getpid()) + ".qvtex";
    return name;
}

const std::string &HugeName()
{
    static const std::string name = "test_huge_" + std::to_string(getpid()) + ".qvtex";
    return name;
}

// Built anew on each call; the FIFO and the oversized file must already exist in Data before a
// case that names them is run.
std::vector<BadFile> BadFiles()
{
    return {
        {"missing texture", Call::loadTex, "test_no_such_file.qvtex", "No such file or directory"},
        {"path leading out of Data", Call::loadTex, "../Vostrel.qvd", "not a bare file name"},
        {"path into a folder", Call::loadTex, "sub/block.qvtex", "not a bare file name"},
        {"absolute path", Call::loadTex, "/etc/passwd", "not a bare file name"},
        {"not a picture", Call::loadTex, Files().corrupt, "not a PNG image"},
        {"PNG cut short", Call::loadTex, Files().truncated, "corrupt PNG image"},
        {"no name at all", Call::loadTex, "", "empty file name"},
        {"missing font", Call::loadFont, "test_no_such_font.ttf", "No such file or directory"},
        {"not a font", Call::loadFont, Files().badFont, "not a usable TrueType font"},
        {"missing window icon", Call::icon, "test_no_such_icon.png", "No such file or directory"},
        // Opened without waiting for a writer that never comes.
        {"a FIFO", Call::loadTex, FifoName(), "not a regular file"},
        {"a file over 64 MiB", Call::loadTex, HugeName(),
         "larger than a data file may be (64 MiB)"},
    };
}

TEST(Files, EachBadFileEndsTheProcessWithOneClearLine)
{
    const std::string fifo = DataDir() + "/" + FifoName();
    const std::string huge = DataDir() + "/" + HugeName();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    WriteText(huge, "");
    // Grows the empty file to (64 << 20) + 1 = 67108865 bytes, one past the 64 MiB limit, without
    // writing those bytes.
    ASSERT_EQ(truncate(huge.c_str(), (off_t{64} << 20) + 1), 0);
    for (const BadFile &bad : BadFiles()) {
        // Each case runs in a child process of its own, because a bad file ends the process that
        // the engine runs in.
        const ChildResult result = RunChild({{"VOSTREL_NODRAW", "1"}}, [&](const VostrelApi &api) {
            const std::u16string name = U16(bad.name);
            // Only the icon case hands the name to start-up; every other case starts with an empty
            // icon name and loads afterwards.
            StartEngine(api, u"Files test", bad.call == Call::icon ? name : u"");
            if (bad.call == Call::loadTex) {
                api.LoadTex(Str(name));
            } else if (bad.call == Call::loadFont) {
                api.LoadFont(Str(name));
            }
            // If the engine returns, the child exits 0 and the non-zero check below fails.
            return 0; // not reached when the engine does its job
        });
        SCOPED_TRACE(bad.what);
        EXPECT_NE(result.exitCode, 0);
        // A crash would end the child with a signal rather than a non-zero exit, so it fails here.
        EXPECT_EQ(result.signal, 0);
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        // The name must appear quoted exactly as given, so the empty-name case looks for "".
        EXPECT_NE(result.err.find("\"" + bad.name + "\""), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(bad.reason), std::string::npos) << result.err;
    }
    std::remove(fifo.c_str());
    std::remove(huge.c_str());
}

// Reads four bytes as an unsigned big-endian number; for example, 00 00 00 0D gives 13. The
// unsigned char cast stops high bytes from being sign-extended.
uint32_t BigEndian32(const std::string &bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

void PutBigEndian32(std::string &bytes, size_t at, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i) {
        // Writes the most significant byte first (value >> 24, then 16, 8, 0), and the char cast
        // keeps the low eight bits.
        bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
    }
}

// The offset of the first chunk of `type` in a sound PNG.
size_t ChunkAt(const std::string &png, const std::string &type)
{
    // Chunks start after the 8-byte signature. Each chunk is a length, a type, its data and a CRC,
    // so the next one starts 12 + length bytes on; for example, an IHDR of length 13 at byte 8
    // leads to byte 33. The walk stops when fewer than 12 bytes are left.
    for (size_t at = 8; at + 12 <= png.size(); at += 12 + BigEndian32(png, at)) {
        if (png.compare(at + 4, 4, type) == 0) {
            return at;
        }
    }
    // Returns 8 so that callers still get an offset inside the file; the test is already marked
    // failed.
    ADD_FAILURE() << "no " << type << " chunk";
    return 8;
}

// Rewrites the checksum of the chunk at `at` to match its bytes.
void Reseal(std::string &png, size_t at)
{
    const uint32_t length = BigEndian32(png, at);
    // The CRC covers the type and the data, length + 4 bytes from at + 4, and sits right after the
    // data at at + 8 + length.
    PutBigEndian32(png, at + 8 + length, SDL_crc32(0, png.data() + at + 4, length + 4));
}

// A damaged PNG gives the same one line every time, whatever the damage: the
// whole file is checked before the decoder reads it, so the decoder never
// reads past its end.
TEST(Files, ADamagedPngIsTheSameClearLineEveryTime)
{
    const std::string png = ReadText(DataDir() + "/" + Files().quad);
    const size_t header = 8;
    // data is the offset of the first IDAT chunk, which the cuts and flips below use.
    const size_t data = ChunkAt(png, "IDAT");
    const std::string rows = PlainRows(64, 64, 0x3366ccffu);
    const struct {
        const char *what;
        std::function<std::string()> make;
        std::string reason;
    } cases[] = {
        {"cut after the signature", [&] { return png.substr(0, 8); },
         "corrupt PNG image: cut short after 8 bytes"},
        {"cut inside the header", [&] { return png.substr(0, 20); },
         "corrupt PNG image: cut short after 20 bytes"},
        {"cut inside the image data", [&] { return png.substr(0, data + 30); },
         "corrupt PNG image: cut short after " + std::to_string(data + 30) + " bytes"},
        {"without its end chunk", [&] { return png.substr(0, png.size() - 12); },
         "corrupt PNG image: cut short after " + std::to_string(png.size() - 12) + " bytes"},
        {"a bit flipped in the header",
         [&] {
             std::string bad = png;
             // Byte header + 10 lies inside the IHDR data, which starts at header + 8. With no
             // reseal, the CRC no longer matches, and the error names byte 8.
             bad[header + 10] ^= 0x01;
             return bad;
         },
         "corrupt PNG image: checksum error in the IHDR chunk at byte 8"},
        {"a bit flipped in the image data",
         [&] {
             std::string bad = png;
             bad[data + 20] ^= 0x40;
             return bad;
         },
         "corrupt PNG image: checksum error in the IDAT chunk at byte " + std::to_string(data)},
        {"a chunk length past the end",
         [&] {
             std::string bad = png;
             // The length field becomes 0x7fffffff, so the chunk claims to run far past the end,
             // and the whole file size is reported as where it was cut.
             PutBigEndian32(bad, data, 0x7fffffff);
             return bad;
         },
         "corrupt PNG image: cut short after " + std::to_string(png.size()) + " bytes"},
        {"a chunk type that is no name",
         [&] {
             std::string bad = png;
             // data + 5 is the second letter of the chunk type.
             bad[data + 5] = '?';
             return bad;
         },
         "corrupt PNG image: a chunk with a bad type at byte " + std::to_string(data)},
        {"a picture no pixels wide",
         [&] {
             std::string bad = png;
             // The width field is at header + 8 and the height at header + 12. Resealing makes the
             // CRC right, so only the value itself is wrong.
             PutBigEndian32(bad, header + 8, 0);
             Reseal(bad, header);
             return bad;
         },
         "corrupt PNG image: a picture of 0x64 pixels"},
        {"a picture too tall for any renderer",
         [&] {
             std::string bad = png;
             PutBigEndian32(bad, header + 12, 100000);
             Reseal(bad, header);
             return bad;
         },
         "corrupt PNG image: a picture of 64x100000 pixels"},
        {"image data where the header belongs",
         [&] {
             std::string bad = png;
             // The first chunk's type becomes tEXt, and the reseal keeps its CRC right, so the
             // only fault is its place.
             bad.replace(header + 4, 4, "tEXt");
             Reseal(bad, header);
             return bad;
         },
         "corrupt PNG image: the first chunk is not a header"},
        // Sound chunks, damage only the decoder finds: the file's, not memory
        // that could not be had.
        {"image data that is no zlib stream",
         [&] { return PngFile(PngHeader(64, 64, 8, 6), "", std::string(200, '\x5a')); },
         "corrupt PNG image: "},
        {"a row of an unknown filter type",
         [&] { return PngFile(PngHeader(64, 64, 8, 6), "", Deflated('\x09' + rows.substr(1))); },
         "corrupt PNG image: bad adaptive filter value"},
        {"too little image data",
         [&] { return PngFile(PngHeader(64, 64, 8, 6), "", Deflated(rows.substr(0, 1000))); },
         "corrupt PNG image: Not enough image data"},
        {"image data that goes on after the last row",
         [&] { return PngFile(PngHeader(64, 64, 8, 6), "", Deflated(rows, 1 << 20)); },
         "corrupt PNG image: Extra compressed data in IDAT"},
    };
    // One file name serves every case, and its contents are overwritten each time.
    const std::string name = Files().quad + ".damaged";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        WriteText(DataDir() + "/" + name, c.make());
        std::string first;
        // Each file is loaded twice and stderr must match exactly, so the message cannot depend on
        // anything that changes between runs.
        for (int run = 0; run < 2; ++run) {
            const ChildResult result =
                RunChild({{"VOSTREL_NODRAW", "1"}}, [&](const VostrelApi &api) {
                    StartEngine(api);
                    const std::u16string texName = U16(name);
                    api.LoadTex(Str(texName));
                    return 0;
                });
            EXPECT_EQ(result.exitCode, 1);
            // rfind(…, 0) == 0 means stderr starts with the full prefix and reason.
            EXPECT_EQ(result.err.rfind("Vostrel: LoadTex \"" + name + "\": " + c.reason, 0), 0u)
                << result.err;
            EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
            if (run == 0) {
                first = result.err;
            } else {
                EXPECT_EQ(result.err, first);
            }
        }
    }
    std::remove((DataDir() + "/" + name).c_str());
}

TEST(Files, TexturesLoadFromTheDataFolderWhateverTheWorkingFolder)
{
    const ChildResult result = RunChild({{"VOSTREL_NODRAW", "1"}}, [](const VostrelApi &api) {
        // The working folder is moved before Init, so a lookup relative to it would fail; exit
        // code 5 marks a failed chdir as distinct from success.
        if (chdir("/") != 0) {
            return 5;
        }
        StartEngine(api);
        const std::u16string name = U16(Files().quad);
        VostrelTex *tex = api.LoadTex(Str(name));
        std::printf("%lld %lld\n", static_cast<long long>(api.GetTexW(tex)),
                    static_cast<long long>(api.GetTexH(tex)));
        return 0;
    });
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "64 64\n");
}

TEST(Files, AStartUpRecordOfAnotherVersionIsRefused)
{
    const ChildResult result = RunChild({{"VOSTREL_NODRAW", "1"}}, [](const VostrelApi &api) {
        const std::u16string title = u"Old game";
        const VostrelStr titleStr = Str(title);
        // The first field is set one past the runtime version the test is built against.
        const VostrelStartup record{VOSTREL_RUNTIME_VERSION + 1, 1, nullptr, nullptr, nullptr,
                                    &titleStr};
        api.Init(&record);
        return 0;
    });
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.err.find("runtime version"), std::string::npos) << result.err;
}

} // namespace
