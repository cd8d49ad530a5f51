// The Practice scene driven the way a player and a scenario drive it: whole
// engine frames at 1/60 s, the physics world stepping at 50 Hz, the car moved
// only through the on-screen controls or the autopilot.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "content/course/course_edges.h"
#include "content/drift_meter.h"
#include "content/scenes/practice_course.h"
#include "game/car_controller.h"
#include "game/kvd_car_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/autopilot.h"
#include "platform/vehicle/driving_controls_display.h"
#include "platform/vehicle/kvd_ui_controller.h"
#include "platform/vehicle/path_follower.h"
#include "platform/vehicle/waypoint_path.h"

namespace td {
namespace {

// Loads the Practice scene into an engine of its own for each test and plays it in whole frames,
// measuring what the car, the traffic, the cones and the panels do. Input goes in by pressing the
// on-screen controls, tapping keys or turning on the autopilot, and has no effect until frames are
// run. A few tests instead place the car, a cone or a crate directly to reach a state that driving
// would not give reliably. Helpers shared by several tests drive one measured lap, read the speed
// over the ground and check where a reset leaves the car.
constexpr float kFrame = 1.0f / 60.0f;

// An engine with the scene loaded and its car found. The engine is a member, so the whole world
// ends with the test that made it.
struct Practice {
    Practice() {
        engine.scenes().LoadScene("Practice");
        engine.RunFrame(kFrame);  // the load lands at the end of this frame
        // Looked up only after the frame above, since the scene's objects do not exist before it.
        car = Object::FindObjectOfType<KVD_CarControllerV3>();
    }
    void Run(float seconds) {
        // Rounded to whole frames: 0.35 s is 21 of them, and Run(kFrame) is exactly one.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i)
            engine.RunFrame(kFrame);
    }
    // The live on-screen control of one type, as the scenario runner finds it.
    static KVD_UIController* Control(ButtonType type) {
        // The first control of that type wins, and null means the scene has none.
        for (KVD_UIController* c : Object::FindObjectsOfType<KVD_UIController>())
            if (c->_buttonType == type) return c;
        return nullptr;
    }
    // Stays held across later frames until Release is called for the same type. The control must
    // exist, as the lookup's result is used directly.
    static void Press(ButtonType type) { Control(type)->OnPointerDown(PointerEvent{}); }
    static void Release(ButtonType type) { Control(type)->OnPointerUp(PointerEvent{}); }
    void Hold(ButtonType type, float seconds) {
        Press(type);
        Run(seconds);
        Release(type);
    }
    // Reads a registered field or property of the car by name.
    float Read(const char* name) const {
        // An unknown field gives NaN, and comparisons with NaN are false, so a misspelt name fails
        // an EXPECT_GT instead of passing unseen.
        const FieldInfo* field = Registry::Get().Find("KVD_CarControllerV3")->FindField(name);
        return field ? field->get(car).AsFloat() : std::nanf("");
    }

