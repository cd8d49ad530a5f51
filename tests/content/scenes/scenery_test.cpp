// The four scenery themes as the game scene builds them, around the shipped
// courses of their levels: nothing stands on a course or its run-off,
// nothing has a collider, the ground markings lie under the tarmac, and a
// theme of hundreds of pieces draws in a few instanced calls.

#include "content/scenes/scenery.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/levels/level_file.h"
#include "content/levels/shipped_levels.h"
#include "game/play_selection.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/mesh_library.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/physics/collider.h"

namespace td {
namespace {

struct ThemeCase {
    SceneryTheme theme;
    const char* name;
    bool airport;
    int variant;
};

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

class ThemeScenery : public ::testing::TestWithParam<ThemeCase> {};

TEST_P(ThemeScenery, StandsOffItsCoursesAndDrawsInFewCalls) {
    const ThemeCase& c = GetParam();
    std::vector<levels::LevelData> courses;
    SceneryLayout layout;
    for (const levels::ShippedLevelFile& file : levels::ShippedLevelFiles()) {
        levels::LevelData level = levels::ParseLevelFile(file.name, file.text);
        if (ThemeOfLevel(level.level) != c.theme) continue;
        layout.KeepClear(level);
        courses.push_back(std::move(level));
    }
    ASSERT_FALSE(courses.empty());

    Engine engine;
    Scene& scene = engine.scenes().activeScene();
    GameObject& root = c.airport ? BuildAirportTheme(scene, c.name, c.variant, layout)
                                 : BuildDesertTheme(scene, c.name, c.variant, layout);
    EXPECT_FALSE(root.activeSelf()) << "hidden until its level shows it";
    EXPECT_TRUE(root.GetComponentsInChildren<Collider>(true).empty());
    const MeshLibrary& library = engine.Service<MeshLibrary>();

    const auto renderers = root.GetComponentsInChildren<MeshRenderer>(true);
    std::set<std::pair<int, int>> batches;  // (shape, mesh): one draw call each
    int pieces = 0;
    for (const MeshRenderer* mr : renderers) {
        batches.insert({static_cast<int>(mr->shape), mr->mesh});
        const Mat4 world = mr->transform().localToWorldMatrix();
        if (mr->shape == MeshShape::Plane) {
            EXPECT_LT(world[3].y, 0.0f) << mr->gameObject().name << " over the tarmac";
            continue;
        }
        ASSERT_EQ(mr->shape, MeshShape::Custom) << mr->gameObject().name;
        const LibraryMesh* mesh = library.Get(mr->mesh);
        ASSERT_NE(mesh, nullptr) << mr->gameObject().name;
        ++pieces;
        // The footprint, sampled across its bounds, stays off every course's
        // tarmac (the course's width and 24 m of run-off each side).
        for (int i = 0; i <= 4; ++i)
            for (int k = 0; k <= 4; ++k) {
                const Vec3 local(glm::mix(mesh->boundsMin.x, mesh->boundsMax.x, i / 4.0f), 0.0f,
                                 glm::mix(mesh->boundsMin.z, mesh->boundsMax.z, k / 4.0f));
                const Vec3 at = Vec3(world * Vec4(local, 1.0f));
                for (const levels::LevelData& level : courses)
                    for (size_t s = 1; s < level.centreLine.size(); ++s) {
                        const Vec2 a(level.centreLine[s - 1].x, level.centreLine[s - 1].z);
                        const Vec2 b(level.centreLine[s].x, level.centreLine[s].z);
                        ASSERT_GE(DistanceToSegment(Vec2(at.x, at.z), a, b),
                                  0.5f * level.width + 24.0f)
                            << mr->gameObject().name << " stands on level " << level.level;
                    }
            }
    }
    EXPECT_GE(pieces, 150) << "a theme worth the name";
    RecordProperty("pieces", pieces);
    RecordProperty("batches", static_cast<int>(batches.size()));
    EXPECT_LE(batches.size(), 25u) << "draw calls for the theme";
}

INSTANTIATE_TEST_SUITE_P(
    Themes, ThemeScenery,
    ::testing::Values(ThemeCase{SceneryTheme::airPortTheme1, "airPortTheme1", true, 1},
                      ThemeCase{SceneryTheme::airPortTheme2, "airPortTheme2", true, 2},
                      ThemeCase{SceneryTheme::desertTheme1, "desertTheme1", false, 1},
                      ThemeCase{SceneryTheme::desertTheme2, "desertTheme2", false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The layout keeps the tarmac and run-off clear and nothing more.
TEST(SceneryLayoutTest, KeepsACourseAndItsRunOffClear) {
    levels::LevelData level;
    level.width = 16.0f;
    level.centreLine = {{0.0f, 0.0f}, {0.0f, 100.0f}, {100.0f, 100.0f}};
    SceneryLayout layout;
    layout.KeepClear(level);
    struct Case {
        float x, z, radius;
        bool clear;
    };
    const Case cases[] = {
        {0, 50, 1, false},   {30, 50, 1, false},  // on the tarmac, in the run-off
        {40, 50, 1, true},   {40, 50, 8, false},  // off it, unless the piece is wide
        {50, 60, 1, true},   {50, 75, 1, false},  // inside the bend, short of the second leg
        {-40, -40, 5, true}, {150, 100, 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layout.Clear(c.x, c.z, c.radius), c.clear) << c.x << ", " << c.z;
    EXPECT_EQ(layout.min(), Vec2(0, 0));
    EXPECT_EQ(layout.max(), Vec2(100, 100));
}

}  // namespace
}  // namespace td
