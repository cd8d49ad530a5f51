/*
 * Keeps a chain of timed reminders queued with the push service and pays the coins a reminder
 * carries when it is opened. Starting the service leads to GetTimeNSetNotification, which compares
 * the stored time of the last reminder with now and decides how many to post. SetNotification
 * posts them one by one, each from the success callback of the one before, and the end of the
 * chain is stored for the next launch. These steps share lasttime and currentTime, and posting_
 * stops a second pass while a chain is in flight. Openings arrive separately, through static
 * handlers or as text payloads.
 */
#include "framework/notification_controller.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "framework/ad_manager.h"
#include "framework/callbacks_controller.h"
#include "framework/notification_app_ids.h"
#include "game/data/preference_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/prefs/player_prefs.h"
#include "platform/sdk/push/local_push_sdk.h"
#include "platform/sdk/push/push_json.h"

namespace td {

Ref<NotificationController> NotificationController::instance;

namespace {

constexpr std::string_view kFirstTime = PrefKey("firstTime").name;
constexpr std::string_view kNotificationTime = PrefKey("NotificationTime").name;
constexpr std::string_view kLastUsed = PrefKey("LastUsedNotificationID").name;
constexpr std::string_view kPaid = PrefKey("PaidNotificationIDs").name;
// Ids of paid reminders kept, newest last.
constexpr size_t kPaidKept = 64;

// The two times behind the static accessors. lasttime is the point the next reminder is counted
// from, and moves forward as posts succeed; currentTime is the "now" of the running pass, so that
// all its reminders are measured from one instant.
struct ReminderClock {
    DateTime lasttime = WallClock::Now();
    DateTime currentTime = WallClock::Now();
};

ReminderClock& Clock() {
    return Engine::Current().Service<ReminderClock>();
}

// Positive when a is the later one. DateTime differences are in seconds, so 5400 gives 1.5 hours.
double HoursBetween(const DateTime& a, const DateTime& b) {
    return (a - b) / 3600.0;
}

// Splits the saved text at spaces and keeps the order, oldest id first. Repeated spaces yield no
// empty ids, and a missing preference yields an empty list.
std::vector<std::string> PaidIds() {
    std::vector<std::string> ids;
    const std::string saved = PlayerPrefs::GetString(kPaid);
    size_t at = 0;
    while (at < saved.size()) {
        size_t end = saved.find(' ', at);
        if (end == std::string::npos) end = saved.size();
        if (end > at) ids.push_back(saved.substr(at, end - at));
        at = end + 1;
    }
    return ids;
}

// True the first time `id` is paid (and from then on remembered).
bool FirstPayment(const std::string& id) {
    if (id.empty()) return true;  // nothing to tell two openings apart
    std::vector<std::string> ids = PaidIds();
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) return false;
    ids.push_back(id);
    // With 65 ids the first one, the oldest, is dropped.
    if (ids.size() > kPaidKept) ids.erase(ids.begin(), ids.end() - kPaidKept);
    std::string saved;
    for (const std::string& s : ids) saved += (saved.empty() ? "" : " ") + s;
    PlayerPrefs::SetString(kPaid, saved);
    return true;
}

std::string Describe(const push::PushData& data) {
    std::string text;
    for (const auto& [key, value] : data.values)
        text += (text.empty() ? "" : ", ") + key + "=" + value;
    return "{" + text + "}";
}

}  // namespace

DateTime NotificationController::lasttime() {
    return Clock().lasttime;
}
void NotificationController::SetLasttime(DateTime t) {
    Clock().lasttime = t;
}
DateTime NotificationController::currentTime() {
    return Clock().currentTime;
}
void NotificationController::SetCurrentTime(DateTime t) {
    Clock().currentTime = t;
}

void NotificationController::Awake() {
    instance = this;
}

void NotificationController::Start() {
    Debug::Log("NotificationController: " + WallClock::Now().ToString());
    sdk().SetLogLevel(push::LogLevel::Verbose, push::LogLevel::None);
}

void NotificationController::OnDestroy() {
    // Only the current instance clears the field, so destroying an older controller does not
    // unhook one that has since taken its place in Awake.
    if (instance.Peek() == this) instance = nullptr;
}

// An sdk_ that has been set takes precedence; otherwise the engine's local push service is used.
push::IPushSdk& NotificationController::sdk() {
    if (sdk_) return *sdk_;
    return Engine::Current().Service<push::LocalPushSdk>();
}

