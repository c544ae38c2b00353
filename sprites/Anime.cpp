#include "sprites/Anime.h"

#include "common/OpenInterval.h"
#include "engine/EngineText.h"
#include "sprites/ClaimSlot.h"

namespace {

// Shown when there is no record to fall back on (no slot 0, or slot 0 without
// frame records) or an index lies outside the frames: nothing is cut from the
// texture.
const AnimeFrame zeroFrame{};

// Integer remainder with the sign of the dividend. A zero period leaves the
// tick as it is (the game traps a division by zero); -1 is handled apart
// because its quotient of the smallest integer overflows.
int64_t Wrap(int64_t time, int64_t period)
{
    if (period == 0) {
        return time;
    }
    if (period == -1) {
        return 0;
    }
    return time % period;
}

} // namespace

void Anime::SetTex(const String &path)
{
    tex = Tex::Load(path);
}

void Anime::SetAlwaysDraw()
{
    alwaysDraw = true;
}

void Anime::Init(int64_t animeNum, double viewX, double viewY, double viewW, double viewH)
{
    this->viewX = viewX;
    this->viewY = viewY;
    this->viewW = viewW;
    this->viewH = viewH;
    alwaysDraw = false;
    // A negative count makes an empty table.
    const int64_t count = animeNum < 0 ? 0 : animeNum;
    animes = Array<AnimeData>(static_cast<size_t>(count));
    this->animeNum = count;
    // The old table is gone; a pointer into it must not outlive it.
    curFrame = nullptr;
}

void Anime::SetAnime(int64_t animeID, bool loop, int64_t frameNum)
{
    AnimeData *slot = ClaimSlot(animes, animeID);
    if (slot == nullptr) {
        return;
    }
    slot->animeID = animeID;
    slot->loop = loop;
    slot->frameNum = 0;
    slot->frames = Array<AnimeFrame>(static_cast<size_t>(frameNum < 0 ? 0 : frameNum));
    DbgLog(u"Set Anime." + IToS(animeID));
}

void Anime::AddFrame(int64_t animeID, double srcX, double srcY, double srcW, double srcH,
                     double angle, int64_t duration)
{
    if (animeNum < 1) {
        DbgLog(u"err04:アニメの領域が存在しません。");
        return;
    }
    for (AnimeData &slot : animes) {
        if (slot.animeID != animeID) {
            continue;
        }
        // The frame array has exactly the declared length: never write past it.
        if (slot.frameNum >= static_cast<int64_t>(slot.frames.size())) {
            DbgLog(u"AddFrameError:FramesFull. AnimeID:" + IToS(animeID));
            return;
        }
        AnimeFrame &frame = slot.frames[static_cast<size_t>(slot.frameNum)];
        frame.srcX = srcX;
        frame.srcY = srcY;
        frame.srcW = srcW;
        frame.srcH = srcH;
        frame.angle = angle;
        frame.duration = duration;
        slot.length += duration;
        slot.frameNum += 1;
        return;
    }
    DbgLog(u"err03:AnimeID Not Found.");
}

const AnimeFrame &Anime::GetFrame(int64_t animeID, int64_t time)
{
    for (const AnimeData &slot : animes) {
        if (slot.animeID != animeID) {
            continue;
        }
        for (int64_t j = 0; j < slot.frameNum; ++j) {
            if (slot.loop) {
                time = Wrap(time, slot.length);
            }
            const AnimeFrame &frame = slot.frames[static_cast<size_t>(j)];
            if (time < frame.duration || j == slot.frameNum - 1) {
                return frame;
            }
            time -= frame.duration;
        }
    }
    DbgLog(u"err05:AnimeID Not Found. ID:" + IToS(animeID));
    return FallbackFrame();
}

const AnimeFrame &Anime::GetFrameAt(int64_t animeID, int64_t index)
{
    for (const AnimeData &slot : animes) {
        if (slot.animeID != animeID) {
            continue;
        }
        if (index < 0 || index >= static_cast<int64_t>(slot.frames.size())) {
            DbgLog(u"GetFrameAtError:OutOfFrames. Index:" + IToS(index));
            return zeroFrame;
        }
        return slot.frames[static_cast<size_t>(index)];
    }
    DbgLog(u"err06:AnimeID Not Found.");
    return FallbackFrame();
}

void Anime::Draw(int64_t animeID, int64_t time, double x, double y, double halfW, double halfH,
                 double angle, double alpha, double viewX, double viewY)
{
    this->viewX = viewX;
    this->viewY = viewY;
    // Strict: a sprite touching the view only at its edge is not drawn.
    if (!alwaysDraw && !IsInsideView(x, y, halfW, halfH)) {
        return;
    }
    curFrame = &GetFrame(animeID, time);
    const double dstX = (x - halfW) - this->viewX;
    const double dstY = (y - halfH) - this->viewY;
    tex.DrawRot(curFrame->srcX, curFrame->srcY, curFrame->srcW, curFrame->srcH, dstX, dstY,
                halfW * 2.0, halfH * 2.0, halfW, halfH, curFrame->angle + angle, 1.0, 1.0, 1.0,
                alpha);
}

int64_t Anime::GetAnimeLength(int64_t animeID)
{
    for (const AnimeData &slot : animes) {
        if (slot.animeID == animeID) {
            return slot.length;
        }
    }
    return 0;
}

bool Anime::IsInsideView(double x, double y, double halfW, double halfH) const
{
    return IsInsideOpen(x, viewX - halfW, (viewX + viewW) + halfW) &&
           IsInsideOpen(y, viewY - halfH, (viewY + viewH) + halfH);
}

const AnimeFrame &Anime::FallbackFrame() const
{
    if (animes.empty() || animes[0].frames.empty()) {
        return zeroFrame;
    }
    return animes[0].frames[0];
}
