// A texture and a fixed table of animations keyed by AnimeID. The owner counts
// the ticks and asks for the picture at a given tick; sprites wholly outside
// the view are skipped.
#pragma once

#include "engine/EngineAllocator.h"
#include "engine/EngineObject.h"
#include "engine/Tex.h"
#include "sprites/AnimeData.h"
#include "sprites/AnimeFrame.h"

#include <cstdint>

class Anime : public EngineObject {
public:
    Anime() = default;
    // curFrame points into this object's own table: a copy would point into
    // the original's.
    Anime(const Anime &) = delete;
    Anime &operator=(const Anime &) = delete;

    void SetTex(const String &path);
    void SetAlwaysDraw();
    void Init(int64_t animeNum, double viewX, double viewY, double viewW, double viewH);
    // Takes the lowest free slot, or reports the table full or the ID taken.
    void SetAnime(int64_t animeID, bool loop, int64_t frameNum);
    // Fills the next declared frame of the animation.
    void AddFrame(int64_t animeID, double srcX, double srcY, double srcW, double srcH,
                  double angle, int64_t duration);
    // The frame shown at tick `time`; an ID with nothing to show falls back to
    // the first frame of slot 0.
    const AnimeFrame &GetFrame(int64_t animeID, int64_t time);
    const AnimeFrame &GetFrameAt(int64_t animeID, int64_t index);
    void Draw(int64_t animeID, int64_t time, double x, double y, double halfW, double halfH,
              double angle, double alpha, double viewX, double viewY);
    int64_t GetAnimeLength(int64_t animeID);
    // A sprite centred on (x, y) reaches into the view; NaN-safe.
    bool IsInsideView(double x, double y, double halfW, double halfH) const;

    Tex tex;
    Array<AnimeData> animes;
    int64_t animeNum = 0;
    double viewX = 0, viewY = 0;
    double viewW = 0, viewH = 0;
    // The table's record the last visible Draw showed; null until then.
    const AnimeFrame *curFrame = nullptr;
    bool alwaysDraw = false;

private:
    const AnimeFrame &FallbackFrame() const;
};
