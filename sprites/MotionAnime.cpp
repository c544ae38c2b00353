/*
 * Pairs an owned Anime with the inherited motion-track table. Texture and frame calls are
 * forwarded to the Anime, which CreateAnime must make first, since every other method dereferences
 * it. Init gives both tables the same slot count. Draw combines the picture at animeTime with the
 * motion frame at motionTime.
 */
#include "sprites/MotionAnime.h"

#include "engine/EngineText.h"

void MotionAnime::CreateAnime()
{
    anime = std::make_unique<Anime>();
}

void MotionAnime::SetTex(const String &path)
{
    anime->SetTex(path);
}

void MotionAnime::Init(int64_t animeNum, double viewX, double viewY, double viewW, double viewH)
{
    anime->Init(animeNum, viewX, viewY, viewW, viewH);
    // The two tables are registered separately. SetAnime and AddFrame fill only the Anime, while
    // the inherited SetMotion and AddKey fill the tracks.
    InitMotion(animeNum);
}

void MotionAnime::SetAnime(int64_t animeID, bool loop, int64_t frameNum)
{
    anime->SetAnime(animeID, loop, frameNum);
}

void MotionAnime::AddFrame(int64_t animeID, double srcX, double srcY, double srcW, double srcH,
                           double angle, int64_t duration)
{
    anime->AddFrame(animeID, srcX, srcY, srcW, srcH, angle, duration);
}

void MotionAnime::Draw(int64_t animeID, int64_t animeTime, int64_t motionTime, double x,
                       double y, double halfW, double halfH, double angle, double alpha,
                       double viewX, double viewY)
{
    // Stored on the Anime so that IsInsideView tests against this call's view.
    anime->viewX = viewX;
    anime->viewY = viewY;
    // The plain Anime's view test, whatever its alwaysDraw says.
    if (!anime->IsInsideView(x, y, halfW, halfH)) {
        return;
    }

    curMotion = &GetMotion(animeID);
    const int64_t frameNum = curMotion->frameNum;
    // A track without keys has no frame to place the sprite by.
    if (frameNum < 1) {
        DbgLog(u"DrawError:NoMotionKey. AnimeID:" + IToS(animeID));
        return;
    }
    int64_t t = motionTime;
    // With 5 frames and looping, motionTime 12 becomes 2 and -3 stays -3, which is then clamped to
    // 0. Without looping, 12 is held at 4.
    if (curMotion->loop) {
        t = t % frameNum;
    } else if (t > frameNum - 1) {
        t = frameNum - 1;
    }
    // A negative time would index before the track: hold frame 0.
    if (t < 0) {
        t = 0;
    }

    // Records the frame shown, just as Anime::Draw does.
    anime->curFrame = &anime->GetFrame(animeID, animeTime);
    const AnimeFrame &frame = *anime->curFrame;
    const MotionFrame &m = curMotion->frames[static_cast<size_t>(t)];
    // The motion offset is added after subtracting the view. The motion frame's centre replaces
    // the half-size pivot that Anime::Draw uses, and the three angles add together.
    const double dstX = ((x - halfW) - anime->viewX) + m.offsetX;
    const double dstY = ((y - halfH) - anime->viewY) + m.offsetY;
    anime->tex.DrawRot(frame.srcX, frame.srcY, frame.srcW, frame.srcH, dstX, dstY, halfW * 2.0,
                       halfH * 2.0, m.centerX, m.centerY, (m.angle + frame.angle) + angle, 1.0,
                       1.0, 1.0, alpha);
}
