// Notices when another program destroys the game's window (a window manager
// or `xdotool windowclose` may do so without asking). The engine then ends the
// game as if its window had been closed, instead of dying in Xlib on the next
// draw into a window that is gone.
#pragma once

#include <SDL.h>

namespace vostrel {

class WindowWatch {
public:
    using XFunction = void (*)(); // a function of Xlib, its type erased

    // Starts watching `window` when it is an X11 window; other video drivers
    // need nothing. Call once the window is open.
    void Watch(SDL_Window *window);
    // Notes the window's destruction when `event` reports it.
    void See(const SDL_Event &event);
    // True for the watched window's X id.
    bool Watches(unsigned long resource) const { return window != 0 && resource == window; }
    // True for an X error code that refuses a window or drawable as unknown,
    // the core protocol's or GLX's.
    bool IsUnknownDrawable(int errorCode) const;
    // True once the window's destruction has been seen.
    bool Gone() const { return gone; }
    // Waits for the X server's answers to every request made so far, so that
    // errors about a window already gone reach the watch. Call after
    // destroying the window, before SDL closes the display: SDL puts Xlib's
    // own handler back then, and that one ends the process.
    void Settle();
    // The error handler that was there before the watch's own.
    XFunction Previous() const { return previous; }

private:
    unsigned long window = 0; // the X11 window id, 0 when not watching
    bool gone = false;
    XFunction previous = nullptr; // the error handler before the watch's own
    void *display = nullptr;      // the window's X display
    XFunction sync = nullptr;     // XSync
    int glxErrorBase = -1;        // GLX's first error code, -1 without GLX
};

} // namespace vostrel
