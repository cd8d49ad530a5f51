/*
 * Two click handlers share one helper that runs from Start, finds the Button beside the handler
 * and makes its clicks call a screen-opening method of the AdManager.
 */
#include "framework/play_services_buttons.h"

#include "framework/ad_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/ui/button.h"

namespace td {
namespace {

template <class Open>
void Listen(Component& handler, const char* what, Open open) {
    Button* button = handler.gameObject().GetComponent<Button>();
    if (!button) {
        Debug::LogError(std::string(what) + " on \"" + handler.gameObject().name +
                        "\", which has no Button");
        return;
    }
    button->onClick.AddListener(handler, [open] {
        // The manager is looked up at each click, not when listening begins, so a click while none
        // exists does nothing.
        if (AdManager* ads = AdManager::instance.get()) open(*ads);
    });
}

}  // namespace

void ShowLBHandler::Start() {
    Listen(*this, "ShowLBHandler", [](AdManager& ads) { ads.ShowLeaderBoards(); });
}

void ShowAchHandler::Start() {
    Listen(*this, "ShowAchHandler", [](AdManager& ads) { ads.ShowAchievements(); });
}

TD_REGISTER_COMPONENT(ShowLBHandler) {}
TD_REGISTER_COMPONENT(ShowAchHandler) {}

}  // namespace td
