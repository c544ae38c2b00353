// The registration scan shared by animations and motion tracks.
#pragma once

#include "engine/EngineAllocator.h"
#include "engine/EngineText.h"

#include <cstdint>

// The lowest free slot (animeID -1) for a new registration of animeID, or null
// with the reason logged: no slots at all, the ID registered already (a second
// slot could never be reached by a lookup, so the first one is kept), or a full
// table.
template <class Slot>
Slot *ClaimSlot(Array<Slot> &slots, int64_t animeID)
{
    if (slots.empty()) {
        DbgLog(u"err02:アニメの領域が存在しません。");
        return nullptr;
    }
    for (Slot &slot : slots) {
        if (slot.animeID == animeID) {
            DbgLog(u"err00:アニメIDが重複しました。");
            return nullptr;
        }
        if (slot.animeID == -1) {
            return &slot;
        }
    }
    DbgLog(u"err01:アニメの配列が不足しています。");
    return nullptr;
}
