// The boot sequence: AdManager's start in the boot scene. The launch is
// counted, the loading overlay shown, and on the very first launch the
// welcome gift opens before anything else; then the menu scene is opened
// once per launch, after kBootMenuWait, or at once when the menu-ad picture
// is there (XMLReader opens it early when the picture arrives later).

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "framework/ad_manager.h"
#include "framework/welcome_gift_page.h"
#include "game/data/preference_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/prefs/player_prefs.h"

namespace td {
namespace {

constexpr int kMenuBuildIndex = 1;

void ShowLoading(AdManager& ads, bool on) {
    if (GameObject* loading = ads.Loading.get()) loading->SetActive(on);
}

}  // namespace

void AdManager::Start() {
    ShowLoading(*this, true);
    LoadFirstScene();
    SessionCount = std::max<int32_t>(0, PlayerPrefs::GetInt("SessionCount", 0));
    PlayerPrefs::SetInt("SessionCount", SessionCount < std::numeric_limits<int32_t>::max()
                                            ? SessionCount + 1
                                            : SessionCount);
    gameObject().name = "AdManager";
    SetInitialAdIndex();
    Engine::Current().scenes().AddSceneLoadedListener([self = Ref<AdManager>(this)](Scene& scene) {
        AdManager* ads = self.Peek();
        if (!ads || !ads->isActiveAndEnabled() || scene.buildIndex() != kMenuBuildIndex) return;
        // However the menu came (the boot, or a load of its own), it is open now.
        ads->IsMenuLoaded = true;
        ShowLoading(*ads, false);
    });
}

void AdManager::LoadFirstScene() {
    ShowLoading(*this, false);
    constexpr std::string_view giftKey = PrefKey("IsGotWelcomeGift").name;
    if (!PlayerPrefs::HasKey(giftKey)) {
        // Marked before it opens: a launch that ends on the gift never shows it again.
        PlayerPrefs::SetString(giftKey, "true");
        if (WelcomeGiftPage* page = WelcomeGiftPage::instance.get()) {
            page->Open();
            return;
        }
        Debug::LogError("welcome gift skipped: no WelcomeGiftPage in the game");
    }
    if (IsMenuLoaded) return;
    ShowLoading(*this, true);
    StartOpenMenuScene(menuAdImg ? 0.0f : kBootMenuWait, false);
}

Routine AdManager::OpenMenuScene(float waitTime, bool IsFromXml) {
    co_await WaitForSeconds(waitTime);
    // Once per launch, and only from the boot: a picture that arrives while
    // the player is already in the menu or a level changes nothing.
    if (IsMenuLoaded || Engine::Current().scenes().activeScene().buildIndex() > 0) co_return;
    Debug::Log(std::string("opening the menu scene") +
               (IsFromXml ? " as the menu-ad picture has arrived" : ""));
    IsMenuLoaded = true;
    Engine::Current().scenes().LoadScene(kMenuBuildIndex);
}

void AdManager::StartOpenMenuScene(float waitTime, bool IsFromXml) {
    StartCoroutine(OpenMenuScene(waitTime, IsFromXml));
}

}  // namespace td
