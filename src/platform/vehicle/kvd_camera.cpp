/*
 * Places the camera after the frame's other updates, in stages that build on each other. The mode
 * picks a wanted position, look-at point and field of view; a ray from the car then shortens the
 * position if something is in the way. The result is smoothed into stored values, and the hit
 * shake is added last, on the output only. Changing mode clears the snapped flag, so the next
 * LateUpdate jumps to the new view.
 */
#include "platform/vehicle/kvd_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/camera.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/engine/wheel_tracks.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/kvd_car_controller.h"
#include "platform/vehicle/kvd_scene_manager.h"

namespace td {

// The modulo must match the number of modes, whose values run 0, 1, 2 without a gap.
void KVD_Camera::ChangeCamera() {
    SetMode(static_cast<CameraMode>((static_cast<int>(cameraMode) + 1) % 3));
}

// Also restarts the orbit, even when the mode stays the same, so the cinematic shot begins from
// the same angle.
void KVD_Camera::SetMode(CameraMode mode) {
    cameraMode = mode;
    cinematicTime_ = 0.0f;
    snapped_ = false;  // a cut, not a swoop
}

void KVD_Camera::LateUpdate() {
    KVD_CarController* car = playerCar.get();
    if (!car && KVD_SceneManager::Instance())
        car = KVD_SceneManager::Instance()->activePlayerVehicle.get();
    if (!car) return;
    const Transform& t = car->transform();
    const Vec3 carPos = t.position();
    const Vec3 fwd = t.forward();
    // A car pointing straight up or down has almost no flat heading, and normalizing that would
    // give NaN; world Z stands in.
    const Vec3 flatFwd = glm::length(Vec3(fwd.x, 0, fwd.z)) > 1e-3f
                             ? glm::normalize(Vec3(fwd.x, 0.0f, fwd.z))
                             : Vec3(0.0f, 0.0f, 1.0f);
    const float dt = Time::deltaTime();
    // At 75 km/h the share is 0.5, so with the defaults the chase sits 6.5 + 1.25 = 7.75 back with
    // a 62.5 degree view.
    const float speedShare = std::clamp(std::abs(car->speed()) / 150.0f, 0.0f, 1.0f);
    Camera* cam = GetComponent<Camera>();

    Vec3 wantPos, wantLook;
    float wantFov = fieldOfView;
    switch (cameraMode) {
        case CameraMode::Cinematic: {
            // Slow orbit with a dolly in and out: the opening shot of a level.
            cinematicTime_ += dt;
            // One turn takes about 18 seconds, while the radius swings between 5 and 11.
            const float angle = cinematicTime_ * 0.35f;
            const float radius = 8.0f + 3.0f * std::sin(cinematicTime_ * 0.6f);
            wantPos = carPos + Vec3(std::sin(angle) * radius, 1.6f + 0.8f * std::sin(angle * 0.7f),
                                    std::cos(angle) * radius);
            wantLook = carPos + Vec3(0.0f, 0.6f, 0.0f);
            wantFov = fieldOfView - 10.0f;
            break;
        }
        case CameraMode::WheelView: {
            wantPos = carPos + t.right() * 2.2f + Vec3(0.0f, 0.3f, 0.0f) + flatFwd * 2.4f;
            wantLook = carPos + flatFwd * 1.2f;
            wantFov = fieldOfView - 5.0f;
            break;
        }
        case CameraMode::ThirdPerson:
        default: {
            // Follow the direction of travel when moving, the heading otherwise,
            // so a drift shows the car's angle.
            Vec3 dir = flatFwd;
            if (auto* body = car->GetComponent<Rigidbody>()) {
                Vec3 v = body->velocity();
                v.y = 0.0f;
                // Slow movement has no steady direction, so the heading is kept up to 3 m/s. With
                // a weight of 0.6 the blend cannot cancel to zero: straight reversing leaves 0.2
                // of length, pointing along the travel.
                if (glm::length(v) > 3.0f)
                    dir = glm::normalize(glm::mix(flatFwd, glm::normalize(v), 0.6f));
            }
            const float back = distance + distanceAtSpeed * speedShare;
            wantLook = carPos + Vec3(0.0f, 1.0f, 0.0f);
            wantPos = carPos - dir * back + Vec3(0.0f, height, 0.0f);
            wantFov = fieldOfView + fieldOfViewAtSpeed * speedShare;
            break;
        }
    }

    // Keep a wall between camera and car from hiding the car.
    const Vec3 eye = carPos + Vec3(0.0f, 1.0f, 0.0f);
    const Vec3 toCam = wantPos - eye;
    const float len = glm::length(toCam);
    // Guards the divisions by len below.
    if (len > 0.01f) {
        auto* self = car->GetComponent<Rigidbody>();
        auto hit =
            Physics::Raycast(eye, toCam / len, len, kAllLayers, QueryTriggerInteraction::Ignore);
        // The camera stops 0.3 short of the obstacle, so a wall at 3 m puts it at 2.7, but never
        // nearer than 0.5 to the eye point.
        if (hit && hit->rigidbody != self)
            wantPos = eye + toCam / len * std::max(0.5f, hit->distance - 0.3f);
    }

    if (!snapped_) {
        position_ = wantPos;
        lookAt_ = wantLook;
        snapped_ = true;
    } else {
        // The exponential form gives the same motion at any frame rate. With smoothing 6 and a
        // 0.02 s frame, k is about 0.11. The look-at point moves at twice that share, so the car
        // stays framed while the position lags.
        const float k = 1.0f - std::exp(-smoothing * dt);
        position_ += (wantPos - position_) * k;
        lookAt_ += (wantLook - lookAt_) * std::min(1.0f, k * 2.0f);
    }
    // A shake on each hit, on the chase view only; a quick wobble of two
    // unrelated frequencies, the same every run.
    if (const auto* tracks = car->GetComponent<WheelTracks>()) {
        // The -1 start adopts the first count seen, so earlier hits cause no shake. The count is
        // stored in each mode, which keeps a hit during another view from shaking the chase later.
        // A 5 m/s hit adds 0.15 m by default.
        if (impactsSeen_ >= 0 && tracks->impactCount != impactsSeen_ &&
            cameraMode == CameraMode::ThirdPerson)
            shake_ = std::min(0.35f, shake_ + shakePerHit * tracks->impactSpeed);
        impactsSeen_ = tracks->impactCount;
    }
    shakeTime_ += dt;
    shake_ *= std::exp(-9.0f * dt);
    // Kept out of position_ and lookAt_, or the smoothing would carry the wobble into later
    // frames.
    const Vec3 wobble = shake_ * (t.right() * std::sin(shakeTime_ * 71.0f) +
                                  Vec3(0.0f, 0.6f * std::sin(shakeTime_ * 53.0f + 1.3f), 0.0f));
    transform().SetPosition(position_ + wobble);
    transform().LookAt(lookAt_ + 0.5f * wobble);
    // The cap stops a frame longer than a third of a second from overshooting.
    if (cam) cam->fieldOfView += (wantFov - cam->fieldOfView) * std::min(1.0f, dt * 3.0f);
}

TD_REGISTER_COMPONENT(KVD_Camera) {
    type.Field("playerCar", &KVD_Camera::playerCar);
    type.Field("cameraMode", &KVD_Camera::cameraMode);
    type.Field("distance", &KVD_Camera::distance);
    type.Field("height", &KVD_Camera::height);
    type.Field("fieldOfView", &KVD_Camera::fieldOfView);
    type.Field("shakePerHit", &KVD_Camera::shakePerHit);
    type.Method("ChangeCamera", &KVD_Camera::ChangeCamera);
    type.Method("SetCinematic", &KVD_Camera::SetCinematic);
    type.Method("SetThirdPerson", &KVD_Camera::SetThirdPerson);
    type.Method("SetWheelView", &KVD_Camera::SetWheelView);
}

}  // namespace td
