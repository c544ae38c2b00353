// A TrueType font loaded by the engine, shared by counted reference.
#pragma once

#include "engine/EngineAllocator.h"
#include "engine/EngineRef.h"
#include "engine/Tex.h"
#include "vostrel/Vostrel.h"

#include <cstdint>

class Font : public EngineRef<VostrelFont> {
public:
    using EngineRef::EngineRef;

    // LoadFont with a bare file name from the Data folder.
    static Font Load(const String &path);

    // A new texture holding `text` rendered at `size`, exactly as large as
    // the rendered text.
    Tex MakeTex(int64_t size, const String &text, int64_t option) const;
};
