// What the benchmarks that run the real program in rounds share: their
// options, the spread of a figure over the rounds, and reading a run's file.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

struct RoundOptions {
    int runs = 5;
    std::filesystem::path baseline; // another install to run in every round, or empty
};

// "--runs=N" and "--baseline=DIR"; none on anything else, after the usage line.
inline std::optional<RoundOptions> ParseRoundOptions(int argc, char **argv)
{
    RoundOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--runs=", 0) == 0) {
            options.runs = std::max(1, std::atoi(arg.c_str() + 7));
        } else if (arg.rfind("--baseline=", 0) == 0) {
            options.baseline = arg.substr(11);
        } else {
            std::fprintf(stderr, "usage: %s [--runs=N] [--baseline=DIR]\n", argv[0]);
            return std::nullopt;
        }
    }
    return options;
}

// A figure over the rounds: its median with the least and the most.
struct Spread {
    std::vector<double> values;
    void Add(double v) { values.push_back(v); }
    // "median (min-max)" in `format`, "-" with no values.
    std::string Text(const char *format) const
    {
        if (values.empty()) {
            return "-";
        }
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        char buf[128];
        const std::string f = std::string(format) + " (" + format + "-" + format + ")";
        std::snprintf(buf, sizeof buf, f.c_str(), sorted[sorted.size() / 2], sorted.front(),
                      sorted.back());
        return buf;
    }
};

inline std::string ReadFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace bench
