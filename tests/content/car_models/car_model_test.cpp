#include "content/car_models/car_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/garage_cars.h"

namespace td {
namespace {

struct Bounds {
    Vec3 lo{1e9f}, hi{-1e9f};
};

Bounds BoundsOf(const MeshData& mesh) {
    Bounds b;
    for (const MeshVertex& v : mesh.vertices) {
        b.lo = glm::min(b.lo, v.position);
        b.hi = glm::max(b.hi, v.position);
    }
    return b;
}

// Every normal is unit length and agrees with its triangle's winding (the
// renderer culls by winding, lights by normal), and the faces furthest out
// along each direction look that way: a mesh turned inside out fails.
void ExpectOutwardFaces(const MeshData& mesh, const std::string& what) {
    ASSERT_FALSE(mesh.indices.empty()) << what;
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << what;
    const Vec3 directions[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -1}};
    std::array<float, 5> best;
    best.fill(-1e9f);
    std::array<Vec3, 5> bestNormal{};
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const Vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const Vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
        ASSERT_NEAR(glm::length(a.normal), 1.0f, 1e-3f) << what;
        ASSERT_GT(glm::dot(glm::cross(b - a.position, c - a.position), a.normal), 0.0f)
            << what << " triangle " << i / 3;
        const Vec3 centre = (a.position + b + c) / 3.0f;
        for (size_t d = 0; d < 5; ++d) {
            const float along = glm::dot(centre, directions[d]);
            if (along > best[d]) {
                best[d] = along;
                bestNormal[d] = a.normal;
            }
        }
    }
    for (size_t d = 0; d < 5; ++d)
        EXPECT_GT(glm::dot(bestNormal[d], directions[d]), 0.0f) << what << " direction " << d;
}

bool HasMaterial(const MeshData& mesh, MeshMaterial m) {
    return std::any_of(mesh.vertices.begin(), mesh.vertices.end(),
                       [m](const MeshVertex& v) { return v.material == static_cast<float>(m); });
}

class GarageCarModel : public ::testing::TestWithParam<int> {
  protected:
    CarDescription car = GarageCars()[static_cast<size_t>(GetParam() - 1)];
};

// The model fills its car's body box (the box the garage and the chase
// camera frame) without poking out of it more than a mirror's width, has
// glass, lamps, brake lights and paint, and its wheels stand on the ground
// where the simulation hangs them.
TEST_P(GarageCarModel, FitsItsBodyBoxWithEveryPart) {
    const Vec3 size = car.bodySize;
    const MeshData body = models::BuildCarBody(models::GarageCarShape(car.number), size);
    ExpectOutwardFaces(body, car.name);
    const Bounds b = BoundsOf(body);
    EXPECT_LE(b.hi.x, 0.5f * size.x + 0.03f);
    EXPECT_GE(b.lo.x, -0.5f * size.x - 0.03f);
    EXPECT_GE(b.hi.x, 0.45f * size.x);
    EXPECT_LE(b.hi.y, 0.5f * size.y + 0.005f);
    EXPECT_GE(b.hi.y, 0.2f * size.y) << "the roof or screen rises well over the middle";
    EXPECT_GE(b.lo.y, -0.5f * size.y);
    EXPECT_LE(b.hi.z, 0.5f * size.z + 0.03f);
    EXPECT_GE(b.lo.z, -0.5f * size.z - 0.03f);
    EXPECT_GE(b.hi.z - b.lo.z, 0.97f * size.z);
    for (MeshMaterial m : {MeshMaterial::Paint, MeshMaterial::Glass, MeshMaterial::Trim,
                           MeshMaterial::Light, MeshMaterial::BrakeLight})
        EXPECT_TRUE(HasMaterial(body, m)) << car.name << " material " << static_cast<int>(m);

    const auto mounts = models::WheelMountsOf(car);
    ASSERT_EQ(mounts.size(), 4u);
    for (const WheelMount& w : mounts) {
        EXPECT_NEAR(w.centre.y - w.radius, -0.5f * size.y, 1e-4f);
        EXPECT_LE(std::abs(w.centre.x) + 0.5f * w.width, 0.5f * size.x + 0.03f);
        EXPECT_LT(std::abs(w.centre.z) + w.radius, 0.5f * size.z);
    }
}

