// The scoring and the objectives with the real car in a running engine: a
// car on a flat field with the play's cast (level flow, level, dashboard),
// driven by its own inputs. The car's checkpoint and flag triggers are passed
// on by a stand-in for the player car's sensing.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/flag_collectable.h"
#include "game/kvd_car_controller.h"
#include "game/level_manager.h"
#include "game/score_format.h"
#include "level_play_fixture.h"
#include "platform/engine/object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_handler.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/car_description.h"

namespace td {
namespace {

// What the player car does with level triggers, as far as these tests need.
class TriggerRelay : public Component, public IContactHandler {
  public:
    // Sorts triggers by tag and ignores the others. A flag is handed to its own component, which
    // moves the chain on; a checkpoint is reported to the running level, if there is one.
    void OnTriggerEnter(Collider& other) override {
        GameObject& object = other.gameObject();
        if (object.CompareTag("Flag")) {
            if (auto* flag = object.GetComponent<FlagCollectable>()) flag->EnalbeNext();
        } else if (object.CompareTag("CheckPoint")) {
            // Hidden before it is reported: the level just counts calls, so a gate that could be
            // entered twice would stand for two checkpoints.
            object.SetActive(false);
            if (LevelManager* level = LevelManager::_instance.get()) level->CheckPointTargets();
        }
    }
};

// The base constructor has already created the car and run one frame when the body is added here.
// From then on the car simulates, and its scoring comes from real sliding and contacts instead of
// direct calls.
struct Course : test::LevelPlay {
    Course() {
        GameObject& ground = scene.CreateObject("Ground");
        ground.transform().localPosition = Vec3(0.0f, -0.5f, 0.0f);
        ground.AddComponent<BoxCollider>().size = Vec3(600.0f, 1.0f, 600.0f);

        GameObject& body = car->gameObject();
        const CarDescription description;
        // Sets the car at its own ground clearance above the surface at y = 0. Height and chassis
        // box come from the same default description that the fixture gives car 1 when the
        // catalogue has none.
        body.transform().localPosition = Vec3(0.0f, GroundClearance(description), 0.0f);
        body.AddComponent<Rigidbody>();
        auto& box = body.AddComponent<BoxCollider>();
        const ChassisBox chassis = ChassisBoxOf(description);
        box.size = chassis.size;
        box.center = chassis.center;
        body.AddComponent<TriggerRelay>();
    }
    // A trigger gate across the straight ahead of the start, `z` metres on.
    GameObject& Gate(const std::string& name, const char* tag, float z) {
        GameObject& gate = scene.CreateObject(name);
        gate.tag = tag;
        // Four metres high around y = 1, the gate reaches from 1 m below the ground to 3 m above
        // it, and 15 m to either side. As a trigger it senses the car without stopping it.
        gate.transform().localPosition = Vec3(0.0f, 1.0f, z);
        auto& box = gate.AddComponent<BoxCollider>();
        box.size = Vec3(30.0f, 4.0f, 1.0f);
        box.isTrigger = true;
        return gate;
    }
    // Full gas until the car is `z` metres on; false when 20 s were not enough.
    bool DriveTo(float z) {
        car->gasInput = 1.0f;
        // At most 1200 frames. The position is tested before each frame, so a car already past z
        // returns at once, and the gas stays on afterwards, so a second call simply drives
        // further.
        for (int frame = 0; frame < 20 * 60; ++frame) {
            if (car->transform().position().z >= z) return true;
            Run(1);
        }
        return false;
    }
};

TEST(LevelPlayScene, AHandbrakeTurnScoresWhileItSlidesAndBanksWhenItGrips) {
    Course course;
    // With a target of 1, the first drift banked for a whole point earns the first star; the edge
    // target is far enough away to keep the second one out.
    course.level->driftTarget = 1;
    course.level->edgeDriftTarget = 100000;
    course.Run(2);
    KVD_CarControllerV3& car = *course.car;
    car.gasInput = 1.0f;
    course.RunSeconds(3.0f);
    // After 3 s of full gas the handbrake and full steering are held for 42 frames to break the
    // car loose. All inputs are then released, so that it grips again and the drift gets banked.
    car.handbrakeInput = true;
    car.steerInput = -1.0f;
    course.RunSeconds(0.7f);
    car.handbrakeInput = false;
    car.steerInput = 0.0f;
    car.gasInput = 0.0f;

    // Every frame: each banking adds the rounded count of the drift it ends.
    float lastCount = car.driftCount;
    // Values of the previous frame. Banking clears the running count, so the size of the drift
    // that just ended is known only from the frame before.
    float lastTotal = car.totalDrift;
    float most = lastCount;
    int banked = 0;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        course.Run(1);
        most = std::max(most, car.driftCount);
        if (car.driftCount > 0.0f) {
            EXPECT_EQ(course.dashboard->driftCountTxt->text,
                      "Drift: " + std::to_string(static_cast<int>(RoundHalfEven(car.driftCount))));
        }
        if (car.totalDrift != lastTotal) {
            ++banked;
            // Halves round to the even neighbour: a count of 12.5 banks 12, while 13.5 banks 14.
            // The total therefore grows in whole points.
            EXPECT_EQ(car.totalDrift - lastTotal, static_cast<float>(RoundHalfEven(lastCount)));
            EXPECT_EQ(course.dashboard->totalDriftTxt->text,
                      std::to_string(static_cast<int>(car.totalDrift)));
            EXPECT_EQ(course.dashboard->driftCountTxt->text, "");
        }
        lastCount = car.driftCount;
        lastTotal = car.totalDrift;
    }
    // The checks in the loop run only while a drift is counted or banked. These three make sure
    // that both happened, since a car that merely rolled straight on would pass the loop untested.
    EXPECT_GT(most, 10.0f) << "the handbrake turn hardly slid";
    EXPECT_GT(car.totalDrift, 0.0f) << "the handbrake turn never banked a drift";
    EXPECT_GE(banked, 1);
    EXPECT_FALSE(car.driftingNow) << "still sliding after 6 s";
    EXPECT_EQ(car.driftCount, 0.0f);
    EXPECT_TRUE(course.StarShown(0));
    EXPECT_FALSE(course.StarShown(1));
    EXPECT_EQ(course.gameManager->starsCollected, 1);
}

TEST(LevelPlayScene, KnocksWithinThreeSecondsCountOneHit) {
    Course course;
    course.Run(30);
    int collisions = 0;
    // Counts raw impacts independently of the scoring, so the test can tell a knock that was
    // swallowed by the window from a crate that missed the car.
    course.car->AddImpactListener([&](const CarImpact&) { ++collisions; });
    auto dropCrate = [&](const char* name) {
        GameObject& crate = course.scene.CreateObject(name);
        crate.transform().localPosition = course.car->transform().position() + Vec3(0, 4, 0);
        crate.AddComponent<Rigidbody>().mass = 2000.0f;
        crate.AddComponent<BoxCollider>().size = Vec3(1.0f);
        return &crate;
    };
    GameObject* first = dropCrate("Crate1");
    course.RunSeconds(1.5f);
    const int afterFirst = collisions;
    ASSERT_GT(afterFirst, 0) << "the crate never hit the car";
    EXPECT_EQ(course.gameManager->hitCount, 1);
    // The first crate is taken away so that the impacts counted from here on come from the second
    // one.
    Object::Destroy(*first);

    dropCrate("Crate2");  // lands about 2 s after the first hit
    course.RunSeconds(0.8f);
    ASSERT_GT(collisions, afterFirst) << "the second crate never hit the car";
    EXPECT_EQ(course.gameManager->hitCount, 1) << "inside the 3 s window";
    EXPECT_EQ(course.dashboard->hitTxt->text, "1");

    // The third crate is dropped 4.3 s after the first (1.5 + 0.8 + 2.0), so it lands outside the
    // window opened by the first hit. The swallowed second knock must not have extended that
    // window.
    course.RunSeconds(2.0f);
    // Read after the wait, because the second crate is still around and may have touched the car
    // again in the meantime.
    const int beforeThird = collisions;
    dropCrate("Crate3");
    course.RunSeconds(1.5f);
    ASSERT_GT(collisions, beforeThird);
    EXPECT_EQ(course.gameManager->hitCount, 2);
    EXPECT_EQ(course.dashboard->hitTxt->text, "2");
}

TEST(LevelPlayScene, TheFinishAppearsOnceTheCarHasPassedEveryCheckpoint) {
    Course course;
    for (int i = 0; i < 3; ++i)
        course.level->checkPoints.push_back(
            course.Gate("CheckPoint" + std::to_string(i), "CheckPoint", 25.0f + 25.0f * i));
    course.Run(2);
    ASSERT_FALSE(course.finish->activeSelf());
    // The gates stand at 25, 50 and 75 m. At 62 m the car is through two and still well short of
    // the third; at 80 m it has cleared that one too.
    ASSERT_TRUE(course.DriveTo(62.0f));
    EXPECT_EQ(course.level->checkPointCount, 2);
    EXPECT_FALSE(course.finish->activeSelf()) << "two of three passed";
    ASSERT_TRUE(course.DriveTo(80.0f));
    EXPECT_EQ(course.level->checkPointCount, 3);
    EXPECT_TRUE(course.finish->activeSelf());
    for (GameObject* gate :
         {course.level->checkPoints[0].get(), course.level->checkPoints[2].get()})
        EXPECT_FALSE(gate->activeSelf()) << "a passed checkpoint is hidden";
}

TEST(LevelPlayScene, DrivingThroughAFlagChainCompletesTheLevelAtItsTarget) {
    Course course;
    course.level->collectTarget = 2;
    FlagCollectable* flags[3];
    for (int i = 0; i < 3; ++i) {
        GameObject& gate = course.Gate("Flag" + std::to_string(i), "Flag", 25.0f + 25.0f * i);
        flags[i] = &gate.AddComponent<FlagCollectable>();
        // Each flag is both the trigger and the object that its component shows or hides. The last
        // flag gets no nextFlag, which ends the chain.
        flags[i]->flagObject = gate;
        if (i > 0) flags[i - 1]->nextFlag = gate;
    }
    // Twelve frames let the components start, which hides the flags after the first, and pass the
    // tenth of a second after which the level writes its targets to the dashboard.
    course.RunSeconds(0.2f);
    EXPECT_FALSE(flags[1]->gameObject().activeSelf());
    ASSERT_TRUE(course.DriveTo(90.0f));
    // The target is 2. The first flag only counts, the second reaches the target, and the third is
    // past it but triggers the completion again: three flags, two calls, two stars counted,
    // although the same third star is shown. The text runs on to "3/2".
    EXPECT_EQ(course.gameManager->flagCollectedCount, 3);
    EXPECT_EQ(course.gameManager->flagTargetAchieved, 2);
    EXPECT_EQ(course.gameManager->starsCollected, 2) << "the flag past the target awards again";
    EXPECT_TRUE(course.StarShown(2));
    EXPECT_EQ(course.dashboard->hitTargetTxt->text, "3/2");
}

}  // namespace
}  // namespace td
