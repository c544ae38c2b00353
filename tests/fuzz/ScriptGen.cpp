// Writes input scripts for the engine's input hook:
//   trellwick_scriptgen random <seed> <frames>   random input for fuzzing
//   trellwick_scriptgen factory <frames>         a factory that uses every machine
#include "FactoryScript.h"
#include "RandomInputScript.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string_view>

namespace {

bool ParseNumber(std::string_view text, int64_t &value)
{
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && value >= 0;
}

int Usage()
{
    std::cerr << "usage: trellwick_scriptgen random <seed> <frames>\n"
                 "       trellwick_scriptgen factory <frames>\n";
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string_view mode = argc > 1 ? argv[1] : "";
    int64_t seed = 0;
    int64_t frames = 0;
    if (mode == "random" && argc == 4 && ParseNumber(argv[2], seed) && ParseNumber(argv[3], frames)) {
        RandomInputScript(static_cast<uint64_t>(seed), frames).Write(std::cout);
    } else if (mode == "factory" && argc == 3 && ParseNumber(argv[2], frames)) {
        FactoryScript(frames).Write(std::cout);
    } else {
        return Usage();
    }
    std::cout.flush();
    return std::cout ? 0 : 1;
}
