#pragma once
// Desktop input: SDL events into the engine's Input state (keys, gamepad) and
// into the interface's EventSystem (the mouse as one touch, SDL touches as
// several), so the on-screen driving controls work with the mouse while the
// keyboard and a game controller work too.

#include <array>
#include <cstdint>

#include "platform/ui/canvas_mapping.h"

union SDL_Event;
struct _SDL_GameController;

namespace td {

class SdlInput {
  public:
    static constexpr int kMousePointerId = 0;
    static constexpr int kMaxFingers = 10;  // pointer ids 1..10
    static constexpr float kStickDeadZone = 0.12f;

    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // The window's size in pixels, for mapping pointers onto the canvas.
    void SetWindowSize(int width, int height);
    // Applies one event. True when the player asked to close the window.
    bool Handle(const SDL_Event& event);

    const CanvasMapping& mapping() const { return mapping_; }

  private:
    void OnKey(int sdlKey, bool down);
    void OnControllerAxis(int axis, int value);
    void OnControllerButton(int button, bool down);
    void Pointer(int id, Vec2 windowPixels, int kind);
    int FingerSlot(std::int64_t fingerId, bool allocate);

    CanvasMapping mapping_;
    Vec2 windowSize_{1280.0f, 720.0f};
    bool mouseDown_ = false;
    std::array<std::int64_t, kMaxFingers> fingers_{};
    std::array<bool, kMaxFingers> fingerUsed_{};
    std::array<_SDL_GameController*, 4> controllers_{};
};

}  // namespace td
