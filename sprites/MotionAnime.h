// An Anime moved and turned by the motion track of the same AnimeID. The
// animation time and the motion time run independently.
#pragma once

#include "engine/EngineAllocator.h"
#include "sprites/Anime.h"
#include "sprites/Motion.h"

#include <cstdint>
#include <memory>

class MotionAnime : public Motion {
public:
    // Makes the Anime; called before anything else.
    void CreateAnime();
    void SetTex(const String &path);
    // The Anime and the track table get the same slot count.
    void Init(int64_t animeNum, double viewX, double viewY, double viewW, double viewH);
    void SetAnime(int64_t animeID, bool loop, int64_t frameNum);
    void AddFrame(int64_t animeID, double srcX, double srcY, double srcW, double srcH,
                  double angle, int64_t duration);
    // Culled on the unmoved rectangle; the motion offset plays no part in it.
    void Draw(int64_t animeID, int64_t animeTime, int64_t motionTime, double x, double y,
              double halfW, double halfH, double angle, double alpha, double viewX,
              double viewY);

    std::unique_ptr<Anime> anime;
};
