// Text helpers over the engine: the number conversions return game Strings,
// and DbgLog takes one.
#pragma once

#include "engine/EngineAllocator.h"
#include "vostrel/Vostrel.h"

#include <cstdint>

// A view of `text` for one engine call.
VostrelStr ToVostrelStr(const String &text);

// Takes over a text the engine made and copies it into a String.
String AdoptText(VostrelText *text);

// Decimal text of an integer.
String IToS(int64_t value);
// printf-style text of an integer without the "%", such as "010d".
String IToSF(int64_t value, const String &format);
// Text of a real.
String FToS(double value);

// Hands a diagnostic line to the engine's debug log.
void DbgLog(const String &text);
