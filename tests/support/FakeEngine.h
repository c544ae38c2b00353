// An in-process engine for unit tests. It fills the game's engine table with
// functions that record what the game draws, loads and logs, and that answer
// input and random numbers from a script:
//
//     FakeEngine fake;
//     fake.MouseDown(3, 0);          // frame 3: left button goes down
//     fake.MouseUp(5, 0);            // frame 5: and comes up
//     fake.QueueRndF({0.25, 0.5});   // the next two RndF results
//     ... run the game code ...
//     EXPECT_EQ(fake.DrawsInFrame(4).size(), 1u);
//
// Frames are counted by Act calls: the events of frame k are applied inside
// the k-th Act, before the hold counts are updated, as the real engine does.
#pragma once

#include "engine/EngineTable.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct DrawCall {
    int64_t frame = 0;   // Act calls before the draw
    std::string tex;     // texture file name, or "text#n" for the n-th rendered text
    double srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    double dstX = 0, dstY = 0, dstW = 0, dstH = 0;
    bool rotated = false; // DrawTexRot
    double pivotX = 0, pivotY = 0, angle = 0;
    double r = 0, g = 0, b = 0, a = 0;
};

struct FontTexCall {
    std::string font;
    int64_t size = 0;
    int64_t option = 0;
    std::u16string text;
    std::string tex; // "text#n"
};

class FakeEngine {
public:
    // Thrown by Act when the frame set with StopAtFrame begins, so a test can
    // leave a loop that never ends by itself.
    struct StopRun {};

    FakeEngine();
    ~FakeEngine();
    FakeEngine(const FakeEngine &) = delete;
    FakeEngine &operator=(const FakeEngine &) = delete;

    // --- frames and input ---------------------------------------------------
    int64_t frame = 0; // Act calls so far
    void StopAtFrame(int64_t k) { stopAtFrame = k; }
    void MouseDown(int64_t k, int64_t button);
    void MouseUp(int64_t k, int64_t button);
    void PadDown(int64_t k, int64_t button);
    void PadUp(int64_t k, int64_t button);
    void Move(int64_t k, double x, double y);
    // Hold counts set outright, for tests over count sequences; scripted
    // events then go on from these values.
    void SetMouseCount(int64_t button, int64_t count) { mouseCounts[button] = count; }
    void SetPadCount(int64_t button, int64_t count) { padCounts[button] = count; }
    void SetPointer(double x, double y) { pointerX = x, pointerY = y; }
    int64_t padCalls = 0;   // Pad calls so far
    int64_t mouseCalls = 0; // Mouse calls so far

    // --- random numbers -----------------------------------------------------
    // Results for the next calls; an empty queue fails the test and gives min
    // (Rnd) or 0.0 (RndF).
    void QueueRnd(std::initializer_list<int64_t> values);
    void QueueRndF(std::initializer_list<double> values);
    std::vector<std::pair<int64_t, int64_t>> rndCalls; // (min, max) of each Rnd
    int64_t rndFCalls = 0;

    // --- textures, fonts, drawing --------------------------------------------
    // Size LoadTex reports for a file; 256 by 256 unless set.
    void SetTexSize(const std::string &name, int64_t w, int64_t h);
    // Size MakeFontTex reports; by default size / 2 per code unit wide and
    // `size` high, width 0 for an empty text.
    std::function<std::pair<int64_t, int64_t>(const std::u16string &text, int64_t size)> textSize;
    std::vector<std::string> loadedTextures; // LoadTex names, in call order
    std::vector<std::string> loadedFonts;    // LoadFont names, in call order
    std::vector<FontTexCall> fontTexts;      // MakeFontTex calls, in call order
    std::vector<DrawCall> draws;             // every draw, in call order
    int64_t liveTextures = 0;                // made and not yet released
    int64_t liveFonts = 0;
    std::vector<DrawCall> DrawsInFrame(int64_t k) const;
    std::vector<DrawCall> DrawsOf(const std::string &tex) const;

    // --- debug log, memory, life cycle ---------------------------------------
    std::vector<std::string> logs; // DbgLog texts as UTF-8, in call order
    bool Logged(const std::string &text) const; // some log line equals text
    int64_t allocCalls = 0;
    int64_t freeCalls = 0;
    // Counts taken as each Act began (index k - 1 for frame k), so a test can
    // tell what one frame of a loop that never returns did.
    struct FrameStart {
        int64_t allocCalls = 0;
        size_t logs = 0;
        size_t fontTexts = 0;
    };
    std::vector<FrameStart> frameStarts;
    int64_t liveBlocks = 0;
    int64_t initCalls = 0;
    int64_t freeEngineCalls = 0;
    std::string initTitle;

    // Used by the fake's own functions.
    static FakeEngine &Current();

private:
    friend struct FakeFunctions;
    struct Event {
        enum Kind { mouseDown, mouseUp, padDown, padUp, move } kind;
        int64_t button;
        double x, y;
    };
    std::multimap<int64_t, Event> script;
    std::map<int64_t, int64_t> mouseCounts;
    std::map<int64_t, int64_t> padCounts;
    std::map<int64_t, bool> mouseDown;      // state after the last event
    std::map<int64_t, bool> padDown;
    std::map<int64_t, bool> mouseTapped;    // went down since the last Act
    std::map<int64_t, bool> padTapped;
    double pointerX = 0.0;
    double pointerY = 0.0;
    int64_t stopAtFrame = -1;
    std::deque<int64_t> rndQueue;
    std::deque<double> rndFQueue;
    std::map<std::string, std::pair<int64_t, int64_t>> texSizes;
    int64_t textCount = 0;

    void Act();
};
