/*
 * Passes Strings to the engine as borrowed UTF-16 views and copies engine texts back into Strings.
 */
#include "engine/EngineText.h"

#include "engine/EngineRef.h"

VostrelStr ToVostrelStr(const String &text)
{
    // The view borrows the String's buffer, so it lasts only while that String is alive and
    // unchanged.
    return VostrelStr{reinterpret_cast<const uint16_t *>(text.data()),
                      static_cast<int64_t>(text.size())};
}

String AdoptText(VostrelText *text)
{
    // owned hands the engine text back when the function returns, which is after the copy below is
    // made.
    EngineRef<VostrelText> owned(text);
    return String(reinterpret_cast<const char16_t *>(text->data), static_cast<size_t>(text->len));
}

String IToS(int64_t value)
{
    return AdoptText(engine.IToS(value, 0));
}

String IToSF(int64_t value, const String &format)
{
    return AdoptText(engine.IToSF(value, ToVostrelStr(format)));
}

String FToS(double value)
{
    return AdoptText(engine.FToS(value));
}

void DbgLog(const String &text)
{
    engine.DbgLog(ToVostrelStr(text));
}
