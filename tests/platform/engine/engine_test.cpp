/*
 * Checks how an engine creates, orders and tears down its systems and services, and which engine
 * the static fronts such as Time, Input and Random act on. Systems and services belong to one
 * engine, and the newest living engine is the current one. Destruction order is observed through
 * static string lists, which outlive the engines and are cleared by the tests that compare them.
 */
#include "platform/engine/engine.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/engine/input.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"

namespace td::testing {
namespace {

std::vector<std::string>& InputOrder() {
    static std::vector<std::string> order;
    return order;
}

// Registered in reverse of their priority order on purpose.
class LateSystem : public EngineSystem {
  public:
    static constexpr int kSystemOrder = SystemOrder::kRender;
    int frames = 0;
    void OnInput() override { InputOrder().push_back("late"); }
    void OnFrameEnd() override { ++frames; }
};
class EarlySystem : public EngineSystem {
  public:
    static constexpr int kSystemOrder = SystemOrder::kInput;
    void OnInput() override { InputOrder().push_back("early"); }
};
// Declares no kSystemOrder, and the test below expects it to run after the kRender system.
class PlainSystem : public EngineSystem {
  public:
    void OnInput() override { InputOrder().push_back("plain"); }
};

// Registration order is late, plain, early, so the expected early, late, plain can come only from
// the priorities.
TD_REGISTER_SYSTEM(LateSystem);
TD_REGISTER_SYSTEM(PlainSystem);
TD_REGISTER_SYSTEM(EarlySystem);

TEST_F(EngineTest, RegisteredSystemsRunByPriorityAndAreFoundByType) {
    InputOrder().clear();
    Frames(1);
    EXPECT_EQ(InputOrder(), (std::vector<std::string>{"early", "late", "plain"}));
    ASSERT_NE(engine->GetSystem<LateSystem>(), nullptr);
    EXPECT_EQ(engine->GetSystem<LateSystem>()->frames, 1);
    // Derives from EngineSystem but is never registered, so looking it up gives null instead of
    // creating one.
    struct NotLinked : EngineSystem {};
    EXPECT_EQ(engine->GetSystem<NotLinked>(), nullptr);
}

TEST_F(EngineTest, EachEngineHasItsOwnSystemsAndClocks) {
    Frames(3);
    Time::SetTimeScale(0.5f);
    LateSystem* first = engine->GetSystem<LateSystem>();
    // The new engine is constructed before the assignment destroys the old one. The old engine's
    // end must therefore leave Current pointing at the new one.
    engine = std::make_unique<Engine>();
    EXPECT_EQ(&Engine::Current(), engine.get());
    EXPECT_EQ(engine->GetSystem<LateSystem>()->frames, 0);
    EXPECT_NE(engine->GetSystem<LateSystem>(), nullptr);
    (void)first;
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST(EngineOptionsTest, BareEngineCreatesNoRegisteredSystems) {
    EngineOptions options;
    options.createRegisteredSystems = false;
    Engine engine(options);
    EXPECT_TRUE(engine.systems().empty());
    EXPECT_TRUE(Engine::HasCurrent());
}

TEST(EngineOptionsTest, CurrentFollowsTheNewestEngineAndFallsBack) {
    // Needs every earlier test to have destroyed its engine, since a survivor would still be
    // current.
    EXPECT_FALSE(Engine::HasCurrent());
    {
        Engine outer;
        {
            Engine inner;
            EXPECT_EQ(&Engine::Current(), &inner);
        }
        EXPECT_EQ(&Engine::Current(), &outer);
    }
    EXPECT_FALSE(Engine::HasCurrent());
}

TEST_F(EngineTest, RunForCountsWholeFrames) {
    // One second runs as 60 frames of 1/60 s, and fixed time reaches the same second in its own
    // steps.
    engine->RunFor(1.0f);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-5);
    EXPECT_NEAR(Time::fixedTime(), 1.0f, 1e-5);
}

// ---- services --------------------------------------------------------------------

std::vector<std::string>& Teardown() {
    static std::vector<std::string> order;
    return order;
}

struct Odometer {
    int metres = 0;
    ~Odometer() { Teardown().push_back("Odometer"); }
};
// The destructor asks the current engine for the Odometer, so it works only while the engine is
// still current and the older service is still alive.
struct Fuel {
    float litres = 40.0f;
    ~Fuel() {
        // An older service is still there while a newer one goes.
        Teardown().push_back("Fuel, odometer " +
                             std::to_string(Engine::Current().Service<Odometer>().metres));
    }
};

// Reads a service from OnDestroy, which shows that scenes are torn down while services still
// exist.
class Trip : public Component {
  public:
    void OnDestroy() override {
        Teardown().push_back("OnDestroy, fuel " + std::to_string(static_cast<int>(
                                                      Engine::Current().Service<Fuel>().litres)));
    }
};

TEST(EngineServiceTest, MadeOnceOnFirstUseAndFoundByType) {
    Engine engine;
    Odometer& odometer = engine.Service<Odometer>();
    odometer.metres = 7;
    EXPECT_EQ(&engine.Service<Odometer>(), &odometer);
    EXPECT_EQ(Engine::CurrentService<Odometer>(), &odometer);
    EXPECT_EQ(engine.Service<Fuel>().litres, 40.0f);
    // The cast to void* lets the addresses of two unrelated types be compared.
    EXPECT_NE(static_cast<void*>(&engine.Service<Fuel>()), static_cast<void*>(&odometer));
}

TEST(EngineServiceTest, GoAfterTheScenesNewestFirst) {
    Teardown().clear();
    {
        Engine engine;
        // First use fixes the creation order: Odometer, then Fuel. Teardown reverses it, after the
        // scene has destroyed Trip.
        engine.Service<Odometer>().metres = 120;
        engine.Service<Fuel>().litres = 12.0f;
        engine.scenes().activeScene().CreateObject("Car").AddComponent<Trip>();
    }
    EXPECT_EQ(Teardown(),
              (std::vector<std::string>{"OnDestroy, fuel 12", "Fuel, odometer 120", "Odometer"}));
}

TEST(EngineServiceTest, EveryEngineHasItsOwnAndANewOneStartsFresh) {
    Engine first;
    first.Service<Odometer>().metres = 5;
    {
        Engine second;
        EXPECT_EQ(Engine::CurrentService<Odometer>()->metres, 0);
        Engine::CurrentService<Odometer>()->metres = 9;
    }
    // The inner engine wrote 9 to its own Odometer, so the outer one still holds 5 once it is
    // current again.
    EXPECT_EQ(Engine::CurrentService<Odometer>()->metres, 5);
}

TEST(EngineServiceTest, WithNoEngineTheFrontsReadDefaultsAndDropWrites) {
    ASSERT_FALSE(Engine::HasCurrent());
    EXPECT_EQ(Engine::CurrentService<Odometer>(), nullptr);
    // With no engine there is nowhere to keep the scale, so the write is dropped and the default 1
    // is read back.
    Time::SetTimeScale(0.25f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::frameCount(), 0);
    Input::SetKey(KeyCode::Space, true);
    Input::Latch();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    // Draws outside any engine come from a stream of their own and do not
    // shift the sequence of the next engine.
    std::vector<int> clean, afterOutsideDraws;
    {
        Engine e;
        for (int i = 0; i < 4; ++i) clean.push_back(Random::Range(0, 1000));
    }
    // Ten draws with no engine alive. If they used the engines' stream, the next four numbers
    // would differ from the first four.
    for (int i = 0; i < 10; ++i) Random::Range(0, 1000);
    {
        Engine e;
        for (int i = 0; i < 4; ++i) afterOutsideDraws.push_back(Random::Range(0, 1000));
    }
    EXPECT_EQ(clean, afterOutsideDraws);
}

TEST(EngineServiceTest, TheOlderEngineGoingDoesNotTouchTheNewerOnesState) {
    // `engine = std::make_unique<Engine>()` makes the new engine before the
    // old one goes.
    auto engine = std::make_unique<Engine>();
    engine->RunFrame(1.0f / 60.0f);
    Time::SetTimeScale(0.5f);
    auto newer = std::make_unique<Engine>();
    Time::SetTimeScale(0.75f);
    Input::SetKey(KeyCode::W, true);
    // Move assignment destroys the older engine while the newer one is current. The scale of 0.75
    // and the pending W press must survive that.
    engine = std::move(newer);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.75f);
    engine->RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    // The older engine also ran one frame, so a shared counter would read 2 here.
    EXPECT_EQ(Time::frameCount(), 1);
}

}  // namespace
}  // namespace td::testing
