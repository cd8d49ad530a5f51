#pragma once
// EventSystem: the interface pass of the frame. Pointer downs, ups and moves
// arrive from the desktop layer or a scenario in reference-canvas coordinates
// and are queued; the interface pass delivers them in arrival order:
//
//  - down: the topmost pointer-catching element under the pointer (draw
//    order, see draw_list.h) is found, then the nearest object from it up
//    through its parents that has a pointer handler. Every active and enabled
//    IPointerHandler there gets OnPointerDown. A non-interactable button
//    swallows the press: a disabled control does nothing.
//  - up: the object pressed by that pointer gets OnPointerUp wherever the
//    pointer is now; if the pointer is still over that object and it has an
//    interactable button, the button's click listeners run.
//
// Each pointer id is tracked on its own, so two thumbs can hold gas and steer.

#include <cstdint>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/ui/pointer.h"

namespace td {

class Button;
class GameObject;
class Scene;

enum class ClickOutcome {
    Clicked,
    Hidden,  // not active in the hierarchy, or the button is disabled
    NotInteractable,
    NoArea,  // scaled to nothing on screen
};

class EventSystem : public EngineSystem {
  public:
    static constexpr int kSystemOrder = SystemOrder::kInterface;
    static constexpr int kScriptedPointerId = -1;
    static constexpr int kMaxPointers = 16;

    EventSystem();

    void PointerDown(int pointerId, Vec2 canvasPosition);
    void PointerUp(int pointerId, Vec2 canvasPosition);
    void PointerMove(int pointerId, Vec2 canvasPosition);

    // Delivers the queued pointer events (the interface pass runs it).
    void ProcessPointerEvents();

    // A player's tap on `button`, delivered at once: press, release, click
    // listeners, to the button's object whatever lies on top of it.
    ClickOutcome Click(Button& button);

    bool IsPointerDown(int pointerId) const;
    // The object a held pointer pressed, or null.
    GameObject* pressedObject(int pointerId) const;
    // Where the pointer was last seen (canvas coordinates); the origin for a
    // pointer never seen.
    Vec2 pointerPosition(int pointerId) const;
    // Pointer presses (touch or mouse) delivered since the engine started.
    int pressCount() const { return pressCount_; }

    void OnInterface() override { ProcessPointerEvents(); }
    void OnSceneUnloading(Scene& scene) override;

  private:
    enum class Kind : std::uint8_t { Down, Up, Move };
    struct Queued {
        Kind kind;
        int pointerId;
        Vec2 position;
    };
    struct Pointer {
        int id = 0;
        bool down = false;
        Vec2 position{0.0f};
        Ref<GameObject> pressed;  // empty: the press hit nothing, or it is gone
    };

    Pointer* Find(int pointerId);
    const Pointer* Find(int pointerId) const;
    Pointer* FindOrAdd(int pointerId);
    void Down(Pointer& p, Vec2 position);
    void Up(Pointer& p, Vec2 position);

    std::vector<Queued> queue_;
    std::vector<Pointer> pointers_;
    int pressCount_ = 0;
};

}  // namespace td
