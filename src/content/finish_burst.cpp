/*
 * Throws the object's child transforms out from its centre and moves them by hand, without physics
 * bodies. OnEnable deals each child slot a Piece, and Update pairs the two lists by the same
 * index, stopping at the shorter one. The directions and speeds are hashed from that index, so a
 * burst looks the same each time. A landed piece is skipped until the next OnEnable.
 */
#include "content/finish_burst.h"

#include <cmath>

#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace td {
namespace {

// 0..1 from an index and a salt, the same every run.
float Hash01(unsigned index, unsigned salt) {
    unsigned h = index * 747796405u + salt * 2891336453u + 1u;
    h ^= h >> 16;
    h *= 2246822519u;
    h ^= h >> 13;
    // 24 bits fit a float exactly, so both 0 and 1 can come out.
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffffu);
}

}  // namespace

void FinishBurst::OnEnable() {
    elapsed_ = 0.0f;
    const auto& children = transform().children();
    pieces_.assign(children.size(), Piece{});
    for (size_t i = 0; i < children.size(); ++i) {
        Transform* child = children[i];
        if (!child) continue;
        const auto n = static_cast<unsigned>(i);
        // Out of the middle in every direction, mostly up and across.
        const float around = 2.0f * kPi * Hash01(n, 1u);
        const float rise = 0.25f + 0.75f * Hash01(n, 2u);
        const float speed = burstSpeed * (0.45f + 0.55f * Hash01(n, 3u));
        // Completes a unit direction, so speed alone sets the length. Rise stays within 0.25 to 1,
        // which keeps the root real.
        const float flat = std::sqrt(1.0f - rise * rise);
        Piece& p = pieces_[i];
        p.velocity = speed * Vec3(flat * std::cos(around), rise, flat * std::sin(around));
        // The fixed 0.5 in z keeps the axis from being zero, which could not be normalized.
        p.spinAxis = glm::normalize(Vec3(Hash01(n, 4u) - 0.5f, Hash01(n, 5u) - 0.5f, 0.5f));
        p.spinRate = 4.0f + 8.0f * Hash01(n, 6u);
        child->localPosition = Vec3(0.0f);
    }
}

void FinishBurst::Update() {
    const float dt = Time::unscaledDeltaTime();
    if (!(dt > 0.0f)) return;
    elapsed_ += dt;
    const auto& children = transform().children();
    for (size_t i = 0; i < children.size() && i < pieces_.size(); ++i) {
        Transform* child = children[i];
        Piece& p = pieces_[i];
        if (!child || p.landed) continue;
        // Air drag: the burst spends itself, then the pieces flutter down.
        p.velocity.x *= std::exp(-1.2f * dt);
        // The exponential makes the drag independent of frame rate: two steps of 0.01 s slow a
        // piece as much as one of 0.02 s.
        p.velocity.z *= std::exp(-1.2f * dt);
        p.velocity.y = std::max(p.velocity.y - gravity * dt, -fallSpeed);
        child->localPosition += p.velocity * dt;
        child->localRotation =
            glm::normalize(glm::angleAxis(p.spinRate * dt, p.spinAxis) * child->localRotation);
        // Tested in world space, although the piece moves in local space, because the ground is at
        // world y = 0.
        if (child->position().y <= 0.05f) {
            Vec3 at = child->position();
            at.y = 0.05f;
            child->SetPosition(at);
            // The spin rate serves here as a yaw of 4 to 12 radians, so the pieces lie at
            // different angles.
            child->SetRotation(glm::angleAxis(p.spinRate, Vec3(0, 1, 0)));  // lying flat
            p.landed = true;
        }
    }
}

TD_REGISTER_COMPONENT(FinishBurst) {
    type.Field("burstSpeed", &FinishBurst::burstSpeed);
    type.Field("gravity", &FinishBurst::gravity);
    type.Field("fallSpeed", &FinishBurst::fallSpeed);
}

}  // namespace td
