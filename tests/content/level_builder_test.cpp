// A level built from its shipped file: what the level flow, the player car
// and the traffic find in it, and the physics under and around it.

#include "content/level_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "content/levels/level_file.h"
#include "content/levels/shipped_levels.h"
#include "game/flag_collectable.h"
#include "game/level_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/vehicle/path_follower.h"

namespace td {
namespace {

// Levels count from 1 and the list from 0. A number outside the list, 0 included, makes at() throw
// rather than hand back a wrong level.
levels::LevelData Shipped(int number) {
    const auto& file = levels::ShippedLevelFiles().at(static_cast<size_t>(number - 1));
    return levels::ParseLevelFile(file.name, file.text);
}

// One shipped level, built and shown as the level flow would show it.
struct BuiltLevel {
    // data is the first member, so it is parsed before the scene callback reads it. The callback
    // keeps `this` and sets root, so a BuiltLevel must stay where it was made. Tests compare the
    // built scene against the same data it was built from.
    explicit BuiltLevel(int number) : data(Shipped(number)) {
        Debug::SetEcho(false);
        SceneManager::RegisterScene("LevelBuilderTest", [this](Scene& scene) {
            root = &BuildLevel(scene, data);
            // Has to be read before the next line shows the level, or the state BuildLevel left it
            // in is lost.
            shownAtBuild = root->activeSelf();
            root->SetActive(true);
        });
        engine = std::make_unique<Engine>();
        engine->scenes().LoadScene("LevelBuilderTest");
        Frames(2);
        // Null when the root has no LevelManager, and taken only after the frames above, once root
        // is set.
        objectives = root->GetComponent<LevelManager>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame(1.0f / 60.0f);
    }
    levels::LevelData data;
    std::unique_ptr<Engine> engine;
    GameObject* root = nullptr;
    bool shownAtBuild = true;
    LevelManager* objectives = nullptr;
};

TEST(LevelBuilder, AHitLevelCarriesItsObjectivesCheckpointsFinishAndTraffic) {
    BuiltLevel level(2);
    EXPECT_EQ(level.root->name, "Level2");
    EXPECT_FALSE(level.shownAtBuild) << "the level flow shows the selected level";
    ASSERT_NE(level.objectives, nullptr);
    const LevelManager& m = *level.objectives;
    // Compared as total seconds, so how the time is split doesn't matter: 1 min 30 s and 0 min 90
    // s are both 90.
    EXPECT_EQ(m.totalMinutes * 60 + m.totalSeconds, level.data.minutes * 60 + level.data.seconds);
    EXPECT_EQ(m.hitTarget, level.data.hitTarget);
    // This level is won by hits, so no flags may be asked for.
    EXPECT_EQ(m.collectTarget, 0);
    EXPECT_EQ(m.driftTarget, level.data.driftTarget);
    EXPECT_EQ(m.edgeDriftTarget, level.data.edgeDriftTarget);
    EXPECT_EQ(m.currentSkyBox, skyboxes::desert);
    ASSERT_TRUE(m.vehiclePos);
    EXPECT_NEAR(m.vehiclePos->position().x, level.data.start.x, 1e-3f);
    EXPECT_NEAR(m.vehiclePos->position().z, level.data.start.z, 1e-3f);

    ASSERT_EQ(m.checkPoints.size(), level.data.checkpoints.size());
    // The level's logic finds checkpoints by tag and layer, and as triggers they let a car pass
    // through.
    for (const Ref<GameObject>& cp : m.checkPoints) {
        EXPECT_EQ(cp->tag, "CheckPoint");
        EXPECT_EQ(cp->layer, kLevelTriggerLayer);
        EXPECT_TRUE(cp->GetComponent<BoxCollider>()->isTrigger);
    }
    ASSERT_TRUE(m.finishPoint);
    EXPECT_FALSE(m.finishPoint->activeSelf()) << "hidden until every checkpoint is passed";
    ASSERT_TRUE(m.finishParticles);
    EXPECT_FALSE(m.finishParticles->activeSelf());
    ASSERT_TRUE(m.edgeTutorialArrow);
    EXPECT_FALSE(m.edgeTutorialArrow->activeSelf());

    // Counts the root's direct children only, so a barrier hung any deeper would be missed here.
    int edges = 0;
    for (Transform* child : level.root->transform().children())
        if (child->gameObject().tag == "Edge") ++edges;
    EXPECT_EQ(edges, static_cast<int>(level.data.barriers.size()));
    const auto traffic = Object::FindObjectsOfType<PathFollower>();
    ASSERT_EQ(traffic.size(), level.data.traffic.size());
    EXPECT_EQ(&traffic[0]->transform().parent()->gameObject(), level.root)
        << "traffic hides with its level";
}

TEST(LevelBuilder, AFlagLevelChainsItsFlagsInOrder) {
    BuiltLevel level(4);
    // 12 frames are 0.2 s, twice the flags' delay. Counting sooner would find more than one
    // showing.
    level.Frames(12);  // the flags hide their successors 0.1 s after they start
    const auto& flags = level.data.flags;
    ASSERT_GE(flags.size(), 2u);
    EXPECT_EQ(level.objectives->collectTarget, level.data.collectTarget);
    EXPECT_TRUE(Object::FindObjectsOfType<PathFollower>().empty()) << "no traffic on a flag level";
    int visible = 0;
    for (size_t i = 0; i < flags.size(); ++i) {
        // Names count from 1: index 0 is Flag1, and its successor, looked up below, is Flag2,
        // hence i + 2.
        GameObject* flag = level.engine->scenes().Find("/Level4/Flag" + std::to_string(i + 1));
        ASSERT_NE(flag, nullptr) << i;
        EXPECT_EQ(flag->tag, "Flag");
        EXPECT_EQ(flag->layer, kLevelTriggerLayer);
        auto* chain = flag->GetComponent<FlagCollectable>();
        ASSERT_NE(chain, nullptr);
        EXPECT_TRUE(chain->flagObject);
        if (i + 1 < flags.size()) {
            EXPECT_EQ(chain->nextFlag.get(),
                      level.engine->scenes().Find("/Level4/Flag" + std::to_string(i + 2)));
        } else {
            // The last flag ends the chain; a link here would lead back into it or to something
            // that is no flag.
            EXPECT_FALSE(chain->nextFlag);
        }
        // Asks for the hierarchy's state, so a flag under a hidden parent wouldn't count as
        // visible.
        if (flag->activeInHierarchy()) ++visible;
    }
    EXPECT_EQ(visible, 1) << "only the chain's first flag shows once the flags have started";
}

TEST(LevelBuilder, GroundIsUnderTheWholeCourseInTiles) {
    BuiltLevel level(30);
    for (const levels::GroundPoint& p : level.data.centreLine) {
        // From 0.5 m up and 1 m long, the ray finds only a surface between 0.5 and -0.5 m. The tag
        // then shows it met plain ground and not a checkpoint, flag or edge.
        const auto hit = Physics::Raycast(Vec3(p.x, 0.5f, p.z), Vec3(0, -1, 0), 1.0f);
        ASSERT_TRUE(hit) << p.x << ", " << p.z;
        EXPECT_EQ(hit->tag, "Untagged");
    }
    const auto hit =
        Physics::Raycast(Vec3(level.data.start.x, 0.5f, level.data.start.z), Vec3(0, -1, 0), 1.0f);
    ASSERT_TRUE(hit) << "ground under the start";
    // Goes through the boxes of the whole scene, not just the ground's, so a long barrier in one
    // piece would fail here as well. The 1 m is slack on the tile size.
    for (BoxCollider* box : Object::FindObjectsOfType<BoxCollider>()) {
        EXPECT_LE(box->size.x, kMaxGroundTile + 1.0f) << box->gameObject().name;
        EXPECT_LE(box->size.z, kMaxGroundTile + 1.0f) << box->gameObject().name;
    }
}

TEST(LevelBuilder, TrafficDrivesOnThroughTheLevelsTriggers) {
    BuiltLevel level(6);
    const auto traffic = Object::FindObjectsOfType<PathFollower>();
    ASSERT_FALSE(traffic.empty());
    PathFollower& car = *traffic[0];
    // The level has already run two frames, so progress is counted from here and not from zero.
    const float start = car.distanceTravelled;
    const float half = level.data.width * 0.5f;
    bool crossedCheckpoint = false;
    // 20 seconds at 60 frames each.
    constexpr int kFrames = 60 * 20;
    for (int f = 0; f < kFrames; ++f) {
        level.Frames(1);
        const Vec3 p = car.transform().position();
        // Looks after each single frame, as a check at the end would miss a checkpoint passed on
        // the way. The area is a square of the course's width round the checkpoint, not its actual
        // collider.
        for (const levels::GroundPoint& cp : level.data.checkpoints)
            if (std::abs(p.x - cp.x) < half && std::abs(p.z - cp.z) < half)
                crossedCheckpoint = true;
    }
    EXPECT_TRUE(crossedCheckpoint) << "the lane passes no checkpoint: the test proves nothing";
    // A tenth is allowed for slowing: at a speed of 10 the car must cover more than 180 of the 200
    // it could. One stopped by a trigger would fall well short.
    EXPECT_GT(car.distanceTravelled - start, 0.9f * 20.0f * car.speed) << "held up on its lane";
}

}  // namespace
}  // namespace td
