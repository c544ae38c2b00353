// Base of every game object that lives in engine storage: new and delete of a
// derived class go through AllocMem and FreeMem.
#pragma once

#include <cstddef>

class EngineObject {
public:
    static void *operator new(std::size_t size);
    static void operator delete(void *block) noexcept;
};
