#pragma once
// A headless engine over a fresh preference store and a fake wall clock that
// the test moves, as a player changing the device time would.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/prefs/player_prefs.h"

namespace td::testing {

inline constexpr DateTime kLaunch{2026, 3, 14, 9, 30, 0};

class FuelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
        PlayerPrefs::Install(nullptr);
        clock = std::make_shared<FakeClock>(kLaunch);
        WallClock::Install(clock);
        engine = std::make_unique<Engine>();
    }
    void TearDown() override {
        engine.reset();
        WallClock::UseSystemClock();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame(1.0f / 60.0f);
    }
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60.0f))); }
    void AdvanceMinutes(double minutes) { clock->AdvanceSeconds(minutes * 60.0); }
    Scene& scene() { return engine->scenes().activeScene(); }

    static int fuel() { return PlayerPrefs::GetInt("NoOfEnergies"); }

    std::shared_ptr<FakeClock> clock;
    std::unique_ptr<Engine> engine;
};

}  // namespace td::testing
