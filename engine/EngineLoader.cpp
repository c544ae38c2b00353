#include "engine/EngineLoader.h"

#include "engine/EngineTable.h"
#include "engine/RuntimeError.h"

#include <dlfcn.h>
#include <elf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <memory>
#include <string_view>
#include <type_traits>

namespace {

// The dynamic loader maps the library's segments without checking that the
// file holds them: a cut file then ends the game with SIGBUS on first touch.
// Returns why the file cannot be a whole library, or empty.
std::string DamageOfLibrary(const std::string &path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return {}; // missing, a directory...: the loader's own reason says it
    }
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"),
                                                            &std::fclose);
    if (!file) {
        return {};
    }
    Elf64_Ehdr header{};
    if (std::fread(&header, sizeof header, 1, file.get()) != 1 ||
        std::string_view(reinterpret_cast<const char *>(header.e_ident), SELFMAG) != ELFMAG ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_phentsize != sizeof(Elf64_Phdr)) {
        return {}; // not a 64-bit ELF file: the loader refuses it by itself
    }
    const auto size = static_cast<uint64_t>(info.st_size);
    for (uint16_t i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        if (std::fseek(file.get(), static_cast<long>(header.e_phoff + i * sizeof segment), SEEK_SET) != 0 ||
            std::fread(&segment, sizeof segment, 1, file.get()) != 1) {
            return "the file ends inside its program headers";
        }
        if (segment.p_type == PT_LOAD &&
            (segment.p_offset > size || segment.p_filesz > size - segment.p_offset)) {
            return "the file ends before its loadable segments do (cut short?)";
        }
    }
    return {};
}

// The folder that holds the running executable.
std::string ExecutableFolder()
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

} // namespace

EngineLoader::~EngineLoader()
{
    Unload();
}

std::string EngineLoader::GameLibraryPath()
{
    return ExecutableFolder() + "/Data/Vostrel.qvd";
}

void EngineLoader::LoadFrom(const std::string &libraryPath)
{
    Unload();
    if (const std::string damage = DamageOfLibrary(libraryPath); !damage.empty()) {
        throw RuntimeError(RuntimeError::engineMissing,
                           "cannot load the engine library " + libraryPath + ": " + damage);
    }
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
