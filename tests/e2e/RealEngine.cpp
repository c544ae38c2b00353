/*
 * Loads the engine library, sets the game's floating-point mode, then calls Init with a startup
 * record carrying the converted title, in the order the game uses.
 */
#include "tests/e2e/RealEngine.h"

#include "engine/EngineAllocator.h"
#include "engine/EngineTable.h"
#include "engine/EngineText.h"
#include "engine/FloatMode.h"

void StartRealEngine(EngineLoader &loader, const std::string &library, const char16_t *title)
{
    loader.LoadFrom(library);
    SetGameFloatMode();
    // The game's strings live in the engine's memory, so only now.
    const String titleString = title;
    const VostrelStr titleText = ToVostrelStr(titleString);
    const VostrelStartup record = {VOSTREL_RUNTIME_VERSION, 1, nullptr, nullptr, nullptr,
                                   &titleText};
    // Both the record and the title are locals of this call.
    engine.Init(&record);
}
