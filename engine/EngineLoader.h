// Loads the engine library "Data/Vostrel.qvd" from the folder of the game's
// executable and looks up every engine function by name into `engine`.
#pragma once

#include <string>

class EngineLoader {
public:
    EngineLoader() = default;
    EngineLoader(const EngineLoader &) = delete;
    EngineLoader &operator=(const EngineLoader &) = delete;
    ~EngineLoader();

    // Either fills the whole table, or raises run-time error 3001 naming the
    // library or the first missing function and the loader's reason.
    void Load();
    // Loads from an explicit library path (tests).
    void LoadFrom(const std::string &libraryPath);
    // Releases the library and empties the table.
    void Unload();

    // The folder that holds the running executable.
    static std::string ExecutableFolder();

private:
    void *library = nullptr;
};
