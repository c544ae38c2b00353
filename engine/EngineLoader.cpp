#include "engine/EngineLoader.h"

#include "engine/EngineTable.h"
#include "engine/RuntimeError.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <type_traits>

EngineLoader::~EngineLoader()
{
    Unload();
}

std::string EngineLoader::ExecutableFolder()
{
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) {
        return ".";
    }
    std::string exe(path, static_cast<size_t>(n));
    const auto slash = exe.rfind('/');
    return slash == std::string::npos ? std::string(".") : exe.substr(0, slash);
}

void EngineLoader::Load()
{
    LoadFrom(ExecutableFolder() + "/Data/Vostrel.qvd");
}

void EngineLoader::LoadFrom(const std::string &libraryPath)
{
    Unload();
    library = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char *reason = dlerror();
        throw RuntimeError(RuntimeError::engineMissing,
                           "cannot load the engine library " + libraryPath + ": " +
                               (reason ? reason : "unknown reason"));
    }
    // The table fills in lookup order, so after a failure it holds exactly the
    // functions found before it (the entry point still calls Free if found).
    ForEachEngineFunction(engine, [this, &libraryPath](const char *name, auto &slot) {
        dlerror();
        void *symbol = dlsym(library, name);
        if (!symbol) {
            const char *reason = dlerror();
            throw RuntimeError(RuntimeError::engineMissing,
                               std::string("engine function ") + name + " not found in " +
                                   libraryPath + ": " + (reason ? reason : "null symbol"));
        }
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(symbol);
    });
}

void EngineLoader::Unload()
{
    engine = EngineTable{};
    if (library) {
        dlclose(library);
        library = nullptr;
    }
}
