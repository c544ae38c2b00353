/*
 * Loads the engine library once with dlopen and resolves every function named in VOSTREL_FUNCTIONS
 * into one table. Each engine session runs in a forked child whose stdout and stderr go to
 * unlinked temporary files, which the parent reads back after waitpid. Texture files are written
 * into the Data folder on the first call to Files, and a global test environment removes them, and
 * the scratch directory unless VOSTREL_TESTS_KEEP is set, at the end of the run. Picture converts
 * PNGs to RGBA32 so that At can read four bytes per pixel, and Near and ExpectProbes compare
 * colours within a tolerance.
 */
#include "tests/engine/EngineHarness.h"

#include "TextConvert.h"

#include <SDL_image.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

void *LoadLibrary()
{
    // The static initialiser runs once. A library that cannot load aborts the whole test process,
    // because no engine test can run without it.
    static void *handle = [] {
        void *h = dlopen(TRELLWICK_BUILD_DIR "/Data/Vostrel.qvd", RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            std::fprintf(stderr, "cannot load the engine: %s\n", dlerror());
            std::abort();
        }
        return h;
    }();
    return handle;
}

std::string Prefix()
{
    // The process id in the names keeps test processes that run at the same time from overwriting
    // each other's files in the shared Data folder.
    return "test_" + std::to_string(getpid()) + "_";
}

SDL_Surface *QuadSurface()
{
    // Each 32x32 fill below covers one quarter, and alpha 255 makes every pixel opaque.
    SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    const auto fill = [&](int x, int y, Uint8 r, Uint8 g, Uint8 b) {
        SDL_Rect rect{x, y, 32, 32};
        SDL_FillRect(s, &rect, SDL_MapRGBA(s->format, r, g, b, 255));
    };
    fill(0, 0, 255, 0, 0);
    fill(32, 0, 0, 255, 0);
    fill(32, 32, 0, 0, 255);
    fill(0, 32, 255, 255, 255);
    return s;
}

class TestFilesEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        const TestFiles &files = Files();
        // The Data files are removed before the keep check because they live in the build's Data
        // folder, not in the scratch directory.
        for (const std::string *name : {&files.quad, &files.white, &files.corrupt, &files.truncated,
                                        &files.badFont}) {
            std::remove((DataDir() + "/" + *name).c_str());
        }
        if (std::getenv("VOSTREL_TESTS_KEEP")) {
            std::fprintf(stderr, "scratch files kept in %s\n", TempDir().c_str());
            return;
        }
        std::error_code ignored;
        std::filesystem::remove_all(TempDir(), ignored);
    }
};

// A namespace-scope initialiser registers the environment before the tests run, and gtest takes
// ownership of the object.
[[maybe_unused]] auto *const filesEnvironment =
    ::testing::AddGlobalTestEnvironment(new TestFilesEnvironment);

std::string ReadFd(int fd)
{
    std::string text;
    // The child wrote through a duplicate of this descriptor, which shares its file offset, so the
    // offset sits at the end until this rewind.
    lseek(fd, 0, SEEK_SET);
    char buf[4096];
    ssize_t got = 0;
    while ((got = read(fd, buf, sizeof buf)) > 0) {
        text.append(buf, static_cast<size_t>(got));
    }
    return text;
}

int TempFd()
{
    std::string pattern = TempDir() + "/childXXXXXX";
    const int fd = mkstemp(pattern.data());
    // Unlinking at once leaves only the descriptor, so the file disappears when it is closed and
    // nothing is left in the scratch directory.
    unlink(pattern.c_str());
    return fd;
}

} // namespace

