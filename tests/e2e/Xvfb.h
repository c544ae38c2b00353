// An X server of its own on a free display number, for tests of the game in a
// real window.
#pragma once

#include <sys/types.h>

#include <string>

class Xvfb {
public:
    // Starts the server and waits until it accepts clients.
    Xvfb();
    ~Xvfb();
    Xvfb(const Xvfb &) = delete;
    Xvfb &operator=(const Xvfb &) = delete;

    // Xvfb is on the PATH.
    static bool Installed();

    std::string display; // ":n", empty when the server did not start

private:
    pid_t pid = -1;
};
