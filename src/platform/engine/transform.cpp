/*
 * Keeps the parent and child links of scene objects and converts between local and world space.
 * Only local values are stored; world ones are rebuilt by recursing up the parents on each call,
 * so there is no cache to refresh after a write. World setters go the other way, bringing the
 * value into the parent's space first. Child lists tolerate gaps, which reads and some additions
 * close.
 */
#include "platform/engine/transform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"

namespace td {

const std::vector<Transform*>& Transform::children() const {
    if (holes_ > 0) CompactChildren();
    return children_;
}

// Slides the remaining children down in order and renumbers them: [A, null, C] becomes [A, C], and
// C's index drops from 2 to 1.
void Transform::CompactChildren() const {
    size_t out = 0;
    for (Transform* c : children_) {
        if (!c) continue;
        c->siblingIndex_ = static_cast<int>(out);
        children_[out++] = c;
    }
    children_.resize(out);
    holes_ = 0;
}

void Transform::AddChild(Transform& child) {
    // Keeps a parent whose children come and go from growing without bound.
    if (holes_ > 0 && holes_ * 2 >= static_cast<int>(children_.size())) CompactChildren();
    // The slot is the vector's size, gaps included, not childCount(), because siblingIndex_
    // addresses the raw list.
    child.siblingIndex_ = static_cast<int>(children_.size());
    children_.push_back(&child);
}

void Transform::RemoveChild(Transform& child) {
    // The child must be in this list, as its index is used unchecked. Clearing the slot without
    // shifting keeps the siblings' indices valid.
    children_[static_cast<size_t>(child.siblingIndex_)] = nullptr;
    child.siblingIndex_ = -1;
    ++holes_;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children()[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : children())
        if (c->gameObject().name == childName) return c;
    return nullptr;
}

void Transform::SetParent(Transform* newParent) {
    if (newParent == parent_ || newParent == this) return;
    // Refuse to make an object its own ancestor.
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;
    // Leaving comes before joining: RemoveChild finds the slot through siblingIndex_, which
    // AddChild overwrites.
    if (parent_) parent_->RemoveChild(*this);
    parent_ = newParent;
    if (parent_) parent_->AddChild(*this);
    owner_.RefreshHierarchyFlags();
    // Moving under an inactive parent (or out from under one) changes what
    // is live.
    if (owner_.scene() && Engine::HasCurrent()) Engine::Current().loop().RefreshTree(owner_);
}

Mat4 Transform::localToWorldMatrix() const {
    // Scale applies first, then rotation, then translation: with scale 2, no rotation and position
    // (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0).
    Mat4 local = glm::translate(Mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                 glm::scale(Mat4(1.0f), localScale);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale : localScale;
}

void Transform::SetPosition(Vec3 world) {
    // Inverts the parent's matrix, so the scales up the chain must not be 0.
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(Quat world) {
    // World is parent * local, so the parent's inverse has to multiply from the left.
    localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

Vec3 Transform::forward() const {
    return rotation() * Vec3(0, 0, 1);
}
Vec3 Transform::right() const {
    return rotation() * Vec3(1, 0, 0);
}
Vec3 Transform::up() const {
    return rotation() * Vec3(0, 1, 0);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return Vec3(glm::inverse(localToWorldMatrix()) * Vec4(world, 1.0f));
}

Vec3 Transform::TransformDirection(Vec3 local) const {
    return rotation() * local;
}

// Looking straight up with the default worldUp swaps it for +Z, since parallel vectors leave the
// sideways axis undefined. A target closer than about 1e-6 units gives no usable direction and
// leaves the rotation alone.
void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
    Vec3 dir = worldTarget - position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    // quatLookAtLH turns +Z, our forward, onto the direction.
    if (std::abs(glm::dot(dir, glm::normalize(worldUp))) > 0.9999f) worldUp = Vec3(0, 0, 1);
    SetRotation(glm::quatLookAtLH(dir, worldUp));
}

void Transform::Translate(Vec3 delta) {
    SetPosition(position() + delta);
}

void Transform::Rotate(Vec3 eulerDegrees) {
    // Multiplying on the right turns about the object's own axes; on the left it would turn about
    // the parent's.
    localRotation = localRotation * QuatFromEuler(eulerDegrees);
}

}  // namespace td
