// A new engine starts from the same clean state whatever the previous one
// did: each row dirties one piece of per-run state in engine A, then engine B
// is made and A destroyed, in both orders (a test's `engine = make_unique`
// makes B before A goes), and B must read the defaults.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/live_list.h"
#include "platform/engine/log.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/vehicle/driver_input.h"
#include "platform/vehicle/kvd_car_controller.h"
#include "platform/vehicle/kvd_settings.h"
#include "platform/vehicle/kvd_ui_controller.h"

namespace td {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Creates the object in the scene of whichever engine is current at the time of the call, so the
// same helper fills A while a row dirties it and B while a row checks it.
GameObject& NewObject(const char* name) {
    return Engine::Current().scenes().activeScene().CreateObject(name);
}

// The next draws of a stream, read from a copy so that checking twice sees
// the same numbers.
std::vector<int> NextDraws(RandomStream stream) {
    // Four draws out of a million values each make it very unlikely that two streams standing at
    // different places agree by chance.
    std::vector<int> draws;
    for (int i = 0; i < 4; ++i) draws.push_back(stream.Range(0, 1'000'000));
    return draws;
}

// One kind of per-run state. `atDefaults` runs up to four times: on new A, on dirtied A, on B
// beside A, and on B alone. A check may therefore change the engine it runs in (some run a frame
// or add a car), but it must still pass when asked again.
struct StateCase {
    const char* name;
    std::function<void()> dirty;       // runs in A, which is current
    std::function<bool()> atDefaults;  // false in A once dirtied, true in B
};

// The steering a car gets from the on-screen wheel control type.
float WheelSteering() {
    // The new engine starts in the touch-screen type, so the wheel type is chosen here first; only
    // then is the stored analog value read back, by letting DriverInput write it into a car made
    // for the purpose.
    KVD_Settings::Instance().mobileController = MobileController::SteeringWheel;
    auto& car = NewObject("Car").AddComponent<KVD_CarController>();
    DriverInput::Apply(car);
    return car.steerInput;
}

// The lambdas capture nothing and reach their state through the static fronts when called, which
// is why one row can act on A and later judge B. Building the list touches no engine, so it can
// also be called while the tests are being registered.
std::vector<StateCase> Cases() {
    return {
        {"time", [] { Engine::Current().RunFor(1.5f); },
         [] {
             // Exact zeros hold because no frame has run yet in the engine being judged.
             return Time::frameCount() == 0 && Time::time() == 0.0f &&
                    Time::unscaledTime() == 0.0f && Time::fixedTime() == 0.0f;
         }},
        {"time scale", [] { Time::SetTimeScale(0.0f); }, [] { return Time::timeScale() == 1.0f; }},
        {"input",
         [] {
             // Nothing is latched here: the values are only fed and still waiting when the next
             // engine is made. The frame run by the check would bring them out, so input that
             // leaked into B shows up as a held key.
             Input::SetKey(KeyCode::W, true);
             Input::SetGamepadAxis(GamepadAxis::LeftX, -0.8f);
             Input::SetGamepadButton(GamepadButton::South, true);
         },
         [] {
             Engine::Current().RunFrame(kFrame);  // latches what was fed
             return !Input::GetKey(KeyCode::W) && !Input::GetGamepadButton(GamepadButton::South) &&
                    Input::GetAxis("Horizontal") == 0.0f;
         }},
        {"random sequence", [] { Random::Range(0, 10); },
         [] {
             // The expected numbers come from a stream newly seeded with the default seed. The
             // single draw made in A moves its stream on, so its next four no longer match.
             return NextDraws(Random::stream()) ==
                    NextDraws(RandomStream(EngineOptions{}.randomSeed));
         }},
        {"tweens",
         [] {
             // Both tweens last for seconds and no frame runs before the check, so they are still
             // active when A is judged.
             Tweens::Value(0.0f, 1.0f, 10.0f, [](float) {});
             Tweens::Move(NewObject("Sign"), Vec3(5.0f), 3.0f);
         },
         [] { return Tweens::activeCount() == 0; }},
        {"listener volume", [] { AudioListener::SetVolume(0.0f); },
         [] { return AudioListener::volume() == 1.0f; }},
        {"package settings",
         [] {
             KVD_Settings::Instance().speedUnit = SpeedUnit::MPH;
             KVD_Settings::Instance().mobileController = MobileController::Gyro;
         },
         [] {
             return KVD_Settings::Instance().speedUnit == SpeedUnit::KMH &&
                    KVD_Settings::Instance().mobileController == MobileController::TouchScreen;
         }},
        {"analog steering", [] { DriverInput::SetAnalogSteer(0.9f); },
         [] { return WheelSteering() == 0.0f; }},
        {"live canvases", [] { NewObject("Canvas").AddComponent<Canvas>(); },
         [] {
             std::vector<Canvas*> live;
             Canvas::CollectInDrawOrder(live);
             return live.empty() && LiveList<Canvas>::Current().empty();
         }},
        {"live audio sources", [] { NewObject("Horn").AddComponent<AudioSource>(); },
         [] { return LiveList<AudioSource>::Current().empty(); }},
        {"live driving controls",
         [] { NewObject("Gas").AddComponent<KVD_UIController>().PressDown(); },
         [] {
             // Both the list and the summed-up input are asked, so a gas button left pressed in A
             // may neither stay listed nor drive a car in B.
             return LiveList<KVD_UIController>::Current().empty() &&
                    KVD_UIController::InputOf(ButtonType::gas) == 0.0f;
         }},
        {"live render data",
         [] {
             GameObject& go = NewObject("Cam");
             go.AddComponent<Camera>();
             go.AddComponent<MeshRenderer>();
         },
         [] { return !Camera::main() && LiveList<MeshRenderer>::Current().empty(); }},
    };
}

// AGoesFirst leaves a moment with no engine at all; BComesFirst has two alive at once, and A is
// then destroyed while B is current.
enum class Order { AGoesFirst, BComesFirst };

class FreshEngine : public ::testing::TestWithParam<std::tuple<size_t, Order>> {
  protected:
    void SetUp() override { Debug::SetEcho(false); }
};

// The row is checked before and after it is dirtied, since a check that passes on dirtied A would
// prove nothing about B.
TEST_P(FreshEngine, StartsFromTheDefaults) {
    const auto [index, order] = GetParam();
    const StateCase row = Cases().at(index);
    // The test parameter is only an index, so the trace puts the row's name into a failure
    // message.
    SCOPED_TRACE(row.name);
    auto a = std::make_unique<Engine>();
    ASSERT_TRUE(row.atDefaults());
    row.dirty();
    ASSERT_FALSE(row.atDefaults()) << "the row does not dirty its state";
    std::unique_ptr<Engine> b;
    if (order == Order::AGoesFirst) {
        a.reset();
        b = std::make_unique<Engine>();
    } else {
        b = std::make_unique<Engine>();
        EXPECT_TRUE(row.atDefaults()) << "while A is alive";
        // Tearing A down must neither clear the current engine nor reset or refill what B now
        // owns, hence the second check of the row below.
        a.reset();
    }
    // The row's check goes through the current engine, so this stops the test first if that is not
    // B.
    ASSERT_EQ(&Engine::Current(), b.get());
    EXPECT_TRUE(row.atDefaults());
}

// Twelve rows in two orders give 24 tests. The range follows the size of the list, so a new row is
// run without a change here.
INSTANTIATE_TEST_SUITE_P(State, FreshEngine,
                         ::testing::Combine(::testing::Range<size_t>(0, Cases().size()),
                                            ::testing::Values(Order::AGoesFirst,
                                                              Order::BComesFirst)));

// Code that runs outside any engine (plain unit tests, tools) reads a new
// run's values and its writes go nowhere.
TEST(NoEngine, FrontsReadDefaultsAndDropWrites) {
    ASSERT_FALSE(Engine::HasCurrent());
    TweenHandle tween = Tweens::Value(0.0f, 1.0f, 1.0f, [](float) {});
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tweens::activeCount(), 0);
    AudioListener::SetVolume(0.3f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    // The write and the read are separate calls of Instance(): outside an engine the second must
    // not see what was written through the first.
    KVD_Settings::Instance().speedUnit = SpeedUnit::MPH;
    EXPECT_EQ(KVD_Settings::Instance().speedUnit, SpeedUnit::KMH);
    DriverInput::SetAnalogSteer(1.0f);
    EXPECT_TRUE(LiveList<KVD_UIController>::Current().empty());
    EXPECT_EQ(KVD_UIController::InputOf(ButtonType::gas), 0.0f);
    // The analog steering written above can only be read through a car, and a car needs a scene.
    // The engine made here must start with zero, not pick up the 1.0 written before it existed.
    Engine engine;
    EXPECT_EQ(WheelSteering(), 0.0f);
}

}  // namespace
}  // namespace td
