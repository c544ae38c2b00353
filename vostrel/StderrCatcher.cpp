/*
 * Points file descriptor 2 at an anonymous temporary file from construction until Restore, which
 * both Text and the destructor call. Text then reads the file back with newlines turned to spaces
 * and trailing spaces cut.
 */
#include "StderrCatcher.h"

#include <unistd.h>

namespace vostrel {

StderrCatcher::StderrCatcher()
{
    // Flushing first keeps stderr text buffered before the catch out of the file.
    std::fflush(stderr);
    file = std::tmpfile();
    saved = file ? dup(2) : -1;
    if (saved >= 0) {
        dup2(fileno(file), 2);
    }
}

StderrCatcher::~StderrCatcher()
{
    Restore();
    if (file) {
        std::fclose(file);
    }
}

std::string StderrCatcher::Text()
{
    Restore();
    std::string text;
    if (!file) {
        return text;
    }
    std::rewind(file);
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        text += c == '\n' ? ' ' : static_cast<char>(c);
    }
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

void StderrCatcher::Restore()
{
    if (saved >= 0) {
        std::fflush(stderr);
        dup2(saved, 2);
        close(saved);
        saved = -1;
    }
}

} // namespace vostrel
