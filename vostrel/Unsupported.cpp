// Functions the game looks up but never calls, for subsystems this engine
// does not have (sound, 3D, save data, streams, movies, pad configuration).
// Each says so once on stderr and gives a neutral result.
#include "Vostrel.h"

#include <cstdio>
#include <type_traits>

namespace {

template <class Result>
Result Unsupported(bool &told, const char *name)
{
    if (!told) {
        told = true;
        std::fprintf(stderr, "%s: not supported by this engine\n", name);
    }
    if constexpr (!std::is_void_v<Result>) {
        return Result{};
    }
}

} // namespace

// The signatures are those of Vostrel.h; the parameters go unused.
#define VOSTREL_SUPPORTED(ret, name, params)
#define VOSTREL_UNSUPPORTED(ret, name, params)                                                     \
    extern "C" ret name params                                                                     \
    {                                                                                              \
        static bool told = false;                                                                  \
        return Unsupported<ret>(told, #name);                                                      \
    }

VOSTREL_FUNCTION_LIST(VOSTREL_SUPPORTED, VOSTREL_UNSUPPORTED)

#undef VOSTREL_UNSUPPORTED
#undef VOSTREL_SUPPORTED
