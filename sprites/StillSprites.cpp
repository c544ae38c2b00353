#include "sprites/StillSprites.h"

namespace {

constexpr int64_t stillFrameDuration = 300;

} // namespace

std::unique_ptr<Anime> MakeStillAnime(const String &texPath, std::span<const StillSprite> sprites,
                                      double viewX, double viewY, double viewW, double viewH)
{
    auto anime = std::make_unique<Anime>();
    anime->SetTex(texPath);
    anime->Init(static_cast<int64_t>(sprites.size()), viewX, viewY, viewW, viewH);
    for (const StillSprite &sprite : sprites) {
        anime->SetAnime(sprite.animeID, true, 1);
        anime->AddFrame(sprite.animeID, sprite.srcX, sprite.srcY, sprite.srcW, sprite.srcH, 0.0,
                        stillFrameDuration);
    }
    return anime;
}
