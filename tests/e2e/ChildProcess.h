// Runs a program as a child process with its own environment and a time
// limit, and tells how it ended: exit code, signal or time-out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct ChildOutcome {
    bool exited = false;
    int exitCode = -1;
    int signal = 0;     // the signal that ended it, 0 if none
    bool timedOut = false;
    std::string stderrText;
    int64_t peakResidentKiB = 0; // the most resident memory it ever had

    // "exit 1", "signal 11", "time-out": for test messages.
    std::string Describe() const;
};

struct ChildRequest {
    std::filesystem::path program;
    std::vector<std::string> arguments;
    std::vector<std::string> environment; // NAME=value, added to the current one
    std::filesystem::path stderrFile;
    std::filesystem::path stdoutFile; // empty: thrown away
    std::filesystem::path workDir;
    int timeoutSeconds = 30;
    bool asNobody = false; // drop root to the nobody user before the program starts
    int64_t addressSpaceLimit = 0; // bytes of address space it may have (RLIMIT_AS), 0 for any
};

class ChildProcess {
public:
    // Runs the requests, at most `parallel` at a time; outcomes in request order.
    static std::vector<ChildOutcome> RunAll(const std::vector<ChildRequest> &requests, int parallel);
    static ChildOutcome Run(const ChildRequest &request);
};
