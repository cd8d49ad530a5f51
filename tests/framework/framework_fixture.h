#pragma once
// An engine whose first scene holds the framework objects, as the boot scene
// does, and a page scene to load after it.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "framework/ad_manager.h"
#include "framework/callbacks_controller.h"
#include "framework/coins_added_popup.h"
#include "framework/framework_objects.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/net/network.h"
#include "platform/prefs/player_prefs.h"

namespace td::testing {

inline constexpr const char* kPageScene = "FrameworkTestPage";

class FrameworkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
        PlayerPrefs::Install(nullptr);
        engine = std::make_unique<Engine>();
        // Offline: the remote configuration finds no network and keeps its
        // defaults; its own tests serve the files from a loopback server.
        Network::SetReachable(false);
        AddFrameworkObjects(engine->scenes().activeScene());
        Frames(1);
    }
    void TearDown() override { engine.reset(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame(1.0f / 60.0f);
    }
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60.0f))); }
    void LoadPage() {
        engine->scenes().LoadScene(kPageScene);
        Frames(1);
    }

    AdManager& ads() { return *AdManager::instance; }
    CallbacksController& callbacks() { return *CallbacksController::instance; }
    CoinsAddedPopUp& popup() { return *CoinsAddedPopUp::instance; }
    bool popupOpen() { return popup().gameObject().activeInHierarchy(); }
    static int coins() { return PlayerPrefs::GetInt("totalMoney"); }

    std::unique_ptr<Engine> engine;
};

}  // namespace td::testing
