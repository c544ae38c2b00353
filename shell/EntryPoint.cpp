/*
 * Hands the game library path and Main to RunStartup; its result becomes the exit code.
 */
#include "engine/EngineLoader.h"
#include "shell/Main.h"
#include "shell/Platform.h"
#include "shell/Startup.h"

int main()
{
    platform::ExitProcess(RunStartup(EngineLoader::GameLibraryPath(), Main));
}
