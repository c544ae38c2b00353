#include "WindowWatch.h"

#include "Runtime.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

#include <algorithm>
#include <iterator>

namespace vostrel {

namespace {

using ErrorHandler = int (*)(Display *, XErrorEvent *);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using Sync = int (*)(Display *, Bool);
using QueryExtension = Bool (*)(Display *, const char *, int *, int *, int *);

// GLX's own errors for a drawable or window it does not know, from its error
// base: GLXBadDrawable, GLXBadCurrentWindow, GLXBadCurrentDrawable, GLXBadWindow.
constexpr int glxUnknownDrawableErrors[] = {2, 5, 11, 12};

// Xlib calls its error handler without a context; the watch is the runtime's. A
// window or drawable refused as unknown means the window is gone. Once its
// destruction has been seen, or while the engine shuts down, the errors of
// taking it down are expected. Otherwise the window went while being drawn
// into, and the GL driver would go on with the answer it did not get (Mesa's
// software path copies with a size it never received): the game ends there, as
// for a closed window, without another request to the display. Any other error
// goes to the handler that was there before (Xlib's own prints it and exits).
// SDL itself expects some errors of a live window, and installs a handler of
// its own around the requests that cause them.
int OnXError(Display *display, XErrorEvent *error)
{
    const Runtime &rt = State();
    const WindowWatch &watch = rt.windowWatch;
    if (watch.IsUnknownDrawable(error->error_code) && watch.Watches(error->resourceid)) {
        if (rt.running && !watch.Gone()) {
            EndAtOnce(0);
        }
        return 0;
    }
    const auto previous = reinterpret_cast<ErrorHandler>(watch.Previous());
    return previous ? previous(display, error) : 0;
}

} // namespace

void WindowWatch::Watch(SDL_Window *sdlWindow)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(sdlWindow, &info) || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    // SDL loads Xlib itself and the engine does not link it: the handler goes
    // in through the library SDL already has open.
    void *xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) {
        return;
    }
    const auto setErrorHandler = reinterpret_cast<SetErrorHandler>(dlsym(xlib, "XSetErrorHandler"));
    const auto queryExtension = reinterpret_cast<QueryExtension>(dlsym(xlib, "XQueryExtension"));
    sync = reinterpret_cast<XFunction>(dlsym(xlib, "XSync"));
    dlclose(xlib); // SDL keeps it loaded
    if (!setErrorHandler || !queryExtension || !sync) {
        return;
    }
    display = info.info.x11.display;
    window = info.info.x11.window;
    // A window swapped by GLX itself is refused with GLX's errors.
    int major = 0;
    int firstEvent = 0;
    int firstError = 0;
    glxErrorBase = -1;
    if (queryExtension(info.info.x11.display, "GLX", &major, &firstEvent, &firstError)) {
        glxErrorBase = firstError;
    }
    gone = false;
    previous = reinterpret_cast<XFunction>(setErrorHandler(&OnXError));
    // The window's DestroyNotify reaches the event loop as a window-manager event.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void WindowWatch::See(const SDL_Event &event)
{
    if (event.type != SDL_SYSWMEVENT || window == 0 ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11) {
        return;
    }
    const XEvent &x = event.syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == window) {
        gone = true;
    }
}

void WindowWatch::Settle()
{
    if (window != 0) {
        reinterpret_cast<Sync>(sync)(static_cast<Display *>(display), False);
    }
}

bool WindowWatch::IsUnknownDrawable(int errorCode) const
{
    return errorCode == BadWindow || errorCode == BadDrawable ||
           (glxErrorBase >= 0 &&
            std::ranges::find(glxUnknownDrawableErrors, errorCode - glxErrorBase) !=
                std::end(glxUnknownDrawableErrors));
}

} // namespace vostrel
