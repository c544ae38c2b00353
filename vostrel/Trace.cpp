#include "Trace.h"

#include <charconv>

namespace vostrel {

bool Trace::Open(const std::string &path)
{
    Close();
    file = std::fopen(path.c_str(), "w");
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