    Engine engine;
    // Belongs to the engine's scene.
    KVD_CarControllerV3* car = nullptr;
};

TEST(PracticeScene, GasHandbrakeAndLeftThroughTheOnScreenControlsDrift) {
    Practice p;
    ASSERT_EQ(p.engine.scenes().activeSceneName(), "Practice");
    ASSERT_NE(p.car, nullptr);
    for (ButtonType t : {ButtonType::gas, ButtonType::brake, ButtonType::handBrake,
                         ButtonType::leftBtn, ButtonType::rightBtn})
        ASSERT_NE(Practice::Control(t), nullptr) << static_cast<int>(t);

    // Hold lets go of the gas at the end, so the car enters the slide coasting, with handbrake and
    // steering alone.
    p.Hold(ButtonType::gas, 3.0f);
    const float entryKmh = p.car->speed();
    Practice::Press(ButtonType::handBrake);
    float widest = 0.0f;
    Practice::Press(ButtonType::leftBtn);
    for (int i = 0; i < 60; ++i) {
        p.Run(kFrame);
        // The slip keeps its sign, so a slide to the other side would not raise the maximum.
        widest = std::max(widest, p.Read("rearRightSidewaysSlip"));
    }
    // No frame runs after this, so the slip read below is still that of the last frame with the
    // wheel turned.
    Practice::Release(ButtonType::leftBtn);

    EXPECT_GE(entryKmh, 40.0f);
    EXPECT_GT(p.Read("rearRightSidewaysSlip"), 0.25f);  // still sliding at the end
    EXPECT_GT(widest, 0.25f);
    EXPECT_TRUE(p.car->wheel(WheelPosition::RearRight).grounded);
}

TEST(PracticeScene, DriftMeterShowsTheAngleThePointsAndTheBestDrift) {
    Practice p;
    auto* meter = Object::FindObjectOfType<DriftMeter>();
    ASSERT_NE(meter, nullptr);
    p.Hold(ButtonType::gas, 3.0f);
    Practice::Press(ButtonType::handBrake);
    Practice::Press(ButtonType::leftBtn);
    // The handbrake starts the slide and the throttle then carries it on, so the meter is read in
    // the middle of a drift.
    p.Run(0.6f);
    Practice::Release(ButtonType::handBrake);
    Practice::Release(ButtonType::leftBtn);
    Practice::Press(ButtonType::gas);
    p.Run(0.5f);
    EXPECT_GT(meter->angleDegrees, 15.0f);
    EXPECT_GT(meter->points, 30.0f) << "a step of drifting, a point";
    const std::string shown = meter->pointsText->text;
    // A result of 0 from rfind with start 0 means the text begins with these words.
    EXPECT_EQ(shown.rfind("DRIFT ", 0), 0u) << shown;
    Practice::Release(ButtonType::gas);
    float last = meter->points;
    // Waits up to 4 s for the points to fall to zero and keeps the last value before that, because
    // the meter itself no longer has it.
    for (int i = 0; i < 60 * 4 && meter->points > 0.0f; ++i) {
        last = meter->points;
        p.Run(kFrame);
    }
    EXPECT_EQ(meter->points, 0.0f) << "the drift is over";
    // The best is compared with the rounded last reading, with 2 points of room for what the final
    // frame may still have added.
    EXPECT_NEAR(meter->best, std::nearbyint(last), 2.0f) << "and banked as the best";
    EXPECT_EQ(meter->pointsText->text, "");
    EXPECT_EQ(meter->bestText->text, "BEST " + std::to_string(static_cast<int>(meter->best)));
}

// One autopilot lap of the course, frame by frame, with what it did on the way.
struct AutopilotLap {
    bool arrived = false;
    float seconds = 0.0f;
    float fastestKmh = 0.0f;
    float slidingSeconds = 0.0f;  // rear right wheel sliding sideways (> 0.25)
    int flicks = 0;               // handbrake pulls while rolling
    // Starts huge so that the first pull replaces it. Without a pull it would pass any lower
    // limit, so check flicks as well.
    float slowestFlickKmh = 1e9f;
    float hardestHit = 0.0f;  // impulse per kg, m/s
    bool stayedUpright = true;
};

// Runs the autopilot from where the car stands until it arrives or 120 s of frames have passed. A
// lap that ran out of time comes back with arrived false and its other figures still filled in.
AutopilotLap DriveOneLap(Practice& p) {
    AutopilotLap lap;
    auto* pilot = p.car->GetComponent<Autopilot>();
    const float mass = p.car->simulation()->mass();
    p.car->AddImpactListener([&lap, mass](const CarImpact& hit) {
        // Dividing the impulse by the mass gives the change in speed, so the limit does not depend
        // on the car's weight: 1500 N s on 1500 kg is 1 m/s.
        lap.hardestHit = std::max(lap.hardestHit, hit.strength / mass);
    });
    pilot->TurnOn();
    bool handbrake = false;
    while (!pilot->arrived && lap.seconds < 120.0f) {
        p.engine.RunFrame(kFrame);
        lap.seconds += kFrame;
        const float kmh = p.car->speed();
        lap.fastestKmh = std::max(lap.fastestKmh, kmh);
        // Takes the size of the slip, so left and right corners both count.
        if (std::abs(p.car->rearRightSidewaysSlip()) > 0.25f) lap.slidingSeconds += kFrame;
        // Counts the frame in which the handbrake goes on, not those in which it is held, so one
        // long pull is one flick. The 5 km/h limit leaves out a handbrake pulled while standing.
        if (p.car->handbrakeInput && !handbrake && kmh > 5.0f) {
            ++lap.flicks;
            lap.slowestFlickKmh = std::min(lap.slowestFlickKmh, kmh);
        }
        handbrake = p.car->handbrakeInput;
        // Once false it stays false, even if the car rolls back onto its wheels. An up.y of 0.5 is
        // a tilt of 60 degrees.
        lap.stayedUpright = lap.stayedUpright && p.car->transform().up().y > 0.5f;
    }
    lap.arrived = pilot->arrived;
    return lap;
}

TEST(PracticeScene, AutopilotLapsTheCourseAndReportsArrival) {
    Practice p;
    auto* pilot = p.car->GetComponent<Autopilot>();
    ASSERT_NE(pilot, nullptr);
    ASSERT_NE(pilot->route, nullptr);
    const Vec3 start = p.car->transform().position();
    // Empties the log after loading, so the search at the end sees messages of the lap alone.
    Debug::Clear();
    const AutopilotLap lap = DriveOneLap(p);
    EXPECT_TRUE(lap.arrived) << "progress " << pilot->progress << " of " << pilot->route->Length();
    EXPECT_TRUE(lap.stayedUpright);
    EXPECT_FALSE(pilot->driving);
    EXPECT_GE(pilot->progress, pilot->route->Length() - 5.0f);
    // The lap closes on itself, so arriving also means being near the starting point again;
    // progress alone would not show that.
    EXPECT_LT(glm::length(p.car->transform().position() - start), 15.0f);  // back at the start
    EXPECT_LT(std::abs(p.car->speed()), 2.0f);
    EXPECT_GT(lap.fastestKmh, 40.0f);
    EXPECT_FALSE(Debug::Contains("non-finite"));
}

TEST(PracticeScene, AutopilotDriftsTheCornersOffAHandbrakeFlickWithoutHittingTheBarriers) {
    Practice p;
    const AutopilotLap lap = DriveOneLap(p);
    EXPECT_TRUE(lap.arrived);
    EXPECT_GE(lap.slidingSeconds, 1.0f) << "the rear wheels never slid for long";
    // Needed beside the next check, which a lap without any flick would pass.
    EXPECT_GE(lap.flicks, 1);
    EXPECT_GE(lap.slowestFlickKmh, 40.0f) << "a handbrake flick below drifting speed";
    EXPECT_LT(lap.hardestHit, 1.0f) << "hit something at " << lap.hardestHit << " m/s";
    EXPECT_EQ(p.car->damage, 0.0f);
}

TEST(PracticeScene, SpeedBuildsOnTheStraightBeforeTheHairpin) {
    Practice p;
    Practice::Press(ButtonType::gas);
    // At most 30 s, ending once the car is past z = 110. Nothing steers, so the check on x shows
    // that it ran straight by itself.
    for (int i = 0; i < 60 * 30 && p.car->transform().position().z < 110.0f; ++i) p.Run(kFrame);
    EXPECT_GT(p.car->speed(), 100.0f);
    EXPECT_NEAR(p.car->transform().position().x, practice::kStart.x, 3.0f)
        << "still on the straight";
}

// Declared early for the pause test; the body stands further down with the reset checks.
float PlanarSpeed(const Practice& p);

// Escape for one frame, as a player taps it.
void TapEscape(Practice& p) {
    // The key is down for one whole frame and up for the next, so a second tap is seen as a new
    // press.
    Input::SetKey(KeyCode::Escape, true);
    p.Run(kFrame);
    Input::SetKey(KeyCode::Escape, false);
    p.Run(kFrame);
}

// Fires the button's event directly, without a pointer. ASSERT leaves only this function, so after
// a missing button the calling test goes on.
void Click(const char* button) {
    GameObject* b = Object::Find(button);
    ASSERT_NE(b, nullptr) << button;
    b->GetComponent<Button>()->onClick.Invoke();
}

// Goes through the panel's ways out in turn: Escape, resume, reset and quit. The gas stays held
// through the first pauses, so the car has every reason to move once time runs.
TEST(PracticeScene, EscapeOpensAPausePanelThatResumesResetsAndQuits) {
    Practice p;
    Practice::Press(ButtonType::gas);
    p.Run(2.0f);
    // Found by its path while it is still hidden.
    GameObject* panel = p.engine.scenes().Find("/Canvas/PausePanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());

    TapEscape(p);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    const Vec3 held = p.car->transform().position();
    // Sixty frames still run, but with the time scale at 0 the car must stay within a tenth of a
    // millimetre.
    p.Run(1.0f);
    EXPECT_LT(glm::length(p.car->transform().position() - held), 1e-4f) << "time stands still";

    TapEscape(p);  // Escape again closes it
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    p.Run(0.5f);
    EXPECT_GT(glm::length(p.car->transform().position() - held), 1.0f);

    TapEscape(p);
    Click("ResumeButton");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);

    TapEscape(p);
    // Let go before the reset, so that nothing drives the car off again before its speed is read.
    Practice::Release(ButtonType::gas);
    Click("ResetButton");
    EXPECT_FALSE(panel->activeSelf());
    p.Run(1.5f);
    EXPECT_LT(PlanarSpeed(p), 0.3f) << "reset: at rest on the course line";

    // Checked before the click as well, so the request must come from the button. It is only a
    // request: the test goes on running afterwards.
    EXPECT_FALSE(p.engine.quitRequested());
    TapEscape(p);
    Click("QuitButton");
    EXPECT_TRUE(p.engine.quitRequested());
}

TEST(PracticeScene, DrivingControlsLightWhenHeldAndFadeOnKeyboardDriving) {
    Practice p;
    auto* display = Object::FindObjectOfType<DrivingControlsDisplay>();
    ASSERT_NE(display, nullptr);
    Image* gas = Practice::Control(ButtonType::gas)->GetComponent<Image>();
    Image* brake = Practice::Control(ButtonType::brake)->GetComponent<Image>();
    p.Run(0.1f);
    // The resting opacity is measured rather than written down, so the checks hold for whatever
    // look the controls are given.
    const float idle = gas->color.a;
    Practice::Press(ButtonType::gas);
    p.Run(0.5f);
    EXPECT_GT(gas->color.a, idle + 0.2f) << "a held control lights up";
    // Only the pressed control may change; its neighbour stays as it was.
    EXPECT_NEAR(brake->color.a, idle, 1e-4f);
    Practice::Release(ButtonType::gas);
    p.Run(0.5f);
    EXPECT_NEAR(gas->color.a, idle, 0.02f);

    // Up stays down for 5 s in all: the controls must still show after 3 s and be gone after 5.
    Input::SetKey(KeyCode::Up, true);  // driving on the keyboard
    p.Run(3.0f);
    EXPECT_FALSE(display->hidden()) << "not after a moment";
    p.Run(2.0f);
    EXPECT_TRUE(display->hidden());
    EXPECT_EQ(gas->color.a, 0.0f);
    Input::SetKey(KeyCode::Up, false);
    p.Run(2.0f);
    EXPECT_TRUE(display->hidden()) << "letting go of the key does not bring them back";

    auto* events = p.engine.GetSystem<EventSystem>();
    ASSERT_NE(events, nullptr);
    // The press and release come without a frame between them, and that alone must bring the
    // controls back.
    events->PointerDown(0, Vec2(640.0f, 360.0f));  // a mouse press anywhere
    events->PointerUp(0, Vec2(640.0f, 360.0f));
    p.Run(0.6f);
    EXPECT_FALSE(display->hidden());
    EXPECT_NEAR(gas->color.a, idle, 0.02f);
}

TEST(PracticeScene, TrafficKeepsItsRideHeightForAMinute) {
    Practice p;
    const auto followers = Object::FindObjectsOfType<PathFollower>();
    ASSERT_EQ(followers.size(), 2u);
    // Starting values beyond any real height, so the first sample replaces both.
    float lowest = 1e9f, highest = -1e9f;
    // 3600 frames. The extremes are kept over the whole minute, so a single dip or hop in one
    // frame is enough to fail.
    for (int i = 0; i < 60 * 60; ++i) {
        p.Run(kFrame);
        for (const PathFollower* f : followers) {
            lowest = std::min(lowest, f->transform().position().y);
            highest = std::max(highest, f->transform().position().y);
        }
    }
    EXPECT_NEAR(lowest, 0.65f, 0.02f);  // half its 1.3 m body: wheels on the tarmac
    EXPECT_NEAR(highest, 0.65f, 0.02f);
}

TEST(PracticeScene, ConesAreKnockedOverAndCountAsHits) {
    Practice p;
    // A cone on the car's way up the straight, 12 m ahead.
    GameObject* cone = Object::Find("Cone3");
    ASSERT_NE(cone, nullptr);
    Rigidbody* body = cone->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    const Vec3 ahead = p.car->transform().position() + p.car->transform().forward() * 12.0f;
    // Up crossed with forward points to the car's right: forward +z gives +x. The cone therefore
    // stands 0.6 m off the centre line and is struck to one side.
    const Vec3 aside = glm::cross(Vec3(0, 1, 0), p.car->transform().forward()) * 0.6f;
    body->MovePosition(Vec3(ahead.x + aside.x, 0.35f, ahead.z + aside.z));
    int hits = 0;
    // Added before the gas is pressed, so the contact with the cone cannot be missed.
    p.car->AddImpactListener([&hits](const CarImpact&) { ++hits; });
    Practice::Press(ButtonType::gas);
    p.Run(3.0f);
    Practice::Release(ButtonType::gas);
    EXPECT_GE(hits, 1);
    // Below 0.7 the cone leans by more than 45 degrees.
    EXPECT_LT(cone->transform().up().y, 0.7f) << "knocked over";
    // Measured from the point on the centre line, from which the cone began 0.6 m away, so more
    // than 1 m means it was moved.
    EXPECT_GT(glm::length(cone->transform().position() - Vec3(ahead.x, 0.35f, ahead.z)), 1.0f);
    EXPECT_GT(p.car->speed(), 20.0f) << "a cone does not stop a car";
}

TEST(PracticeScene, TrafficCarsHoldForWhatIsInFrontAndGoOnWhenItClears) {
    Practice p;
    auto traffic = Object::FindObjectsOfType<CarController>();
    ASSERT_EQ(traffic.size(), 2u);
    CarController& car = *traffic[0];
    EXPECT_EQ(car.gameObject().tag, "AiCar");
    EXPECT_EQ(car.wheels.size(), 4u);
    p.Run(0.5f);
    PathFollower& f = *car.GetComponent<PathFollower>();
    EXPECT_EQ(car.Mover.get(), &f);
    // The road must be clear to begin with, or the pause checked below would prove nothing about
    // the crate.
    EXPECT_FALSE(f.isPaused);

    // A crate dropped 2 m ahead of its front sensor.
    const Transform& sensor = car.rayCastPoint1->transform();
    GameObject& crate = p.engine.scenes().activeScene().CreateObject("Crate");
    // The crate's centre is 2.5 m from the sensor and it is 1 m deep, which leaves its near face 2
    // m ahead.
    crate.transform().localPosition = sensor.position() + car.transform().forward() * 2.5f;
    crate.AddComponent<BoxCollider>().size = Vec3(1.0f);
    // Brings the crate into physics before the sensor next looks.
    Physics::SyncTransforms();
    p.Run(0.1f);
    EXPECT_TRUE(f.isPaused);
    const Vec3 held = f.transform().position();
    const float travelled = f.distanceTravelled;
    p.Run(3.0f);
    // Exact equality is meant: a paused follower must not add even a tiny step to its distance.
    EXPECT_EQ(f.distanceTravelled, travelled);
    EXPECT_LT(glm::length(f.transform().position() - held), 1e-3f);

    crate.SetActive(false);
    p.Run(1.0f);
    EXPECT_FALSE(f.isPaused);
    // One second at its own speed, within a tenth, so the car has to set off almost at once and
    // without a slow build-up.
    EXPECT_NEAR(f.distanceTravelled - travelled, f.speed * 1.0f, f.speed * 0.1f);
    EXPECT_GT(glm::length(f.transform().position() - held), 0.5f * f.speed);
}

// Leaves out the vertical part, so a car still settling on its springs counts as being at rest.
float PlanarSpeed(const Practice& p) {
    const Vec3 v = p.car->GetComponent<Rigidbody>()->velocity();
    return std::sqrt(v.x * v.x + v.z * v.z);
}

// Where a reset must leave the car: on the course line near where it was,
// facing along it, upright, at rest, wheels on the ground.
void ExpectOnTheCourseLine(Practice& p, Vec3 from) {
    // Uses the autopilot's route as the course line, so the reset is held to the same path that
    // the autopilot drives.
    const auto* line = Object::Find("AutopilotRoute")->GetComponent<WaypointPath>();
    const Vec3 at = p.car->transform().position();
    Vec3 along;
    // NearestDistance gives a distance along the route, and PointAt turns it into a point and
    // fills in the direction there.
    const Vec3 nearest = line->PointAt(line->NearestDistance(at), &along);
    EXPECT_LT(glm::length(Vec3(at.x - nearest.x, 0.0f, at.z - nearest.z)), 0.3f);
    EXPECT_LT(glm::length(Vec3(at.x - from.x, 0.0f, at.z - from.z)), 12.0f);
    // A cosine of 0.99 allows about 8 degrees, and facing backwards along the line fails too.
    EXPECT_GT(glm::dot(p.car->transform().forward(), along), 0.99f) << "faces along the line";
    EXPECT_GT(p.car->transform().up().y, 0.99f);
    for (const WheelState& w : p.car->wheels()) EXPECT_TRUE(w.grounded);
    EXPECT_LT(PlanarSpeed(p), 0.3f);
}

TEST(PracticeScene, ResetRightsAnUpsideDownCarOnTheCourseLine) {
    Practice p;
    p.Run(1.0f);
    Rigidbody* body = p.car->GetComponent<Rigidbody>();
    // The right-hand turn applies first: a yaw of 0.6 rad, about 34 degrees, then half a turn
    // about world z that puts the roof down.
    const Quat flipped = glm::angleAxis(kPi, Vec3(0, 0, 1)) * glm::angleAxis(0.6f, Vec3(0, 1, 0));
    const Vec3 where = p.car->transform().position() + Vec3(3.0f, 1.0f, 0.0f);
    p.car->transform().SetPosition(where);
    p.car->transform().SetRotation(flipped);
    // The transform and the body both get the new pose, so neither carries the old one back to the
    // other.
    body->MovePosition(where);
    body->MoveRotation(flipped);
    p.Run(1.5f);  // falls onto its roof and settles
    // Without a car that is really on its roof, the reset would have nothing to put right.
    ASSERT_LT(p.car->transform().up().y, 0.0f);
    // Read after the fall, because the reset is judged by its distance from where the car came to
    // lie.
    const Vec3 from = p.car->transform().position();

    p.car->ResetCar();
    p.Run(1.5f);
    ExpectOnTheCourseLine(p, from);
}

TEST(PracticeScene, ResetAtSpeedFadesAndPutsTheCarBackOnTheCourseLine) {
    Practice p;
    auto* pilot = p.car->GetComponent<Autopilot>();
    pilot->TurnOn();
    float fastest = 0.0f;
    // Up to 20 s for the autopilot to reach 50 km/h, kept as a maximum so that braking for a
    // corner does not matter.
    for (int i = 0; i < 60 * 20 && fastest < 50.0f; ++i) {
        p.Run(kFrame);
        fastest = std::max(fastest, std::abs(p.car->speed()));
    }
    ASSERT_GE(fastest, 50.0f);
    // Switched off first, so that its inputs do not mix with the held gas.
    pilot->TurnOff();
    Practice::Press(ButtonType::gas);  // held through the reset: ignored
    p.car->ResetCar();
    p.Run(0.1f);
    EXPECT_GT(p.car->resetFade(), 0.2f);
    // Read 0.1 s into the fade, as the place from which the car was taken.
    const Vec3 from = p.car->transform().position();
    p.Run(0.35f);  // off the road behind the fade, and fading back in
    EXPECT_GT(p.car->resetFade(), 0.0f);
    // The gas is still down here, so standing still shows that the input has no effect during the
    // reset.
    EXPECT_LT(PlanarSpeed(p), 0.3f);
    Practice::Release(ButtonType::gas);
    p.Run(1.0f);
    EXPECT_EQ(p.car->resetFade(), 0.0f);
    ExpectOnTheCourseLine(p, from);
}

TEST(PracticeScene, NonFiniteBodyStateResetsTheCarAndLogsAnError) {
    Practice p;
    Practice::Press(ButtonType::gas);
    p.Run(2.0f);
    Debug::Clear();
    Rigidbody* body = p.car->GetComponent<Rigidbody>();
    // One NaN component is enough; left alone, it would spread into the position at the next
    // physics step.
    body->SetVelocity(Vec3(std::nanf(""), 0.0f, 0.0f));
    p.Run(0.1f);
    EXPECT_TRUE(Debug::Contains("non-finite"));
    // Read soon after the fault, so the height checked at the end is that of the recovery, not of
    // a car that has long settled.
    const Vec3 pos = p.car->transform().position();
    EXPECT_TRUE(std::isfinite(pos.x) && std::isfinite(pos.y) && std::isfinite(pos.z));
    EXPECT_TRUE(std::isfinite(body->velocity().x));
    Practice::Release(ButtonType::gas);
    p.Run(2.0f);
    EXPECT_GT(p.car->transform().up().y, 0.99f);
    EXPECT_LT(pos.y, 3.0f);
}

// Same presses, same world: the car's whole path through Bullet, bit for bit.
uint64_t DriveHash() {
    Practice p;
    uint64_t hash = 1469598103934665603ull;
    // Takes the raw bits of the float, so even a difference in the last one changes the hash. The
    // multiplication makes order count, and its unsigned overflow wraps by definition.
    auto mix = [&hash](float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        hash = (hash ^ bits) * 1099511628211ull;
    };
    Practice::Press(ButtonType::gas);
    for (int frame = 0; frame < 60 * 8; ++frame) {
        // In time: left from 2.5 s to about 4.3 s, and the handbrake from 3.0 s to 3.5 s within
        // it. The gas stays on for the full 8 s, so the drive includes a slide.
        if (frame == 150) Practice::Press(ButtonType::leftBtn);
        if (frame == 180) Practice::Press(ButtonType::handBrake);
        if (frame == 210) Practice::Release(ButtonType::handBrake);
        if (frame == 260) Practice::Release(ButtonType::leftBtn);
        p.engine.RunFrame(kFrame);
        const Vec3 x = p.car->transform().position();
        const Quat q = p.car->transform().rotation();
        // Eight values a frame: place, rotation and one wheel's slip, so two drives that part for
        // a while and meet again still differ.
        for (float v : {x.x, x.y, x.z, q.w, q.x, q.y, q.z, p.car->rearRightSidewaysSlip()}) mix(v);
    }
    return hash;
}

// Both drives run in one process, each in a new engine, so state left behind by the first would
// show up in the second as well.
TEST(PracticeScene, SamePressesGiveTheSameDriveBitForBit) {
    EXPECT_EQ(DriveHash(), DriveHash());
}

}  // namespace
}  // namespace td

