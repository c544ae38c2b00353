#include "shell/FloatTrap.h"

#include "engine/FloatMode.h"
#include "engine/RuntimeError.h"

#include <csignal>
#include <cstdio>

namespace {

// Why a throw from the signal handler: the error has to leave the frame it
// happened in the way every other run-time error does, releasing what each
// frame holds and reaching the entry point's shutdown (the engine's Free),
// and it has to be seen at the operation itself, with its address. A
// siglongjmp would skip the destructors of the frames it leaves; reporting
// and exiting from the handler would skip the shutdown; testing the
// floating-point flags after the fact would need a test at every operation
// and lose the place. The throw works because the game is built with
// -fnon-call-exceptions, which gives every instruction that may trap unwind
// information, and the unwinder steps through the kernel's signal frame.
// SA_NODEFER keeps SIGFPE unblocked, since the handler never returns.
[[noreturn]] void OnFloatTrap(int, siginfo_t *info, void *)
{
    // The kernel hands the handler a fresh floating-point state; the game
    // goes on (unwinding) in its own mode.
    SetGameFloatMode();
    const char *what = "arithmetic error";
    switch (info->si_code) {
    case FPE_FLTINV:
        what = "floating-point invalid operation";
        break;
    case FPE_INTDIV:
        what = "integer division by zero";
        break;
    case FPE_INTOVF:
        what = "integer overflow";
        break;
    default:
        break;
    }
    const auto address = reinterpret_cast<uintptr_t>(info->si_addr);
    char at[32];
    std::snprintf(at, sizeof at, " at 0x%zx", static_cast<size_t>(address));
    throw RuntimeError(RuntimeError::invalidOperation, std::string(what) + at, address);
}

} // namespace

void InstallFloatTrap()
{
    struct sigaction action = {};
    action.sa_sigaction = OnFloatTrap;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    sigaction(SIGFPE, &action, nullptr);
}
