/*
 * Builds an Anime in which every slot is a still picture. Each cell registers a looping one-frame
 * animation under its animeID.
 */
#include "sprites/StillSprites.h"

namespace {

constexpr int64_t stillFrameDuration = 300;

} // namespace

std::unique_ptr<Anime> MakeStillAnime(const String &texPath, std::span<const TextureCell> cells,
                                      double viewX, double viewY, double viewW, double viewH)
{
    auto anime = std::make_unique<Anime>();
    anime->SetTex(texPath);
    anime->Init(static_cast<int64_t>(cells.size()), viewX, viewY, viewW, viewH);
    for (const TextureCell &cell : cells) {
        // A repeated animeID is refused by SetAnime. The following AddFrame then finds the first
        // slot already full and logs it.
        anime->SetAnime(cell.animeID, true, 1);
        anime->AddFrame(cell.animeID, cell.x, cell.y, cell.w, cell.h, 0.0, stillFrameDuration);
    }
    return anime;
}
