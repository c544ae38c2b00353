/*
 * Holds a fixed table of motion tracks. InitMotion sizes the table. SetMotion claims a free slot
 * and gives it a single empty frame. AddKey's first call fills that frame, and each later call
 * appends `steps` frames that move in equal increments from the last frame towards the key.
 * GetMotion looks up a track, falling back to slot 0 when the ID is missing. GetMotionLength
 * reports the number of frames, one per tick.
 */
#include "sprites/Motion.h"

#include "engine/EngineTable.h"
#include "engine/EngineText.h"
#include "sprites/ClaimSlot.h"

namespace {

// Stands for "no track": curMotion after InitMotion, and the fallback of a
// table without slots.
const MotionData emptyMotion{};

} // namespace

void Motion::InitMotion(int64_t motionNum)
{
    // Reset before the table is replaced, because a pointer into the old table would dangle.
    curMotion = &emptyMotion;
    // A negative count makes an empty table.
    const int64_t count = motionNum < 0 ? 0 : motionNum;
    motions = Array<MotionData>(static_cast<size_t>(count));
    this->motionNum = count;
}

void Motion::SetMotion(int64_t animeID, bool loop)
{
    MotionData *slot = ClaimSlot(motions, animeID);
    if (slot == nullptr) {
        return;
    }
    slot->animeID = animeID;
    slot->loop = loop;
    slot->frameNum = 0;
    // One record to hold the first key. A frameNum of 0 marks it as not yet filled.
    slot->frames = Array<MotionFrame>(1);
    DbgLog(u"Set Anime." + IToS(animeID));
}

void Motion::AddKey(int64_t animeID, double offsetX, double offsetY, double centerX,
                    double centerY, double angle, bool increase, int64_t steps)
{
    if (motionNum < 1) {
        DbgLog(u"err04:アニメの領域が存在しません。");
        return;
    }
    for (MotionData &slot : motions) {
        if (slot.animeID != animeID) {
            continue;
        }
        // Only a free slot has no frame array; -1, the free mark, finds one.
        if (slot.frames.empty()) {
            DbgLog(u"AddKeyError:NoTrack. AnimeID:" + IToS(animeID));
            return;
        }
        // The first key sets frame 0 directly. Its `increase` and `steps` values are ignored.
        if (slot.frameNum == 0) {
            MotionFrame &first = slot.frames[0];
            first.offsetX = offsetX;
            first.offsetY = offsetY;
            first.centerX = centerX;
            first.centerY = centerY;
            first.angle = angle;
            slot.frameNum = 1;
            return;
        }
        // Refused before dividing: a zero step count would trap.
        if (steps < 1) {
            DbgLog(u"AddKeyError:BadSteps. Steps:" + IToS(steps));
            return;
        }
        const MotionFrame &last = slot.frames.back();
        double dX = offsetX - last.offsetX;
        double dY = offsetY - last.offsetY;
        double dCX = centerX - last.centerX;
        double dCY = centerY - last.centerY;
        double dA = angle - last.angle;
        // The square root of the square is the absolute value of the angle difference.
        dA = engine.Sqrt(dA * dA);
        const double count = static_cast<double>(steps);
        dX /= count;
        dY /= count;
        dCX /= count;
        dCY /= count;
        // Example: the last angle is 90 and the key is 30 with 3 steps. With `increase` false, dA
        // is -20, giving 70, 50, 30. With `increase` true it gives 110, 130, 150.
        dA /= increase ? count : -count;
        // Example: the last offsetX is 0 and the key is 10 with 4 steps. dX is 2.5, giving 2.5, 5,
        // 7.5, 10, and frameNum grows by 4.
        slot.frames.reserve(slot.frames.size() + static_cast<size_t>(steps));
        for (int64_t s = 0; s < steps; ++s) {
            // Each frame is the one before plus a step, so rounding adds up.
            const MotionFrame previous = slot.frames.back();
            slot.frames.push_back(MotionFrame{previous.offsetX + dX, previous.offsetY + dY,
                                              previous.centerX + dCX, previous.centerY + dCY,
                                              previous.angle + dA});
            slot.frameNum += 1;
        }
        return;
    }
    DbgLog(u"err03:AnimeID Not Found.");
}

const MotionData &Motion::GetMotion(int64_t animeID)
{
    for (const MotionData &slot : motions) {
        if (slot.animeID == animeID) {
            return slot;
        }
    }
    DbgLog(u"err11:AnimeID Not Found");
    // With no slots there is nothing to fall back on. Otherwise slot 0 is returned, even when it
    // is free.
    if (motions.empty()) {
        return emptyMotion;
    }
    return motions[0];
}

int64_t Motion::GetMotionLength(int64_t animeID)
{
    for (const MotionData &slot : motions) {
        if (slot.animeID == animeID) {
            // A track with no key yet gives 0, the same as an ID that is not registered.
            return slot.frameNum;
        }
    }
    return 0;
}
