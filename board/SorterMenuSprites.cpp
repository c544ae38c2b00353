#include "board/SorterMenuSprites.h"

#include "sprites/StillSprites.h"

#include <array>

namespace {

constexpr std::array<StillSprite, 1> sorterMenuSprites{{{100, 0, 0, 1024, 452}}};

// The select menu texture: the panel, the five row marks stacked under it and
// the small marks beside them. Only 200 to 240 are drawn by the menus.
constexpr std::array<StillSprite, 13> selectMenuSprites{{
    {200, 0, 0, 975, 470},
    {210, 3, 472, 648, 88},
    {220, 3, 562, 648, 88},
    {230, 3, 652, 648, 88},
    {240, 3, 742, 648, 88},
    {250, 3, 832, 648, 88},
    {300, 653, 627, 85, 85},
    {410, 653, 471, 50, 51},
    {415, 704, 471, 50, 51},
    {420, 653, 523, 50, 51},
    {425, 704, 523, 50, 51},
    {490, 653, 575, 50, 51},
    {495, 704, 575, 50, 51},
}};

} // namespace

void SorterMenuSprites::LoadGraphics(double viewX, double viewY, double viewW, double viewH)
{
    sorterMenuAnime =
        MakeStillAnime(u"sorter_menu.qvtex", sorterMenuSprites, viewX, viewY, viewW, viewH);
    selectMenuAnime =
        MakeStillAnime(u"select_menu.qvtex", selectMenuSprites, viewX, viewY, viewW, viewH);
}

void SorterMenuSprites::Draw(int64_t animeID, int64_t time, double x, double y, double halfW,
                             double halfH, double viewX, double viewY)
{
    Anime *anime = nullptr;
    if (animeID >= 100 && animeID <= 199) {
        anime = sorterMenuAnime.get();
    } else if (animeID >= 200 && animeID <= 499) {
        anime = selectMenuAnime.get();
    }
    // Before LoadGraphics there is nothing to draw with.
    if (anime == nullptr) {
        return;
    }
    anime->Draw(animeID, time, x, y, halfW, halfH, 0.0, 1.0, viewX, viewY);
}