// Hours between two reminders. At least 1, because GetTimeNSetNotification divides by it and takes
// a remainder with it.
int32_t NotificationController::Interval() const {
    return std::max(duration, 1);
}

int32_t NotificationController::ChainLength() const {
    return std::clamp(TotalNotivationsCount, 0, kMaxChain);
}

// The stored index may come from a longer list of texts, so one out of range starts over at 0.
// With no texts at all it still returns 0, which is why both posting methods test for an empty
// list first.
int32_t NotificationController::StoredIndex() const {
    const int32_t i = PlayerPrefs::GetInt(kLastUsed, 0);
    if (i < 0 || static_cast<size_t>(i) >= LocalNotifications.size()) return 0;
    return i;
}

void NotificationController::initNotivoLocally() {
    // A second start would register the observers again and begin another reminder pass.
    if (started_) {
        Debug::Log("initNotivoLocally: the push service already started in this launch");
        return;
    }
    // A configured id wins over the table by game category. Without a facade the category is taken
    // to be Driving.
    if (!NotivoAppID.empty()) {
        initNotivoWithDisID(NotivoAppID, GoogleProjectID);
        return;
    }
    const AdManager* ads = AdManager::instance.get();
    const AdManager::GameCategory category =
        ads ? ads->Game_Category : AdManager::GameCategory::Driving;
    initNotivoWithDisID(PushAppIdFor(category), GoogleProjectID);
}

void NotificationController::initNotivoWithDisID(std::string appID, std::string) {
    started_ = true;
    Debug::Log("initNotivoLocally with application id \"" + appID + "\"");
    push::IPushSdk& push = sdk();
    push.BeginInit(appID, "");
    // The handlers are set between BeginInit and EndInit, so they are in place once the start
    // completes. They are static functions and do not depend on this component staying alive.
    push.SetNotificationReceivedHandler(&NotificationController::HandleNotificationReceived);
    push.SetNotificationOpenedHandler(&NotificationController::HandleNotificationOpened);
    push.EndInit();
    push.SetInFocusDisplaying(push::InFocusDisplay::Notification);
    push.AddPermissionObserver(&NotificationController::Notivo_permissionObserver);
    push.AddSubscriptionObserver(&NotificationController::Notivo_subscriptionObserver);
    push.AddEmailSubscriptionObserver(&NotificationController::Notivo_emailSubscriptionObserver);
    const push::PermissionSubscriptionState state = push.GetPermissionSubscriptionState();
    Debug::Log(std::string("push subscribed: ") + (state.subscribed ? "true" : "false") +
               ", user id: " + state.userId);
    // Comes last because it may post at once, which needs the service started.
    GetTimeNSetNotification();
}

// Starts a chain from now. Both times have to be set before SetNotification, which counts from
// them: with an interval of 24 and a count of 3 the reminders fall 24, 48 and 72 hours from now.
void NotificationController::StartChain(int32_t count) {
    NoOfNotificationsToSet = count;
    SetLasttime(WallClock::Now());
    SetCurrentTime(WallClock::Now());
    SetNotification(count);
}

