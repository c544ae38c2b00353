/*
 * Runs the title, help, game and Main scene loops against FakeEngine, which plays back scripted
 * mouse presses and releases by frame number and logs every texture load and draw. A picture scene
 * draws its one texture each frame until it sees a button release, then returns with nothing drawn
 * in that last frame. Scenes that would otherwise go on are stopped by StopAtFrame, which makes
 * the fake throw StopRun. PicturePerFrame reduces the draw log to one texture name per frame, so
 * each expected frame-by-frame sequence is compared in one line.
 */
#include "shell/GameScene.h"
#include "shell/HelpScene.h"
#include "shell/Main.h"
#include "shell/TitleScene.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/GameFloatMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The texture drawn first in each frame from 1 to `last`, "" for a frame
// without draws. The title and help scenes draw nothing else.
std::vector<std::string> PicturePerFrame(const FakeEngine &fake, int64_t last)
{
    std::vector<std::string> out;
    for (int64_t k = 1; k <= last; ++k) {
        const auto draws = fake.DrawsInFrame(k);
        out.push_back(draws.empty() ? "" : draws.front().tex);
        // Only a game frame, which starts with the background, may issue more draws than the one
        // picture.
        if (out.back() != "background.png.qvtex") {
            EXPECT_LE(draws.size(), 1u) << "frame " << k;
        }
    }
    return out;
}

TEST(PictureSceneTest, TitleIsDrawnWholeUntilTheFrameOfTheRelease)
{
    FakeEngine fake;
    // MouseDown and MouseUp take the frame number first and the button second.
    fake.MouseDown(2, 0);
    fake.MouseUp(4, 0);
    TitleScene();
    // Pressed in frame 2 and released in frame 4, the title draws in frames 1 to 3 and returns in
    // frame 4 without drawing.
    EXPECT_EQ(fake.frame, 4);
    EXPECT_EQ(fake.loadedTextures, std::vector<std::string>{"title.png.qvtex"});
    EXPECT_EQ(PicturePerFrame(fake, 4),
              (std::vector<std::string>{"title.png.qvtex", "title.png.qvtex", "title.png.qvtex", ""}));
    const DrawCall &d = fake.draws.front();
    // The whole 1600 by 900 picture is copied to the whole screen at the same size, untinted and
    // opaque.
    EXPECT_EQ(std::vector<double>({d.srcX, d.srcY, d.srcW, d.srcH, d.dstX, d.dstY, d.dstW, d.dstH}),
              std::vector<double>({0, 0, 1600, 900, 0, 0, 1600, 900}));
    EXPECT_EQ(std::vector<double>({d.r, d.g, d.b, d.a}), std::vector<double>({1, 1, 1, 1}));
    EXPECT_EQ(fake.liveTextures, 0) << "the scene releases its picture";
}

TEST(PictureSceneTest, PressingAndHoldingDoesNotEndAScene)
{
    FakeEngine fake;
    fake.MouseDown(1, 0);
    fake.MouseDown(2, 1);
    fake.StopAtFrame(30);
    EXPECT_THROW(HelpScene(), FakeEngine::StopRun);
    // The run stops in frame 30, so frames 1 to 29 each drew the help picture once; holding
    // buttons 0 and 1 never ended it.
    EXPECT_EQ(fake.DrawsOf("tutorial_help.png.qvtex").size(), 29u);
}

TEST(PictureSceneTest, AClickWithinTheFirstFrameEndsTheSceneOnlyInTheNext)
{
    FakeEngine fake;
    fake.MouseDown(1, 1);
    fake.MouseUp(1, 1);
    HelpScene();
    // A press and a release both in frame 1 end the scene in frame 2, which draws nothing.
    EXPECT_EQ(fake.frame, 2);
    EXPECT_EQ(PicturePerFrame(fake, 2), (std::vector<std::string>{"tutorial_help.png.qvtex", ""}));
}

