#include "board/Drone.h"

namespace {

constexpr int64_t padID = 50;

} // namespace

void Drone::Init()
{
    liftFactor = -1.0;
}

void Drone::LoadGraphics(double viewX, double viewY, double viewW, double viewH)
{
    anime = std::make_unique<Anime>();
    anime->SetTex(u"drone.qvtex");
    anime->Init(3, viewX, viewY, viewW, viewH);
    const struct {
        int64_t id;
        double srcX, srcY;
    } pictures[] = {{padID, 256.0, 256.0}, {100, 0.0, 0.0}, {200, 256.0, 0.0}};
    for (const auto &picture : pictures) {
        anime->SetAnime(picture.id, true, 1);
        anime->AddFrame(picture.id, picture.srcX, picture.srcY, 256.0, 256.0, 0.0, 300);
    }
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
