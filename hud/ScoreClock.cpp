/*
 * Counts play frames into a minutes-and-seconds clock and keeps the running total of sales, each
 * shown as full-width text. Update runs once a frame; every 60th call advances the clock and
 * remakes both textures, and every snapInterval frames it also remakes the checkpoint copies. Draw
 * shows nothing until LoadGraphics has loaded the font and made the first textures.
 */
#include "hud/ScoreClock.h"

#include "common/GameNumbers.h"
#include "common/ScreenLayout.h"
#include "engine/EngineText.h"
#include "hud/ClampedAdd.h"
#include "hud/UnitSwap.h"

namespace {

constexpr int64_t ticksPerSecond = 60;
constexpr int64_t secondsPerMinute = 60;

} // namespace

void ScoreClock::Init()
{
    maxMin = clockLastMinute;
    clockX = clockTextX;
    clockY = hudTextTop;
    snapClockX = snapClockTextX;
    snapClockY = hudTextTop;
    earnedX = earnedTextX;
    earnedY = hudTextTop;
    snapEarnedX = snapEarnedTextX;
    snapEarnedY = hudTextTop;
    // In frames: with snapMinutes 5 this is 5 × 60 × 60 = 18000.
    snapInterval = snapMinutes * secondsPerMinute * ticksPerSecond;
    snapShown = false;
}

void ScoreClock::LoadGraphics(double, double, double, double)
{
    fullWidth = true;
    font = Font::Load(u"tandrisk.ttf");
    fontSize = hudFontSize;
    fontOption = 2;
    earnedTex = MakeEarnedTex();
    clockTex = MakeClockTex();
    // The copies exist from the start but stay hidden until the first checkpoint sets snapShown.
    snapEarnedTex = MakeEarnedTex();
    snapClockTex = MakeClockTex();
}

String &ScoreClock::ToFullWidth(String &text)
{
    if (!fullWidth) {
        return text;
    }
    // Every row: the digits and signs and the clock's ":", "m" and "s".
    return SwapUnits(text, fullWidthUnits);
}

void ScoreClock::AddEarned(int64_t n)
{
    earned = AddClamped(earned, n);
}

void ScoreClock::Update()
{
    ticks += 1;
    if (ticks % ticksPerSecond != 0) {
        return;
    }
    sec += 1;
    if (sec % secondsPerMinute == 0) {
        min += 1;
        sec = 0;
        // With maxMin 29, the second that would read 30:00 reads 29:59 instead; each later minute
        // rolls over and is clamped the same way, so the checkpoint branch is never reached again.
        if (min > maxMin) {
            // The clock stops at its last minute, and takes no more checkpoints.
            min = maxMin;
            sec = secondsPerMinute - 1;
        } else if (ticks % snapInterval == 0) {
            snapEarnedTex = MakeEarnedTex();
            snapClockTex = MakeClockTex();
            snapShown = true;
        }
    }
    earnedTex = MakeEarnedTex();
    clockTex = MakeClockTex();
}

void ScoreClock::Draw(double, double)
{
    // Before LoadGraphics there is nothing to draw.
    if (!earnedTex) {
        return;
    }
    auto drawWhole = [](const Tex &tex, double x, double y) {
        tex.Draw(0.0, 0.0, tex.Width(), tex.Height(), x, y, 1.0, 1.0, 1.0, 1.0);
    };
    drawWhole(earnedTex, earnedX, earnedY);
    drawWhole(clockTex, clockX, clockY);
    if (snapShown) {
        drawWhole(snapEarnedTex, snapEarnedX, snapEarnedY);
        drawWhole(snapClockTex, snapClockX, snapClockY);
    }
}

Tex ScoreClock::MakeEarnedTex()
{
    // Zero-padded to ten digits: 42 gives 0000000042.
    return MakeText(IToSF(earned, u"010d"));
}

Tex ScoreClock::MakeClockTex()
{
    // Two digits each: 3 minutes 7 seconds gives 03:07.
    return MakeText(IToSF(min, u"02d") + u":" + IToSF(sec, u"02d"));
}

Tex ScoreClock::MakeText(String text)
{
    return font.MakeTex(fontSize, ToFullWidth(text), fontOption);
}