namespace td {
namespace {

// Looks the scenery up by name under the course and checks the place of each piece against the
// line the course is built from.
TEST(PracticeScene, TheCourseIsPaintedAndItsTyreWallsStandOutsideTheBarriers) {
    Practice p;
    GameObject* course = p.engine.scenes().Find("/Course");
    ASSERT_NE(course, nullptr);
    ASSERT_NE(course->transform().Find("CourseMarkings"), nullptr);
    const Transform* walls = course->transform().Find("TyreWalls");
    ASSERT_NE(walls, nullptr);
    // An empty list would let the loop below pass without checking a wall.
    ASSERT_GT(walls->childCount(), 0) << "tyres round the hairpins";
    EXPECT_EQ(course->GetComponentInChildren<Collider>(true), nullptr) << "for the eye only";
    std::vector<levels::GroundPoint> line;
    for (const Vec3& q : practice::CourseLine(0.0f)) line.push_back({q.x, q.z});
    // Repeats the first point to close the loop; otherwise the stretch from the last point back to
    // the first would not count towards the distance.
    line.push_back(line.front());
    for (const Transform* wall : walls->children()) {
        const Vec3 at = wall->position();
        // Measured to the nearest part of the whole line, so a wall outside one bend may not stand
        // in another lane either.
        EXPECT_GT(course::DistanceToLine(line, Vec2(at.x, at.z)), practice::kLaneHalfWidth + 0.3f)
            << wall->gameObject().name;
    }
}

}  // namespace
}  // namespace td
