// The engine's functions as the game sees them: one pointer per function of
// the engine library, filled by name at start-up. This table is the game's
// only global state; every engine call goes through it.
#pragma once

#include "vostrel/Vostrel.h"

struct EngineTable {
#define TRELLWICK_ENGINE_SLOT(ret, name, params) ret(*name) params = nullptr;
    VOSTREL_FUNCTIONS(TRELLWICK_ENGINE_SLOT)
#undef TRELLWICK_ENGINE_SLOT
};

extern EngineTable engine;

// Calls visit(name, slot) for every function in lookup order; `slot` is a
// reference to the table's pointer for that name.
template <class Visit>
void ForEachEngineFunction(EngineTable &table, Visit &&visit)
{
#define TRELLWICK_ENGINE_VISIT(ret, name, params) visit(#name, table.name);
    VOSTREL_FUNCTIONS(TRELLWICK_ENGINE_VISIT)
#undef TRELLWICK_ENGINE_VISIT
}

// One slot per listed function, as many as the list says it holds.
static_assert(sizeof(EngineTable) / sizeof(void (*)()) == VOSTREL_FUNCTION_COUNT);
