// The two panels of the sorter menus: the sorter's four lists and, over it,
// the ore grid with its list bar and the row marks of the edited list.
#pragma once

#include "engine/EngineObject.h"
#include "sprites/Anime.h"

#include <cstdint>
#include <memory>

class SorterMenuSprites : public EngineObject {
public:
    std::unique_ptr<Anime> sorterMenuAnime;
    std::unique_ptr<Anime> selectMenuAnime;

    // Nothing to set up before LoadGraphics.
    void Init() {}
    void LoadGraphics(double viewX, double viewY, double viewW, double viewH);
    // IDs 100-199 come from the sorter menu texture, 200-499 from the select
    // menu texture; any other ID draws nothing.
    void Draw(int64_t animeID, int64_t time, double x, double y, double halfW, double halfH,
              double viewX, double viewY);
};