TEST(MainTest, TitleThenHelpThenTheGameBackgroundEveryFrame)
{
    FakeEngine fake;
    GameFloatMode mode;
    fake.MouseDown(2, 0);
    fake.MouseUp(3, 0); // ends the title
    fake.MouseDown(4, 1);
    fake.MouseUp(5, 1); // ends the help
    fake.StopAtFrame(9);
    EXPECT_THROW(Main(), FakeEngine::StopRun);
    // The title ends in frame 3, the help draws in frame 4 and ends in frame 5, and the game
    // background follows from frame 6 until the stop in frame 9.
    EXPECT_EQ(PicturePerFrame(fake, 8),
              (std::vector<std::string>{"title.png.qvtex", "title.png.qvtex", "",
                                        "tutorial_help.png.qvtex", "", "background.png.qvtex",
                                        "background.png.qvtex", "background.png.qvtex"}));
    const DrawCall background = fake.DrawsOf("background.png.qvtex").front();
    // The game background cuts a 1024 by 1024 source and stretches it over the 1600 by 900 screen.
    EXPECT_EQ(std::vector<double>({background.srcX, background.srcY, background.srcW,
                                   background.srcH, background.dstX, background.dstY,
                                   background.dstW, background.dstH}),
              std::vector<double>({0, 0, 1024, 1024, 0, 0, 1600, 900}));
}

TEST(MainTest, BothButtonsReleasedTogetherEndOneSceneOnly)
{
    FakeEngine fake;
    fake.MouseDown(2, 0);
    fake.MouseDown(2, 1);
    fake.MouseUp(3, 0);
    fake.MouseUp(3, 1);
    fake.StopAtFrame(7);
    EXPECT_THROW(Main(), FakeEngine::StopRun);
    // The double release in frame 3 ends only the title; the help keeps drawing in frames 4 to 6
    // because no new release comes.
    EXPECT_EQ(PicturePerFrame(fake, 6),
              (std::vector<std::string>{"title.png.qvtex", "title.png.qvtex", "",
                                        "tutorial_help.png.qvtex", "tutorial_help.png.qvtex",
                                        "tutorial_help.png.qvtex"}));
}

TEST(MainTest, AButtonHeldIntoTheNextSceneEndsItWhenLetGo)
{
    FakeEngine fake;
    GameFloatMode mode;
    fake.MouseDown(2, 0); // held across the end of the title
    fake.MouseDown(3, 1);
    fake.MouseUp(4, 1);   // ends the title
    fake.MouseUp(7, 0);   // the help saw button 0 held in frames 5 and 6
    fake.StopAtFrame(9);
    EXPECT_THROW(Main(), FakeEngine::StopRun);
    // Button 1's release in frame 4 ends the title. Button 0, down since frame 2, stays held
    // through the help, and its release in frame 7 ends that scene, so the background first
    // appears in frame 8.
    EXPECT_EQ(PicturePerFrame(fake, 8),
              (std::vector<std::string>{"title.png.qvtex", "title.png.qvtex", "title.png.qvtex", "",
                                        "tutorial_help.png.qvtex", "tutorial_help.png.qvtex", "",
                                        "background.png.qvtex"}));
}

// Pins: boardColumns boardRows tileSize boardLeft boardTop
TEST(GameSceneTest, EveryFrameDrawsTheBackgroundThenTheTileFrame)
{
    FakeEngine fake;
    GameFloatMode mode;
    fake.StopAtFrame(4);
    EXPECT_THROW(GameScene(), FakeEngine::StopRun);
    for (int64_t k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const auto draws = fake.DrawsInFrame(k);
        // Each frame must hold the background, 144 tiles and at least one draw more.
        ASSERT_GT(draws.size(), 1u + 144u);
        EXPECT_EQ(draws[0].tex, "background.png.qvtex");
        for (size_t i = 1; i <= 144; ++i) {
            EXPECT_EQ(draws[i].tex, "tile.qvtex") << i;
        }
        // The first tile sits at the screen origin and the 144th at 1500, 800, fixing the two
        // corners of the tile grid.
        EXPECT_EQ(draws[1].dstX, 0.0);
        EXPECT_EQ(draws[1].dstY, 0.0);
        EXPECT_EQ(draws[144].dstX, 1500.0);
        EXPECT_EQ(draws[144].dstY, 800.0);
    }
}

} // namespace
