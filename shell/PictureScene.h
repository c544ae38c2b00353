// A scene that shows one full-screen picture until mouse button 0 or 1 is
// released. The title and the help are such scenes.
#pragma once

#include "engine/EngineAllocator.h"

void PictureScene(const String &file);
