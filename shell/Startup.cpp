/*
 * Runs the whole program. It sets the floating-point mode and trap, loads the engine library,
 * gives the SystemRecord its title, hands the engine a VostrelStartup record and runs the main
 * loop. Any exception is reported on stderr as a single line. Teardown then releases the system
 * record, frees the engine and unloads the library, and the function returns 1.
 */
#include "shell/Startup.h"

#include "engine/EngineLoader.h"
#include "engine/EngineTable.h"
#include "engine/EngineText.h"
#include "engine/FloatMode.h"
#include "engine/RuntimeError.h"
#include "shell/FloatTrap.h"
#include "shell/Platform.h"
#include "shell/SystemRecord.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>

namespace {

// A zero code is left out of the line. ("run-time error", 7, "x") prints "trellwick: run-time
// error 7: x".
void ReportError(const char *kind, int64_t code, const char *message)
{
    if (code != 0) {
        std::fprintf(stderr, "trellwick: %s %lld: %s\n", kind, static_cast<long long>(code),
                     message);
    } else {
        std::fprintf(stderr, "trellwick: %s: %s\n", kind, message);
    }
}

} // namespace

int RunStartup(const std::string &libraryPath, void (*mainLoop)())
{
    // Both of these run before the library loads, so the engine's code starts under the game's
    // floating-point set-up.
    SetGameFloatMode();
    InstallFloatTrap();

    // The run-time's error-location slot: 0 until the first error, then the
    // code address it was raised at.
    int64_t errorSlot = 0;
    // The loader is declared outside the try so that Unload still runs after any exception.
    EngineLoader loader;
    std::unique_ptr<SystemRecord> system;
    try {
        loader.LoadFrom(libraryPath);
        system = std::make_unique<SystemRecord>();
        // The title is set before the record is built, so the engine receives the game's title
        // rather than the default.
        SetWindowTitle(*system);

        const String title = system->title;
        const VostrelStr titleText = ToVostrelStr(title);
        void *instance = platform::GetModuleHandleW(nullptr);
        // errorSlot and titleText are locals that live until this function returns, which covers
        // Init and the whole main loop. The icon is null when the program has no such resource.
        const VostrelStartup record = {
            VOSTREL_RUNTIME_VERSION,
            1,
            instance,
            platform::LoadIconW(instance, platform::windowIconResource),
            &errorSlot,
            &titleText,
        };
        engine.Init(&record);
        mainLoop();
        ReportError("error", 0, "the main loop ended");
    } catch (const RuntimeError &error) {
        // An address the run-time already wrote into the slot is kept. The exception's own address
        // only fills an empty slot.
        if (errorSlot == 0) {
            errorSlot = static_cast<int64_t>(error.Address());
        }
        ReportError("run-time error", error.Code(), error.what());
    } catch (const std::exception &error) {
        ReportError("unhandled error", 0, error.what());
    } catch (...) {
        ReportError("unhandled error", 0, "unknown exception");
    }

    // Teardown runs in the reverse order of set-up: the system record, then the engine, then its
    // library.
    system.reset();
    if (engine.Free) {
        engine.Free();
    }
    loader.Unload();
    // Main never returns: every way here is an error.
    return 1;
}