// Decides how many reminders to post from h, the hours from now until the stored end of the chain.
// A first launch, an unreadable time, a time already reached or one beyond the longest chain
// starts a full chain from now. More than one interval ahead, the chain is topped up; within the
// last interval nothing is posted, and the chain restarts once its end has passed.
void NotificationController::GetTimeNSetNotification() {
    // The chain in flight still reads and moves lasttime, so a second pass would shift its
    // remaining reminders.
    if (posting_) {
        Debug::LogWarning("reminders: a chain is still posting; this pass is skipped");
        return;
    }
    const int32_t D = Interval();
    const int32_t T = ChainLength();
    if (!PlayerPrefs::Current().HasKey(kFirstTime)) {
        PlayerPrefs::SetString(kFirstTime, "false");
        StartChain(T);
        // Stores a time even if the service has not answered: lasttime is then still the start of
        // the chain, and a later launch finds it in the past and starts again. If posts succeed
        // later, the end of the chain overwrites it.
        StoreTime(lasttime());
        return;
    }
    SetCurrentTime(WallClock::Now());
    const std::string stored = PlayerPrefs::GetString(kNotificationTime);
    const std::optional<DateTime> S = DateTime::Parse(stored);
    if (!S) {
        Debug::LogWarning("reminders: NotificationTime \"" + stored.substr(0, 40) +
                          "\" is not a time; the chain restarts from now");
        StartChain(T);
        return;
    }
    const double h = HoursBetween(*S, currentTime());
    SetLasttime(*S);
    // For T = 3 and D = 24 the limit is 72 hours.
    if (h > static_cast<double>(T) * D) {
        // Later than any chain reaches: the clock was moved back, or the time
        // was written by something else. Topping it up would post reminders
        // on top of the pending ones.
        Debug::LogWarning("reminders: NotificationTime " + S->ToString() +
                          " lies beyond the chain; the chain restarts from now");
        StartChain(T);
        return;
    }
    if (h / D > 1) {
        // Worked through with D = 24, T = 3 and h = 30: r = 30, m = 6, extra = 18 and N = (72 -
        // 30) / 24 = 1. lasttime becomes now + 24 * 2 - 18 = 30 hours, the end of the pending
        // chain, so the one new reminder falls at 54 hours.
        const auto r = static_cast<int64_t>(std::nearbyint(h));  // halves to even
        const int64_t m = r % D;
        const int64_t extra = m != 0 ? D - m : 0;
        int64_t N = (static_cast<int64_t>(T) * D - static_cast<int64_t>(std::trunc(h))) / D;
        N = std::clamp<int64_t>(N, 0, T);
        NoOfNotificationsToSet = static_cast<int32_t>(N);
        SetLasttime(currentTime().AddHours(static_cast<double>(D * (T - N) - extra)));
        if (N == 0) {
            // The whole chain is still pending: posting one more on every
            // launch would pile reminders up.
            Debug::Log("reminders: the chain of " + std::to_string(T) + " is pending; none posted");
            return;
        }
        SetNotification(NoOfNotificationsToSet);
        return;
    }
    // The last reminder is still ahead, by one interval at most, so it is left to arrive. At
    // exactly 0 the chain restarts.
    if (h > 0) return;
    if (h < -kFarPastHours)
        Debug::LogWarning("reminders: NotificationTime " + S->ToString() +
                          " is far in the past; the chain restarts from now");
    StartChain(T);
}

// Posts one reminder and, on success, calls itself with the count less one. They cannot go out
// together, since each one's time and text follow from the success of the one before. posting_
// stays set until the last post succeeds, a post fails or the device turns out to have no push
// token.
void NotificationController::SetNotification(int32_t NotificationsCount) {
    if (LocalNotifications.empty()) {
        Debug::LogError("reminders: no reminder texts");
        return;
    }
    posting_ = true;
    // The callbacks hold a Ref instead of this and test it, because the component may be gone by
    // the time the service answers.
    Ref<NotificationController> self(this);
    sdk().IdsAvailable([self, NotificationsCount](const std::string& userId,
                                                  const std::string& pushToken) {
        NotificationController* c = self.get();
        if (!c) return;
        if (pushToken.empty()) {
            Debug::LogError("Error Device not recognised");
            // Cleared so that a later pass can try again; the stored time is left as it was.
            c->posting_ = false;
            return;
        }
        const int32_t D = c->Interval();
        // Kept apart from lasttime, which takes this value only once the post has succeeded, so a
        // failed reminder leaves no gap in the chain.
        c->nextTime = lasttime().AddHours(D);
        // The distance from the pass's "now" is added to the UTC clock below, which turns the
        // local time into UTC without a time zone: a reminder 24 hours after currentTime is sent
        // at UtcNow plus 24 hours.
        const double hours = HoursBetween(c->nextTime, currentTime());
        c->NotificationIndex = c->StoredIndex();
        const size_t i = static_cast<size_t>(c->NotificationIndex);
        // The reward lists may be shorter than the list of texts. A text without a type carries no
        // reward, and one of type Coins without an amount is posted as a plain reminder.
        RewardType kind = i < c->RewardTypeList.size() ? c->RewardTypeList[i] : RewardType::None;
        int32_t coins = 0;
        if (kind == RewardType::Coins) {
            if (i < c->RewardCoins.size()) {
                coins = c->RewardCoins[i];
            } else {
                Debug::LogWarning("reminders: reminder " + std::to_string(i) + " has no coins");
                kind = RewardType::None;
            }
        }
        push::PushMap message = BuildReminderMessage(c->LocalNotifications[i], kind, coins, userId,
                                                     WallClock::UtcNow().AddHours(hours));
        c->sdk().PostNotification(
            message,
            [self, NotificationsCount](const push::PushResponse&) {
                NotificationController* c = self.get();
                if (!c) return;
                // Advances the text only after a success, so a text that failed to post is the
                // next one tried.
                c->GoToNextNotification();
                SetLasttime(c->nextTime);
                const int32_t rest = NotificationsCount - 1;
                if (rest > 0) {
                    c->SetNotification(rest);
                } else {
                    // Only the end of the whole chain is stored here, not each step.
                    c->StoreTime(lasttime());
                    c->posting_ = false;
                }
            },
            [self](const push::PushResponse& response) {
                std::string why;
                for (const auto& [key, value] : response) why += " " + key + "=" + value;
                Debug::LogError("Notification Falied to post");
                Debug::Log("push service answered:" + why);
                if (NotificationController* c = self.get()) {
                    // lasttime is the last reminder that was accepted, so the next launch
                    // continues from there. If none was, it is the time the pass began counting
                    // from.
                    c->StoreTime(lasttime());
                    c->posting_ = false;
                }
            });
    });
}

