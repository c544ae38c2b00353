// What the engine benchmarks share: the engine's entry points loaded from
// the built library, text helpers and the worst-case scene.
#pragma once

#include "bench/WorstFrame.h"
#include "vostrel/Vostrel.h"

#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

struct VostrelApi {
#define VOSTREL_BENCH_SLOT(ret, name, params) ret(*name) params = nullptr;
    VOSTREL_FUNCTIONS(VOSTREL_BENCH_SLOT)
#undef VOSTREL_BENCH_SLOT
};

// The engine library the benchmarks load: the built one unless set before
// the first Api() (an older build to compare against, in a folder holding
// the same data).
inline std::string enginePath = TRELLWICK_BUILD_DIR "/Data/Vostrel.qvd";

inline const VostrelApi &Api()
{
    static const VostrelApi api = [] {
        void *handle = dlopen(enginePath.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            std::fprintf(stderr, "cannot load the engine: %s\n", dlerror());
            std::exit(1);
        }
        VostrelApi table;
#define VOSTREL_BENCH_RESOLVE(ret, name, params)                                                  \
    table.name = reinterpret_cast<ret(*) params>(dlsym(handle, #name));
        VOSTREL_FUNCTIONS(VOSTREL_BENCH_RESOLVE)
#undef VOSTREL_BENCH_RESOLVE
        return table;
    }();
    return api;
}

inline std::u16string U16(const std::string &ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

inline VostrelStr Str(const std::u16string &text)
{
    return VostrelStr{reinterpret_cast<const uint16_t *>(text.data()),
                      static_cast<int64_t>(text.size())};
}

inline double Median(std::vector<double> values)
{
    if (values.empty()) {
        return 0.0;
    }
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}
