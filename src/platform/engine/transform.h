#pragma once
// Transform: local position, rotation and scale of a scene object, its parent
// and children. World values are derived on demand from the parent chain.

#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace td {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vec3 localPosition{0.0f};
    Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale{1.0f};

    Transform* parent() const { return parent_; }
    // In sibling order. A walk that runs hooks may find null where a child
    // left meanwhile.
    const std::vector<Transform*>& children() const;
    int childCount() const { return static_cast<int>(children_.size()) - holes_; }
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view childName) const;  // direct child by name
    // Keeps the local values (not the world pose), like a scene file does.
    // Moving under an inactive parent disables the subtree's components (and
    // the other way round) at once. Refuses to make an object its own
    // ancestor.
    void SetParent(Transform* newParent);

    Mat4 localToWorldMatrix() const;
    Vec3 position() const;    // world
    Quat rotation() const;    // world
    Vec3 lossyScale() const;  // world, ignoring skew
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
    void SetLocalEulerAngles(Vec3 degrees) { localRotation = QuatFromEuler(degrees); }

    Vec3 forward() const;  // +Z of the object in world space
    Vec3 right() const;    // +X
    Vec3 up() const;       // +Y
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const;
    void LookAt(Vec3 worldTarget, Vec3 worldUp = Vec3(0, 1, 0));
    void Translate(Vec3 delta);      // world space
    void Rotate(Vec3 eulerDegrees);  // local space

  private:
    void AddChild(Transform& child);
    void RemoveChild(Transform& child);
    void CompactChildren() const;

    GameObject& owner_;
    Transform* parent_ = nullptr;
    // A leaving child leaves a null behind (O(1), so tearing down a level of
    // thousands of objects stays linear); the next read closes the gaps in
    // order.
    mutable std::vector<Transform*> children_;
    mutable int holes_ = 0;
    int siblingIndex_ = -1;  // slot in the parent's children_
};

}  // namespace td
