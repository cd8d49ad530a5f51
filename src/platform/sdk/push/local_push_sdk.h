#pragma once
// LocalPushSdk: the push SDK of this machine, behind IPushSdk. It posts each
// message as JSON over HTTP (WebRequest) to the push service
// (PushServiceEndpoint) and answers with the service's response on a later
// frame; nothing waits on the network. A message the service took is kept in
// the saved data as pending until its "send_after"; at launch the ones due
// are delivered to the tray, and the newest is shown by the presenter (the
// notification banner). Opening one runs the opened handler, or keeps it for
// the handler set later in the launch.
//
// One per engine (engine.Service<LocalPushSdk>()). The device's user id is
// made once and saved; the push token exists while the device can reach the
// service (the network is on).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/sdk/push/push_sdk.h"

namespace td {
class WebRequest;
}

namespace td::push {

// Keys of the saved data the SDK keeps for itself.
inline constexpr const char* kUserIdKey = "Notivo.userId";
inline constexpr const char* kPendingKey = "Notivo.pending";
// At most this many pending notifications are kept; the oldest go first.
inline constexpr size_t kMaxPending = 64;

class NotificationPresenter {
  public:
    virtual ~NotificationPresenter() = default;
    // The tray changed: show `newest`, or nothing when it is empty.
    virtual void ShowTray(const PushNotification* newest, size_t count) = 0;
};

class LocalPushSdk : public IPushSdk {
  public:
    LocalPushSdk();
    ~LocalPushSdk() override;

    // ---- IPushSdk ----
    void SetLogLevel(LogLevel log, LogLevel visualAlert) override;
    void BeginInit(const std::string& appId, const std::string& senderProjectNumber) override;
    void SetNotificationReceivedHandler(ReceivedHandler handler) override;
    void SetNotificationOpenedHandler(OpenedHandler handler) override;
    void EndInit() override;
    void SetInFocusDisplaying(InFocusDisplay display) override { inFocus_ = display; }
    void AddPermissionObserver(std::function<void(const PermissionChange&)> observer) override;
    void AddSubscriptionObserver(std::function<void(const SubscriptionChange&)> observer) override;
    void AddEmailSubscriptionObserver(
        std::function<void(const EmailSubscriptionChange&)> observer) override;
    PermissionSubscriptionState GetPermissionSubscriptionState() override;
    void IdsAvailable(IdsCallback callback) override;
    void PostNotification(const PushMap& message, ResponseCallback onSuccess,
                          ResponseCallback onFailure) override;
    void ClearNotifications() override;

    // ---- the device ----
    // Moves the pending notifications due by now into the tray (at launch).
    // Returns how many arrived.
    int DeliverDue();
    // A notification arriving now with `payload` (scenarios, tests).
    void Deliver(const std::string& payload);
    // The player opens the tray's notification `notificationId` (the newest
    // when empty). False when there is none.
    bool Open(const std::string& notificationId = {});
    const std::vector<PushNotification>& tray() const { return tray_; }
    void SetPresenter(NotificationPresenter* presenter);

    // Completes the posts the network has answered (once a frame).
    void Pump();

    // ---- for checks ----
    struct PendingNotification {
        DateTime dueUtc;
        std::string payload;
    };
    std::vector<PendingNotification> Pending() const;
    bool initialised() const { return initialised_; }
    const std::string& appId() const { return appId_; }
    int postsInFlight() const { return static_cast<int>(posts_.size()); }

  private:
    struct Post {
        std::shared_ptr<WebRequest> request;
        std::string json;
        DateTime dueUtc;
        ResponseCallback onSuccess, onFailure;
    };
    void Finish(Post& post);
    void SavePending(const std::vector<PendingNotification>& pending) const;
    void ShowTray();
    const std::string& UserId();

    std::string appId_;
    bool initialising_ = false, initialised_ = false;
    LogLevel logLevel_ = LogLevel::Warn, visualLevel_ = LogLevel::None;
    InFocusDisplay inFocus_ = InFocusDisplay::InAppAlert;
    ReceivedHandler received_;
    OpenedHandler opened_;
    std::optional<OpenedResult> unclaimed_;  // opened before the handler was set
    std::vector<std::function<void(const PermissionChange&)>> permissionObservers_;
    std::vector<std::function<void(const SubscriptionChange&)>> subscriptionObservers_;
    std::vector<std::function<void(const EmailSubscriptionChange&)>> emailObservers_;
    std::string userId_;
    std::vector<Post> posts_;
    std::vector<Post> finished_;
    std::vector<PushNotification> tray_;
    NotificationPresenter* presenter_ = nullptr;
};

}  // namespace td::push
