// The on-screen steering wheel: dragged sideways by a finger or the mouse it
// steers the car in the steering-wheel control type, full lock at its drag
// range, back to centre once let go; in the other types it hides and
// leaves the steering alone.

#include "platform/vehicle/steering_wheel_control.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_builder.h"
#include "platform/vehicle/driver_input.h"
#include "platform/vehicle/kvd_car_controller.h"
#include "platform/vehicle/kvd_settings.h"

namespace td {
namespace {

// Builds a scene with the wheel on a canvas and a car beside it. The raw pointers lead into
// `engine` and are good only while it lives.
class SteeringWheelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        engine = std::make_unique<Engine>();
        Scene& scene = engine->scenes().activeScene();
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        control = &BuildSteeringWheel(scene, canvas, ui::At({0, 0}, {200, 300}, {180, 180}));
        car = &scene.CreateObject("Car").AddComponent<KVD_CarController>();
        events = engine->GetSystem<EventSystem>();
        // One frame lets the control settle into the default type, so a test may look at whether
        // the wheel is hidden straight away.
        Frame();
    }
    void Frame() { engine->RunFrame(1.0f / 60.0f); }
    // Pointer events are delivered in the interface pass, after the
    // frame's updates: the wheel turns by them a frame later.
    void Move(Vec2 to) {
        events->PointerMove(0, to);
        Frame();
        Frame();
    }
    // Covers the whole way from the wheel through DriverInput to the car, where `control->steer`
    // shows the wheel's side alone.
    float CarSteer() {
        DriverInput::Apply(*car);
        return car->steerInput;
    }
    void Mode(MobileController m) {
        KVD_Settings::Instance().mobileController = m;
        // The control notices a new type only when a frame runs.
        Frame();
    }

    std::unique_ptr<Engine> engine;
    SteeringWheelControl* control = nullptr;
    KVD_CarController* car = nullptr;
    EventSystem* events = nullptr;
};

TEST_F(SteeringWheelTest, ShowsOnlyInTheWheelControlType) {
    EXPECT_FALSE(control->wheel->activeSelf());
    Mode(MobileController::SteeringWheel);
    EXPECT_TRUE(control->wheel->activeSelf());
    Mode(MobileController::Gyro);
    EXPECT_FALSE(control->wheel->activeSelf());
}

struct DragCase {
    float dx;
    float steer;
};

class SteeringWheelDrag : public SteeringWheelTest,
                          public ::testing::WithParamInterface<DragCase> {};

// The type is set first, because a hidden wheel cannot be pressed, and the press gets a frame of
// its own before the move. The 10 units of upward movement must not count, which the row with dx 0
// shows by itself.
TEST_P(SteeringWheelDrag, SteersTheCarByHowFarItIsDragged) {
    Mode(MobileController::SteeringWheel);
    events->PointerDown(0, {200, 300});
    Frame();
    Move({200 + GetParam().dx, 310});
    EXPECT_TRUE(control->held());
    EXPECT_NEAR(control->steer, GetParam().steer, 1e-5f);
    EXPECT_NEAR(CarSteer(), GetParam().steer, 1e-5f);
}

// Full lock is at 110 units: 55 / 110 gives 0.5, while 400 / 110 is about 3.6 and is held at 1.
// The far drags also leave the wheel's area, and it must stay held.
INSTANTIATE_TEST_SUITE_P(Table, SteeringWheelDrag,
                         ::testing::Values(DragCase{0, 0}, DragCase{55, 0.5f}, DragCase{-55, -0.5f},
                                           DragCase{110, 1}, DragCase{400, 1}, DragCase{-900, -1}));

TEST_F(SteeringWheelTest, LetGoItTurnsBackToCentre) {
    Mode(MobileController::SteeringWheel);
    events->PointerDown(0, {200, 300});
    Frame();
    Move({310, 300});
    events->PointerUp(0, {310, 300});
    // Ten frames, about 0.17 s, must find it on its way back; after 40, about 0.67 s, it must rest
    // at exactly 0.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_GT(control->steer, 0.0f);
    EXPECT_LT(control->steer, 1.0f);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(control->steer, 0.0f);
    EXPECT_EQ(CarSteer(), 0.0f);
}

TEST_F(SteeringWheelTest, APressBesideTheWheelDoesNotTurnIt) {
    Mode(MobileController::SteeringWheel);
    events->PointerDown(0, {700, 300});
    Frame();
    // A drag of 200 units would be full lock had the press taken hold.
    Move({900, 300});
    EXPECT_FALSE(control->held());
    EXPECT_EQ(CarSteer(), 0.0f);
}

TEST_F(SteeringWheelTest, LeavingTheWheelTypeCentresTheSteering) {
    Mode(MobileController::SteeringWheel);
    events->PointerDown(0, {200, 300});
    Frame();
    Move({310, 300});
    // Without full lock here, the zero below would prove nothing.
    ASSERT_EQ(CarSteer(), 1.0f);
    // The pointer is never released, so the change of type alone has to clear the stored steering.
    Mode(MobileController::Gyro);
    EXPECT_EQ(CarSteer(), 0.0f) << "the wheel no longer holds the tilt value";
}

}  // namespace
}  // namespace td
