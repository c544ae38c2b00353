// A stand-in engine library for start-up tests: every function exists and
// does nothing but hand out storage. Built a second time with TRELLWICK_STUB_MISSING naming one
// function to leave out, for the broken-install test.
#include "vostrel/Vostrel.h"

#include <cstdlib>
#include <type_traits>

namespace {

template <class T>
T Zero()
{
    if constexpr (!std::is_void_v<T>) {
        return T{};
    }
}

} // namespace

#ifdef TRELLWICK_STUB_MISSING
// The function is exported under another name, so a lookup by its own fails.
#define MouseY MouseYIsMissing
#endif

// Storage is real: the start-up keeps its settings record in it.
#define AllocMem AllocMemUnused
#define FreeMem FreeMemUnused

#define TRELLWICK_STUB_DEFINE(ret, name, params)                                                   \
    extern "C" __attribute__((visibility("default"))) ret name params { return Zero<ret>(); }
VOSTREL_FUNCTIONS(TRELLWICK_STUB_DEFINE)

#undef AllocMem
#undef FreeMem

extern "C" __attribute__((visibility("default"))) void *AllocMem(int64_t size, int64_t)
{
    return std::calloc(1, static_cast<size_t>(size > 0 ? size : 1));
}

extern "C" __attribute__((visibility("default"))) void FreeMem(void *block)
{
    std::free(block);
}
