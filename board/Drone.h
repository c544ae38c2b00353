// The drone sprite: a body picture raised by one half height above the
// given point, with the pad picture drawn over it on the point itself.
#pragma once

#include "engine/EngineObject.h"
#include "sprites/Anime.h"

#include <cstdint>
#include <memory>

class Drone : public EngineObject {
public:
    void Init();
    void LoadGraphics(double viewX, double viewY, double viewW, double viewH);
    // animeID droneDockedPicture or droneFlyingPicture.
    void Draw(int64_t animeID, int64_t time, double x, double y, double halfW, double halfH,
              double viewX, double viewY);

    std::unique_ptr<Anime> anime;
    double liftFactor = 0.0;
};
