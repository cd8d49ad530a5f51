// The garage's showroom built the way a scene load builds it, its display
// cars, their speed, acceleration, handling and drift figures, and the garage camera driven by pointer input
// through the interface's event system.

#include "content/scenes/showroom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "content/car_factory.h"
#include "content/garage_cars.h"
#include "content/garage_free_view.h"
#include "game/my_camera.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/light.h"
#include "platform/engine/log.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/transform.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/event_system.h"
#include "platform/vehicle/kvd_car_controller.h"

namespace td {
namespace {

// Builds the garage showroom through a registered scene and tests its cars, lights and camera,
// then checks the car figures without a scene. The builder's result is kept in this global because
// a scene load hands nothing back to the caller. Each fixture test loads the scene anew, which
// replaces it. Pointer tests feed the event system and step frames, so that input reaches the
// camera by the same route as in the game. Most of them wait for the opening camera move to end
// first.
Showroom gBuilt;  // what the scene's builder returned, for the tests to read
TD_REGISTER_SCENE("ShowroomTestScene", [](Scene& scene) { gBuilt = BuildShowroom(scene); });

constexpr float kFrame = 1.0f / 60.0f;

using MeshKey = std::tuple<int, float, float, float, float, float, float>;
// Describes a car by the shape, size and colour of its meshes, hidden ones included. Sorting makes
// two cars compare equal whatever the order of their parts. Positions are not part of the key.
std::vector<MeshKey> Meshes(const GameObject& car) {
    std::vector<MeshKey> out;
    for (const MeshRenderer* m : car.GetComponentsInChildren<MeshRenderer>(true))
        out.emplace_back(static_cast<int>(m->shape), m->size.x, m->size.y, m->size.z, m->color.r,
                         m->color.g, m->color.b);
    std::sort(out.begin(), out.end());
    return out;
}

class ShowroomTest : public ::testing::Test {
  protected:
    ShowroomTest() {
        Debug::SetEcho(false);
        Debug::Clear();
        engine.scenes().LoadScene("ShowroomTestScene");
        Frames(1);
        // Taken after the load and one frame, from the camera the builder has just returned.
        orbit = gBuilt.garageCamera->gameObject().GetComponent<MyCamera>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
    }
    // Waits for the camera's move into its orbit, for at most 1200 frames or 20 s. A failed
    // assertion here returns from this helper only, not from the test that called it.
    void Settle() {
        for (int i = 0; i < 1200 && orbit->Rotation.Arrange; ++i) Frames(1);
        ASSERT_FALSE(orbit->Rotation.Arrange);
    }
    EventSystem& events() { return *engine.GetSystem<EventSystem>(); }
    // Projects a world point to the 1280x720 pointer space: dividing by w gives -1 to 1, which is
    // then scaled to 0 to 1 and to units. A point in the middle of the view has x and y of 0,
    // becomes 0.5 and lands on (640, 360).
    Vec2 OnScreen(Vec3 world) const {
        const Camera& c = *gBuilt.garageCamera.Peek();
        const Vec4 clip = c.ProjectionMatrix(16.0f / 9.0f) * c.ViewMatrix() * Vec4(world, 1.0f);
        return (Vec2(clip) / clip.w * 0.5f + 0.5f) * Vec2(1280, 720);
    }

