#include "platform/engine/engine.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"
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
class PlainSystem : public EngineSystem {
  public:
    void OnInput() override { InputOrder().push_back("plain"); }
};

TD_REGISTER_SYSTEM(LateSystem);
TD_REGISTER_SYSTEM(PlainSystem);
TD_REGISTER_SYSTEM(EarlySystem);

TEST_F(EngineTest, RegisteredSystemsRunByPriorityAndAreFoundByType) {
    InputOrder().clear();
    Frames(1);
    EXPECT_EQ(InputOrder(), (std::vector<std::string>{"early", "late", "plain"}));
    ASSERT_NE(engine->GetSystem<LateSystem>(), nullptr);
    EXPECT_EQ(engine->GetSystem<LateSystem>()->frames, 1);
    struct NotLinked : EngineSystem {};
    EXPECT_EQ(engine->GetSystem<NotLinked>(), nullptr);
}

TEST_F(EngineTest, EachEngineHasItsOwnSystemsAndClocks) {
    Frames(3);
    Time::SetTimeScale(0.5f);
    LateSystem* first = engine->GetSystem<LateSystem>();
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
    engine->RunFor(1.0f);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-5);
    EXPECT_NEAR(Time::fixedTime(), 1.0f, 1e-5);
}

}  // namespace
}  // namespace td::testing
