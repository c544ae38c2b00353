// End-to-end: the generated block and ore textures, drawn by BlockSprites
// through the real engine, each show up in their own rectangle.
#include "engine/EngineTable.h"
#include "tests/e2e/RealEngine.h"
#include "sprites/BlockSprites.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Sprite {
    int64_t layer;
    int64_t blockID;
};

const std::vector<Sprite> sprites = {
    {1, 200},  {1, 210},  {1, 220},  {1, 230},  {1, 240},  {1, 300},  {1, 310},
    {1, 330},  {1, 340},  {1, 305},  {1, 315},  {1, 335},  {1, 345},  {1, 400},
    {1, 405},  {1, 500},  {1, 520},  {1, 530},  {1, 540},  {0, 1100}, {0, 1200},
    {0, 1300}, {0, 1400}, {0, 1500}, {0, 1600}, {0, 1700}, {0, 1800},
};

// Centre of sprite i: nine to a row of 150-pixel cells, so each 90 by 90
// sprite has a wide empty margin around it.
double CentreX(size_t i)
{
    return 100.0 + 150.0 * static_cast<double>(i % 9);
}

double CentreY(size_t i)
{
    return 150.0 + 200.0 * static_cast<double>(i / 9);
}

// Pixels of `picture` in the rectangle that are not the black clear colour.
int CountInked(SDL_Surface *picture, int left, int top, int w, int h)
{
    int inked = 0;
    for (int y = top; y < top + h; ++y) {
        for (int x = left; x < left + w; ++x) {
            Uint8 r, g, b;
            const auto *row = static_cast<const Uint8 *>(picture->pixels) + y * picture->pitch;
            Uint32 pixel;
            std::memcpy(&pixel, row + x * 4, 4);
            SDL_GetRGB(pixel, picture->format, &r, &g, &b);
            inked += (r + g + b) > 24 ? 1 : 0;
        }
    }
    return inked;
}

// The game's side, run in a child: the engine ends it at the third Act,
// after the capture of the first frame.
[[noreturn]] void DrawEverySprite(const fs::path &capture, const std::string &library)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("VOSTREL_UNPACED", "1", 1);
    setenv("VOSTREL_FRAMES", "3", 1);
    setenv("VOSTREL_CAPTURE", ("1:" + capture.string()).c_str(), 1);
    EngineLoader loader;
    StartRealEngine(loader, library, u"BlockSprites");
    auto blockSprites = std::make_unique<BlockSprites>();
    blockSprites->LoadGraphics(0.0, 0.0, 1600.0, 900.0);
    engine.Act();
    for (size_t i = 0; i < sprites.size(); ++i) {
        blockSprites->DrawBlock(sprites[i].layer, sprites[i].blockID, 0, CentreX(i),
                                CentreY(i), 45.0, 45.0, 0.0, 0.0);
    }
    engine.Act();
    engine.Act();
    std::_Exit(3); // not reached
}

TEST(BlockSpritesCaptureTest, EveryBlockAndOreSpriteIsDrawnInItsOwnRectangle)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path capture = fs::temp_directory_path() / "trellwick-block-sprites.png";
    fs::remove(capture);
    const std::string library = std::string(TRELLWICK_BUILD_DIR) + "/Data/Vostrel.qvd";

    EXPECT_EXIT(DrawEverySprite(capture, library), ::testing::ExitedWithCode(0), "");

    SDL_Surface *loaded = IMG_Load(capture.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface *picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->w, 1600);
    ASSERT_EQ(picture->h, 900);
    for (size_t i = 0; i < sprites.size(); ++i) {
        const int left = static_cast<int>(CentreX(i)) - 45;
        const int top = static_cast<int>(CentreY(i)) - 45;
        // The top pictures are mostly clear by design; the rest fill most of the rectangle.
        const bool topPicture = sprites[i].blockID % 10 == 5;
        const int inked = CountInked(picture, left, top, 90, 90);
        EXPECT_GT(inked, (topPicture ? 90 * 90 / 20 : 90 * 90 / 3))
            << "sprite " << sprites[i].blockID << " looks blank";
        // Nothing of it falls into the margin around its rectangle.
        EXPECT_EQ(CountInked(picture, left - 20, top - 20, 130, 15), 0) << sprites[i].blockID;
        EXPECT_EQ(CountInked(picture, left - 20, top + 95, 130, 15), 0) << sprites[i].blockID;
    }
    SDL_FreeSurface(picture);
    fs::remove(capture);
}

} // namespace