// Builds the message for this one user id. The "coins" entry under "data" is what
// HandleNotificationOpened looks for, so the key has to stay the same in both places; other reward
// types get no data. The send time has to be passed in as UTC.
push::PushMap NotificationController::BuildReminderMessage(const std::string& text, RewardType kind,
                                                           int32_t coins, const std::string& userId,
                                                           const DateTime& sendAfterUtc) {
    push::PushMap message;
    if (kind == RewardType::Coins)
        message.Add("data", push::PushMap().Add("coins", std::to_string(coins)));
    message.Add("contents", push::PushMap().Add("en", text));
    message.Add("include_player_ids", std::vector<std::string>{userId});
    message.Add("send_after", sendAfterUtc.ToUniversalFull());
    return message;
}

void NotificationController::GoToNextNotification() {
    NotificationIndex += 1;
    // With four texts, index 3 goes to 4 and wraps to 0. The size is made signed before the
    // subtraction, so an empty list gives -1 and the index returns to 0, where an unsigned size
    // would wrap to a huge number.
    if (NotificationIndex > static_cast<int32_t>(LocalNotifications.size()) - 1)
        NotificationIndex = 0;
    PlayerPrefs::SetInt(kLastUsed, NotificationIndex);
}

// Moves the clock on by the given number of intervals and stores it, without posting anything: a
// count of 3 at 24 hours adds 72 hours. The count is raised to at least 1, so the time moves by
// one interval or more.
void NotificationController::checkNotificationTime(int32_t NotificationsCount) {
    int32_t count = std::clamp(NotificationsCount, 1, kMaxChain);
    do {
        nextTime = lasttime().AddHours(Interval());
        SetLasttime(nextTime);
    } while (--count >= 1);
    StoreTime(lasttime());
}

// Seconds since the stored time, negative while that time is still ahead. 0.0 is also the answer
// when the time is missing or unreadable.
double NotificationController::GetFromLastTimer() {
    if (!PlayerPrefs::Current().HasKey(kNotificationTime)) {
        Debug::Log("Not saved time..");
        return 0.0;
    }
    const std::optional<DateTime> stored =
        DateTime::Parse(PlayerPrefs::GetString(kNotificationTime));
    if (!stored) {
        Debug::LogWarning("reminders: NotificationTime is not a time");
        return 0.0;
    }
    return WallClock::Now() - *stored;
}

// Posts the current text to arrive TimeValue seconds from now. It leaves lasttime, the stored time
// and posting_ alone, so the chain's schedule is unaffected, but a success does advance the text
// index that the chain shares.
void NotificationController::sendTestNotification(int32_t TimeValue) {
    if (LocalNotifications.empty()) {
        Debug::LogError("reminders: no reminder texts");
        return;
    }
    Ref<NotificationController> self(this);
    sdk().IdsAvailable([self, TimeValue](const std::string& userId, const std::string& pushToken) {
        NotificationController* c = self.get();
        if (!c) return;
        if (pushToken.empty()) {
            Debug::LogError("Error Device not recognised");
            return;
        }
        c->NotificationIndex = c->StoredIndex();
        const size_t i = static_cast<size_t>(c->NotificationIndex);
        // The type counts only when both lists reach this index, which keeps the read of
        // RewardCoins below in range.
        const RewardType kind = i < c->RewardTypeList.size() && i < c->RewardCoins.size()
                                    ? c->RewardTypeList[i]
                                    : RewardType::None;
        const int32_t coins = kind == RewardType::Coins ? c->RewardCoins[i] : 0;
        c->sdk().PostNotification(
            BuildReminderMessage(c->LocalNotifications[i], kind, coins, userId,
                                 WallClock::UtcNow().AddSeconds(TimeValue)),
            [self](const push::PushResponse&) {
                Debug::Log("test notification posted");
                if (NotificationController* c = self.get()) c->GoToNextNotification();
            },
            [](const push::PushResponse&) { Debug::LogError("Notification Falied to post"); });
    });
}

