/*
 * Loads the drone pictures and draws one drone: the body shifted by liftFactor half heights, then
 * the pad on the point itself.
 */
#include "board/Drone.h"

#include "common/BoardSheets.h"
#include "sprites/StillSprites.h"

void Drone::Init()
{
    liftFactor = -1.0;
}

void Drone::LoadGraphics(double viewX, double viewY, double viewW, double viewH)
{
    anime = MakeStillAnime(u"drone.qvtex", droneCells, viewX, viewY, viewW, viewH);
}

void Drone::Draw(int64_t animeID, int64_t time, double x, double y, double halfW, double halfH,
                 double viewX, double viewY)
{
    // Until LoadGraphics runs there is no anime, so nothing is drawn.
    if (!anime) {
        return;
    }
    anime->Draw(animeID, time, x, y + halfH * liftFactor, halfW, halfH, 0.0, 1.0, viewX, viewY);
    anime->Draw(dronePadPicture, time, x, y, halfW, halfH, 0.0, 1.0, viewX, viewY);
}
