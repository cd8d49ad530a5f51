// The concrete collider shapes and what Bullet shape each becomes.

#include <algorithm>

#include "platform/engine/reflection.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/sphere_collider.h"

namespace td {

namespace {
float MaxOf(Vec3 v) {
    return std::max({v.x, v.y, v.z});
}
}  // namespace

btCollisionShape* BoxCollider::CreateShape(Vec3 scale, bool) const {
    // The absolute value keeps the half extents valid for a negative size.
    const Vec3 half = glm::abs(size * scale) * 0.5f;
    auto* box = new btBoxShape(ToBt(half));
    // Bullet keeps the margin inside the box; a thin box needs a thinner one.
    const float thinnest = std::min({half.x, half.y, half.z});
    // A box with half extent 0.5 gets the usual 0.04; one with a thinnest half extent of 0.02 gets
    // 0.01. The floor of 1e-4 keeps a flat box from having no margin.
    box->setMargin(std::min(0.04f, std::max(thinnest * 0.5f, 1e-4f)));
    return box;
}

btCollisionShape* SphereCollider::CreateShape(Vec3 scale, bool) const {
    // Radius 0.5 under scale (1, 2, 3) gives 1.5. The floor keeps a zero radius or scale from
    // making a degenerate sphere.
    return new btSphereShape(std::max(std::abs(radius) * MaxOf(scale), 1e-4f));
}

btCollisionShape* CapsuleCollider::CreateShape(Vec3 scale, bool) const {
    const int axis = std::clamp(direction, 0, 2);
    // The radius follows the larger of the two scales across the capsule's axis; the scale along
    // the axis affects the height alone.
    const float across = axis == 0   ? std::max(scale.y, scale.z)
                         : axis == 1 ? std::max(scale.x, scale.z)
                                     : std::max(scale.x, scale.y);
    const float r = std::max(std::abs(radius) * across, 1e-4f);
    // Bullet's height leaves out the two round caps: height 2 and radius 0.5 give a cylinder of 1.
    // A height below two radii gives 0, which is a sphere.
    const float cylinder = std::max(std::abs(height) * scale[axis] - 2.0f * r, 0.0f);
    if (axis == 0) return new btCapsuleShapeX(r, cylinder);
    if (axis == 2) return new btCapsuleShapeZ(r, cylinder);
    return new btCapsuleShape(r, cylinder);
}

void MeshCollider::SetMesh(std::vector<Vec3> newVertices, std::vector<int> newIndices) {
    vertices = std::move(newVertices);
    indices = std::move(newIndices);
    MarkDirty();
}

btCollisionShape* MeshCollider::CreateShape(Vec3 scale, bool dynamic) const {
    // Integer division ignores one or two leftover indices, so 7 indices make 2 triangles.
    const size_t triangles = indices.size() / 3;
    auto valid = [&](size_t t) {
        for (int k = 0; k < 3; ++k) {
            const int i = indices[3 * t + k];
            if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return false;
        }
        return true;
    };
    // Bullet's triangle mesh shape is meant for objects that do not move, so a mesh on a body
    // becomes the convex hull of its vertices; the indices play no part in it.
    if (dynamic || convex) {
        auto* hull = new btConvexHullShape();
        // Passing false puts off the bounds update, which recalcLocalAabb then does once for all
        // points.
        for (const Vec3& v : vertices) hull->addPoint(ToBt(v * scale), false);
        if (vertices.empty()) hull->addPoint(btVector3(0, 0, 0), false);
        hull->recalcLocalAabb();
        return hull;
    }
    auto* mesh = new btTriangleMesh(true, false);
    for (size_t t = 0; t < triangles; ++t) {
        if (!valid(t)) continue;  // a bad index drops its triangle, not the mesh
        mesh->addTriangle(ToBt(vertices[indices[3 * t]] * scale),
                          ToBt(vertices[indices[3 * t + 1]] * scale),
                          ToBt(vertices[indices[3 * t + 2]] * scale));
    }
    // With no usable triangle there is nothing to build a tree from, and no shape takes the mesh
    // data, so it is freed here.
    if (mesh->getNumTriangles() == 0) {
        delete mesh;
        return new btEmptyShape();
    }
    // The shape refers to the mesh data without owning it; DestroyShape frees both.
    return new btBvhTriangleMeshShape(mesh, true);
}

}  // namespace td

using td::BoxCollider;
using td::CapsuleCollider;
using td::Collider;
using td::MeshCollider;
using td::SphereCollider;

TD_REGISTER_COMPONENT(BoxCollider) {
    type.Base<Collider>();
    type.Field("center", &BoxCollider::center);
    type.Field("size", &BoxCollider::size);
}
TD_REGISTER_COMPONENT(SphereCollider) {
    type.Base<Collider>();
    type.Field("center", &SphereCollider::center);
    type.Field("radius", &SphereCollider::radius);
}
TD_REGISTER_COMPONENT(CapsuleCollider) {
    type.Base<Collider>();
    type.Field("center", &CapsuleCollider::center);
    type.Field("radius", &CapsuleCollider::radius);
    type.Field("height", &CapsuleCollider::height);
    type.Field("direction", &CapsuleCollider::direction);
}
TD_REGISTER_COMPONENT(MeshCollider) {
    type.Base<Collider>();
    type.Field("vertices", &MeshCollider::vertices);
    type.Field("indices", &MeshCollider::indices);
    type.Field("convex", &MeshCollider::convex);
}
