#include "FrameTimes.h"

#include <chrono>

namespace vostrel {

bool FrameTimes::Open(const std::string &path)
{
    Close();
    file = std::fopen(path.c_str(), "w");
    return file != nullptr;
}

void FrameTimes::Close()
{
    if (file) {
        std::fclose(file);
        file = nullptr;
    }
}

int64_t FrameTimes::Now()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void FrameTimes::WriteInit(int64_t start, int64_t end)
{
    if (file) {
        std::fprintf(file, "init %lld %lld\n", static_cast<long long>(start),
                     static_cast<long long>(end));
    }
}

void FrameTimes::WriteAct(int64_t frame, int64_t start, int64_t shown, int64_t end)
{
    if (file) {
        std::fprintf(file, "act %lld %lld %lld %lld\n", static_cast<long long>(frame),
                     static_cast<long long>(start), static_cast<long long>(shown),
                     static_cast<long long>(end));
    }
}

void FrameTimes::Flush()
{
    if (file) {
        std::fflush(file);
    }
}

} // namespace vostrel
