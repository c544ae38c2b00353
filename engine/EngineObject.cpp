/*
 * Allocates with AllocMem, passing the byte count as int64_t and 0 as the second argument, and
 * frees with FreeMem.
 */
#include "engine/EngineObject.h"

#include "engine/EngineTable.h"

#include <cstdint>

void *EngineObject::operator new(std::size_t size)
{
    return engine.AllocMem(static_cast<int64_t>(size), 0);
}

void EngineObject::operator delete(void *block) noexcept
{
    engine.FreeMem(block);
}
