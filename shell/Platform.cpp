#include "shell/Platform.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>

namespace platform {

namespace {

// The window icon is a picture the asset generator draws into the Data folder.
const uint16_t windowIconFile[] = {'i', 'c', 'o', 'n', '.', 'p', 'n', 'g'};
const VostrelIcon windowIcon = {windowIconResource,
                                {windowIconFile, sizeof windowIconFile / sizeof windowIconFile[0]}};

} // namespace

void *GetModuleHandleW(const char16_t *name)
{
    if (name != nullptr) {
        return nullptr;
    }
    // dlopen(NULL) hands back the main program; it is counted, so drop the
    // extra reference at once: the program lives as long as the process.
    void *self = dlopen(nullptr, RTLD_NOW);
    if (self) {
        dlclose(self);
    }
    return self;
}

const VostrelIcon *LoadIconW(void *, int64_t resourceID)
{
    return resourceID == windowIcon.resourceID ? &windowIcon : nullptr;
}

void ExitProcess(int code)
{
    std::fflush(nullptr);
    _exit(code);
}

} // namespace platform
