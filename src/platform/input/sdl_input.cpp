/*
 * Translates SDL events into engine input, one event per Handle call. Keys and gamepad events pass
 * through lookup tables and land in Input, while the left mouse button, drags and touches go
 * through Pointer to the current engine's EventSystem. Other mouse buttons and hover motion skip
 * the EventSystem and set PointerInput directly. Window positions are converted to canvas
 * positions with the mapping made by SetWindowSize, so the host has to call that after a resize:
 * Handle takes no size from window events. The held mouse button and the finger slots carry over
 * from one event to the next.
 */
#include "platform/input/sdl_input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/pointer_input.h"
#include "platform/ui/event_system.h"

namespace td {
namespace {

// The phase of a pointer event. Pointer takes it as a plain int, so the header needs no knowledge
// of this enum.
enum PointerKind { kDown, kUp, kMove };

// Matches SDL keycodes, which follow the keyboard layout, not the physical key position: SDLK_w is
// the key that types w. A key not listed gives None, which OnKey drops. Where two keys share a
// result, as Return and keypad Enter do, the engine sees them as one key.
KeyCode KeyFor(SDL_Keycode key) {
    switch (key) {
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_w:
            return KeyCode::W;
        case SDLK_a:
            return KeyCode::A;
        case SDLK_s:
            return KeyCode::S;
        case SDLK_d:
            return KeyCode::D;
        case SDLK_q:
            return KeyCode::Q;
        case SDLK_e:
            return KeyCode::E;
        case SDLK_r:
            return KeyCode::R;
        case SDLK_c:
            return KeyCode::C;
        case SDLK_p:
            return KeyCode::P;
        case SDLK_h:
            return KeyCode::H;
        case SDLK_m:
            return KeyCode::M;
        case SDLK_SPACE:
            return KeyCode::Space;
        // Escape is the phone's back key; so is the browser-style Back key.
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_F1:
            return KeyCode::F1;
        case SDLK_F2:
            return KeyCode::F2;
        case SDLK_F3:
            return KeyCode::F3;
        case SDLK_F12:
            return KeyCode::F12;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        default:
            return KeyCode::None;
    }
}

// Writes `out` only when it returns true. OnControllerAxis passes an uninitialised variable, so it
// must not read it after a false.
bool AxisFor(int axis, GamepadAxis& out) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            out = GamepadAxis::LeftX;
            return true;
        case SDL_CONTROLLER_AXIS_LEFTY:
            out = GamepadAxis::LeftY;
            return true;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            out = GamepadAxis::RightX;
            return true;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            out = GamepadAxis::RightY;
            return true;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            out = GamepadAxis::LeftTrigger;
            return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            out = GamepadAxis::RightTrigger;
            return true;
        default:
            return false;
    }
}

// Names the face buttons by position, so SDL's A, the bottom one, becomes South. As in AxisFor,
// `out` is untouched when the result is false.
bool ButtonFor(int button, GamepadButton& out) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            out = GamepadButton::South;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            out = GamepadButton::East;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            out = GamepadButton::West;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            out = GamepadButton::North;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            out = GamepadButton::Back;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            out = GamepadButton::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            out = GamepadButton::LeftShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            out = GamepadButton::RightShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            out = GamepadButton::DPadUp;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            out = GamepadButton::DPadDown;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            out = GamepadButton::DPadLeft;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            out = GamepadButton::DPadRight;
            return true;
        default:
            return false;
    }
}

}  // namespace

SdlInput::SdlInput() {
    // Game controllers are optional: without the subsystem the keyboard and
    // mouse still work.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    // Builds a valid mapping before the first event; the host replaces it once it knows the real
    // window size.
    SetWindowSize(1280, 720);
}

SdlInput::~SdlInput() {
    // Empty slots are null, and a removed controller's slot is set back to null, so no controller
    // is closed twice.
    for (auto*& c : controllers_)
        if (c) SDL_GameControllerClose(c);
}

