/*
 * Turns SDL keyboard, controller and mouse events, or a script file of timed events, into
 * per-button frame counts and a pointer position that the game reads through the C functions at
 * the end. Each Button keeps two held flags, one per source, and a tapped flag. Press sets held
 * and tapped, and Let clears only held. UpdateCounts then turns those flags into counts, so events
 * must be applied before it runs. LoadScript parses and sorts a script once, and ApplyScript
 * replays the events that fall on the frame it is given.
 */
#include "Input.h"

#include "Runtime.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>

namespace vostrel {

namespace {

// Indexes Button::held: keys, mouse buttons and scripted events all use source 0, the controller
// uses 1, so letting go of a key leaves a pad button still held on the controller held.
constexpr int keyboardSource = 0;
constexpr int controllerSource = 1;

// Pad 0 button of a key, or -1.
int64_t PadButtonOfKey(SDL_Scancode code)
{
    // Keys and controller buttons share pad numbers (Z and controller A are both 0), and neither
    // maps anything to 6 through 11.
    switch (code) {
    case SDL_SCANCODE_Z: return 0;
    case SDL_SCANCODE_X: return 1;
    case SDL_SCANCODE_C: return 2;
    case SDL_SCANCODE_A: return 3;
    case SDL_SCANCODE_S: return 4;
    case SDL_SCANCODE_D: return 5;
    case SDL_SCANCODE_UP: return 12;
    case SDL_SCANCODE_DOWN: return 13;
    case SDL_SCANCODE_LEFT: return 14;
    case SDL_SCANCODE_RIGHT: return 15;
    default: return -1;
    }
}

int64_t PadButtonOfController(Uint8 button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return 0;
    case SDL_CONTROLLER_BUTTON_B: return 1;
    case SDL_CONTROLLER_BUTTON_X: return 2;
    case SDL_CONTROLLER_BUTTON_Y: return 3;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return 4;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return 5;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return 12;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return 13;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return 14;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return 15;
    default: return -1;
    }
}

int64_t MouseButtonOf(Uint8 button)
{
    // Any other button yields -1, and HandleEvent ignores it.
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

// Far outside any window the drawing area can be shown in.
constexpr int64_t pointerLimit = 1000000;

bool IsPointerPosition(double value)
{
    // Refuses NaN and infinities, which from_chars parses for a double, and anything past the
    // limit, such as 1e7.
    return std::isfinite(value) && std::fabs(value) <= static_cast<double>(pointerLimit);
}

template <class T>
bool ParseWhole(const std::string &word, T &value)
{
    // The whole word must be consumed, so "12x" fails, and an out-of-range value fails through its
    // error code.
    const char *end = word.data() + word.size();
    const auto result = std::from_chars(word.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// Far more than any script: a million frames of random input take 2 MB.
constexpr int64_t largestScript = int64_t{64} << 20;

// The whole script file, read through one opening that never waits: what is
// no regular file (a FIFO, /dev/zero) or is over the largest size is refused
// with the hook's one line, so the script costs no more than its size.
std::string ReadScript(const std::string &path)
{
    const auto refuse = [&](const std::string &why) {
        Fail("VOSTREL_INPUT \"" + path + "\": " + why);
    };
    // O_NONBLOCK keeps the open from waiting on a FIFO with no writer; fstat then refuses it as
    // not regular.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        refuse("cannot be read");
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        refuse("not a regular file");
    }
    if (info.st_size > largestScript) {
        refuse("over " + std::to_string(largestScript >> 20) + " MiB");
    }
    // No more than it had when it was judged, should it grow meanwhile.
    std::string text(static_cast<size_t>(info.st_size), '\0');
    size_t done = 0;
    // Short reads loop on and EINTR retries, and a zero read ends early if the file shrank, so
    // resize keeps only the bytes read.
    while (done < text.size()) {
        const ssize_t got = read(fd, text.data() + done, text.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            refuse(std::string("cannot be read: ") + std::strerror(errno));
        }
        if (got == 0) {
            break;
        }
        done += static_cast<size_t>(got);
    }
    close(fd);
    text.resize(done);
    return text;
}

} // namespace

void Input::LoadScript(const std::string &path)
{
    // Each line reads "<frame> <verb> <args>", such as "30 down pad 4" or "12 move 100.5 -3". Text
    // after '#' is dropped, and blank lines are skipped.
    std::istringstream file(ReadScript(path));
    scripted = true;
    std::string text;
    int64_t lineNumber = 0;
    while (std::getline(file, text)) {
        ++lineNumber;
        if (const size_t hash = text.find('#'); hash != std::string::npos) {
            text.erase(hash);
        }
        std::istringstream words(text);
        std::vector<std::string> fields;
        for (std::string word; words >> word;) {
            fields.push_back(word);
        }
        if (fields.empty()) {
            continue;
        }
        const auto bad = [&](const std::string &why) {
            Fail("VOSTREL_INPUT \"" + path + "\" line " + std::to_string(lineNumber) + ": " + why);
        };
        ScriptEvent event{};
        if (fields.size() < 2 || !ParseWhole(fields[0], event.frame) || event.frame < 1) {
            bad("expected \"<frame> <verb> <args>\" with a frame from 1");
        }
        if (fields[1] == "move") {
            event.verb = ScriptEvent::move;
            if (fields.size() != 4 || !ParseWhole(fields[2], event.x) ||
                !ParseWhole(fields[3], event.y)) {
                bad("expected \"move X Y\"");
            }
            // The game is handed only positions a pointer could have.
            if (!IsPointerPosition(event.x) || !IsPointerPosition(event.y)) {
                const std::string limit = std::to_string(pointerLimit);
                bad("a position must be a number from -" + limit + " to " + limit + ", not \"" +
                    fields[2] + " " + fields[3] + "\"");
            }
        } else if (fields[1] == "down" || fields[1] == "up") {
            event.verb = fields[1] == "down" ? ScriptEvent::down : ScriptEvent::up;
            if (fields.size() != 4 || (fields[2] != "mouse" && fields[2] != "pad") ||
                !ParseWhole(fields[3], event.button)) {
                bad("expected \"" + fields[1] + " mouse B\" or \"" + fields[1] + " pad B\"");
            }
            event.mouse = fields[2] == "mouse";
            // Mouse and pad numbers are checked against their own counts, so ApplyScript can index
            // the arrays without checking again.
            const int64_t limit = event.mouse ? mouseButtonCount : padButtonCount;
            if (event.button < 0 || event.button >= limit) {
                bad("no such button " + fields[3]);
            }
        } else {
            bad("unknown verb \"" + fields[1] + "\"");
        }
        script.push_back(event);
    }
    // A stable sort keeps file order within a frame, so "5 down pad 0" followed by "5 up pad 0"
    // still presses and then lets go. The press is still counted for that frame through tapped.
    std::stable_sort(script.begin(), script.end(),
                     [](const ScriptEvent &a, const ScriptEvent &b) { return a.frame < b.frame; });
    nextEvent = 0;
}

void Input::ApplyScript(int64_t frame)
{
    // Frames are expected to rise from call to call. If frame 10 follows frame 8, the events for
    // frame 9 are consumed here and skipped below.
    while (nextEvent < script.size() && script[nextEvent].frame <= frame) {
        const ScriptEvent &event = script[nextEvent++];
        if (event.frame < frame) {
            continue; // a frame that already went by
        }
        if (event.verb == ScriptEvent::move) {
            pointerX = event.x;
            pointerY = event.y;
            continue;
        }
        Button &button = event.mouse ? mouse[event.button] : pad[event.button];
        if (event.verb == ScriptEvent::down) {
            Press(button, keyboardSource);
        } else {
            Let(button, keyboardSource);
        }
    }
}

void Input::Press(Button &button, int source)
{
    button.held[source] = true;
    button.tapped = true;
}

void Input::Let(Button &button, int source)
{
    button.held[source] = false;
}

void Input::MovePointer(int x, int y, SDL_Window *window)
{
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // A zero width or height would make the scale zero and the division below meaningless.
    if (w <= 0 || h <= 0) {
        return;
    }
    // Fits the drawing area inside the window and centres it. If the area were 320 by 240 in a
    // 1280 by 720 window, scale = min(4, 3) = 3, left = (1280 - 960) / 2 = 160 and top = 0, so
    // window pixel (160, 0) maps to (0, 0). Points in the side bands map outside the area.
    const double scale = std::min(static_cast<double>(w) / areaWidth, static_cast<double>(h) / areaHeight);
    const double left = (w - areaWidth * scale) / 2.0;
    const double top = (h - areaHeight * scale) / 2.0;
    pointerX = (x - left) / scale;
    pointerY = (y - top) / scale;
}

void Input::HandleEvent(const SDL_Event &event, SDL_Window *window)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Key repeat is ignored, so holding a key does not set tapped again.
        if (event.key.repeat) {
            return;
        }
        const int64_t button = PadButtonOfKey(event.key.keysym.scancode);
        if (button < 0) {
            return;
        }
        if (event.type == SDL_KEYDOWN) {
            Press(pad[button], keyboardSource);
        } else {
            Let(pad[button], keyboardSource);
        }
        return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        // Only the one opened controller is listened to; buttons from any other are dropped.
        if (!controller ||
            event.cbutton.which != SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))) {
            return;
        }
        const int64_t button = PadButtonOfController(event.cbutton.button);
        if (button < 0) {
            return;
        }
        if (event.type == SDL_CONTROLLERBUTTONDOWN) {
            Press(pad[button], controllerSource);
        } else {
            Let(pad[button], controllerSource);
        }
        return;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // A second controller plugged in is ignored until the open one is removed.
        if (!controller) {
            controller = SDL_GameControllerOpen(event.cdevice.which);
        }
        return;
    case SDL_CONTROLLERDEVICEREMOVED:
        ControllerGone(event.cdevice.which);
        return;
    case SDL_MOUSEMOTION:
        MovePointer(event.motion.x, event.motion.y, window);
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // The position is updated on clicks too, so a click reports where it landed even with no
        // motion before it.
        MovePointer(event.button.x, event.button.y, window);
        const int64_t button = MouseButtonOf(event.button.button);
        if (button < 0) {
            return;
        }
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            Press(mouse[button], keyboardSource);
        } else {
            Let(mouse[button], keyboardSource);
        }
        return;
    }
    default:
        return;
    }
}

