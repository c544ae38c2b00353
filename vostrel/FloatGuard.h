// The game runs with rounding toward zero and the invalid operation trapping.
// SDL, SDL_image, SDL_ttf and the GL driver expect the default environment
// (Mesa traps inside renderer creation otherwise, and rounding toward zero
// shifts drawn pixels), so every entry point that reaches them holds one of
// these for the length of the call.
#pragma once

#include <cfenv>

namespace vostrel {

class FloatGuard {
public:
    FloatGuard() noexcept
    {
        std::fegetenv(&saved);
        std::fesetenv(FE_DFL_ENV);
    }
    ~FloatGuard() { std::fesetenv(&saved); }
    FloatGuard(const FloatGuard &) = delete;
    FloatGuard &operator=(const FloatGuard &) = delete;

private:
    std::fenv_t saved;
};

} // namespace vostrel
