// The player car as the game builds it, with its PlayerController, driven on
// a small course in a headless engine: the two edge rays at 40 degrees while
// it drifts, the arrows turned to the edge, the level triggers by tag, and
// what traffic contact costs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/car_factory.h"
#include "content/garage_cars.h"
#include "content/traffic_car.h"
#include "game/flag_collectable.h"
#include "game/game_manager.h"
#include "game/kvd_car_controller.h"
#include "game/level_manager.h"
#include "game/look_at_obj.h"
#include "game/player_controller.h"
#include "menu/settings/audio_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/player_prefs.h"
#include "platform/vehicle/kvd_camera.h"
#include "platform/vehicle/kvd_scene_manager.h"
#include "platform/vehicle/waypoint_path.h"

namespace td {

namespace {

// Drives a player car frame by frame in a headless engine and checks what its PlayerController
// does to the car, its arrows, the level flow and the clock. The fixture lays the ground, builds
// the car, adds the controller with two arrows and runs one frame, so test bodies begin with a car
// that has been through an engine step. Tests then write the car's inputs or place walls and
// triggers, and must run frames before any of it has an effect. The traffic tests extend the same
// fixture with a standing car ahead. The objects belong to the engine's scene, and the fixture's
// pointers are good only as long as that engine lives.
constexpr float kFrame = 1.0f / 60.0f;
// Three contacts bring this to 0 and a fourth finds no health left, which is the sequence the
// traffic test walks through.
constexpr float kHealth = 3.0f;

// Unsigned angle in degrees, 0 to 180. Rounding can push the dot product of two unit vectors just
// past 1, where acos gives NaN, hence the clamp. Neither vector may have zero length.
float AngleBetween(Vec3 a, Vec3 b) {
    return glm::degrees(
        std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

// Shared course, car and driving helpers. Each test gets a new engine, so positions, health and
// walls do not carry over.
class PlayerCar : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
        PlayerPrefs::Install(nullptr);
        // A static member outlives the engine, so a finish reached by an earlier test would
        // otherwise still count here.
        GameManager::isLevelComplete = false;
        engine = std::make_unique<Engine>();
        // Tarmac in tiles: the wheels' rays miss on one box kilometres across.
        for (float x = -125.0f; x <= 125.0f; x += 250.0f)
            for (float z = -125.0f; z <= 375.0f; z += 250.0f) {
                // Two tiles across and three along make ground from -250 to 250 m in x and from
                // -250 to 500 m in z. Each box is 1 m high and centred at -0.5, which puts the
                // surface at y = 0.
                GameObject& ground = scene().CreateObject("Ground");
                ground.transform().localPosition = Vec3(x, -0.5f, z);
                ground.AddComponent<BoxCollider>().size = Vec3(250.0f, 1.0f, 250.0f);
            }
        // Heading 0 points the car along +z, the direction in which the tests lay out their
        // triggers, barriers and traffic.
        GameObject& go = BuildCar(scene(), GarageCars().front(), Vec3(0.0f), 0.0f);
        car = go.GetComponent<KVD_CarControllerV3>();
        body = go.GetComponent<Rigidbody>();
        player = &go.AddComponent<PlayerController>();
        // Set before the first frame runs; the traffic fixture later expects playerHealth to equal
        // it.
        player->maximumHelath = kHealth;
        rightArrow = &Arrow(go, "FrontRightArrow", 0.8f);
        leftArrow = &Arrow(go, "FrontLeftArrow", -0.8f);
        player->frontRightArrow = rightArrow;
        player->frontLeftArrow = leftArrow;
        Frames(1);
    }
    void TearDown() override {
        // Destroys the scene, and with it what the raw pointers refer to, while the log echo is
        // still off.
        engine.reset();
        Debug::SetEcho(true);
    }
    Scene& scene() { return engine->scenes().activeScene(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame(kFrame);
    }
    // Counts frames of real time, whatever the time scale. The added half rounds to the nearest
    // frame, so 1.8 s gives 108 even if the division lands just under it.
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

    // Makes a hidden arrow fixed to the car, x metres to its side. It has no target yet, so a test
    // can tell that the controller has both shown it and aimed it.
    GameObject& Arrow(GameObject& parent, const char* name, float x) {
        GameObject& arrow = scene().CreateObject(name, &parent.transform());
        arrow.transform().localPosition = Vec3(x, 0.8f, 1.5f);
        arrow.AddComponent<LookAtObj>();
        arrow.SetActive(false);
        return arrow;
    }
    // Sets the four inputs together, so one left at its default is released: Drive(1.0f) also lets
    // go of the brake, the handbrake and the wheel. The values stay until the next call.
    void Drive(float gas, float steer = 0.0f, bool handbrake = false, float brake = 0.0f) {
        car->gasInput = gas;
        car->steerInput = steer;
        car->handbrakeInput = handbrake;
        car->brakeInput = brake;
    }
    // Straight on to `kmh`, then held there.
    void SpeedUpTo(float kmh) {
        // Tries for at most 600 frames, 10 s, then goes on even below the wanted speed. The
        // lighter throttle afterwards is a fixed value, not a speed control.
        Drive(1.0f);
        for (int i = 0; i < 600 && car->speed() < kmh; ++i) Frames(1);
        Drive(0.25f);
    }
    // From a straight at speed, handbrake and full lock until the car drifts.
    bool StartDrift() {
        // The lock and handbrake get 90 frames, 1.5 s, to break the car loose. Callers must test
        // the result, since a false leaves the car merely turning.
        SpeedUpTo(50.0f);
        Drive(0.6f, 1.0f, true);
        for (int i = 0; i < 90 && !car->driftingNow; ++i) Frames(1);
        return car->driftingNow;
    }
    // A wall `distance` metres from the car, `degrees` off its heading (+ to its
    // right), facing the car, at the height of the rays.
    GameObject& WallFromCar(float degrees, float distance, const std::string& tag, bool trigger) {
        const Transform& t = car->transform();
        // Turns the car's forward direction about its own up axis. At 40 degrees and 15 m the wall
        // stands about 9.6 m to the right and 11.5 m ahead.
        const Vec3 direction = glm::angleAxis(glm::radians(degrees), t.up()) * t.forward();
        GameObject& wall = scene().CreateObject("Wall");
        wall.tag = tag;
        wall.transform().localPosition = t.position() + direction * distance;
        // Turning the wall to the car presents its wide face. The box is 0.5 m thick, so that face
        // is 0.25 m nearer than the distance asked for.
        wall.transform().LookAt(t.position());
        auto& box = wall.AddComponent<BoxCollider>();
        // Narrow, so that it lies in one ray's path and no other direction's.
        box.size = Vec3(2.0f, 4.0f, 0.5f);
        box.isTrigger = trigger;
        // Passes the new pose and collider on to physics, so that the rays of the next frame can
        // meet the wall.
        Physics::SyncTransforms();
        return wall;
    }
    // A gate across the car's path that does not stop it: 8 m wide, so small drifts to the side
    // still cross it, and reaching from y = -0.5 to 2.5. With a parent, z is local to that parent.
    GameObject& Trigger(const std::string& name, const std::string& tag, float z,
                        Transform* parent = nullptr) {
        GameObject& zone = scene().CreateObject(name, parent);
        zone.tag = tag;
        zone.transform().localPosition = Vec3(0.0f, 1.0f, z);
        auto& box = zone.AddComponent<BoxCollider>();
        box.size = Vec3(8.0f, 3.0f, 1.0f);
        box.isTrigger = true;
        return zone;
    }

    // Sole owner of the scene; the pointers below refer into it and own nothing.
    std::unique_ptr<Engine> engine;
    KVD_CarControllerV3* car = nullptr;
    Rigidbody* body = nullptr;
    PlayerController* player = nullptr;
    GameObject* rightArrow = nullptr;
    GameObject* leftArrow = nullptr;
};

// Members are looked up by text, so the registered spelling is what counts, maximumHelath
// included. Renaming one breaks whatever finds it by name even though the C++ still compiles.
TEST(PlayerControllerType, AnswersToItsNamesAndDefaults) {
    const TypeInfo* type = Registry::Get().Find("PlayerController");
    ASSERT_NE(type, nullptr);
    for (const char* field :
         {"frontLeftArrow", "frontRightArrow", "backLookArrow", "carController", "obstacleLayers",
          "wideRayLength", "tightRayLength", "sideRayLength", "backRayLength", "rayInput",
          "raycasting", "isFrontEdgeLeft", "isFrontEdgeRight", "isBackEdgeLeft", "isBackEdgeRight",
          "canDamageThis", "maximumHelath", "playerHealth"})
        EXPECT_NE(type->FindField(field), nullptr) << field;
    for (const char* method : {"FixedRaycasts", "BlastCar", "Damage", "WaitForNextDamage", "SlowMo",
                               "NormalMode", "ResetPlayer"})
        EXPECT_NE(type->FindMethod(method), nullptr) << method;
    // Built without a game object or an engine, so the values read are the bare defaults.
    const PlayerController fresh;
    EXPECT_EQ(fresh.obstacleLayers, -1);  // every layer
    EXPECT_EQ(fresh.wideRayLength, 20);
    EXPECT_EQ(fresh.tightRayLength, 20);
    EXPECT_EQ(fresh.sideRayLength, 3);
    EXPECT_EQ(fresh.backRayLength, 3);
}

// ---- edge sensing -------------------------------------------------------------

enum class Arrow { None, Right, Left };

// The state of the car and one wall before a single frame, and what that frame must leave behind.
struct EdgeCase {
    const char* what;
    bool drifting;
    float degrees;   // of the wall off the car's heading, + to the right
    float distance;  // 0: no wall
    const char* tag;
    bool trigger;
    // Forced onto the car before the frame. Starting from true is what separates a flag that was
    // cleared from one that was never set.
    bool edgeDriftBefore;
    Arrow arrow;
    bool edgeDriftAfter;
};

// GoogleTest finds this through the argument's type and prints the description instead of the
// struct's raw bytes.
void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.what;
}

// The plain fixture with a parameter added, so these cases drive the same car on the same ground.
class EdgeSensing : public PlayerCar, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeSensing, RaysAt40DegreesFindEdgesWhileDrifting) {
    const EdgeCase& c = GetParam();
    if (c.drifting)
        ASSERT_TRUE(StartDrift()) << "the car did not drift";
    else
        SpeedUpTo(50.0f);
    // The wall goes in after the car is up to speed or sliding, because its place is measured from
    // the car's heading at that moment. A distance of 0 gives no wall and a null pointer, which is
    // used below only where an arrow is expected.
    GameObject* wall =
        c.distance > 0.0f ? &WallFromCar(c.degrees, c.distance, c.tag, c.trigger) : nullptr;
    car->isEdgeDrift = c.edgeDriftBefore;
    Frames(1);
    // Should the drift begin or end within this very frame, the rest would be testing another
    // case, so the test stops here.
    ASSERT_EQ(car->driftingNow, c.drifting) << c.what;
    EXPECT_EQ(car->isEdgeDrift, c.edgeDriftAfter) << c.what;
    EXPECT_EQ(player->carController.get(), car);
    // Both arrows are checked in each case, so one that lights on the wrong side fails as surely
    // as one that stays dark.
    for (GameObject* arrow : {rightArrow, leftArrow}) {
        const bool shown = (c.arrow == Arrow::Right && arrow == rightArrow) ||
                           (c.arrow == Arrow::Left && arrow == leftArrow);
        EXPECT_EQ(arrow->activeSelf(), shown) << c.what << ": " << arrow->name;
        Transform* target = arrow->GetComponent<LookAtObj>()->target.get();
        EXPECT_EQ(target, shown ? &wall->transform() : nullptr) << c.what << ": " << arrow->name;
    }
    // Cases without an arrow may have no wall either, so they leave before the wall is read.
    if (c.arrow == Arrow::None) return;
    // The arrow's LookAtObj turns it toward the edge from the next frame on.
    Frames(1);
    GameObject* arrow = c.arrow == Arrow::Right ? rightArrow : leftArrow;
    // Measured from the arrow, not the car, since the arrow sits ahead and to one side of it.
    const Vec3 toWall = wall->transform().position() - arrow->transform().position();
    EXPECT_LT(AngleBetween(arrow->transform().forward(), toWall), 3.0f) << c.what;
}

// With rays 20 long by default, 15 m is in reach and 25 m is not. A wall 2 m wide at 15 m covers
// less than 4 degrees to either side, so one straight ahead misses both rays at 40. An untagged
// wall in a drift and no wall outside one leave the flag as it was; an Edge outside a drift clears
// it.
INSTANTIATE_TEST_SUITE_P(
    PlayerCar, EdgeSensing,
    ::testing::Values(EdgeCase{"an edge 15 m off to the right", true, 40, 15, "Edge", false, false,
                               Arrow::Right, true},
                      EdgeCase{"an edge 15 m off to the left", true, -40, 15, "Edge", false, false,
                               Arrow::Left, true},
                      EdgeCase{"an edge 25 m off is out of reach", true, 40, 25, "Edge", false,
                               false, Arrow::None, false},
                      EdgeCase{"an edge straight ahead lies between the rays", true, 0, 15, "Edge",
                               false, false, Arrow::None, false},
                      EdgeCase{"another wall while drifting changes nothing", true, 40, 15,
                               "Untagged", false, true, Arrow::None, true},
                      EdgeCase{"a trigger tagged Edge is no edge", true, 40, 15, "Edge", true,
                               false, Arrow::None, false},
                      EdgeCase{"an edge while not drifting ends the edge drift", false, 40, 15,
                               "Edge", false, true, Arrow::None, false},
                      EdgeCase{"nothing in reach while not drifting keeps it", false, 0, 0, "",
                               false, true, Arrow::None, true}));

// Takes the arrow through its whole life: shown beside one edge, then hidden with its target
// dropped when the next edge is met out of a drift.
TEST_F(PlayerCar, ArrowGoesAwayWhenTheDriftEndsBesideAnEdge) {
    ASSERT_TRUE(StartDrift());
    GameObject& first = WallFromCar(40.0f, 12.0f, "Edge", false);
    Frames(1);
    ASSERT_TRUE(rightArrow->activeSelf());
    ASSERT_TRUE(car->isEdgeDrift);
    // Out of the drift, away from that edge; then the next edge in reach.
    Drive(0.0f, 0.0f, false, 1.0f);
    // Full brake for at most 300 frames, 5 s, to end the slide.
    for (int i = 0; i < 300 && car->driftingNow; ++i) Frames(1);
    ASSERT_FALSE(car->driftingNow);
    // The frame that follows lets the removal take effect, so the old wall cannot be the one found
    // below.
    Object::Destroy(first);
    Frames(1);
    // The car has moved and turned since the first wall, so a new one is placed from its present
    // heading.
    WallFromCar(40.0f, 12.0f, "Edge", false);
    // Switched on by hand, so that the false expected at the end must come from the controller.
    car->isEdgeDrift = true;
    Frames(1);
    ASSERT_FALSE(car->driftingNow);
    EXPECT_FALSE(rightArrow->activeSelf());
    EXPECT_EQ(rightArrow->GetComponent<LookAtObj>()->target.get(), nullptr);
    EXPECT_FALSE(car->isEdgeDrift);
}

TEST_F(PlayerCar, EdgeRaysTestOnlyTheObstacleLayers) {
    ASSERT_TRUE(StartDrift());
    GameObject& wall = WallFromCar(40.0f, 15.0f, "Edge", false);
    wall.layer = 9;
    // The collider existed before the layer was changed, so it is marked and synced again to take
    // layer 9 into physics.
    wall.GetComponent<BoxCollider>()->MarkDirty();
    Physics::SyncTransforms();
    // Clears the bit of layer 9 and keeps the rest. The field is a signed int, in which the full
    // mask is -1.
    player->obstacleLayers = static_cast<int>(kAllLayers & ~LayerBit(9));
    Frames(1);
    EXPECT_FALSE(rightArrow->activeSelf());
    EXPECT_FALSE(car->isEdgeDrift);
    // Nothing but the mask changes here, so finding the wall now shows that the mask, not the
    // wall's place, caused the miss.
    player->obstacleLayers = -1;
    Frames(1);
    EXPECT_TRUE(rightArrow->activeSelf());
    EXPECT_TRUE(car->isEdgeDrift);
}

// ---- level events ---------------------------------------------------------------

TEST_F(PlayerCar, FlagCheckpointAndFinishReachTheLevelFlowAndTheObjectives) {
    // The level flow and the level as the game scene holds them, the flow's
    // opening left out: it needs the level list and car templates of the
    // game scene, and this car is built in place.
    GameObject& flowObject = scene().CreateObject("GameManager");
    auto& manager = flowObject.AddComponent<KVD_SceneManager>();
    auto& flow = flowObject.AddComponent<GameManager>();
    // The component is off, yet the triggers still reach it: its flag count rises below.
    flow.SetEnabled(false);
    GameObject& level = scene().CreateObject("Level");
    auto& objectives = level.AddComponent<LevelManager>();
    // Two flags are asked for and one is placed, so picking it up cannot complete the level.
    // Crossing the finish does, with the count still at 1.
    objectives.collectTarget = 2;
    flow.Levels.push_back(level);
    flow.levelManager = objectives;
    flow.sceneManager = manager;
    flow.currentPlayer = car->gameObject();

    // Flag, checkpoint and finish stand 15, 30 and 60 m up the car's straight line, so they are
    // met in that order.
    GameObject& flag = Trigger("Flag", "Flag", 15.0f);
    GameObject& flagMesh = scene().CreateObject("FlagMesh", &flag.transform());
    flag.AddComponent<FlagCollectable>().flagObject = flagMesh;
    GameObject& checkPoint = Trigger("CheckPoint", "CheckPoint", 30.0f, &level.transform());
    objectives.checkPoints.push_back(checkPoint);
    // Parent of both the trigger and the particles, so while it is hidden its trigger is out of
    // play too.
    GameObject& finish = scene().CreateObject("FinishPoint", &level.transform());
    Trigger("FinishTrigger", "FinishTrigger", 60.0f, &finish.transform());
    objectives.finishPoint = finish;
    GameObject& particles = scene().CreateObject("FinishParticles", &finish.transform());
    // Hidden on its own account, so that showing the finish does not yet start the particles.
    particles.SetActive(false);
    objectives.finishParticles = particles;

    // Sounds and music: the flag's sound is effect 1, the finish's music track 2.
    auto& audio = scene().CreateObject("AudioManager").AddComponent<AudioManager>();
    // The sources share one clip, because the checks ask which source plays and not what is heard.
    auto source = [&](const char* name) -> AudioSource& {
        auto& s = scene().CreateObject(name).AddComponent<AudioSource>();
        s.SetClip(AudioClips::kGameMusic);
        return s;
    };
    for (const char* name : {"Sound0", "Sound1"})
        audio.soundArray.push_back(source(name).gameObject());
    for (const char* name : {"Music0", "Music1", "Music2"})
        audio.musicArray.push_back(source(name).gameObject());
    flow.audioManager = audio;
    auto playing = [&](const std::vector<Ref<GameObject>>& list, size_t i) {
        return list[i]->GetComponent<AudioSource>()->isPlaying();
    };

    GameObject& rig = scene().CreateObject("FollowCamera");
    rig.AddComponent<Camera>();
    auto& camera = rig.AddComponent<KVD_Camera>();
    camera.playerCar = car;
    // The player's camera only: the test drives the car, not the on-screen controls.
    manager.activePlayerCamera = camera;
    Frames(1);
    // The scene was built with the finish showing, so it is this first frame that hides it.
    ASSERT_FALSE(finish.activeSelf()) << "the finish waits for the checkpoint";
    // Starts track 0, which lets the end of the test see it give way to track 2.
    audio.PlayMusic(0);

    Drive(1.0f);
    // Stops 5 m past the middle of the flag's trigger, well short of the checkpoint at 30.
    for (int i = 0; i < 600 && car->transform().position().z < 20.0f; ++i) Frames(1);
    EXPECT_EQ(flow.flagCollectedCount, 1);
    EXPECT_FALSE(flagMesh.activeSelf()) << "a collected flag is hidden";
    EXPECT_FALSE(GameManager::isLevelComplete) << "one flag of two";
    EXPECT_TRUE(playing(audio.soundArray, 1)) << "the flag's sound";
    EXPECT_FALSE(playing(audio.soundArray, 0));

    for (int i = 0; i < 600 && car->transform().position().z < 35.0f; ++i) Frames(1);
    EXPECT_FALSE(checkPoint.activeSelf()) << "a checkpoint passed is hidden";
    EXPECT_EQ(objectives.checkPointCount, 1);
    EXPECT_TRUE(finish.activeSelf()) << "the last checkpoint shows the finish";
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // Ends on the frame in which the clock changes, so the checks below see the finish at its
    // first moment.
    for (int i = 0; i < 600 && Time::timeScale() == 1.0f; ++i) Frames(1);
    // The finish: slow motion under the cinematic camera, its particles, the
    // level complete.
    EXPECT_EQ(Time::timeScale(), 0.2f);
    EXPECT_EQ(camera.cameraMode, CameraMode::Cinematic);
    EXPECT_TRUE(particles.activeSelf());
    EXPECT_TRUE(GameManager::isLevelComplete);
    EXPECT_EQ(objectives.checkPointCount, 1);
    EXPECT_EQ(flow.flagCollectedCount, 1);
    // 0.4 s of game time later (2 s at a fifth of the speed): back to normal.
    Seconds(1.8f);
    // 1.8 s of frames at a fifth of the speed is 0.36 s of game time, just short of 0.4; the next
    // 0.3 s brings it to 0.42.
    EXPECT_EQ(Time::timeScale(), 0.2f);
    Seconds(0.3f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(camera.cameraMode, CameraMode::ThirdPerson);
    EXPECT_FALSE(playing(audio.musicArray, 0));
    EXPECT_TRUE(playing(audio.musicArray, 2)) << "the finish's music";
}

// A scale of 0.2 goes back to 1; the other three tried, a stopped clock among them, go to 0.2. The
// method is called by its registered name.
TEST_F(PlayerCar, SlowMotionSwitchesBackWhenItIsOn) {
    struct Case {
        float before, after;
    };
    for (const Case c : {Case{1.0f, 0.2f}, Case{0.2f, 1.0f}, Case{0.5f, 0.2f}, Case{0.0f, 0.2f}}) {
        Time::SetTimeScale(c.before);
        ASSERT_TRUE(player->CallMethod("SlowMo"));
        EXPECT_EQ(Time::timeScale(), c.after) << c.before;
    }
}

// ---- traffic contact --------------------------------------------------------------

class PlayerCarBehindTraffic : public PlayerCar {
  protected:
    // The base fixture must come first, since it makes the scene. At speed 0 the traffic car stays
    // at the start of its lane, 20 m ahead.
    void SetUp() override {
        PlayerCar::SetUp();
        auto& lane = scene().CreateObject("Lane").AddComponent<WaypointPath>();
        lane.loop = false;
        lane.points = {Vec3(0.0f, 0.0f, 20.0f), Vec3(0.0f, 0.0f, 200.0f)};
        TrafficCarDef def;
        def.path = &lane;
        def.speed = 0.0f;
        traffic = &BuildTrafficCar(scene(), def);
        Frames(1);
        // Building the traffic car must not count as a contact, or the counts below would start
        // one short.
        ASSERT_EQ(player->playerHealth, kHealth);
    }
    // From a standstill 10 m behind the traffic car, until the first contact,
    // then brakes and waits.
    void RunInto() {
        // Taken from the traffic car's present place, because an earlier contact may have pushed
        // it.
        const float start = traffic->transform().position().z - 10.0f;
        car->transform().localPosition.z = start;
        car->transform().localPosition.x = 0.0f;
        body->SetVelocity(Vec3(0.0f));
        body->SetAngularVelocity(Vec3(0.0f));
        const float health = player->playerHealth;
        // Health alone cannot end the last run: at 0 a further contact leaves it there and changes
        // only the constraints, so the loop watches both.
        const int constraints = body->constraints;
        Drive(1.0f);
        for (int i = 0;
             i < 300 && player->playerHealth == health && body->constraints == constraints; ++i)
            Frames(1);
        Drive(0.0f, 0.0f, false, 1.0f);
        Seconds(1.0f);
    }
    GameObject* traffic = nullptr;
};

TEST_F(PlayerCarBehindTraffic, EachContactCostsOneAndOneAtNoHealthFreezesTheCar) {
    struct Step {
        float health;
        bool frozen;
    };
    // Reaching 0 does not freeze the car; the next contact does. That is why 0 appears twice,
    // first free and then frozen.
    const Step steps[] = {{2.0f, false}, {1.0f, false}, {0.0f, false}, {0.0f, true}};
    int contact = 0;
    for (const Step& s : steps) {
        ++contact;
        RunInto();
        EXPECT_EQ(player->playerHealth, s.health) << "after contact " << contact;
        EXPECT_EQ(body->constraints, s.frozen ? kFreezePositionZ : kFreezeNone)
            << "after contact " << contact;
    }
    // Frozen along world Z: in the clear beside the traffic car, full throttle
    // along +z goes nowhere.
    car->transform().localPosition.x = 6.0f;
    // Moving 6 m aside takes the traffic car out of the way, which leaves the constraint as the
    // reason the car stays put.
    const float z = car->transform().position().z;
    Drive(1.0f);
    Seconds(2.0f);
    EXPECT_NEAR(car->transform().position().z, z, 0.05f);
    // The reset lifts the freeze and gives full health back.
    ASSERT_TRUE(player->CallMethod("ResetPlayer"));
    EXPECT_EQ(body->constraints, kFreezeNone);
    EXPECT_EQ(player->playerHealth, kHealth);
    // Either flag is proof enough that the call also set off the car's own reset.
    EXPECT_TRUE(car->repairNow || car->resetting());
}

// The barrier stands at z = 12, before the traffic car at 20, so the barrier is the only thing the
// car can run into.
TEST_F(PlayerCarBehindTraffic, OtherContactsCostNothing) {
    GameObject& wall = scene().CreateObject("Barrier");
    wall.tag = "Edge";
    wall.transform().localPosition = Vec3(0.0f, 1.0f, 12.0f);
    wall.AddComponent<BoxCollider>().size = Vec3(8.0f, 2.0f, 0.5f);
    Drive(1.0f);
    Seconds(2.0f);
    EXPECT_LT(car->transform().position().z, 12.0f) << "the barrier stopped the car";
    EXPECT_EQ(player->playerHealth, kHealth);
}

TEST_F(PlayerCarBehindTraffic, DamageAndTheDamageWindow) {
    // Set by hand before the contact, which still takes one point: the flag does not shield the
    // car from it.
    player->canDamageThis = true;
    RunInto();
    EXPECT_EQ(player->playerHealth, 2.0f);
    // 1.5 s after the contact the window closes (RunInto waited 1 s of it).
    EXPECT_TRUE(player->canDamageThis);
    // With the second already waited this makes 1.6 s, just past the 1.5 s window.
    Seconds(0.6f);
    EXPECT_FALSE(player->canDamageThis);
    // Each blow looks at the health from before it: 2.0 falls to 0.5, and 0.5 still counts as
    // alive and falls to -1.0 without a freeze. Only the third finds no health left, sets it to 0
    // and freezes the car.
    ASSERT_TRUE(player->CallMethod("Damage", {Value(1.5f)}));
    EXPECT_EQ(player->playerHealth, 0.5f);
    ASSERT_TRUE(player->CallMethod("Damage", {Value(1.5f)}));
    EXPECT_EQ(player->playerHealth, -1.0f);
    EXPECT_EQ(body->constraints, kFreezeNone);
    ASSERT_TRUE(player->CallMethod("Damage", {Value(1.5f)}));
    EXPECT_EQ(player->playerHealth, 0.0f);
    EXPECT_EQ(body->constraints, kFreezePositionZ);
}

}  // namespace
}  // namespace td
