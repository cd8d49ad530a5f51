// A reset in a level of "InGameAirPort", by R or by the dashboard's reset
// button, driven on level 8 (no traffic; the course runs 98 m straight up +z
// to the first checkpoint, then turns right towards the second): the car
// comes back on the course line, at rest, facing along it, behind the fade,
// and never behind the last checkpoint passed (the start before any) nor into
// the next one.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/game_manager.h"
#include "game/kvd_car_controller.h"
#include "game/level_manager.h"
#include "menu/loading/scene_list.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_manager.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/vehicle/car_reset_fade.h"
#include "platform/vehicle/waypoint_path.h"

namespace td {
namespace {

enum class Trigger { RKey, ResetButton };

class GameSceneReset : public ::testing::TestWithParam<Trigger> {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
        PlayerPrefs::Install(nullptr);
        PlayerPrefs::SetInt("selectedLevel", 8);
        PlayerPrefs::SetInt("selectedCar", 1);
        PlayerPrefs::SetString("firstTimeTutorial", "false");
        engine = std::make_unique<Engine>();
        engine->scenes().LoadScene(kGameScene);
        Seconds(1.0f);
        ASSERT_TRUE(GameManager::_instance);
        ASSERT_TRUE(LevelManager::_instance);
        level = LevelManager::_instance.get();
        car = GameManager::_instance->currentPlayer->GetComponent<KVD_CarControllerV3>();
        ASSERT_NE(car, nullptr);
        ASSERT_TRUE(level->courseLine);
        line = level->courseLine.get();
    }
    void TearDown() override { Input::SetKey(KeyCode::Up, false); }

    void Seconds(float s) {
        for (int i = 0, n = static_cast<int>(s * 60.0f + 0.5f); i < n; ++i)
            engine->RunFrame(1.0f / 60.0f);
    }
    Vec3 At() const { return car->transform().position(); }
    float Along() const { return line->NearestDistance(At()); }
    float CheckPointAlong(int i) const {
        return line->NearestDistance(
            level->checkPoints[static_cast<size_t>(i)]->transform().position());
    }
    void Teleport(Vec3 to) {
        car->transform().SetPosition(to);
        Rigidbody* body = car->GetComponent<Rigidbody>();
        body->MovePosition(to);
        body->SetVelocity(Vec3(0.0f));  // standing there
    }
    float FadeAlpha() const {
        return engine->scenes().Find("/DashboardCanvas/ResetFade")->GetComponent<Image>()->color.a;
    }
    // Full throttle on the keyboard until the car is past `z`.
    void DriveUpTo(float z) {
        Input::SetKey(KeyCode::Up, true);
        for (int i = 0; i < 60 * 20 && At().z < z; ++i) Seconds(1.0f / 60.0f);
        ASSERT_GE(At().z, z) << "the car did not get there";
    }

    // Resets the way the case asks, at speed when the car has it, and checks
    // the fade on the way: the car is off the road behind a black screen,
    // then back at rest while the screen clears.
    void ResetAndWait() {
        if (GetParam() == Trigger::RKey) {
            Input::SetKey(KeyCode::R, true);
            Seconds(1.0f / 60.0f);
            Input::SetKey(KeyCode::R, false);
        } else {
            GameObject* button = engine->scenes().Find("/DashboardCanvas/TopButtons/ResetBtn");
            ASSERT_NE(button, nullptr);
            ASSERT_TRUE(button->activeInHierarchy());
            const Vec2 at = ComputeCanvasRect(*button->GetComponent<RectTransform>()).center();
            auto* events = engine->GetSystem<EventSystem>();
            events->PointerDown(1, at);
            Seconds(1.0f / 60.0f);
            events->PointerUp(1, at);
            Seconds(1.0f / 60.0f);
        }
        ASSERT_TRUE(car->resetting());
        Seconds(0.2f);
        EXPECT_GT(FadeAlpha(), 0.5f) << "the screen goes dark before the car moves";
        Seconds(0.15f);
        EXPECT_TRUE(car->resetting());
        EXPECT_LT(std::abs(car->speed()), 1.0f) << "back on the road at rest";
        Seconds(0.6f);
        EXPECT_FALSE(car->resetting());
        EXPECT_EQ(FadeAlpha(), 0.0f);
    }

    // On the course line `along` metres from its start, facing along it, at rest.
    void ExpectOnTheLineAt(float along, float within) {
        Vec3 forward;
        const Vec3 onLine = line->PointAt(along, &forward);
        EXPECT_NEAR(At().x, onLine.x, within);
        EXPECT_NEAR(At().z, onLine.z, within);
        EXPECT_GT(glm::dot(car->transform().forward(), forward), 0.99f) << "faces along the course";
        EXPECT_LT(glm::length(car->GetComponent<Rigidbody>()->velocity()), 0.5f);
        EXPECT_GT(At().y, 0.2f) << "fell through the ground";
    }

