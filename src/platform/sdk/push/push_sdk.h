#pragma once
// The push-notification service ("Notivo") as the game sees it: the SDK's
// operations and callbacks, shaped like the real one. The game posts
// reminders for its own device to the service, which delivers them at their
// "send_after" time; an opened one hands back its "data" map. Every callback
// arrives on the main thread.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace td::push {

// A message for the service: keys in the order they were added, each holding
// a text, a list of texts or a map of its own. The SDK writes it as JSON in
// that order.
struct PushEntry {
    enum class Kind { Text, List, Map };
    std::string key;
    Kind kind = Kind::Text;
    std::string text;
    std::vector<std::string> list;
    std::vector<PushEntry> map;
};

struct PushMap {
    std::vector<PushEntry> entries;

    PushMap& Add(std::string key, std::string text);
    PushMap& Add(std::string key, std::vector<std::string> list);
    PushMap& Add(std::string key, PushMap map);
    const PushEntry* Find(std::string_view key) const;
};

// The service's answer to a post: its fields as text ("id", "recipients",
// "errors"), plus "status" (the HTTP status, "0" when none came).
using PushResponse = std::vector<std::pair<std::string, std::string>>;

// The additional data of a delivered notification: its "data" map, each value
// as text (a JSON string as it stands, anything else in its JSON form).
struct PushData {
    std::vector<std::pair<std::string, std::string>> values;
    const std::string* Find(std::string_view key) const;
};

struct PushNotification {
    std::string notificationId;
    std::string body;  // "contents"/"en"
    std::optional<PushData>
        additionalData;  // none: no "data", or a payload that was no JSON object
    std::string displayType = "Notification";
};

struct OpenedResult {
    PushNotification notification;
    std::string actionId;  // empty: the notification itself was tapped
};

enum class LogLevel { None, Fatal, Error, Warn, Info, Debug, Verbose };
enum class InFocusDisplay { None, InAppAlert, Notification };

struct PermissionChange {
    std::string from, to;  // "NotDetermined", "Authorized", "Denied"
};
struct SubscriptionChange {
    std::string userId;
    bool subscribed = false;
};
struct EmailSubscriptionChange {
    std::string fromUserId, toUserId, fromAddress, toAddress;
};
struct PermissionSubscriptionState {
    std::string permissionStatus;
    bool subscribed = false;
    std::string userId;
};

class IPushSdk {
  public:
    using ReceivedHandler = std::function<void(const PushNotification&)>;
    using OpenedHandler = std::function<void(const OpenedResult&)>;
    using IdsCallback =
        std::function<void(const std::string& userId, const std::string& pushToken)>;
    using ResponseCallback = std::function<void(const PushResponse&)>;

    virtual ~IPushSdk() = default;

    virtual void SetLogLevel(LogLevel log, LogLevel visualAlert) = 0;
    // Initialisation: begin with the application id (and a sender project
    // number, empty for none), set the handlers, end.
    virtual void BeginInit(const std::string& appId, const std::string& senderProjectNumber) = 0;
    virtual void SetNotificationReceivedHandler(ReceivedHandler handler) = 0;
    // A notification opened before the handler is set is handed to it then.
    virtual void SetNotificationOpenedHandler(OpenedHandler handler) = 0;
    virtual void EndInit() = 0;
    virtual void SetInFocusDisplaying(InFocusDisplay display) = 0;

    virtual void AddPermissionObserver(std::function<void(const PermissionChange&)> observer) = 0;
    virtual void AddSubscriptionObserver(
        std::function<void(const SubscriptionChange&)> observer) = 0;
    virtual void AddEmailSubscriptionObserver(
        std::function<void(const EmailSubscriptionChange&)> observer) = 0;
    virtual PermissionSubscriptionState GetPermissionSubscriptionState() = 0;

    // The device's user id and push token; the token is empty on a device
    // the service has not registered.
    virtual void IdsAvailable(IdsCallback callback) = 0;
    // Posts `message` to the service; one of the callbacks follows, later.
    virtual void PostNotification(const PushMap& message, ResponseCallback onSuccess,
                                  ResponseCallback onFailure) = 0;
    // Clears this application's notifications from the tray.
    virtual void ClearNotifications() = 0;
};

}  // namespace td::push
