// The pointer, drawn last with its top-left corner on the mouse position, and
// the blinking not-enough-money sign above it for 45 frames after a refused
// purchase. It also keeps the BlockID a click on the board places.
#pragma once

#include "engine/EngineObject.h"
#include "sprites/Anime.h"
#include "sprites/MotionAnime.h"

#include <cstdint>
#include <memory>

class Cursor : public EngineObject {
public:
    void Init();
    void LoadGraphics(double viewX, double viewY, double viewW, double viewH);
    void SetMode(int64_t mode, double w, double h);
    void SetHeldBlock(int64_t blockID, double w, double h);
    // Starts the sign again from its first frame.
    void ShowNoMoney();
    int64_t GetMode();
    int64_t GetHeldBlockID();
    // Stores the mouse position and counts the sign's frames.
    void SetPos(double x, double y);
    void Draw(double viewX, double viewY);

    double x = 0.0, y = 0.0;
    double halfW = 0.0, halfH = 0.0;
    double heldW = 0.0, heldH = 0.0;
    std::unique_ptr<MotionAnime> pointer;
    int64_t pointerTime = 0;
    int64_t mode = 0;
    int64_t heldBlockID = 0;
    std::unique_ptr<Anime> noMoney;
    int64_t noMoneyTime = 0;
    bool noMoneyShown = false;
    int64_t noMoneyLength = 0;
    double noMoneyOffsetX = 0.0, noMoneyOffsetY = 0.0;
    double noMoneyHalfW = 0.0, noMoneyHalfH = 0.0;
};
