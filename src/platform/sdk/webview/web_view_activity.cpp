/*
 * Keeps the activity's callback queue, the installed device hooks and the per-engine service that
 * owns the activity. Hooks live for the whole process, while the activity belongs to the current
 * engine.
 */
#include "platform/sdk/webview/web_view_activity.h"

#include <memory>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/sdk/webview/game_web_view.h"

namespace td::webview {
namespace {

DeviceHooks& Installed() {
    static DeviceHooks hooks;
    return hooks;
}

// The engine's activity, made when first asked for.
struct WebViewService {
    std::unique_ptr<WebViewActivity> activity = std::make_unique<GameWebView>();
};

}  // namespace

std::vector<ActivityCallback> WebViewActivity::TakeCallbacks() {
    std::vector<ActivityCallback> out;
    // Swapping empties the queue before the caller handles the batch, so a callback queued during
    // that handling waits for the next take and none arrives twice.
    out.swap(callbacks_);
    return out;
}

void WebViewActivity::Callback(std::string method, std::string argument) {
    callbacks_.push_back({std::move(method), std::move(argument)});
}

void InstallDevice(DeviceHooks hooks) {
    Installed() = std::move(hooks);
}

const DeviceHooks& InstalledDevice() {
    return Installed();
}

WebViewActivity* CurrentWebView() {
    WebViewService* service = Engine::CurrentService<WebViewService>();
    return service ? service->activity.get() : nullptr;
}

}  // namespace td::webview
