/*
 * Loads both menu textures as still animations and sends each draw to one of them by the ID's
 * range.
 */
#include "board/SorterMenuSprites.h"

#include "common/MenuLayout.h"
#include "sprites/StillSprites.h"

// Both animations use the same view rectangle; a second call replaces the earlier ones.
void SorterMenuSprites::LoadGraphics(double viewX, double viewY, double viewW, double viewH)
{
    sorterMenuAnime =
        MakeStillAnime(u"sorter_menu.qvtex", sorterMenuCells, viewX, viewY, viewW, viewH);
    selectMenuAnime =
        MakeStillAnime(u"select_menu.qvtex", selectMenuCells, viewX, viewY, viewW, viewH);
}

void SorterMenuSprites::Draw(int64_t animeID, int64_t time, double x, double y, double halfW,
                             double halfH, double viewX, double viewY)
{
    Anime *anime = nullptr;
    // For example ID 150 uses the sorter menu, 250 the select menu, and 50 or 500 draws nothing.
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
