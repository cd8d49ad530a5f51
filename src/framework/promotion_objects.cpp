#include "framework/promotion_objects.h"

#include "framework/dont_destroy_on_load.h"
#include "framework/web_view_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/sdk/webview/web_view_overlay.h"

namespace td {

void AddPromotionObjects(Scene& scene) {
    GameObject& controller = scene.CreateObject("WebViewController");
    controller.AddComponent<WebViewController>();
    controller.AddComponent<DontDestroyOnLoad>();
    webview::AddWebViewOverlay(scene).gameObject().AddComponent<DontDestroyOnLoad>();
}

}  // namespace td
