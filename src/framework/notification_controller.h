#pragma once
// NotificationController: the reminders (a scene singleton of the boot
// scene). Started once per launch by the remote configuration, it starts the
// push service with the configured application id (or the game category's
// own, notification_app_ids.h) and keeps a chain of TotalNotivationsCount
// reminders pending, one every `duration` hours, posted to the service for
// this device. An opened reminder that carries coins pays them through the
// reward dispatch, once.
//
// Saved: "firstTime", "NotificationTime" (the time of the last reminder
// scheduled), "LastUsedNotificationID" (the next text), and the ids of the
// reminders already paid ("PaidNotificationIDs").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/sdk/push/push_sdk.h"

namespace td {

class NotificationController : public Component {
  public:
    enum class RewardType : int32_t { None = 0, Coins = 1 };

    // The most coins one reminder pays: a larger amount is paid as this many.
    static constexpr int32_t kMaxReminderCoins = 1000;
    // The longest chain kept pending, whatever TotalNotivationsCount says.
    static constexpr int32_t kMaxChain = 30;
    // A stored reminder time further back than this is logged as far past.
    static constexpr double kFarPastHours = 24.0 * 365.0;

    std::vector<std::string> LocalNotifications;
    std::vector<RewardType> RewardTypeList;
    std::vector<int32_t> RewardCoins;
    int32_t duration = 48;
    std::string NotivoAppID;
    std::string GoogleProjectID;
    static Ref<NotificationController> instance;
    int32_t NotificationIndex = 0;
    static inline const std::string keyy = "NotificationTime";
    // lasttime and currentTime belong to the run (ReminderClock, an engine service).
    DateTime nextTime;
    int32_t NoOfNotificationsToSet = 0;
    int32_t TotalNotivationsCount = 1;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void initNotivoLocally();
    void initNotivoWithDisID(std::string appID, std::string googleId);
    void GetTimeNSetNotification();
    void SetNotification(int32_t NotificationsCount);
    void GoToNextNotification();
    void checkNotificationTime(int32_t NotificationsCount);
    // Seconds since the stored reminder time; 0 when none is stored.
    double GetFromLastTimer();
    void sendTestNotification(int32_t TimeValue);

    static void HandleNotificationReceived(const push::PushNotification& notification);
    static void HandleNotificationOpened(const push::OpenedResult& result);
    static void Notivo_permissionObserver(const push::PermissionChange& changes);
    static void Notivo_subscriptionObserver(const push::SubscriptionChange& changes);
    static void Notivo_emailSubscriptionObserver(const push::EmailSubscriptionChange& changes);

    // The same, from a delivered payload's JSON text (scenarios, tools).
    void ReceivePayload(std::string payload);
    void OpenPayload(std::string payload);
    void PermissionChanged(std::string from, std::string to);
    void SubscriptionChanged(std::string userId, bool subscribed);
    void EmailSubscriptionChanged(std::string fromUserId, std::string toUserId,
                                  std::string fromAddress, std::string toAddress);

    // The anchor of the chain and the moment of the current pass.
    static DateTime lasttime();
    static void SetLasttime(DateTime t);
    static DateTime currentTime();
    static void SetCurrentTime(DateTime t);

    // The post message of one reminder: "data" (coins reminders only),
    // "contents", "include_player_ids", "send_after" in that order.
    static push::PushMap BuildReminderMessage(const std::string& text, RewardType kind,
                                              int32_t coins, const std::string& userId,
                                              const DateTime& sendAfterUtc);
    // The coins an opened reminder's "coins" value pays: a whole number of at
    // least 0, at most kMaxReminderCoins; nothing for any other text.
    static std::optional<int32_t> ReminderCoins(std::string_view text);

    // The SDK the controller talks to; the engine's LocalPushSdk unless set.
    void UseSdk(push::IPushSdk* sdk) { sdk_ = sdk; }
    push::IPushSdk& sdk();
    bool started() const { return started_; }
    bool posting() const { return posting_; }

  private:
    void StartChain(int32_t count);
    void StoreTime(const DateTime& t);
    void EndChain();
    int32_t Interval() const;
    int32_t ChainLength() const;
    int32_t StoredIndex() const;

    push::IPushSdk* sdk_ = nullptr;
    bool started_ = false;
    bool posting_ = false;
};

}  // namespace td
