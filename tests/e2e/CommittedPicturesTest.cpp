// The picture at the top of the README is a capture of the game, committed:
// nothing in the build makes it, so anything it shows that moves (a place of
// the bar, the HUD or the board, a price, a sprite, the miners' period) leaves
// it showing the old game unless something draws it again and compares.
#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path sourceDir = TRELLWICK_SOURCE_DIR;

// How two pictures of the same size differ: the pixels whose colour differs,
// and the smallest rectangle holding them.
struct PictureDifference {
    int64_t pixels = 0;
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
};

PictureDifference Compare(SDL_Surface *a, SDL_Surface *b)
{
    PictureDifference d;
    d.left = a->w;
    d.top = a->h;
    for (int y = 0; y < a->h; ++y) {
        const auto *rowA = static_cast<const Uint8 *>(a->pixels) + y * a->pitch;
        const auto *rowB = static_cast<const Uint8 *>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w; ++x) {
            if (!std::equal(rowA + x * 4, rowA + x * 4 + 4, rowB + x * 4)) {
                ++d.pixels;
                d.left = std::min(d.left, x);
                d.top = std::min(d.top, y);
                d.right = std::max(d.right, x);
                d.bottom = std::max(d.bottom, y);
            }
        }
    }
    return d;
}

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A PNG as RGBA pixels; empty when it cannot be read.
Surface LoadRgba(const fs::path &path)
{
    const Surface loaded(IMG_Load(path.string().c_str()), SDL_FreeSurface);
    return {loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr,
            SDL_FreeSurface};
}

TEST(CommittedPictures, TheScreenshotIsWhatThisBuildDraws)
{
    const fs::path dir =
        fs::temp_directory_path() / ("trellwick-pictures-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path drawn = dir / "screenshot.png";
    ChildRequest request;
    request.program = "/bin/bash";
    request.arguments = {(sourceDir / "scripts" / "screenshot.sh").string(), "--to", drawn.string()};
    request.environment = {std::string("TRELLWICK_BUILD_DIR=") + TRELLWICK_BUILD_DIR};
    request.stderrFile = dir / "stderr";
    // Some thousand frames drawn without a GPU, on a machine busy with other tests.
    request.timeoutSeconds = 540;
    const ChildOutcome run = ChildProcess::Run(request);
    ASSERT_TRUE(run.exited && run.exitCode == 0)
        << "scripts/screenshot.sh --to " << drawn.string() << ": " << run.Describe() << "\n"
        << run.stderrText;

    const Surface committed = LoadRgba(sourceDir / "docs" / "screenshot.png");
    ASSERT_TRUE(committed) << "docs/screenshot.png: " << IMG_GetError();
    const Surface redrawn = LoadRgba(drawn);
    ASSERT_TRUE(redrawn) << drawn << ": " << IMG_GetError();
    ASSERT_TRUE(committed->w == redrawn->w && committed->h == redrawn->h)
        << "docs/screenshot.png is " << committed->w << "x" << committed->h << ", this build draws "
        << redrawn->w << "x" << redrawn->h << ": take it again with bash scripts/screenshot.sh";
    const PictureDifference d = Compare(committed.get(), redrawn.get());
    EXPECT_EQ(d.pixels, 0) << "docs/screenshot.png is stale: this build draws " << d.pixels
                           << " of its pixels otherwise, from (" << d.left << ", " << d.top
                           << ") to (" << d.right << ", " << d.bottom
                           << "); take it again with bash scripts/screenshot.sh, look at it and "
                              "commit it";
    fs::remove_all(dir);
}

} // namespace
