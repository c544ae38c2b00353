#include "board/Drone.h"

#include "sprites/StillSprites.h"

#include <array>

namespace {

constexpr int64_t padID = 50;

// The pad first, then the docked and the flying drone.
constexpr std::array<StillSprite, 3> dronePictures{{
    {padID, 256.0, 256.0, 256.0, 256.0},
    {100, 0.0, 0.0, 256.0, 256.0},
    {200, 256.0, 0.0, 256.0, 256.0},
}};

} // namespace

void Drone::Init()
{
    liftFactor = -1.0;
}

void Drone::LoadGraphics(double viewX, double viewY, double viewW, double viewH)
{
    anime = MakeStillAnime(u"drone.qvtex", dronePictures, viewX, viewY, viewW, viewH);
}

void Drone::Draw(int64_t animeID, int64_t time, double x, double y, double halfW, double halfH,
                 double viewX, double viewY)
{
    if (!anime) {
        return;
    }
    anime->Draw(animeID, time, x, y + halfH * liftFactor, halfW, halfH, 0.0, 1.0, viewX, viewY);
    anime->Draw(padID, time, x, y, halfW, halfH, 0.0, 1.0, viewX, viewY);
}