    Engine engine;
    MyCamera* orbit = nullptr;
};

TEST_F(ShowroomTest, TwentyDisplayCarsOfTheGamesModelsWithCarOneShown) {
    ASSERT_TRUE(gBuilt.root);
    const std::vector<CarDescription> cars = GarageCars();
    Scene& spare = engine.scenes().activeScene();
    for (int i = 0; i < 20; ++i) {
        GameObject* car = gBuilt.vehicles[static_cast<size_t>(i)].get();
        ASSERT_NE(car, nullptr) << i;
        EXPECT_EQ(car->activeInHierarchy(), i == 0) << i;
        EXPECT_EQ(car->tag, "Player");
        EXPECT_EQ(car->layer, 8);
        // The very meshes the factory gives the car the game drives.
        GameObject& driven = BuildCarTemplate(spare, cars[static_cast<size_t>(i)]);
        EXPECT_EQ(Meshes(*car), Meshes(driven)) << i;
        EXPECT_FALSE(Meshes(*car).empty());
        // No driving parts.
        EXPECT_EQ(car->GetComponentInChildren<KVD_CarController>(true), nullptr);
        EXPECT_EQ(car->GetComponentInChildren<Rigidbody>(true), nullptr);
        EXPECT_EQ(car->GetComponentInChildren<AudioSource>(true), nullptr);
    }
    // Expected to be empty even though the loop above has built the driven templates in this same
    // scene.
    EXPECT_TRUE(Object::FindObjectsOfType<KVD_CarController>().empty());
    EXPECT_EQ(Object::Find("Workshop"), nullptr);
    ASSERT_TRUE(gBuilt.directionalLight);
    EXPECT_NE(gBuilt.directionalLight->GetComponent<Light>(), nullptr);
    EXPECT_EQ(Camera::main(), gBuilt.garageCamera.get());
    EXPECT_NE(orbit, nullptr);
}

TEST_F(ShowroomTest, BrowsingShowsOneCarAndTheHallStaysLitWithoutTheSun) {
    gBuilt.vehicles[0]->SetActive(false);
    gBuilt.vehicles[6]->SetActive(true);
    gBuilt.directionalLight->SetActive(false);  // as the menu has it in the garage
    Frames(1);
    int shown = 0;
    for (const Ref<GameObject>& v : gBuilt.vehicles) shown += v->activeInHierarchy() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    // With the sun off, another light has to take over as the main one. The null check comes first
    // because the next line follows the pointer.
    ASSERT_NE(Light::main(), nullptr);
    EXPECT_NE(&Light::main()->gameObject(), gBuilt.directionalLight.get());
}

TEST_F(ShowroomTest, TheCameraOpensOnTheOrbitAndADragCirclesTheCar) {
    Settle();
    const Vec3 centre = orbit->Rotation.targetObject->position();
    // Despite its name, x holds the orbit's current yaw and y its pitch.
    const float yaw = orbit->Rotation.RoationMinMax.x;
    EXPECT_NEAR(orbit->Rotation.RoationMinMax.y, 10.4f, 0.01f);

    events().PointerDown(0, {400, 360});
    // The press gets a frame of its own, so the moves that follow count as a drag from this point.
    Frames(1);
    for (int i = 1; i <= 20; ++i) {
        events().PointerMove(0, {400.0f + 10.0f * static_cast<float>(i), 360});
        Frames(1);
    }
    events().PointerUp(0, {600, 360});
    Frames(1);
    // 200 units of drag: 20 of "Mouse X", 4 degrees each.
    EXPECT_NEAR(orbit->Rotation.RoationMinMax.x - yaw, 80.0f, 0.01f);
    EXPECT_FLOAT_EQ(orbit->Rotation.idleSmooth, 0.0f);
    Frames(60);
    const Vec3 from = gBuilt.garageCamera->transform().position() - centre;
    // The camera circles a point 0.75 above the target, so the offset is taken off before the
    // distance is compared.
    EXPECT_NEAR(glm::length(from - Vec3(0, 0.75f, 0)), orbit->Rotation.currentDistance, 0.05f);
    EXPECT_GT(orbit->Rotation.RoationMinMax.x, yaw + 80.0f);  // idling on
}

TEST_F(ShowroomTest, ATapOnTheShownCarPicksItAsTheOrbitsTarget) {
    Settle();
    // Brings the physics side up to date with the cars' transforms, so the tap is tested against
    // where the car now stands.
    Physics::SyncTransforms();
    GameObject& car = *gBuilt.vehicles[0];
    // Press and release fall on the same spot with no move between them, which makes this a tap
    // and not a drag.
    events().PointerDown(0, OnScreen(car.transform().position()));
    events().PointerUp(0, OnScreen(car.transform().position()));
    Frames(1);
    EXPECT_EQ(orbit->Rotation.targetObject.get(), &car.transform());
    // Picking a target starts the move into the orbit again; the Settle after it checks that this
    // one ends too.
    EXPECT_TRUE(orbit->Rotation.Arrange);
    Settle();
}

TEST_F(ShowroomTest, TheFreeViewTurnsTheCarByTouchAimingWhileTheCameraHolds) {
    Settle();
    auto* freeView = gBuilt.root->GetComponent<GarageFreeView>();
    ASSERT_NE(freeView, nullptr);
    // The free view turns the car's parent, so the rotation is read there and not on the car.
    Transform& table = *gBuilt.vehicles[0]->transform().parent();
    // The key is held for one frame and then released, so the view is switched once.
    Input::SetKey(KeyCode::C, true);
    Frames(1);
    Input::SetKey(KeyCode::C, false);
    ASSERT_TRUE(freeView->freeView);
    const float yaw = orbit->Rotation.RoationMinMax.x;
    const Quat before = table.localRotation;
    events().PointerDown(0, {400, 360});
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        events().PointerMove(0, {400.0f + 10.0f * static_cast<float>(i), 360});
        Frames(1);
    }
    events().PointerUp(0, {500, 360});
    Frames(30);
    EXPECT_FLOAT_EQ(orbit->Rotation.RoationMinMax.x, yaw);  // neither dragged nor idling
    // The inverse of the old rotation times the new one leaves just the turn between them, whose
    // angle is compared in degrees.
    const float turned = glm::degrees(glm::angle(glm::inverse(before) * table.localRotation));
    EXPECT_GT(turned, 20.0f);
    // Only about the up axis.
    EXPECT_NEAR(glm::length(Vec3(table.localRotation.x, 0, table.localRotation.z)), 0.0f, 1e-5f);
    const Quat settled = table.localRotation;
    Frames(30);
    // For unit quaternions the dot product is 1 or -1 when the rotations are the same, hence the
    // absolute value.
    EXPECT_LT(1.0f - std::abs(glm::dot(settled, table.localRotation)), 1e-6f);  // it stops

