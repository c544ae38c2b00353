#include "engine/EngineTable.h"

#include "common/ScreenLayout.h"

// The game places everything in common/'s drawing area and the engine draws
// in the contract's: they must be one area.
static_assert(areaWidth == static_cast<double>(VOSTREL_AREA_WIDTH) &&
                  areaHeight == static_cast<double>(VOSTREL_AREA_HEIGHT),
              "common/ScreenLayout.h's drawing area differs from vostrel/Vostrel.h's");

EngineTable engine;