void SdlInput::SetWindowSize(int width, int height) {
    // A side of 0 or less counts as 1 pixel, so the mapping is never built for an empty window: 0
    // x 720 becomes 1 x 720.
    windowSize_ = {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
    // Size and mapping change together, because a touch is first scaled by the size and then
    // passed through the mapping.
    mapping_ = CanvasMapping::ForWindow(windowSize_.x, windowSize_.y);
}

void SdlInput::OnKey(int sdlKey, bool down) {
    const KeyCode key = KeyFor(sdlKey);
    if (key != KeyCode::None) Input::SetKey(key, down);
}

void SdlInput::OnControllerAxis(int axis, int value) {
    GamepadAxis a;
    if (!AxisFor(axis, a)) return;
    // SDL axes run from -32768 to 32767, so the lowest value divides to slightly below -1 and
    // needs the clamp.
    float v = std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
    // Sticks rest a little off centre; triggers rest at 0.
    if (a != GamepadAxis::LeftTrigger && a != GamepadAxis::RightTrigger) {
        const float mag = std::fabs(v);
        // What lies beyond the dead zone is stretched back over the full range, so the stick
        // starts from 0 without a jump and still reaches 1. With a zone of 0.12, a reading of 0.56
        // gives 0.44 / 0.88 = 0.5, and -0.56 gives -0.5 because copysign restores the direction.
        // Each axis is treated on its own, as SDL reports them in separate events.
        v = mag < kStickDeadZone
                ? 0.0f
                : std::copysign((mag - kStickDeadZone) / (1.0f - kStickDeadZone), v);
    } else {
        // Triggers have no dead zone, so a light press already counts; a negative reading becomes
        // 0.
        v = std::max(0.0f, v);
    }
    Input::SetGamepadAxis(a, v);
}

void SdlInput::OnControllerButton(int button, bool down) {
    GamepadButton b;
    if (ButtonFor(button, b)) Input::SetGamepadButton(b, down);
}

void SdlInput::Pointer(int id, Vec2 windowPixels, int kind) {
    // Window events can arrive while no engine or interface exists; the pointer event is then
    // dropped.
    if (!Engine::HasCurrent()) return;
    EventSystem* events = Engine::Current().GetSystem<EventSystem>();
    if (!events) return;
    const Vec2 p = mapping_.WindowToCanvas(windowPixels);
    if (kind == kDown)
        events->PointerDown(id, p);
    else if (kind == kUp)
        events->PointerUp(id, p);
    else
        events->PointerMove(id, p);
}

// Gives a finger a small slot number that stays the same from touch to release, in place of SDL's
// 64-bit id. Fingers 700 and 701 take slots 0 and 1; when 700 lifts, 701 keeps slot 1 and the next
// new finger gets slot 0. Returns -1 when the finger has no slot and none is given.
int SdlInput::FingerSlot(std::int64_t fingerId, bool allocate) {
    // The used flag has to be tested too, because a released slot keeps its old finger id.
    for (int i = 0; i < kMaxFingers; ++i)
        if (fingerUsed_[i] && fingers_[i] == fingerId) return i;
    // Moves and releases never claim a slot, so a finger whose touch was ignored stays ignored
    // until it touches again.
    if (!allocate) return -1;
    for (int i = 0; i < kMaxFingers; ++i)
        if (!fingerUsed_[i]) {
            fingerUsed_[i] = true;
            fingers_[i] = fingerId;
            return i;
        }
    return -1;  // more fingers than we track: ignored
}

bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeats are dropped, so a held key is set down once.
            if (!e.key.repeat) OnKey(e.key.keysym.sym, e.type == SDL_KEYDOWN);
            break;
        case SDL_WINDOWEVENT:
            // Keys held while focus leaves never send their release.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                Input::ResetAll();
                PointerInput::ResetAll();
            }
            break;
        // Touches arrive twice, as fingers and as a synthesized mouse; the
        // finger events carry the multi-touch, so the mouse copies are dropped.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // The left button is the interface's pointer (which feeds the
            // pointer readings); the others reach only the readings.
            if (e.button.button != SDL_BUTTON_LEFT) {
                // The readings number the buttons differently from SDL: right is 1 and middle is
                // 2, while SDL has middle as 2 and right as 3.
                const int button = e.button.button == SDL_BUTTON_RIGHT    ? 1
                                   : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                          : -1;
                // The position is set before the button, so the press is recorded with the pointer
                // already where it happened.
                PointerInput::SetMousePosition(mapping_.WindowToCanvas(
                    {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
                PointerInput::SetMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            // Remembered so that later motion is sent as a drag while the button is held and as
            // hover otherwise.
            mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
            Pointer(kMousePointerId,
                    {static_cast<float>(e.button.x), static_cast<float>(e.button.y)},
                    mouseDown_ ? kDown : kUp);
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // With flipped (natural) scrolling SDL reports the opposite sign. Negating it gives
            // the same direction for both settings: a flipped -1 is added as 1.
            Input::AddMouseScroll(static_cast<float>(
                e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // Hover motion too, so the pointer readings move smoothly
            // between presses.
            if (!mouseDown_) {
                PointerInput::SetMousePosition(mapping_.WindowToCanvas(
                    {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
                break;
            }
            Pointer(kMousePointerId,
                    {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, kMove);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Only a touch going down may claim a slot.
            const int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) break;
            // SDL gives touch positions as fractions of the window. In a 1280 x 720 window (0.5,
            // 0.5) becomes (640, 360), the same units as the mouse, so Pointer can map both alike.
            const Vec2 px{e.tfinger.x * windowSize_.x, e.tfinger.y * windowSize_.y};
            const int kind = e.type == SDL_FINGERDOWN ? kDown
                             : e.type == SDL_FINGERUP ? kUp
                                                      : kMove;
            // Id 0 belongs to the mouse, so slots 0 to 9 become pointers 1 to 10.
            Pointer(1 + slot, px, kind);
            // Released only after the up event has been delivered under this id; the next finger
            // may then reuse it.
            if (e.type == SDL_FINGERUP) fingerUsed_[slot] = false;
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Takes the first empty slot; with all four occupied, a further controller is not
            // opened.
            for (auto*& c : controllers_)
                if (!c) {
                    // For an added device `which` is a device index, but for a removed one it is
                    // an instance id. That is why the removal below compares joystick instance ids
                    // and the index is not stored.
                    c = SDL_GameControllerOpen(e.cdevice.which);
                    break;
                }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto*& c : controllers_)
                if (c &&
                    SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == e.cdevice.which) {
                    SDL_GameControllerClose(c);
                    c = nullptr;
                }
            break;
        case SDL_CONTROLLERAXISMOTION:
            // The event's controller id is not looked at: all opened controllers write to the same
            // gamepad state, and the latest event wins.
            OnControllerAxis(e.caxis.axis, e.caxis.value);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            OnControllerButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        default:
            break;
    }
    return false;
}

}  // namespace td