    freeView->ToggleFreeView();
    EXPECT_FALSE(freeView->freeView);
    events().PointerDown(0, {400, 360});
    Frames(1);
    events().PointerMove(0, {450, 360});
    Frames(1);
    events().PointerUp(0, {450, 360});
    Frames(1);
    // With the free view off, the drag goes to the camera again: 50 units are 5 of "Mouse X", at 4
    // degrees each. The car's parent must stay where it had settled.
    EXPECT_NEAR(orbit->Rotation.RoationMinMax.x - yaw, 20.0f, 0.01f);
    EXPECT_LT(1.0f - std::abs(glm::dot(settled, table.localRotation)), 1e-6f);
}

TEST_F(ShowroomTest, TheFreeViewEndsWithTheGarageCameraAndItsKeyWaitsForIt) {
    auto* freeView = gBuilt.root->GetComponent<GarageFreeView>();
    freeView->SetFreeView(true);
    // The free view takes the orbit's input away while it is on, and has to give it back when it
    // ends.
    EXPECT_FALSE(orbit->Rotation.GetInput);
    gBuilt.garageCamera->SetEnabled(false);  // the menu leaves the garage
    // The free view notices the disabled camera during a frame, so the state is read after one.
    Frames(1);
    EXPECT_FALSE(freeView->freeView);
    EXPECT_TRUE(orbit->Rotation.GetInput);
    EXPECT_TRUE(orbit->Rotation.idleRotation);
    // With the garage camera still off, the key must not bring the free view back.
    Input::SetKey(KeyCode::C, true);
    Frames(1);
    EXPECT_FALSE(freeView->freeView);
}

TEST(GarageCarSpecTest, FiguresComeFromTheCarsAndAreSharesOfTheBest) {
    Debug::SetEcho(false);
    Debug::Clear();
    const std::vector<CarDescription> cars = GarageCars();
    float bestSpeed = 0;
    for (int n = 1; n <= 20; ++n) {
        const CarSpec s = GarageCarSpec(n);
        for (float f : {s.speed, s.acceleration, s.handling, s.drift}) {
            EXPECT_GT(f, 0.0f) << n;
            EXPECT_LE(f, 1.0f) << n;
        }
        // Cars are numbered from 1 and the list from 0, hence n - 1. The best speed is worked out
        // here from the cars themselves, to check the share independently.
        bestSpeed = std::max(bestSpeed, cars[static_cast<size_t>(n - 1)].topSpeedKmh);
    }
    const CarDescription& first = cars[0];
    EXPECT_FLOAT_EQ(GarageCarSpec(1).speed, first.topSpeedKmh / bestSpeed);
    // The garage climbs: the last car is the best at everything, the first
    // the slowest and weakest.
    const CarSpec last = GarageCarSpec(20);
    EXPECT_FLOAT_EQ(last.speed, 1.0f);
    EXPECT_FLOAT_EQ(last.acceleration, 1.0f);
    EXPECT_LT(GarageCarSpec(1).acceleration, GarageCarSpec(10).acceleration);
    EXPECT_LT(GarageCarSpec(1).handling, GarageCarSpec(10).handling);

    // Just below the range, just above it, and negative: each gives zero figures instead of
    // reading outside the list.
    for (int bad : {0, 21, -3}) {
        const CarSpec s = GarageCarSpec(bad);
        EXPECT_EQ(s.speed + s.acceleration + s.handling + s.drift, 0.0f);
    }
    bool logged = false;
    // Only an error that names the number 21 counts, so other log lines cannot satisfy the check.
    for (const LogLine& line : Debug::Lines())
        logged = logged || (line.level == LogLevel::Error &&
                            line.text.find("no car 21") != std::string::npos);
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace td
