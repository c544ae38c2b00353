// Holds what is written to stderr while it lives, so that what a library
// prints of its own can become part of the engine's one line instead.
#pragma once

#include <cstdio>
#include <string>

namespace vostrel {

class StderrCatcher {
public:
    StderrCatcher();
    ~StderrCatcher();
    StderrCatcher(const StderrCatcher &) = delete;
    StderrCatcher &operator=(const StderrCatcher &) = delete;

    // Ends the catching; the text caught, on one line.
    std::string Text();

private:
    void Restore();

    std::FILE *file = nullptr;
    int saved = -1;
};

} // namespace vostrel
