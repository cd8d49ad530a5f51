/*
 * Checks the geometry of the unit meshes and of the car assembled from them, on the CPU alone,
 * with no window or GL context. One parameterised test builds each listed shape and checks its
 * bounds, normal lengths and, for solids, the direction of its triangles. The car test places the
 * same unit meshes through each part's matrix and measures the result against the body size.
 */
#include "platform/render/mesh_builder.h"

#include <gtest/gtest.h>

namespace td {
namespace {

struct ShapeCase {
    MeshShape shape;
    const char* name;
    // False skips the outward-face checks, which need a point strictly inside the shape.
    bool closed;
    int roundSegments = kRoundSegments;
};

class UnitMeshTest : public ::testing::TestWithParam<ShapeCase> {};

// Every shape fills the unit box and its faces point away from its inside, so
// back-face culling never eats a visible side.
TEST_P(UnitMeshTest, FitsTheUnitBoxWithOutwardFaces) {
    const MeshData mesh = BuildUnitMesh(GetParam().shape, GetParam().roundSegments);
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    // Starts inside out, so the first vertex replaces both corners.
    Vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(lo[axis], -0.5f - 1e-5f);
        EXPECT_LE(hi[axis], 0.5f + 1e-5f);
    }
    // A flat shape's centroid lies in its own plane, so the strict dot product test below would
    // get 0 and fail.
    if (!GetParam().closed) return;
    // Reference point inside the solid: the centroid of its vertices.
    Vec3 inside(0.0f);
    for (const MeshVertex& v : mesh.vertices) inside += v.position;
    inside /= static_cast<float>(mesh.vertices.size());
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.vertices[mesh.indices[i]].position;
        const Vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const Vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
        // Its direction follows the index order: a (0,0,0), b (0,0,1), c (1,0,0) gives (0,1,0), so
        // swapping two indices flips the sign.
        const Vec3 winding = glm::cross(b - a, c - a);
        const Vec3 centre = (a + b + c) / 3.0f;
        EXPECT_GT(glm::dot(winding, centre - inside), 0.0f) << "triangle " << i / 3;
        EXPECT_GT(glm::dot(winding, mesh.vertices[mesh.indices[i]].normal), 0.0f);
    }
}

// GoogleTest needs unique names here, hence separate ones for the coarse variants.
INSTANTIATE_TEST_SUITE_P(
    Shapes, UnitMeshTest,
    ::testing::Values(ShapeCase{MeshShape::Box, "Box", true},
                      ShapeCase{MeshShape::Cylinder, "Cylinder", true},
                      ShapeCase{MeshShape::Wedge, "Wedge", true},
                      ShapeCase{MeshShape::Cone, "Cone", true},
                      ShapeCase{MeshShape::Cylinder, "CoarseCylinder", true, kCoarseRoundSegments},
                      ShapeCase{MeshShape::Cone, "CoarseCone", true, kCoarseRoundSegments},
                      ShapeCase{MeshShape::Plane, "Plane", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnitMeshTest, PlaneFacesUp) {
    for (const MeshVertex& v : BuildUnitMesh(MeshShape::Plane).vertices)
        EXPECT_EQ(v.normal, Vec3(0, 1, 0));
}

TEST(CarBodyPartsTest, FitTheBodyBoxWithFourWheelsOnTheGround) {
    const Vec3 size(1.8f, 1.3f, 4.2f);
    const auto parts = CarBodyParts(size);
    int wheels = 0;
    float lowest = 1e9f;
    for (const CarPart& part : parts) {
        const MeshData mesh = BuildUnitMesh(part.shape);
        for (const MeshVertex& v : mesh.vertices) {
            const Vec3 p = Vec3(part.local * Vec4(v.position, 1.0f));
            // The box is centred on the origin, so x may reach 0.9 + 0.05 = 0.95 either way.
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_LE(std::abs(p[axis]), 0.5f * size[axis] + 0.05f);
            // Taken over all parts; for a height of 1.3 it must end at -0.65.
            lowest = std::min(lowest, p.y);
        }
        wheels += part.isWheel;
    }
    EXPECT_EQ(wheels, 4);
    // The wheels carry the car: nothing hangs below their bottoms.
    EXPECT_NEAR(lowest, -0.5f * size.y, 1e-3f);
}

}  // namespace
}  // namespace td
