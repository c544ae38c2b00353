// Loads the engine library and looks up every engine function by name into
// `engine`. The game's library is "Data/Vostrel.qvd" beside its executable.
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
    void LoadFrom(const std::string &libraryPath);
    // Releases the library and empties the table.
    void Unload();

    // "Data/Vostrel.qvd" in the folder that holds the running executable.
    static std::string GameLibraryPath();

private:
    void *library = nullptr;
};
