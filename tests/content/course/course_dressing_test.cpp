// A shipped level's dressing as the level builder puts it in the scene:
// the markings' one mesh, the tyre walls, the checkpoint and finish gates
// and the flags, all for the eye: none carries a collider, the gates hide
// with their checkpoints.

#include "content/course/course_dressing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/level_builder.h"
#include "content/levels/level_file.h"
#include "content/levels/shipped_levels.h"
#include "game/level_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/mesh_library.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/scene_manager.h"
#include "platform/physics/collider.h"

namespace td {
namespace {

// Loads one level into a running engine for a test to inspect. The scene callback captures this,
// so the object must stay where it was constructed.
struct DressedLevel {
    explicit DressedLevel(int number) {
        // Levels count from 1 and the list from 0, so level 6 is entry 5. The bounds-checked at()
        // throws for a number outside the list.
        const auto& file = levels::ShippedLevelFiles().at(static_cast<size_t>(number - 1));
        // The data must be parsed before the scene loads, because the callback builds the level
        // from it.
        data = levels::ParseLevelFile(file.name, file.text);
        Debug::SetEcho(false);
        SceneManager::RegisterScene("CourseDressingTest", [this](Scene& scene) {
            root = &BuildLevel(scene, data);
            root->SetActive(true);
        });
        engine = std::make_unique<Engine>();
        engine->scenes().LoadScene("CourseDressingTest");
        // Runs one frame at 60 per second, so the tests look at a level that has been through an
        // engine update.
        engine->RunFrame(1.0f / 60.0f);
    }
    // Paths are given relative to the level's root: "TyreWalls" in level 6 is looked up as
    // "/Level6/TyreWalls".
    GameObject* Find(const std::string& path) const {
        return engine->scenes().Find("/Level" + std::to_string(data.level) + "/" + path);
    }
    // Declared before engine and therefore destroyed after it, so the level data outlives the
    // scene built from it.
    levels::LevelData data;
    std::unique_ptr<Engine> engine;
    // Set by the scene callback and not owned here.
    GameObject* root = nullptr;
};

// No collider on `go` or under it, hidden parts included.
void ExpectNoCollider(const GameObject& go) {
    EXPECT_EQ(go.GetComponentInChildren<Collider>(true), nullptr) << go.name;
}

TEST(CourseDressing, MarkingsAndTyreWallsAreLibraryMeshesWithoutColliders) {
    DressedLevel level(6);
    GameObject* markings = level.Find("CourseMarkings");
    ASSERT_NE(markings, nullptr);
    auto* paint = markings->GetComponent<MeshRenderer>();
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(paint->shape, MeshShape::Custom);
    // The renderer holds only a mesh id; resolving it in the current library shows that the id
    // stands for real geometry.
    const LibraryMesh* mesh = MeshLibrary::current()->Get(paint->mesh);
    ASSERT_NE(mesh, nullptr);
    EXPECT_FALSE(mesh->data.vertices.empty());
    ExpectNoCollider(*markings);

    GameObject* walls = level.Find("TyreWalls");
    ASSERT_NE(walls, nullptr);
    const auto sections = walls->GetComponentsInChildren<MeshRenderer>();
    // Stops the test on an empty list, which would otherwise pass the loop without checking a
    // thing and make front() invalid.
    ASSERT_FALSE(sections.empty());
    for (const MeshRenderer* section : sections) {
        EXPECT_EQ(section->shape, MeshShape::Custom);
        EXPECT_EQ(section->mesh, sections.front()->mesh) << "one mesh, drawn instanced";
    }
    ExpectNoCollider(*walls);
}

TEST(CourseDressing, CheckpointGatesGlowOverTheCourseAndHideWhenPassed) {
    DressedLevel level(3);
    const LevelManager* objectives = level.root->GetComponent<LevelManager>();
    // One checkpoint object per checkpoint in the level data, so the loop below covers the whole
    // course.
    ASSERT_EQ(objectives->checkPoints.size(), level.data.checkpoints.size());
    for (const Ref<GameObject>& checkPoint : objectives->checkPoints) {
        // A missing gate becomes null here, letting the assertion name the checkpoint instead of
        // the test crashing on the dereference.
        GameObject* gate = checkPoint->transform().Find("CheckPointGate")
                               ? &checkPoint->transform().Find("CheckPointGate")->gameObject()
                               : nullptr;
        ASSERT_NE(gate, nullptr) << checkPoint->name;
        // This is the world position, so it holds whatever height the checkpoint object itself
        // has.
        EXPECT_NEAR(gate->transform().position().y, 0.0f, 1e-4f) << "stands on the ground";
        const auto* banner =
            gate->transform().Find("Banner")->gameObject().GetComponent<MeshRenderer>();
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->material, MeshMaterial::Light);
        EXPECT_GT(banner->size.x, level.data.width) << "spans the course";
        // The posts stand outside the barriers.
        for (const char* post : {"PostLeft", "PostRight"}) {
            const Transform* t = gate->transform().Find(post);
            ASSERT_NE(t, nullptr);
            // Measured sideways from the gate's middle, on either side: on a course 10 wide, each
            // post must be more than 5.3 out.
            EXPECT_GT(std::abs(t->localPosition.x), 0.5f * level.data.width + 0.3f);
        }
        ExpectNoCollider(*gate);
    }
    GameObject& first = *objectives->checkPoints.front();
    GameObject& gate = first.transform().Find("CheckPointGate")->gameObject();
    EXPECT_TRUE(gate.activeInHierarchy());
    // Only the checkpoint is switched off; the gate's own flag is not touched. The gate goes
    // inactive because activeInHierarchy also depends on its parents.
    first.SetActive(false);  // as passing it does
    EXPECT_FALSE(gate.activeInHierarchy());
}

TEST(CourseDressing, TheFinishHasAGateAndFlagsGlowOnTallPoles) {
    DressedLevel level(4);
    GameObject* gate = level.Find("Finish/Gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_NE(gate->transform().Find("PostLeft"), nullptr);
    ExpectNoCollider(*gate);
    GameObject* pole = level.Find("Flag1/FlagObject");
    ASSERT_NE(pole, nullptr);
    const auto* cloth = level.Find("Flag1/FlagObject/Cloth")->GetComponent<MeshRenderer>();
    ASSERT_NE(cloth, nullptr);
    EXPECT_EQ(cloth->material, MeshMaterial::Light);
    // Heights here and for the disc are world positions, so they include the flag's own placement
    // in the level.
    EXPECT_GT(cloth->transform().position().y, 4.5f) << "seen over the barriers";
    GameObject* disc = level.Find("Flag1/FlagObject/Disc");
    ASSERT_NE(disc, nullptr);
    EXPECT_LT(disc->transform().position().y, 0.1f) << "on the road";
    // Cloth and Disc are children of this object, so the one search covers all the flag's parts
    // checked above.
    ExpectNoCollider(*pole);
}

}  // namespace
}  // namespace td
