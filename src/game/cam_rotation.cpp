/*
 * Orbits a camera round a target by easing towards goals. Input is sampled into an OrbitInput,
 * which changes yaw, pitch and desiredDistance; the camera's rotation is eased to those angles,
 * and its position is then worked back from that rotation, the eased distance and the target.
 * Start has to run before the first Move, since it fills the distances and picks the target. While
 * Arrange is set, drags are ignored and the position glides too, until it is close enough to lock
 * onto the orbit. Several steps use a constant 0.02 in place of the frame time, so their speed
 * follows the update rate.
 */
#include "game/cam_rotation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/object.h"
#include "platform/engine/pointer_input.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace td {
namespace {

// Pointer motion a fully pushed right stick makes per update: about
// 100 degrees of orbit a second at the default sensitivity.
constexpr float kStickMotion = 0.5f;

float AngleBetween(Vec3 a, Vec3 b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la <= 0.0f || lb <= 0.0f) return 0.0f;
    // Rounding can push the ratio just past 1 or -1, where acos gives NaN, hence the clamp. The
    // result is unsigned, 0 to 180 degrees.
    return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)) * kRad2Deg;
}

Quat Euler(float pitch, float yaw) {
    return QuatFromEuler(Vec3(pitch, yaw, 0.0f));
}

}  // namespace

OrbitInput OrbitInput::Read() {
    OrbitInput in;
    const bool touching = PointerInput::touchCount() > 0;
    if (touching)
        in.pointerMotion = PointerInput::GetTouch(0).deltaPosition * PointerInput::kAxisPerUnit;
    else
        in.pointerMotion = {PointerInput::GetAxis("Mouse X"), PointerInput::GetAxis("Mouse Y")};
    in.scroll = PointerInput::GetAxis("Mouse ScrollWheel");
    in.primaryHeld = touching || PointerInput::GetMouseButton(0);
    in.zoomDrag = PointerInput::GetMouseButton(2) && Input::GetKey(KeyCode::LeftAlt) &&
                  Input::GetKey(KeyCode::LeftControl);
    // The right stick orbits as a drag does, on a pad without a pointer.
    const Vec2 stick{Input::GetGamepadAxis(GamepadAxis::RightX),
                     -Input::GetGamepadAxis(GamepadAxis::RightY)};
    // A held button or finger wins over the stick; otherwise the stick replaces the mouse motion
    // and is not added to it.
    if (!in.primaryHeld && stick != Vec2(0.0f)) {
        in.primaryHeld = true;
        in.pointerMotion = stick * kStickMotion;
    }
    return in;
}

Quat LerpRotation(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // q and -q are the same rotation, so a negative dot product means the blend would go the long
    // way round; flipping b's sign avoids that.
    if (glm::dot(a, b) < 0.0f) b = -b;
    const Quat q = a * (1.0f - t) + b * t;
    const float len = glm::length(q);
    return len > 0.0f ? q / len : b;
}

float CamRotation::ClampAngle(float angle, float min, float max) {
    // Only one turn is taken off: 370 becomes 10, but 725 becomes 365 and then ends at the upper
    // limit.
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, std::min(min, max), std::max(min, max));
}

void CamRotation::Start(Transform& camera) {
    if (!targetObject) {
        if (GameObject* player = Object::FindWithTag("Player")) {
            targetObject = &player->transform();
        } else if (Scene* scene = camera.gameObject().scene()) {
            GameObject& made = scene->CreateObject("Cam Target");
            made.transform().SetPosition(camera.position() + camera.forward() * averageDistance);
            targetObject = &made.transform();
        }
    }
    currentDistance = desiredDistance = averageDistance;
    position = camera.position();
    rotation = currentRotation = desiredRotation = camera.rotation();
    if (useCurrentLoc) {
        RoationMinMax.x = AngleBetween(Vec3(1, 0, 0), camera.right());
        RoationMinMax.y = AngleBetween(Vec3(0, 1, 0), camera.up());
    }
    // With no target the orbit falls back to the world origin, here and in Move.
    const Vec3 target = targetObject ? targetObject->position() : Vec3(0.0f);
    position = target - (rotation * Vec3(0, 0, 1) * averageDistance + targetOffset);
}

void CamRotation::Move(Transform& camera) {
    Move(camera, OrbitInput::Read());
}

void CamRotation::Move(Transform& camera, const OrbitInput& input) {
    if (!Enable) {
        Arrange = true;  // glides back once enabled again
        return;
    }
    const float smoothDelta = Time::smoothDeltaTime();
    float& yaw = RoationMinMax.x;
    float& pitch = RoationMinMax.y;
    if (Arrange) {
        desiredRotation = Euler(pitch, yaw);
        camera.SetRotation(LerpRotation(camera.rotation(), desiredRotation, smoothDelta));
    } else if (GetInput && input.zoomDrag) {
        // Scaled by the distance itself: at 8 units, a motion of 1 with zoomSpeed 40 gives 8 *
        // -0.02 * 40 * 0.125 = -0.8.
        desiredDistance += std::fabs(desiredDistance) * input.pointerMotion.y * -0.02f *
                           static_cast<float>(zoomSpeed) * 0.125f;
    } else if (GetInput && input.primaryHeld) {
        yaw += input.pointerMotion.x * sensivety.x * 0.02f;
        pitch -= input.pointerMotion.y * sensivety.y * 0.02f;
        pitch = ClampAngle(pitch, YLimit.x, YLimit.y);
        camera.SetRotation(
            LerpRotation(camera.rotation(), Euler(pitch, yaw), zoomDampening * 0.02f));
        idleTimer = idleSmooth = 0.0f;
    } else {
        idleTimer += 0.02f;
        if (idleTimer > idleWait) {
            // Grows on its own value, so the turn creeps in: the first step adds 0.0001, and at
            // the cap of 1 the yaw gains 200 * 0.001 = 0.2 degrees per update.
            idleSmooth = std::clamp(idleSmooth + (idleSmooth + 0.02f) * 0.005f, 0.0f, 1.0f);
            if (idleRotation) yaw += idleSmooth * idleSpeed * 0.001f;
        }
        pitch = ClampAngle(pitch, YLimit.x, YLimit.y);
        camera.SetRotation(LerpRotation(camera.rotation(), Euler(pitch, yaw), smoothDelta));
    }

    if (GetInput)
        desiredDistance +=
            input.scroll * -0.02f * static_cast<float>(zoomSpeed) * std::fabs(desiredDistance);
    desiredDistance = std::clamp(desiredDistance, std::min(DistanceMinMax.x, DistanceMinMax.y),
                                 std::max(DistanceMinMax.x, DistanceMinMax.y));
    currentDistance = Lerp(currentDistance, desiredDistance, zoomDampening * 0.02f);
    const Vec3 target = targetObject ? targetObject->position() : Vec3(0.0f);
    // Uses the rotation set just above, so it must come after it. The offset is subtracted: the
    // default y of -0.75 puts the camera 0.75 higher.
    position = target - (camera.rotation() * Vec3(0, 0, 1) * currentDistance + targetOffset);
    if (Arrange) {
        const Vec3 at = camera.position();
        camera.SetPosition(at + (position - at) * std::clamp(smoothDelta * 4.0f, 0.0f, 1.0f));
        const Vec3 off = glm::abs(camera.position() - position);
        // Only the position is tested, axis by axis; the rotation may still be easing, and the
        // other branches carry that on.
        if (off.x < Optimizer && off.y < Optimizer && off.z < Optimizer) Arrange = false;
    } else {
        camera.SetPosition(position);
    }
}

}  // namespace td
