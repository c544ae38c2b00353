/*
 * Tests for BlockSprites, which loads six block textures into separate Anime tables and draws one
 * block by choosing the table from the layer and the block ID. Each test creates a FakeEngine
 * before any sprite work, so the fake records every texture load, draw call and log line the
 * sprites make. DrawBlock takes the block's centre and half size. An ID inside a table's range
 * that has no entry is drawn from the cell at 0,0 and logged.
 */
#include "sprites/BlockSprites.h"

#include "tests/support/FakeEngine.h"
#include "tests/support/GameFloatMode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Init runs before LoadGraphics; the 0,0,1600,900 rectangle is the view that later draws are
// culled against.
std::unique_ptr<BlockSprites> LoadedSprites()
{
    auto sprites = std::make_unique<BlockSprites>();
    sprites->Init();
    sprites->LoadGraphics(0.0, 0.0, 1600.0, 900.0);
    return sprites;
}

// Pins: minerPictures blockCells conveyorCells minerCells sorterCells dronePortCells
TEST(BlockSpritesTest, LoadGraphicsLoadsEachTextureOnceInFieldOrder)
{
    FakeEngine fake;
    auto sprites = LoadedSprites();
    // One load per texture, in this order; loading any texture twice would show up as an extra
    // entry.
    EXPECT_EQ(fake.loadedTextures,
              (std::vector<std::string>{"block.qvtex", "conveyor.qvtex", "miner.qvtex",
                                        "ore.qvtex", "sorter.qvtex", "droneport.qvtex"}));
    EXPECT_EQ(sprites->blockAnime->animeNum, 1);
    EXPECT_EQ(sprites->conveyorAnime->animeNum, 5);
    EXPECT_EQ(sprites->minerAnime->animeNum, 8);
    EXPECT_EQ(sprites->oreAnime->animeNum, 8);
    EXPECT_EQ(sprites->sorterAnime->animeNum, 2);
    EXPECT_EQ(sprites->dronePortAnime->animeNum, 4);
    // Every sprite fits its table: nothing was refused.
    for (const std::string &line : fake.logs) {
        EXPECT_EQ(line.rfind("Set Anime.", 0), 0u) << line;
    }
    // One "Set Anime." line per registered animation: 1 + 5 + 8 + 8 + 2 + 4 = 28.
    EXPECT_EQ(fake.logs.size(), 28u);
    EXPECT_EQ(sprites->minerAnime->animes[4].animeID, 305);
    EXPECT_EQ(sprites->minerAnime->GetAnimeLength(345), 300);
}

// One DrawBlock call and its expected single draw; srcW also serves as the expected srcH, because
// every cell checked here is square.
struct BlockCase {
    int64_t layer;
    int64_t blockID;
    const char *tex; // nullptr: nothing drawn
    double srcX, srcY, srcW;
    bool notFound; // drawn with the fallback and logged
};

