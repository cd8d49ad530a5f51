// The waypoint path follower on its own: it moves along the path at its
// speed, facing the way it goes, `height` above the points; Pause holds it
// until Resume, and nothing resumes it by itself.

#include "platform/vehicle/path_follower.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/waypoint_path.h"

namespace td {
namespace {

// A car on a path with 100 m legs, the first along +x and the second along +z. At 10 m/s, seconds
// turn into metres easily: 2 s is about 20 m. The body is kinematic, so gravity does not pull it
// off the height the follower gives it.
struct Lane {
    Lane() {
        Scene& scene = engine.scenes().activeScene();
        auto& path = scene.CreateObject("Lane").AddComponent<WaypointPath>();
        path.points = {Vec3(0, 0, 0), Vec3(100, 0, 0), Vec3(100, 0, 100), Vec3(0, 0, 100)};
        GameObject& car = scene.CreateObject("Car");
        car.AddComponent<Rigidbody>().isKinematic = true;
        car.AddComponent<BoxCollider>();
        follower = &car.AddComponent<PathFollower>();
        follower->path = &path;
        follower->speed = 10.0f;
        follower->height = 0.5f;
    }
    void Run(float seconds) {
        // Adding a half rounds to the nearest frame, so a product just under a whole number does
        // not lose one; 0.5 s gives 30 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            engine.RunFrame(1.0f / 60.0f);
    }
    Engine engine;
    PathFollower* follower = nullptr;
};

TEST(PathFollower, MovesAlongThePathFacingTheWayItGoes) {
    Lane lane;
    lane.Run(2.0f);
    const Transform& t = lane.follower->transform();
    EXPECT_NEAR(lane.follower->distanceTravelled, 20.0f, 0.5f);
    // On the first leg x equals the distance from the start, so it is compared with the follower's
    // own count and can be held far tighter than the 20 m above.
    EXPECT_NEAR(t.position().x, lane.follower->distanceTravelled, 1e-3f);
    EXPECT_NEAR(t.position().y, 0.5f, 1e-4f);
    EXPECT_NEAR(t.forward().x, 1.0f, 1e-4f);
    // Eleven seconds in all is about 110 m, some 10 m past the corner. `t` is a reference, so it
    // shows the new heading.
    lane.Run(9.0f);  // round the first corner
    EXPECT_NEAR(t.forward().z, 1.0f, 1e-4f);
}

TEST(PathFollower, PauseHoldsItWithoutResumingByItselfAndResumeLetsItGo) {
    Lane lane;
    lane.Run(0.5f);
    lane.follower->Pause();
    const Vec3 held = lane.follower->transform().position();
    const float travelled = lane.follower->distanceTravelled;
    lane.Run(3.0f);
    // Exact on purpose: a paused follower may not creep by even a fraction of a frame.
    EXPECT_EQ(lane.follower->distanceTravelled, travelled);
    EXPECT_LT(glm::length(lane.follower->transform().position() - held), 1e-3f);
    lane.follower->Resume();
    lane.Run(1.0f);
    EXPECT_NEAR(lane.follower->distanceTravelled - travelled, 10.0f, 1.0f);
    EXPECT_GT(glm::length(lane.follower->transform().position() - held), 5.0f);
}

}  // namespace
}  // namespace td