void Input::ControllerGone(SDL_JoystickID id)
{
    // Clearing the controller flags keeps pad buttons from staying held once their controller is
    // gone. The keyboard flags are kept, and the next game controller, if any, takes over.
    if (!controller || id != SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))) {
        return;
    }
    SDL_GameControllerClose(controller);
    controller = nullptr;
    for (Button &button : pad) {
        button.held[controllerSource] = false;
    }
    OpenFirstController();
}

void Input::OpenFirstController()
{
    for (int i = 0; !controller && i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i)) {
            controller = SDL_GameControllerOpen(i);
        }
    }
}

void Input::UpdateCounts()
{
    const auto update = [](Button &button) {
        // A button counts the frames it has been held: held over three calls gives 1, 2, 3, and a
        // release gives 0. A press and release between two calls still gives 1 through tapped, and
        // tapped is cleared after each call.
        if (button.held[0] || button.held[1] || button.tapped) {
            ++button.count;
        } else {
            button.count = 0;
        }
        button.tapped = false;
    };
    std::for_each(pad.begin(), pad.end(), update);
    std::for_each(mouse.begin(), mouse.end(), update);
}

void Input::Reset()
{
    // Clears every count and held flag and closes the controller; the pointer and any loaded
    // script are left as they are.
    if (controller) {
        SDL_GameControllerClose(controller);
        controller = nullptr;
    }
    for (Button &button : pad) {
        button = Button{};
    }
    for (Button &button : mouse) {
        button = Button{};
    }
}

int64_t Input::PadCount(int64_t padNumber, int64_t button) const
{
    // Only pad 0 exists; any other pad number or an out-of-range button reads as 0.
    if (padNumber != 0 || button < 0 || button >= padButtonCount) {
        return 0;
    }
    return pad[button].count;
}

int64_t Input::MouseCount(int64_t button) const
{
    if (button < 0 || button >= mouseButtonCount) {
        return 0;
    }
    return mouse[button].count;
}

} // namespace vostrel

extern "C" {

int64_t Pad(int64_t pad, int64_t button)
{
    // C entry points for the game, each reading the one Input held in State().
    return vostrel::State().input.PadCount(pad, button);
}

int64_t Mouse(int64_t button)
{
    return vostrel::State().input.MouseCount(button);
}

double MouseX(void)
{
    return vostrel::State().input.PointerX();
}

double MouseY(void)
{
    return vostrel::State().input.PointerY();
}

} // extern "C"
