/*
 * Sets the game's floating-point mode, clearing old exception flags before unmasking the
 * invalid-operation trap.
 */
#include "engine/FloatMode.h"

#include <cfenv>
#include <xmmintrin.h>

void SetGameFloatMode()
{
    std::feclearexcept(FE_ALL_EXCEPT);
    std::fesetround(FE_TOWARDZERO);
    feenableexcept(FE_INVALID);
    fedisableexcept(FE_ALL_EXCEPT & ~FE_INVALID);
    // No flush-to-zero and no denormals-are-zero.
    _mm_setcsr(_mm_getcsr() & ~(_MM_FLUSH_ZERO_ON | 0x0040u));
}
