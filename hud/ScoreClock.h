// The play time (minutes and seconds, 60 frames a second, stopping at
// clockLastMinute:59) and the total of sales at the top left, with a copy of
// both taken every snapMinutes and shown further right. The play time and the sales are
// rendered again once a second, changed or not, and the copies at each
// checkpoint.
#pragma once

#include "engine/EngineAllocator.h"
#include "engine/EngineObject.h"
#include "engine/Font.h"
#include "engine/Tex.h"

#include <cstdint>

class ScoreClock : public EngineObject {
public:
    void Init();
    void LoadGraphics(double viewX, double viewY, double viewW, double viewH);
    // Rewrites digits, signs, ":", "m" and "s" in place while fullWidth is
    // set; returns the same text.
    String &ToFullWidth(String &text);
    void AddEarned(int64_t n);
    // One frame of play.
    void Update();
    void Draw(double viewX, double viewY);

    int64_t ticks = 0;
    int64_t sec = 0;
    int64_t min = 0;
    int64_t maxMin = 0;
    double clockX = 0.0, clockY = 0.0;
    double snapClockX = 0.0, snapClockY = 0.0;
    Font font;
    int64_t fontSize = 0;
    int64_t fontOption = 0;
    Tex earnedTex;
    Tex clockTex;
    int64_t earned = 0;
    double earnedX = 0.0, earnedY = 0.0;
    double snapEarnedX = 0.0, snapEarnedY = 0.0;
    int64_t snapInterval = 0;
    Tex snapEarnedTex;
    Tex snapClockTex;
    bool snapShown = false;
    bool fullWidth = false;

private:
    Tex MakeEarnedTex();
    Tex MakeClockTex();
    Tex MakeText(String text);
};