// Pins: conveyorCells minerPictures minerCells oreCells sorterCells dronePortCells
TEST(BlockSpritesTest, DrawBlockChoosesTheTextureByLayerAndRange)
{
    // Layer 1 maps 200-299 to the conveyor, 300-399 to the miner, 400-499 to the sorter and
    // 500-599 to the drone port, and layer 0 sends the positive IDs listed to the ore table. Other
    // IDs, zero, negatives and other layers draw and log nothing, while an in-range ID with no
    // entry, such as 299 or 320, draws the cell at 0,0 and logs err05.
    const std::vector<BlockCase> cases = {
        {1, 200, "conveyor.qvtex", 0, 0, 32, false},
        {1, 210, "conveyor.qvtex", 0, 0, 32, false},
        {1, 220, "conveyor.qvtex", 0, 32, 32, false},
        {1, 230, "conveyor.qvtex", 0, 64, 32, false},
        {1, 240, "conveyor.qvtex", 0, 96, 32, false},
        {1, 299, "conveyor.qvtex", 0, 0, 32, true},
        {1, 300, "miner.qvtex", 0, 0, 256, false},
        {1, 340, "miner.qvtex", 0, 768, 256, false},
        {1, 315, "miner.qvtex", 256, 256, 256, false},
        {1, 320, "miner.qvtex", 0, 0, 256, true},
        {1, 405, "sorter.qvtex", 256, 0, 256, false},
        {1, 499, "sorter.qvtex", 0, 0, 256, true},
        {1, 530, "droneport.qvtex", 0, 512, 256, false},
        {1, 510, "droneport.qvtex", 0, 0, 256, true},
        {1, 599, "droneport.qvtex", 0, 0, 256, true},
        {1, 100, nullptr, 0, 0, 0, false},
        {1, 199, nullptr, 0, 0, 0, false},
        {1, 600, nullptr, 0, 0, 0, false},
        {1, 1100, nullptr, 0, 0, 0, false},
        {1, 0, nullptr, 0, 0, 0, false},
        {1, -1, nullptr, 0, 0, 0, false},
        {0, 1700, "ore.qvtex", 256, 512, 256, false},
        {0, 1400, "ore.qvtex", 0, 768, 256, false},
        {0, 200, "ore.qvtex", 0, 0, 256, true},
        {0, 1, "ore.qvtex", 0, 0, 256, true},
        {0, 0, nullptr, 0, 0, 0, false},
        {0, -1100, nullptr, 0, 0, 0, false},
        {2, 1100, nullptr, 0, 0, 0, false},
        {-1, 300, nullptr, 0, 0, 0, false},
    };
    for (const BlockCase &c : cases) {
        SCOPED_TRACE("layer " + std::to_string(c.layer) + " id " + std::to_string(c.blockID));
        FakeEngine fake;
        GameFloatMode mode;
        auto sprites = LoadedSprites();
        // Drops the 28 loading lines so only what DrawBlock logs is compared.
        fake.logs.clear();

        sprites->DrawBlock(c.layer, c.blockID, 17, 250.0, 350.0, 50.0, 50.0, 0.0, 0.0);

        if (!c.tex) {
            EXPECT_TRUE(fake.draws.empty());
            EXPECT_TRUE(fake.logs.empty());
            continue;
        }
        ASSERT_EQ(fake.draws.size(), 1u);
        const DrawCall &d = fake.draws[0];
        EXPECT_EQ(d.tex, c.tex);
        EXPECT_EQ(d.srcX, c.srcX);
        EXPECT_EQ(d.srcY, c.srcY);
        EXPECT_EQ(d.srcW, c.srcW);
        EXPECT_EQ(d.srcH, c.srcW);
        EXPECT_EQ(d.angle, 0.0);
        EXPECT_EQ(d.a, 1.0);
        if (c.notFound) {
            EXPECT_EQ(fake.logs, std::vector<std::string>{"err05:AnimeID Not Found. ID:" +
                                                          std::to_string(c.blockID)});
        } else {
            EXPECT_TRUE(fake.logs.empty());
        }
    }
}

// Pins: conveyorCells minerCells
TEST(BlockSpritesTest, EverySpriteCoversTheRequestedRectangleAtEveryTick)
{
    FakeEngine fake;
    GameFloatMode mode;
    auto sprites = LoadedSprites();
    for (int64_t tick : {-1, 0, 299, 300, 100000}) {
        sprites->DrawBlock(1, 230, tick, 250.0, 350.0, 50.0, 50.0, 0.0, 0.0);
        sprites->DrawBlock(1, 310, tick, 250.0, 350.0, 50.0, 50.0, 0.0, 0.0);
    }
    ASSERT_EQ(fake.draws.size(), 10u);
    for (size_t i = 0; i < fake.draws.size(); ++i) {
        const DrawCall &d = fake.draws[i];
        // Even draws are conveyor 230 at srcY 64 and odd ones are miner 310 at srcY 256, at
        // negative and very large ticks alike.
        EXPECT_EQ(d.srcY, i % 2 == 0 ? 64.0 : 256.0);
        // Centre minus half size gives 250 - 50 = 200 and 350 - 50 = 300; width and height are
        // twice the half size, 100.
        EXPECT_EQ(d.dstX, 200.0);
        EXPECT_EQ(d.dstY, 300.0);
        EXPECT_EQ(d.dstW, 100.0);
        EXPECT_EQ(d.dstH, 100.0);
    }
    // Off the view: culled by the Anime.
    sprites->DrawBlock(0, 1100, 0, -50.0, 350.0, 50.0, 50.0, 0.0, 0.0);
    // Centre -50 with half width 50 puts the right edge exactly at the view's left edge 0, which
    // already counts as outside.
    EXPECT_EQ(fake.draws.size(), 10u);
}

TEST(BlockSpritesTest, DrawBeforeLoadGraphicsDrawsNothing)
{
    FakeEngine fake;
    // Neither Init nor LoadGraphics has run, and this holds for both the block layer and the ore
    // layer.
    BlockSprites sprites;
    sprites.DrawBlock(1, 300, 0, 250.0, 350.0, 50.0, 50.0, 0.0, 0.0);
    sprites.DrawBlock(0, 1100, 0, 250.0, 350.0, 50.0, 50.0, 0.0, 0.0);
    EXPECT_TRUE(fake.draws.empty());
}

TEST(BlockSpritesTest, SecondLoadGraphicsReplacesEveryAnime)
{
    FakeEngine fake;
    auto sprites = LoadedSprites();
    sprites->LoadGraphics(0.0, 0.0, 1600.0, 900.0);
    // Six more loads make 12 in all, yet only six textures stay live, so reloading releases the
    // first set.
    EXPECT_EQ(fake.loadedTextures.size(), 12u);
    EXPECT_EQ(fake.liveTextures, 6);
}

} // namespace
