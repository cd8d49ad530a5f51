/*
 * Keeps two poses per body and turns them into a world-space matrix that moves the live pose to
 * the blended one. Each step calls Record for its bodies and then EndStep; each frame calls
 * Prepare before CorrectionFor is asked. Bodies are keyed by address and Prepare reads through it,
 * so recorded objects must still be alive then.
 */
#include "platform/render/pose_interpolation.h"

#include "platform/engine/game_object.h"

namespace td {
namespace {

Mat4 Rigid(Vec3 position, Quat rotation) {
    return glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
}

}  // namespace

void PoseInterpolator::Record(const GameObject& body) {
    const Transform& t = body.transform();
    auto [it, fresh] = bodies_.try_emplace(&body);
    Entry& e = it->second;
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    // With equal poses the blend stands still, so a new or teleported body does not streak across
    // the screen. At 50 steps a second, 2 m a step is 100 m/s.
    if (fresh || glm::distance(position, e.currentPosition) > kSnapDistance) {
        e.previousPosition = position;
        e.previousRotation = rotation;
    } else {
        e.previousPosition = e.currentPosition;
        e.previousRotation = e.currentRotation;
    }
    e.currentPosition = position;
    e.currentRotation = rotation;
    e.step = step_;
}

void PoseInterpolator::EndStep() {
    std::erase_if(bodies_, [this](const auto& kv) { return kv.second.step != step_; });
    ++step_;
}

void PoseInterpolator::Prepare(float alpha) {
    alpha = glm::clamp(alpha, 0.0f, 1.0f);
    for (auto& [body, e] : bodies_) {
        const Transform& t = body->transform();
        const Vec3 now = t.position();
        // Moved since the last step by someone else (a reset, a scene script):
        // show where it is.
        if (glm::distance(now, e.currentPosition) > 1e-3f) {
            e.hasCorrection = false;
            continue;
        }
        const Vec3 p = glm::mix(e.previousPosition, e.currentPosition, alpha);
        const Quat q = glm::slerp(e.previousRotation, e.currentRotation, alpha);
        // Undoes the live pose, then applies the blended one. Going from x = 0 to x = 1 without
        // turning, alpha 0.25 gives a shift of -0.75.
        e.correction = Rigid(p, q) * glm::inverse(Rigid(now, t.rotation()));
        e.hasCorrection = true;
    }
}

const Mat4* PoseInterpolator::CorrectionFor(const GameObject& object) const {
    if (bodies_.empty()) return nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        auto it = bodies_.find(&t->gameObject());
        // The nearest recorded body decides, even when it has no correction; ancestors further up
        // are not asked.
        if (it != bodies_.end()) return it->second.hasCorrection ? &it->second.correction : nullptr;
    }
    return nullptr;
}

void PoseInterpolator::Clear() {
    bodies_.clear();
}

}  // namespace td
