// Turns a trapped floating-point operation (SIGFPE) in game code into a
// RuntimeError that unwinds to the entry point. Game code is built with
// -fnon-call-exceptions so the trapping instruction can throw.
#pragma once

void InstallFloatTrap();
