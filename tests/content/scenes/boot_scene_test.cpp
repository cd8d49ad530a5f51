// The boot scene holds every framework singleton, each the one instance of
// its type, and the same objects are still there after the menu, the
// loading scene, the game scene and the menu again have loaded.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/registered_call.h"
#include "menu/loading/loading.h"
#include "menu/loading/scene_list.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/net/network.h"
#include "platform/prefs/player_prefs.h"

namespace td {
namespace {

// The framework's scene singletons, by the type names they are registered
// under: the facade, the adapter, the reward dispatch with its coins popup,
// the remote configuration, the reminders, the play services, the web view,
// the popups and the promotion pages.
const std::vector<std::string> kSingletons = {
    "AdManager",
    "AdController",
    "CallbacksController",
    "CoinsAddedPopUp",
    "XMLReader",
    "NotificationController",
    "PlayServicesController",
    "WebViewController",
    "WelcomeGiftPage",
    "MenuAdPage",
    "LCMoreGames",
    "SocialBtnsController",
    "RatePage",
    "SharePage",
    "ExitPopUp",
};

class BootSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        PlayerPrefs::Install(nullptr);
        PlayerPrefs::SetString("IsGotWelcomeGift", "true");
        PlayerPrefs::SetString("firstTimeTutorial", "false");
        Loading::nextlevel.clear();
        engine = std::make_unique<Engine>();
        Network::SetReachable(false);
    }
    void RunUntilScene(const std::string& name, int limit = 900) {
        for (int i = 0; i < limit && engine->scenes().activeSceneName() != name; ++i)
            engine->RunFrame(1.0f / 60.0f);
        engine->RunFrame(1.0f / 60.0f);
        ASSERT_EQ(engine->scenes().activeSceneName(), name);
    }
    std::unique_ptr<Engine> engine;
};

TEST_F(BootSceneTest, HoldsEveryFrameworkSingletonAndTheySurviveEveryLoad) {
    engine->scenes().LoadScene(0);
    engine->RunFrame(1.0f / 60.0f);
    std::map<std::string, Component*> booted;
    for (const std::string& name : kSingletons) {
        Component* singleton = RegisteredInstance(name);
        ASSERT_NE(singleton, nullptr) << name << " is not in the boot scene";
        booted[name] = singleton;
    }

    RunUntilScene(kMenuScene);
    Loading::LoadThrough(kGameScene);
    RunUntilScene(kGameScene);
    Loading::LoadThrough(kMenuScene);
    RunUntilScene(kMenuScene);
    for (const std::string& name : kSingletons) {
        Component* now = RegisteredInstance(name);
        EXPECT_EQ(now, booted[name]) << name << " did not survive the loads";
        if (!now) continue;
        EXPECT_EQ(now->gameObject().scene()->name(), SceneManager::kSurvivorsSceneName) << name;
    }
}

}  // namespace
}  // namespace td
