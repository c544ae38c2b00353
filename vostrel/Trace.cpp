/*
 * Trace holds one stdio file for the call log. Open closes any earlier log and opens the new path
 * through OpenForWriting, and Write does nothing while no file is open. The Append helpers build a
 * line field by field, each putting a space before its field unless the line is still empty.
 * Numbers go through std::to_chars, whose default form is the shortest that reads back exactly.
 */
#include "Trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>

namespace vostrel {

std::FILE *OpenForWriting(const std::string &path)
{
    // Opened without waiting, which a FIFO nobody reads refuses; then writes
    // wait as usual.
    const int fd =
        open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        return nullptr;
    }
    // Clearing O_NONBLOCK once the open has succeeded makes later writes wait for a slow reader
    // rather than fail.
    const int flags = fcntl(fd, F_GETFL);
    std::FILE *file =
        flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 ? fdopen(fd, "w") : nullptr;
    // Whether fcntl or fdopen failed, the descriptor is closed here so that it does not leak.
    if (!file) {
        close(fd);
    }
    return file;
}

bool Trace::Open(const std::string &path)
{
    Close();
    file = OpenForWriting(path);
    return file != nullptr;
}

void Trace::Close()
{
    if (file) {
        std::fclose(file);
        file = nullptr;
    }
}

void Trace::Write(std::string_view line)
{
    if (!file) {
        return;
    }
    std::fwrite(line.data(), 1, line.size(), file);
    std::fputc('\n', file);
}

void Trace::Flush()
{
    if (file) {
        std::fflush(file);
    }
}

namespace {

void Separate(std::string &line)
{
    if (!line.empty()) {
        line += ' ';
    }
}

} // namespace

void AppendField(std::string &line, std::string_view word)
{
    Separate(line);
    line.append(word);
}

void AppendNumber(std::string &line, double value)
{
    Separate(line);
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    line.append(buf, result.ptr);
}

void AppendInt(std::string &line, int64_t value)
{
    Separate(line);
    char buf[32];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    line.append(buf, result.ptr);
}

void AppendQuoted(std::string &line, std::string_view utf8)
{
    Separate(line);
    line += '"';
    for (const char c : utf8) {
        switch (c) {
        case '"':
            line += "\\\"";
            break;
        case '\\':
            line += "\\\\";
            break;
        case '\n':
            line += "\\n";
            break;
        default:
            line += c;
        }
    }
    line += '"';
}

} // namespace vostrel