// The text written here is read back with DateTime::Parse, so the two formats have to agree.
void NotificationController::StoreTime(const DateTime& t) {
    PlayerPrefs::SetString(kNotificationTime, t.ToString());
}

// Reads a coin amount from a notification's text. "50" gives 50, while an empty text, "-5", "5.0"
// or more than 64 characters gives no amount. A larger number than kMaxReminderCoins is lowered to
// it.
std::optional<int32_t> NotificationController::ReminderCoins(std::string_view text) {
    if (text.empty() || text.size() > 64) return std::nullopt;
    for (char ch : text)
        if (ch < '0' || ch > '9') return std::nullopt;  // no sign, space or fraction
    uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size()) return std::nullopt;
    // On overflow from_chars still moves past all the digits and leaves value unchanged at 0, so
    // the error code has to be tested or a huge amount would read as 0.
    if (error == std::errc::result_out_of_range || value > kMaxReminderCoins)
        return kMaxReminderCoins;
    return static_cast<int32_t>(value);
}

// Arrival is only logged; coins are paid on opening.
void NotificationController::HandleNotificationReceived(
    const push::PushNotification& notification) {
    Debug::Log("[HandleNotificationReceived] " + notification.body + " (" +
               notification.displayType + ") " +
               (notification.additionalData ? Describe(*notification.additionalData) : "no data"));
}

// Pays the coins of an opened reminder, once per notification id. The amount is read before
// FirstPayment is asked, because asking also records the id: a text that is no amount must not
// mark the notification as paid.
void NotificationController::HandleNotificationOpened(const push::OpenedResult& result) {
    const std::optional<push::PushData>& data = result.notification.additionalData;
    if (!data) {
        Debug::LogError("[HandleNotificationOpened] Additional Data == null");
    } else if (const std::string* text = data->Find("coins")) {
        const std::optional<int32_t> coins = ReminderCoins(*text);
        const std::string& id = result.notification.notificationId;
        if (!coins) {
            Debug::LogWarning("[HandleNotificationOpened] coins \"" + text->substr(0, 40) +
                              "\" is not a whole number of coins; nothing paid");
        } else if (!FirstPayment(id)) {
            Debug::LogWarning("[HandleNotificationOpened] notification " + id +
                              " was paid already");
        } else if (CallbacksController* callbacks = CallbacksController::instance.get()) {
            // An amount of exactly the maximum was not lowered, so comparing the text keeps it out
            // of the warning.
            if (*coins == kMaxReminderCoins && *text != std::to_string(kMaxReminderCoins))
                Debug::LogWarning("[HandleNotificationOpened] coins " + text->substr(0, 40) +
                                  " capped at " + std::to_string(kMaxReminderCoins));
            callbacks->AddCoins(*coins, CallbacksController::RewardDescType::WatchVideo,
                                CallbacksController::RewardType::Coins);
        } else {
            Debug::LogError("[HandleNotificationOpened] no CallbacksController to pay");
        }
    }
    // Notifications are cleared after every opening, whether or not it paid. Without a controller
    // the engine's service does it, if there is one.
    if (NotificationController* c = instance.get())
        c->sdk().ClearNotifications();
    else if (Engine::CurrentService<push::LocalPushSdk>())
        Engine::Current().Service<push::LocalPushSdk>().ClearNotifications();
}

void NotificationController::Notivo_permissionObserver(const push::PermissionChange& changes) {
    Debug::Log("push permission: " + changes.from + " -> " + changes.to);
}

void NotificationController::Notivo_subscriptionObserver(const push::SubscriptionChange& changes) {
    Debug::Log("push subscription: user id " + changes.userId + ", subscribed " +
               (changes.subscribed ? "true" : "false"));
}

