// The call log behind VOSTREL_TRACE: one call a line, fields separated by one
// space, numbers in shortest round-trip form, texts quoted. End-to-end tests
// compare these lines, so the format must not drift.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace vostrel {

class Trace {
public:
    Trace() = default;
    Trace(const Trace &) = delete;
    Trace &operator=(const Trace &) = delete;
    ~Trace() { Close(); }

    // Starts a new log at `path`; false when the file cannot be written.
    bool Open(const std::string &path);
    void Close();
    bool On() const { return file != nullptr; }
    // Writes `line` and a line end.
    void Write(std::string_view line);
    void Flush();

private:
    std::FILE *file = nullptr;
};

// `path` opened for writing, made or emptied; null when it cannot be. It
// never waits: a FIFO that nobody has open for reading is refused.
std::FILE *OpenForWriting(const std::string &path);

// Field writers: each adds one space and the field (none before the first).
void AppendField(std::string &line, std::string_view word);
void AppendNumber(std::string &line, double value);
void AppendInt(std::string &line, int64_t value);
// A text in double quotes with \", \\ and \n escaped.
void AppendQuoted(std::string &line, std::string_view utf8);

} // namespace vostrel
