/*
 * Tests the engine wrappers against FakeEngine, which records loaded and live textures, draw
 * calls, font renders, logs and allocations. It pins that Tex copies share one texture, that Draw
 * forwards its rectangle, that Font::MakeTex renders a new texture on each call, that the text
 * helpers format numbers, and that EngineObject and Array take their storage from the engine.
 */
#include "engine/EngineObject.h"
#include "engine/EngineText.h"
#include "engine/Font.h"
#include "engine/Tex.h"
#include "tests/support/FakeEngine.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(TexTest, CopiesShareOneTextureUntilTheLastLetsGo)
{
    // Each test makes its own FakeEngine before any wrapper, so its counters start from zero.
    FakeEngine fake;
    {
        Tex a = Tex::Load(u"block.qvtex");
        {
            Tex b = a;
            Tex c;
            c = b;
            // Two copies and an assignment still count one live texture, and the file was loaded
            // once.
            EXPECT_EQ(fake.liveTextures, 1);
        }
        EXPECT_EQ(fake.liveTextures, 1);
        Tex moved = std::move(a);
        // A moved-from Tex converts to false and no longer holds the texture.
        EXPECT_FALSE(a);
        EXPECT_EQ(fake.liveTextures, 1);
    }
    EXPECT_EQ(fake.liveTextures, 0);
    EXPECT_EQ(fake.loadedTextures, std::vector<std::string>{"block.qvtex"});
}

TEST(TexTest, DrawPassesTheSourceSizeAsTheDestinationSize)
{
    FakeEngine fake;
    fake.SetTexSize("title.png.qvtex", 1600, 900);
    Tex tex = Tex::Load(u"title.png.qvtex");
    // The third and fourth arguments, 300 by 400, come back as the destination size, while Width
    // and Height still report the texture's own 1600 by 900.
    tex.Draw(10, 20, 300, 400, 5, 6, 1, 0.5, 0.25, 0.75);
    ASSERT_EQ(fake.draws.size(), 1u);
    const DrawCall &d = fake.draws[0];
    EXPECT_EQ(d.tex, "title.png.qvtex");
    EXPECT_EQ(d.dstW, 300);
    EXPECT_EQ(d.dstH, 400);
    EXPECT_EQ(d.b, 0.25);
    EXPECT_FALSE(d.rotated);
    EXPECT_EQ(tex.Width(), 1600.0);
    EXPECT_EQ(tex.Height(), 900.0);
}

TEST(FontTest, MakeTexRendersANewTextureEachCall)
{
    FakeEngine fake;
    Font font = Font::Load(u"tandrisk.ttf");
    Tex a = font.MakeTex(32, u"\uFF11\uFF12", 2);
    // Even an empty string yields its own texture, 0 wide, so two live textures remain.
    Tex b = font.MakeTex(32, u"", 2);
    ASSERT_EQ(fake.fontTexts.size(), 2u);
    EXPECT_EQ(fake.fontTexts[0].font, "tandrisk.ttf");
    EXPECT_EQ(fake.fontTexts[0].option, 2);
    EXPECT_EQ(a.Width(), 32.0);
    EXPECT_EQ(b.Width(), 0.0);
    EXPECT_EQ(fake.liveTextures, 2);
}

TEST(EngineTextTest, ConversionsAndLogGoThroughTheEngine)
{
    FakeEngine fake;
    EXPECT_EQ(IToS(-42), u"-42");
    // The second argument is a printf-style format given without the percent sign.
    EXPECT_EQ(IToSF(7, u"02d"), u"07");
    EXPECT_EQ(IToSF(12345, u"010d"), u"0000012345");
    EXPECT_EQ(FToS(150.0), u"150");
    DbgLog(u"err00:アニメIDが重複しました。");
    EXPECT_TRUE(fake.Logged("err00:アニメIDが重複しました。"));
}

struct Probe : EngineObject {
    int64_t value = 0;
};

TEST(EngineObjectTest, StorageComesFromTheEngine)
{
    FakeEngine fake;
    {
        auto probe = std::make_unique<Probe>();
        // Making an EngineObject subclass and an Array takes one engine allocation each, and all
        // of it is returned once they leave scope.
        EXPECT_EQ(fake.allocCalls, 1);
        Array<int64_t> pool(98);
        EXPECT_EQ(fake.allocCalls, 2);
    }
    EXPECT_EQ(fake.liveBlocks, 0);
}

} // namespace
