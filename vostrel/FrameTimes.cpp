/*
 * Each Write call builds one line from a leading word and its numbers, and passes it to the log
 * only when a log was opened; Now reads the steady clock.
 */
#include "FrameTimes.h"

#include <chrono>
#include <initializer_list>

namespace vostrel {

namespace {

// The values follow the word in the order given, each added by AppendInt.
std::string TimesLine(const char *word, std::initializer_list<int64_t> values)
{
    std::string line = word;
    for (const int64_t value : values) {
        AppendInt(line, value);
    }
    return line;
}

} // namespace

int64_t FrameTimes::Now()
{
    // duration_cast truncates toward zero to whole microseconds.
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void FrameTimes::WriteInit(int64_t start, int64_t end)
{
    // With no log open, no line is built at all.
    if (log.On()) {
        log.Write(TimesLine("init", {start, end}));
    }
}

void FrameTimes::WriteAct(int64_t frame, int64_t start, int64_t shown, int64_t end)
{
    if (log.On()) {
        log.Write(TimesLine("act", {frame, start, shown, end}));
    }
}

void FrameTimes::WriteDrop(int64_t time)
{
    if (log.On()) {
        log.Write(TimesLine("drop", {time}));
    }
}

} // namespace vostrel