    std::unique_ptr<Engine> engine;
    LevelManager* level = nullptr;
    KVD_CarControllerV3* car = nullptr;
    const WaypointPath* line = nullptr;
};

TEST_P(GameSceneReset, AtSpeedPastACheckpointPutsTheCarOnTheCourseWhereItLeftIt) {
    DriveUpTo(level->checkPoints[0]->transform().position().z +
              6.0f);  // short of the corner's wall
    ASSERT_EQ(level->checkPointCount, 1);
    EXPECT_GT(car->speed(), 40.0f);
    Input::SetKey(KeyCode::Up, false);
    const float leftAt = line->NearestDistance(At(), CheckPointAlong(0), line->Length());
    ResetAndWait();
    ExpectOnTheLineAt(leftAt, 5.0f);  // it rolls on a few metres behind the fade
    EXPECT_GE(Along(), CheckPointAlong(0) - 0.5f);
    EXPECT_EQ(level->checkPointCount, 1);
}

TEST_P(GameSceneReset, FarPastTheLastCheckpointKeepsTheWayDriven) {
    DriveUpTo(level->checkPoints[0]->transform().position().z + 3.0f);
    ASSERT_EQ(level->checkPointCount, 1);
    Input::SetKey(KeyCode::Up, false);
    Vec3 forward;
    const float along = CheckPointAlong(0) + 40.0f;
    const Vec3 onLine = line->PointAt(along, &forward);
    Teleport(onLine + glm::cross(forward, Vec3(0, 1, 0)) * 4.0f + Vec3(0, 1, 0));  // off to a side
    ResetAndWait();
    ExpectOnTheLineAt(along, 1.0f);
}

TEST_P(GameSceneReset, BehindTheLastCheckpointPutsTheCarAtIt) {
    DriveUpTo(level->checkPoints[0]->transform().position().z + 3.0f);
    ASSERT_EQ(level->checkPointCount, 1);
    Input::SetKey(KeyCode::Up, false);
    Teleport(Vec3(1.0f, 1.0f, 40.0f));  // spun and slid back down the straight
    ResetAndWait();
    ExpectOnTheLineAt(CheckPointAlong(0), 1.0f);
    EXPECT_EQ(level->checkPointCount, 1) << "a passed checkpoint does not count again";
}

TEST_P(GameSceneReset, BeforeAnyCheckpointBehindTheStartPutsTheCarAtTheStart) {
    Teleport(Vec3(0.5f, 1.0f, 1.0f));
    ResetAndWait();
    ExpectOnTheLineAt(line->NearestDistance(level->vehiclePos->position()), 1.0f);
    EXPECT_EQ(level->checkPointCount, 0);
}

TEST_P(GameSceneReset, NeverPutsTheCarIntoACheckpointItHasNotPassed) {
    const Vec3 checkPoint = level->checkPoints[0]->transform().position();
    // Off the course beside the first checkpoint, outside its trigger.
    Teleport(Vec3(checkPoint.x - 30.0f, 1.0f, checkPoint.z));
    ResetAndWait();
    EXPECT_LE(Along(), CheckPointAlong(0) - level->checkPointReach + 0.5f);
    ExpectOnTheLineAt(CheckPointAlong(0) - level->checkPointReach, 1.0f);
    Seconds(1.0f);
    EXPECT_EQ(level->checkPointCount, 0) << "the reset gave a checkpoint away";
}

TEST_P(GameSceneReset, NeverPutsTheCarIntoTheFinish) {
    for (const Ref<GameObject>& checkPoint : level->checkPoints) {  // all passed
        checkPoint->SetActive(false);
        level->CheckPointTargets();
    }
    ASSERT_TRUE(level->finishPoint->activeSelf());
    const Vec3 finish = level->finishPoint->transform().Find("FinishTrigger")->position();
    Teleport(Vec3(finish.x + 20.0f, 1.0f, finish.z));  // off the course beside it
    ResetAndWait();
    EXPECT_LE(Along(), line->NearestDistance(finish) - level->checkPointReach + 0.5f);
    Seconds(1.0f);
    EXPECT_FALSE(GameManager::isLevelComplete) << "the reset finished the level";
}

INSTANTIATE_TEST_SUITE_P(Cases, GameSceneReset,
                         ::testing::Values(Trigger::RKey, Trigger::ResetButton));

}  // namespace
}  // namespace td
