// A run-time error: unwinds every frame to the entry point, which shuts the
// engine down and ends the process.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

class RuntimeError : public std::runtime_error {
public:
    // The engine library or one of its functions could not be found.
    static constexpr int64_t engineMissing = 3001;
    // A SIGFPE in game code: a trapped floating-point invalid operation, or an
    // integer division by zero (the kernel reports the overflowing division of
    // the lowest int64_t by -1 the same way).
    static constexpr int64_t invalidOperation = 3002;

    // `address` is the code address the error was raised at; 0 takes the
    // caller's.
    RuntimeError(int64_t code, const std::string &message, uintptr_t address = 0);

    int64_t Code() const { return code; }
    uintptr_t Address() const { return address; }

private:
    int64_t code;
    uintptr_t address;
};