const VostrelApi &Api()
{
    static const VostrelApi api = [] {
        VostrelApi table;
        void *handle = LoadLibrary();
#define VOSTREL_TEST_RESOLVE(ret, name, params)                                                   \
    table.name = reinterpret_cast<ret(*) params>(dlsym(handle, #name));
        VOSTREL_FUNCTIONS(VOSTREL_TEST_RESOLVE)
#undef VOSTREL_TEST_RESOLVE
        return table;
    }();
    return api;
}

void *LibraryHandle()
{
    return LoadLibrary();
}

std::string DataDir()
{
    return TRELLWICK_BUILD_DIR "/Data";
}

VostrelStr Str(const std::u16string &text)
{
    return VostrelStr{reinterpret_cast<const uint16_t *>(text.data()),
                      static_cast<int64_t>(text.size())};
}

std::u16string U16(const std::string &utf8)
{
    return vostrel::Utf8ToUtf16(utf8);
}

std::string TextOf(VostrelText *text)
{
    std::string utf8 = vostrel::Utf16ToUtf8(
        std::u16string_view(reinterpret_cast<const char16_t *>(text->data),
                            static_cast<size_t>(text->len)));
    // The text is copied before the reference is dropped, so it is read before the release can
    // free it.
    if (--text->object.refCount == 0) {
        text->object.release(&text->object);
    }
    return utf8;
}

void Release(VostrelTex *tex)
{
    if (tex && --tex->object.refCount == 0) {
        tex->object.release(&tex->object);
    }
}

int64_t StartEngine(const VostrelApi &api, const std::u16string &title,
                    const std::u16string &iconFile)
{
    // These are static because the start-up record points into them, so they must outlive this
    // call. A later call in the same process overwrites them.
    static std::u16string titleText;
    static std::u16string iconText;
    static VostrelStr titleStr;
    static VostrelIcon icon;
    titleText = title;
    iconText = iconFile;
    titleStr = Str(titleText);
    icon = VostrelIcon{101, Str(iconText)};
    static int64_t errorSlot = 0;
    const VostrelStartup record{VOSTREL_RUNTIME_VERSION, 1, nullptr,
                                iconFile.empty() ? nullptr : &icon, &errorSlot, &titleStr};
    return api.Init(&record);
}

ChildResult RunChild(const Env &env, const std::function<int(const VostrelApi &)> &body)
{
    // Calling Files here writes the files once in the parent, so the children only read them and
    // the parent's environment removes them.
    Files(); // the texture files exist before the child looks for them
    // Flushing before fork stops output still in the buffers from being written twice, once by
    // each process.
    std::fflush(stdout);
    std::fflush(stderr);
    const int outFd = TempFd();
    const int errFd = TempFd();
    const pid_t pid = fork();
    if (pid == 0) {
        for (const auto &[name, value] : env) {
            setenv(name.c_str(), value.c_str(), 1);
        }
        dup2(outFd, 1);
        dup2(errFd, 2);
        const int code = body(Api());
        std::fflush(stdout);
        std::fflush(stderr);
        // _exit skips exit handlers and static destructors, so the child does not run the gtest
        // environment teardown that it copied from the parent.
        _exit(code);
    }
    ChildResult result;
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal keeps exitCode at -1 and records only the signal number.
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    result.out = ReadFd(outFd);
    result.err = ReadFd(errFd);
    close(outFd);
    close(errFd);
    return result;
}

const TestFiles &Files()
{
    static const TestFiles files = [] {
        TestFiles f;
        const std::string prefix = Prefix();
        f.quad = prefix + "quad.qvtex";
        f.white = prefix + "white.qvtex";
        f.corrupt = prefix + "corrupt.qvtex";
        f.truncated = prefix + "truncated.qvtex";
        f.badFont = prefix + "bad.ttf";
        SDL_Surface *quad = QuadSurface();
        IMG_SavePNG(quad, (DataDir() + "/" + f.quad).c_str());
        SDL_FreeSurface(quad);
        SDL_Surface *white = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
        IMG_SavePNG(white, (DataDir() + "/" + f.white).c_str());
        SDL_FreeSurface(white);
        WriteText(DataDir() + "/" + f.corrupt, "this is not a picture\n");
        WriteText(DataDir() + "/" + f.badFont, "this is not a font\n");
        const std::string png = ReadText(DataDir() + "/" + f.quad);
        // The truncated file keeps the first 60 bytes of the quad's PNG, so it starts as a valid
        // PNG and ends early.
        WriteText(DataDir() + "/" + f.truncated, png.substr(0, 60));
        return f;
    }();
    return files;
}

std::string TempDir()
{
    static const std::string dir = [] {
        std::string pattern = "/tmp/vostrel_tests_XXXXXX";
        // mkdtemp fills in the six X's in place, so pattern becomes the name of the new directory.
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        return pattern;
    }();
    return dir;
}

void WriteText(const std::string &path, const std::string &text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

Picture::Picture(const std::string &path)
{
    if (SDL_Surface *loaded = IMG_Load(path.c_str())) {
        // RGBA32 puts the bytes in r, g, b, a order in memory whatever the PNG's own format is,
        // and At depends on this.
        surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
}

Picture::~Picture()
{
    SDL_FreeSurface(surface);
}

int Picture::Width() const
{
    return surface ? surface->w : 0;
}

int Picture::Height() const
{
    return surface ? surface->h : 0;
}

SDL_Color Picture::At(int x, int y) const
{
    // There is no check here: the picture must be loaded, and x and y must lie inside it.
    const auto *p = static_cast<const Uint8 *>(surface->pixels) + y * surface->pitch + x * 4;
    return SDL_Color{p[0], p[1], p[2], p[3]};
}

bool Near(SDL_Color c, int r, int g, int b, int tolerance)
{
    // With the default tolerance of 4, an expected 128 accepts a captured 124 through 132 and
    // rejects 123.
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
           std::abs(c.b - b) <= tolerance;
}

std::string Describe(SDL_Color c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

void ExpectProbes(const Picture &picture, const std::vector<Probe> &probes, const std::string &context)
{
    for (const Probe &probe : probes) {
        const SDL_Color c = picture.At(probe.x, probe.y);
        // context is placed directly before the probe's name with no separator between them.
        EXPECT_TRUE(Near(c, probe.r, probe.g, probe.b)) << context << probe.what << ": " << Describe(c);
    }
}
