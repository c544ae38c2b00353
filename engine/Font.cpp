/*
 * Wraps each font and texture the engine returns in a counted reference that takes over its first
 * reference.
 */
#include "engine/Font.h"

#include "engine/EngineText.h"

Font Font::Load(const String &path)
{
    return Font(engine.LoadFont(ToVostrelStr(path)));
}

Tex Font::MakeTex(int64_t size, const String &text, int64_t option) const
{
    return Tex(engine.MakeFontTex(Get(), size, ToVostrelStr(text), option));
}
