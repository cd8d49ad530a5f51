#pragma once
// Render interpolation for bodies moved by the physics steps: the screen shows
// each body `alpha` of the way from its pose after the previous step to its
// pose after the last one (alpha = the accumulator's remainder), so motion is
// smooth at any frame rate although physics runs at 50 Hz.

#include <unordered_map>

#include "platform/engine/math.h"

namespace td {

class GameObject;

class PoseInterpolator {
  public:
    static constexpr float kSnapDistance = 2.0f;  // metres: a teleport, not motion

    // After each fixed step, for every body: the pose the step left it in.
    void Record(const GameObject& body);
    // After the records of one step: forgets bodies that were not recorded.
    void EndStep();
    // Before drawing: the correction of each body for this frame.
    void Prepare(float alpha);
    // The correction to apply to `object`'s world matrix (that of its nearest
    // recorded ancestor, itself included); null when none applies.
    const Mat4* CorrectionFor(const GameObject& object) const;
    void Clear();
    bool empty() const { return bodies_.empty(); }

  private:
    struct Entry {
        Vec3 previousPosition{0.0f}, currentPosition{0.0f};
        Quat previousRotation{1, 0, 0, 0}, currentRotation{1, 0, 0, 0};
        Mat4 correction{1.0f};
        bool hasCorrection = false;
        long long step = 0;
    };
    std::unordered_map<const GameObject*, Entry> bodies_;
    long long step_ = 1;
};

}  // namespace td
