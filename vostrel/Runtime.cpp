#include "Runtime.h"

#include "FloatGuard.h"
#include "TextConvert.h"

#include <dlfcn.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace vostrel {

Runtime &State()
{
    // Never destroyed: objects the game releases during exit must still find it.
    static Runtime *runtime = new Runtime;
    return *runtime;
}

void Fail(const std::string &message)
{
    std::fprintf(stderr, "Vostrel: %s\n", message.c_str());
    std::fflush(stderr);
    EndAtOnce(1);
}

void FailFile(const char *call, const std::string &name, const std::string &reason)
{
    Fail(std::string(call) + " \"" + name + "\": " + reason);
}

void EndProcess(int code)
{
    {
        FloatGuard guard;
        ShutDown();
    }
    EndAtOnce(code);
}

void EndAtOnce(int code)
{
    State().trace.Flush();
    State().times.Flush();
    std::exit(code);
}

std::string ToUtf8(VostrelStr text)
{
    if (!text.data || text.len <= 0) {
        return {};
    }
    return Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t *>(text.data),
                                           static_cast<size_t>(text.len)));
}

const std::string &DataFolder()
{
    static const std::string folder = [] {
        Dl_info info{};
        if (!dladdr(reinterpret_cast<void *>(&State), &info) || !info.dli_fname) {
            Fail("cannot find the folder of the engine library");
        }
        std::unique_ptr<char, decltype(&std::free)> full(realpath(info.dli_fname, nullptr),
                                                         &std::free);
        std::string path = full ? full.get() : info.dli_fname;
        const size_t slash = path.rfind('/');
        return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    }();
    return folder;
}

DataFile LoadDataFile(const char *call, const std::string &name, DataKind kind)
{
    if (name.empty()) {
        FailFile(call, name, "empty file name");
    }
    // Names come from the game, but none may reach outside Data.
    if (name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos ||
        name.find('\0') != std::string::npos) {
        FailFile(call, name, "not a bare file name in the Data folder");
    }
    Runtime &rt = State();
    const std::string path = DataFolder() + "/" + name;
    std::optional<DataFile> file = rt.readAhead.Take(name, kind);
    // Changed since it was read ahead: read as it is now.
    if (file && !StillAsRead(name, file->stamp)) {
        file.reset();
    }
    if (!file) {
        file = DataFile::Prepare(kind, path);
    }
    // Memory that cannot be had may be what reading ahead holds, and a game
    // that would run without it must run with it: it ends, and the file is
    // read again.
    if (file->notTheFile && rt.leftovers != Leftovers::dropped) {
        rt.readAhead.Stop();
        rt.madeAhead.clear();
        rt.leftovers = Leftovers::dropped;
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
        file = DataFile::Prepare(kind, path);
    }
    if (!file->error.empty()) {
        FailFile(call, name, file->error);
    }
    return std::move(*file);
}

bool StillAsRead(const std::string &name, const FileStamp &stamp)
{
    return FileStamp::Of(DataFolder() + "/" + name) == stamp;
}

} // namespace vostrel
