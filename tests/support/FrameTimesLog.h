// The engine's frame-times log (VOSTREL_TIMES) read back, for tests and
// benchmarks that time the real program from outside. Times are steady-clock
// microseconds.
#pragma once

#include <cstdint>
#include <map>
#include <string>

struct FrameTimesLog {
    struct Pass {
        int64_t start = 0;
        int64_t shown = 0;
        int64_t end = 0;
    };
    int64_t initStart = 0;
    int64_t initEnd = 0;
    std::map<int, Pass> passes; // by frame
    int64_t drop = -1;          // when what reading ahead left was dropped; -1 never

    // The log at `path`; empty when there is none.
    static FrameTimesLog Read(const std::string &path);
};
