// The VOSTREL_TIMES log: when each frame pass started, was shown and ended,
// and when reading ahead's leftovers were dropped, in steady-clock
// microseconds (the clock every process of the machine shares), so that a
// benchmark can time scene changes from outside without touching the call
// trace. Its lines are written like the trace's.
#pragma once

#include "Trace.h"

#include <cstdint>
#include <string>

namespace vostrel {

class FrameTimes {
public:
    // Starts a new log at `path`; false when the file cannot be written.
    bool Open(const std::string &path) { return log.Open(path); }
    bool On() const { return log.On(); }
    // The present time on the shared clock.
    static int64_t Now();
    // "init <start> <end>": Init's own time.
    void WriteInit(int64_t start, int64_t end);
    // "act <frame> <start> <shown> <end>": one frame pass.
    void WriteAct(int64_t frame, int64_t start, int64_t shown, int64_t end);
    // "drop <time>": what reading ahead left unasked was dropped.
    void WriteDrop(int64_t time);
    void Flush() { log.Flush(); }

private:
    Trace log;
};

} // namespace vostrel