void NotificationController::Notivo_emailSubscriptionObserver(
    const push::EmailSubscriptionChange& changes) {
    Debug::Log("push e-mail subscription: " + changes.fromUserId + " " + changes.fromAddress +
               " -> " + changes.toUserId + " " + changes.toAddress);
}

void NotificationController::ReceivePayload(std::string payload) {
    HandleNotificationReceived(push::ReadPayload(payload));
}

// The text form of an opening takes the same path as the service's own callback, so the amount
// limit and the once-per-id rule hold here too.
void NotificationController::OpenPayload(std::string payload) {
    push::OpenedResult result;
    result.notification = push::ReadPayload(payload);
    HandleNotificationOpened(result);
}

void NotificationController::PermissionChanged(std::string from, std::string to) {
    Notivo_permissionObserver({std::move(from), std::move(to)});
}

void NotificationController::SubscriptionChanged(std::string userId, bool subscribed) {
    Notivo_subscriptionObserver({std::move(userId), subscribed});
}

void NotificationController::EmailSubscriptionChanged(std::string fromUserId, std::string toUserId,
                                                      std::string fromAddress,
                                                      std::string toAddress) {
    // The values fill the struct by position, so their order has to match its fields: both user
    // ids first, then both addresses.
    Notivo_emailSubscriptionObserver(
        {std::move(fromUserId), std::move(toUserId), std::move(fromAddress), std::move(toAddress)});
}

namespace {

using NC = NotificationController;

std::string LasttimeText() {
    return NC::lasttime().ToString();
}
// A text that does not parse leaves the time unchanged.
void SetLasttimeText(std::string text) {
    if (auto t = DateTime::Parse(text)) NC::SetLasttime(*t);
}
std::string CurrentTimeText() {
    return NC::currentTime().ToString();
}
void SetCurrentTimeText(std::string text) {
    if (auto t = DateTime::Parse(text)) NC::SetCurrentTime(*t);
}
std::string KeyText() {
    return NC::keyy;
}
// The property needs a setter to be registered with; this one ignores the value and warns.
void SetKeyText(std::string) {
    Debug::LogWarning("NotificationController.keyy is fixed");
}

}  // namespace

TD_REGISTER_COMPONENT(NotificationController) {
    type.Field("LocalNotifications", &NC::LocalNotifications);
    type.Field("RewardTypeList", &NC::RewardTypeList);
    type.Field("RewardCoins", &NC::RewardCoins);
    type.Field("duration", &NC::duration);
    type.Field("NotivoAppID", &NC::NotivoAppID);
    type.Field("GoogleProjectID", &NC::GoogleProjectID);
    type.StaticField("instance", &NC::instance);
    type.Field("NotificationIndex", &NC::NotificationIndex);
    type.StaticProperty("keyy", &KeyText, &SetKeyText);
    type.StaticProperty("lasttime", &LasttimeText, &SetLasttimeText);
    type.StaticProperty("currentTime", &CurrentTimeText, &SetCurrentTimeText);
    type.Field("NoOfNotificationsToSet", &NC::NoOfNotificationsToSet);
    type.Field("TotalNotivationsCount", &NC::TotalNotivationsCount);
    type.Property("started", &NC::started);
    type.Property("posting", &NC::posting);
    type.Method("initNotivoLocally", &NC::initNotivoLocally);
    type.Method("initNotivoWithDisID", &NC::initNotivoWithDisID);
    type.Method("GetTimeNSetNotification", &NC::GetTimeNSetNotification);
    type.Method("SetNotification", &NC::SetNotification);
    type.Method("GoToNextNotification", &NC::GoToNextNotification);
    type.Method("checkNotificationTime", &NC::checkNotificationTime);
    type.Method("GetFromLastTimer", &NC::GetFromLastTimer);
    type.Method("sendTestNotification", &NC::sendTestNotification);
    // The names of the handlers and observers are bound to the variants that take plain text and
    // flags, so a caller by name needs none of the push service's structs.
    type.Method("HandleNotificationReceived", &NC::ReceivePayload);
    type.Method("HandleNotificationOpened", &NC::OpenPayload);
    type.Method("Notivo_permissionObserver", &NC::PermissionChanged);
    type.Method("Notivo_subscriptionObserver", &NC::SubscriptionChanged);
    type.Method("Notivo_emailSubscriptionObserver", &NC::EmailSubscriptionChanged);
}

}  // namespace td
