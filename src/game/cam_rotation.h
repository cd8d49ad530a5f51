#pragma once
// CamRotation: the orbit of MyCamera round its target, a plain record the
// camera owns. Dragging with the primary button (or a finger) circles the
// target, the wheel zooms, a new target is glided to (`Arrange`), and with no
// input for `idleWait` the orbit starts turning by itself, slowly at first.
// Angles are in degrees: yaw in RoationMinMax.x, pitch in RoationMinMax.y.

#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace td {

class Transform;

// Which pass of the frame runs an update.
enum class everyFrameOptions { EveryFrame = 0, AfterEveryFrame = 1, EveryPhysicsStep = 2 };

// What moves the orbit in one update, read from the pointer, the wheel, the
// modifier keys and the right stick.
struct OrbitInput {
    Vec2 pointerMotion{0.0f};  // "Mouse X" / "Mouse Y" units
    float scroll = 0.0f;       // "Mouse ScrollWheel" units
    bool primaryHeld = false;  // the primary button, a finger or the stick
    bool zoomDrag = false;     // middle button with left Alt and left Control
    static OrbitInput Read();
};

struct CamRotation {
    bool Enable = true;
    bool GetInput = true;
    float Optimizer = 0.5f;
    bool Arrange = true;
    bool idleRotation = true;
    bool useCurrentLoc = true;
    everyFrameOptions Frame = everyFrameOptions::EveryPhysicsStep;
    Ref<Transform> targetObject;
    Vec3 targetOffset{0.0f, -0.75f, 0.0f};
    float averageDistance = 8.0f;
    Vec2 DistanceMinMax{7.0f, 12.0f};
    Vec2 YLimit{-3.0f, 25.0f};
    Vec2 sensivety{200.0f, 200.0f};
    int zoomSpeed = 40;
    float zoomDampening = 5.0f;
    float idleWait = 1.0f;
    float idleSpeed = 200.0f;
    Vec2 RoationMinMax{47.0f, 10.4f};
    float currentDistance = 0.0f;
    float desiredDistance = 0.0f;
    Quat currentRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Quat desiredRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 position{0.0f};
    float idleTimer = 0.0f;
    float idleSmooth = 0.0f;

    // Set-up, once when the camera starts: finds or makes the target and
    // takes the distances, rotations and (with useCurrentLoc) the angles from
    // the camera, which is not moved yet.
    void Start(Transform& camera);
    // One update of the orbit, reading the input of the frame.
    void Move(Transform& camera);
    void Move(Transform& camera, const OrbitInput& input);
    // The same by reference, for calls by name; a null camera is skipped.
    void Start(Transform* camera) {
        if (camera) Start(*camera);
    }
    void Move(Transform* camera) {
        if (camera) Move(*camera);
    }

    void ToggleInput() { GetInput = !GetInput; }
    void ToggleEnable() { Enable = !Enable; }
    void SetInput(bool on) { GetInput = on; }
    void SetEnable(bool on) { Enable = on; }

    // An angle past a full turn wraps once, then is held to [min, max].
    static float ClampAngle(float angle, float min, float max);
};

// From a towards b by t (held to 0..1) along the shorter way, normalised.
Quat LerpRotation(Quat a, Quat b, float t);

}  // namespace td
