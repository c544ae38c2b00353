// Mouse, keyboard and game-controller state turned into the hold counts the
// game reads: 0 while up, 1 in the first frame down, one more per frame held.
// Counts change only in UpdateCounts, which Act calls once per frame; a
// button pressed and let go between two Acts still counts one frame down.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vostrel {

class Input {
public:
    static constexpr int64_t padButtonCount = 16;
    static constexpr int64_t mouseButtonCount = 3;

    // Reads a VOSTREL_INPUT script; ends the process on a file or line it
    // cannot use. From then on the devices are ignored.
    void LoadScript(const std::string &path);
    bool Scripted() const { return scripted; }
    // The scripted events of the `frame`-th Act, in file order.
    void ApplyScript(int64_t frame);
    // One device event; `window` maps the pointer into the drawing area.
    void HandleEvent(const SDL_Event &event, SDL_Window *window);
    void UpdateCounts();
    // Drops every held button and the controller (at shutdown).
    void Reset();

    int64_t PadCount(int64_t pad, int64_t button) const;
    int64_t MouseCount(int64_t button) const;
    double PointerX() const { return pointerX; }
    double PointerY() const { return pointerY; }

    void OpenFirstController();

private:
    // A button can be held by two sources at once (keyboard and controller).
    struct Button {
        bool held[2] = {false, false};
        bool tapped = false; // went down since the last UpdateCounts
        int64_t count = 0;
    };
    struct ScriptEvent {
        int64_t frame;
        enum Verb { move, down, up } verb;
        bool mouse;
        int64_t button;
        double x, y;
    };

    static void Press(Button &button, int source);
    static void Let(Button &button, int source);
    void MovePointer(int x, int y, SDL_Window *window);
    void ControllerGone(SDL_JoystickID id);

    std::array<Button, padButtonCount> pad{};
    std::array<Button, mouseButtonCount> mouse{};
    double pointerX = 0.0;
    double pointerY = 0.0;
    bool scripted = false;
    std::vector<ScriptEvent> script; // sorted by frame, file order kept
    size_t nextEvent = 0;
    SDL_GameController *controller = nullptr;
};

} // namespace vostrel