// A wheel fills its unit box with the tyre outside and rubber on it.
TEST_P(GarageCarModel, WheelIsATyreOnARim) {
    const MeshData wheel = models::BuildWheel(models::GarageCarShape(car.number).rim);
    ExpectOutwardFaces(wheel, car.name + " wheel");
    const Bounds b = BoundsOf(wheel);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_LE(b.hi[axis], 0.51f);
        EXPECT_GE(b.lo[axis], -0.51f);
    }
    EXPECT_NEAR(b.hi.y, 0.5f, 0.01f);
    EXPECT_TRUE(HasMaterial(wheel, MeshMaterial::Rubber));
}

INSTANTIATE_TEST_SUITE_P(All, GarageCarModel, ::testing::Range(1, 21));

// Side silhouette: the highest point of the model in each of 24 slices
// along its length, to the centimetre, in shares of the body box.
std::vector<int> Silhouette(const MeshData& mesh, Vec3 size) {
    std::vector<float> top(24, -1.0f);
    for (const MeshVertex& v : mesh.vertices) {
        const int slice =
            std::clamp(static_cast<int>((v.position.z / size.z + 0.5f) * 24.0f), 0, 23);
        top[static_cast<size_t>(slice)] =
            std::max(top[static_cast<size_t>(slice)], v.position.y / size.y + 0.5f);
    }
    std::vector<int> out;
    for (float t : top) out.push_back(static_cast<int>(std::lround(t * 100.0f)));
    return out;
}

// No two garage cars look the same from the side, nor are built of the
// same parts.
TEST(GarageCarModels, EveryCarHasItsOwnSilhouetteAndParts) {
    std::vector<std::vector<int>> silhouettes;
    // Parts: how many vertices of each material, wheel included.
    std::set<std::array<int, 7>> parts;
    for (const CarDescription& car : GarageCars()) {
        const MeshData body =
            models::BuildCarBody(models::GarageCarShape(car.number), car.bodySize);
        silhouettes.push_back(Silhouette(body, car.bodySize));
        std::array<int, 7> counts{};
        for (const MeshData& m : {body, models::BuildWheel(models::GarageCarShape(car.number).rim)})
            for (const MeshVertex& v : m.vertices) ++counts[static_cast<size_t>(v.material)];
        parts.insert(counts);
    }
    for (size_t a = 0; a < silhouettes.size(); ++a)
        for (size_t b = a + 1; b < silhouettes.size(); ++b) {
            int differ = 0;
            for (size_t i = 0; i < silhouettes[a].size(); ++i)
                differ += std::abs(silhouettes[a][i] - silhouettes[b][i]) >= 2;
            EXPECT_GE(differ, 2) << "cars " << a + 1 << " and " << b + 1;
        }
    EXPECT_EQ(parts.size(), 20u);
}

// A car's model is built once per library: the game scene's templates, the
// practice car and the garage all draw the same mesh.
TEST(GarageCarModels, BuiltOncePerLibrary) {
    MeshLibrary library;
    const CarDescription car = GarageCars()[4];
    const int id = CarModel(library, car);
    const int meshes = library.size();
    EXPECT_EQ(meshes, 2);  // body and wheel
    EXPECT_EQ(CarModel(library, car), id);
    EXPECT_EQ(library.size(), meshes);
    const LibraryMesh* body = library.Get(id);
    ASSERT_NE(body, nullptr);
    EXPECT_NE(library.Get(body->wheelMesh), nullptr);
    EXPECT_EQ(body->wheels.size(), 4u);
    EXPECT_NE(CarModel(library, GarageCars()[5]), id);
}

// The builder's boxes are closed and convex: every face looks away from the
// middle, bevelled or not.
TEST(ModelBuilderTest, BoxFacesLookAwayFromItsMiddle) {
    for (float bevel : {0.0f, 0.1f}) {
        models::ModelBuilder b;
        const Vec3 centre(1, 2, 3);
        b.Box(centre, Vec3(0.5f, 0.3f, 1.0f), models::kPaint, bevel);
        b.TurnedBox(centre, Vec3(0.5f, 0.3f, 1.0f), 0.4f, 0.3f, models::kPaint);
        const MeshData m = b.Take();
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const Vec3 a = m.vertices[m.indices[i]].position;
            const Vec3 c = (a + m.vertices[m.indices[i + 1]].position +
                            m.vertices[m.indices[i + 2]].position) /
                           3.0f;
            EXPECT_GT(glm::dot(m.vertices[m.indices[i]].normal, c - centre), 0.0f);
        }
    }
}

}  // namespace
}  // namespace td
