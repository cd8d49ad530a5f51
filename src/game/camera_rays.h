#pragma once
// Rays: the picking record of MyCamera. A tap (or, while a finger is down,
// every update) casts from the main camera through the pointer; a hit that
// passes the tag and layer filter becomes the orbit's new target.

#include <string>

#include "game/cam_rotation.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/screen_ray.h"

namespace td {

class Transform;
struct RaycastHit;

// What the last cast hit, kept past the frame: the hit transform by Ref.
struct RaysHit {
    Ref<Transform> transform;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

struct Rays {
    static constexpr float kPickDistance = 100.0f;

    Ray ray;
    RaysHit hit;
    std::string EventToSend;  // kept for scenes; nothing sends it
    int layer = 8;
    std::string Tag = "Player";
    Ref<Transform> hitted;
    float refreshrate = 1.0f;
    everyFrameOptions Frame = everyFrameOptions::EveryPhysicsStep;

    // An unbounded cast; the hit transform (also kept in `hit`), or null.
    Transform* castray(Vec3 origin, Vec3 direction);
    // The pick of one update, retargeting `orbit` on a passing hit; `tapped`:
    // the primary button went down since the last pick.
    void Pick(CamRotation& orbit, bool tapped);
    // The tag and layer filter of a pick.
    bool Passes(const std::string& hitTag, int hitLayer) const;
};

// The transform a ray hit stands for: the rigid body's when the collider has
// one, else the collider's own.
Transform* HitTransform(const RaycastHit& hit);

}  // namespace td
