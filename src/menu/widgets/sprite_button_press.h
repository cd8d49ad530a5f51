#pragma once
// The press and release of a 2D sprite button: a rectangle with a
// BoxCollider2D under the primary pointer, on the interface, where world
// coordinates are canvas coordinates. Shared by ButtonEventCaller (the
// scene's dispatcher) and ClaimButton (one button checking for itself).
//
// While held, a button with a graphic (its sprite) takes the click colour and
// one without grows by 0.1 in each axis; on release it gets its look back.
// One press at a time: a second press waits for the release.

#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace td {

class Camera;
class GameObject;

struct SpritePressState {
    Vec3 defaultScale{1.0f};
    Vec3 clickScale{1.1f};
    Color defaultColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color clickColor{1.0f, 1.0f, 0.5f, 0.5f};
    Ref<Camera> cam;
    Ref<GameObject> currentButton;
    bool buttonState = false;
};

inline const Color kSpriteClickColor{1.0f, 1.0f, 0.5f, 0.5f};
inline constexpr float kSpriteClickGrowth = 0.1f;

// What the primary pointer did since the last check.
struct PrimaryPointer {
    bool pressedNow = false;
    bool releasedNow = false;
    GameObject* hit = nullptr;  // the 2D collider's object under it, if any
};

// Reads the primary pointer; `wasDown` carries its state between checks.
PrimaryPointer ReadPrimaryPointer(bool& wasDown);

// Step 2 of a check: on release, the held button gets its look back.
void ReleaseHeld(SpritePressState& state, const PrimaryPointer& pointer);
// Step 3: a new press on `hit` takes the press look; true when it began.
bool BeginPress(SpritePressState& state, const PrimaryPointer& pointer, GameObject& hit);

}  // namespace td
