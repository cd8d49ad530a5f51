/*
 * Carries a push message from the game to the service and back to the player. PostNotification
 * starts a request, Pump picks up the answered ones each frame, and Finish either reports a
 * failure or saves the message as pending before reporting success. DeliverDue later moves due
 * messages from the saved data to the tray, from which Open hands one to the game. BeginInit and
 * EndInit must come before posting, or the post fails. Changes to the tray end in ShowTray, which
 * keeps the presenter in step.
 */
#include "platform/sdk/push/local_push_sdk.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/net/network.h"
#include "platform/net/web_request.h"
#include "platform/prefs/player_prefs.h"
#include "platform/sdk/push/push_json.h"
#include "platform/sdk/push/push_service.h"

namespace td::push {

using Json = nlohmann::ordered_json;

namespace {

WebRequestLimits PostLimits() {
    WebRequestLimits limits;
    limits.maxBytes = 64 * 1024;  // an answer is an id and a count
    limits.timeout = std::chrono::milliseconds(15000);
    return limits;
}

// The status goes first and the reason under "errors", the same keys Finish uses for answers from
// the service. Status 0 marks a post that was never sent.
PushResponse Failure(long status, std::string why) {
    return {{"status", std::to_string(status)}, {"errors", std::move(why)}};
}

// The time a message asks to be sent at; now when it names none.
DateTime DueOf(const PushMap& message) {
    if (const PushEntry* at = message.Find("send_after"); at && at->kind == PushEntry::Kind::Text)
        if (std::optional<DateTime> due = ParseUniversalFull(at->text)) return *due;
    return WallClock::UtcNow();
}

}  // namespace

LocalPushSdk::LocalPushSdk() = default;
LocalPushSdk::~LocalPushSdk() = default;

void LocalPushSdk::SetLogLevel(LogLevel log, LogLevel visualAlert) {
    logLevel_ = log;
    visualLevel_ = visualAlert;
}

void LocalPushSdk::BeginInit(const std::string& appId, const std::string&) {
    appId_ = appId;
    initialising_ = true;
}

void LocalPushSdk::SetNotificationReceivedHandler(ReceivedHandler handler) {
    received_ = std::move(handler);
}

void LocalPushSdk::SetNotificationOpenedHandler(OpenedHandler handler) {
    opened_ = std::move(handler);
    // Hands over a notification that was opened before a handler existed. It is taken out of
    // unclaimed_ before the call, so it is handled once even if the handler sets a handler again.
    if (opened_ && unclaimed_) {
        OpenedResult result = std::move(*unclaimed_);
        unclaimed_.reset();
        opened_(result);
    }
}

void LocalPushSdk::EndInit() {
    // The flag is cleared below, so a second EndInit needs a new BeginInit and otherwise only
    // warns.
    if (!initialising_) {
        Debug::LogWarning("push: EndInit without BeginInit");
        return;
    }
    initialising_ = false;
    initialised_ = true;
    if (logLevel_ >= LogLevel::Info) Debug::Log("push: initialised with application " + appId_);
}

void LocalPushSdk::AddPermissionObserver(std::function<void(const PermissionChange&)> observer) {
    permissionObservers_.push_back(std::move(observer));
}

void LocalPushSdk::AddSubscriptionObserver(
    std::function<void(const SubscriptionChange&)> observer) {
    subscriptionObservers_.push_back(std::move(observer));
}

void LocalPushSdk::AddEmailSubscriptionObserver(
    std::function<void(const EmailSubscriptionChange&)> observer) {
    emailObservers_.push_back(std::move(observer));
}

// Subscribed follows the network at the moment of the call and is not stored. Asking for the state
// can also create and save the user id.
PermissionSubscriptionState LocalPushSdk::GetPermissionSubscriptionState() {
    PermissionSubscriptionState state;
    state.permissionStatus = "Authorized";
    state.subscribed = initialised_ && Network::reachable();
    state.userId = UserId();
    return state;
}

// Looks in memory, then in the saved data, and makes an id only when both are empty; the new one
// is saved so later launches find it.
const std::string& LocalPushSdk::UserId() {
    if (!userId_.empty()) return userId_;
    userId_ = PlayerPrefs::GetString(kUserIdKey);
    if (userId_.empty()) {
        // Made once per install from the moment of the first launch.
        std::uint64_t x =
            static_cast<std::uint64_t>(WallClock::UtcNow().ToSeconds()) + 0x9E3779B97F4A7C15ull;
        // Each step can be undone, so different seeds stay different while neighbouring seconds
        // give ids that look unrelated.
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        x ^= x >> 31;
        char id[40];
        // Prints groups of 8, 4, 4, 4 and 12 hex digits with a fixed 4 and 8 leading the third and
        // fourth. That is 36 characters and the terminator, which fits the 40 bytes; the masks
        // keep each group at its width.
        std::snprintf(id, sizeof id, "%08x-%04x-4%03x-8%03x-%012llx",
                      static_cast<unsigned>(x >> 32), static_cast<unsigned>((x >> 16) & 0xffff),
                      static_cast<unsigned>(x & 0xfff), static_cast<unsigned>((x >> 40) & 0xfff),
                      static_cast<unsigned long long>(x & 0xffffffffffffull));
        userId_ = id;
        PlayerPrefs::SetString(kUserIdKey, userId_);
    }
    return userId_;
}

void LocalPushSdk::IdsAvailable(IdsCallback callback) {
    if (!callback) return;
    // The service registers the device only while it can be reached.
    const std::string token =
        initialised_ && Network::reachable() ? "push-token-" + UserId() : std::string();
    // The user id is passed even when the token is empty, and the callback runs before this method
    // returns.
    callback(UserId(), token);
}

void LocalPushSdk::PostNotification(const PushMap& message, ResponseCallback onSuccess,
                                    ResponseCallback onFailure) {
    Post post;
    post.json = ToJson(message, appId_);
    // Fixed when posting, so a message that names no time is due from now and not from when the
    // answer comes.
    post.dueUtc = DueOf(message);
    post.onSuccess = std::move(onSuccess);
    post.onFailure = std::move(onFailure);
    SetServiceClock(WallClock::UtcNow());
    // Without initialisation the request stays null, which Pump treats as answered and Finish
    // turns into a failure.
    if (initialised_)
        post.request = WebRequest::PostText(PushServiceEndpoint(), post.json, "application/json",
                                            PostLimits());
    // Not initialised: answered, as every post, on a later frame.
    posts_.push_back(std::move(post));
}

void LocalPushSdk::Pump() {
    if (posts_.empty()) return;
    // Callbacks may post again: take the answered posts out first.
    for (size_t i = 0; i < posts_.size();) {
        if (!posts_[i].request || posts_[i].request->isDone()) {
            finished_.push_back(std::move(posts_[i]));
            // Erasing moves the next post into slot i, so i advances only when a post stays.
            posts_.erase(posts_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // A callback that posts adds to posts_, not to the list being walked here, so the loop's
    // references stay valid and the new post waits for a later Pump.
    for (Post& post : finished_) Finish(post);
    finished_.clear();
}

// Calls at most one of the two callbacks. Each check that fails returns early, so nothing is saved
// as pending unless the service gave a usable id.
void LocalPushSdk::Finish(Post& post) {
    auto fail = [&post](PushResponse response) {
        if (post.onFailure) post.onFailure(response);
    };
    if (!post.request) return fail(Failure(0, "the push service is not initialised"));
    const WebRequest& r = *post.request;
    if (!r.succeeded()) return fail(Failure(r.responseCode(), r.error()));
    // With exceptions off, bad JSON gives a discarded value, which the next check turns into an
    // ordinary failure.
    Json answer = Json::parse(r.text(), nullptr, /*allow_exceptions=*/false);
    if (answer.is_discarded() || !answer.is_object())
        return fail(Failure(r.responseCode(), "the service's answer is not JSON"));
    PushResponse response{{"status", std::to_string(r.responseCode())}};
    // Text is copied without quotes and other values as JSON, so an id "a1" becomes a1 and a count
    // of 3 becomes "3".
    for (auto it = answer.begin(); it != answer.end(); ++it)
        response.emplace_back(it.key(), it->is_string() ? it->get<std::string>() : it->dump());
    auto id = answer.find("id");
    // An answer without an id counts as refused even if the request succeeded; the fields already
    // copied go along with the error.
    if (id == answer.end() || !id->is_string() || id->get<std::string>().empty()) {
        response.emplace_back("errors", "no notification id in the answer");
        return fail(std::move(response));
    }
    std::vector<PendingNotification> pending = Pending();
    pending.push_back({post.dueUtc, PayloadOf(post.json, id->get<std::string>())});
    // Drops from the front, the messages accepted first, whatever their due time: with 65 entries
    // and a limit of 64, one goes.
    if (pending.size() > kMaxPending)
        pending.erase(pending.begin(),
                      pending.begin() + static_cast<std::ptrdiff_t>(pending.size() - kMaxPending));
    // Saved before the callback, so a handler that asks for Pending already finds this message.
    SavePending(pending);
    if (post.onSuccess) post.onSuccess(response);
}

// Reads the saved list anew on each call. Missing or damaged data gives an empty list, and an
// entry without a whole-number "due" and a text "payload" is skipped alone, leaving the rest
// usable.
std::vector<LocalPushSdk::PendingNotification> LocalPushSdk::Pending() const {
    std::vector<PendingNotification> pending;
    const std::string saved = PlayerPrefs::GetString(kPendingKey);
    if (saved.empty()) return pending;
    Json list = Json::parse(saved, nullptr, /*allow_exceptions=*/false);
    if (list.is_discarded() || !list.is_array()) {
        Debug::LogWarning("push: the saved pending notifications are damaged; dropped");
        return pending;
    }
    for (const Json& entry : list) {
        if (!entry.is_object() || !entry.contains("due") || !entry["due"].is_number_integer() ||
            !entry.contains("payload") || !entry["payload"].is_string())
            continue;
        pending.push_back({DateTime::FromSeconds(entry["due"].get<std::int64_t>()),
                           entry["payload"].get<std::string>()});
    }
    return pending;
}

void LocalPushSdk::SavePending(const std::vector<PendingNotification>& pending) const {
    Json list = Json::array();
    for (const PendingNotification& p : pending)
        list.push_back({{"due", p.dueUtc.ToSeconds()}, {"payload", p.payload}});
    PlayerPrefs::SetString(kPendingKey, list.dump());
}

// Splits the pending list by time: with entries due at 100 and 200 and the time at 150, the first
// goes to the tray, the second is saved again and 1 is returned. The received handler is not
// called here, unlike in Deliver.
int LocalPushSdk::DeliverDue() {
    std::vector<PendingNotification> pending = Pending();
    const DateTime now = WallClock::UtcNow();
    std::vector<PendingNotification> later;
    int arrived = 0;
    for (PendingNotification& p : pending) {
        if (p.dueUtc <= now) {
            tray_.push_back(ReadPayload(p.payload));
            ++arrived;
        } else {
            later.push_back(std::move(p));
        }
    }
    // With nothing due, the saved data and the presenter are left untouched.
    if (arrived == 0) return 0;
    SavePending(later);
    ShowTray();
    return arrived;
}

void LocalPushSdk::Deliver(const std::string& payload) {
    tray_.push_back(ReadPayload(payload));
    if (received_) received_(tray_.back());
    ShowTray();
}

bool LocalPushSdk::Open(const std::string& notificationId) {
    if (tray_.empty()) return false;
    // New arrivals are added at the back, so the last element is the newest.
    auto it = tray_.end() - 1;
    if (!notificationId.empty()) {
        it = std::find_if(tray_.begin(), tray_.end(), [&](const PushNotification& n) {
            return n.notificationId == notificationId;
        });
        if (it == tray_.end()) return false;
    }
    OpenedResult result;
    // Moved out before the erase, which destroys the element, and the tray is shown without it
    // before the handler runs.
    result.notification = std::move(*it);
    tray_.erase(it);
    ShowTray();
    if (opened_)
        opened_(result);
    else
        unclaimed_ = std::move(result);
    return true;
}

void LocalPushSdk::ClearNotifications() {
    tray_.clear();
    ShowTray();
}

void LocalPushSdk::SetPresenter(NotificationPresenter* presenter) {
    presenter_ = presenter;
    // Shows the current tray at once, so a presenter set late does not miss what has already
    // arrived.
    ShowTray();
}

void LocalPushSdk::ShowTray() {
    // The pointer leads into tray_ and holds only until the tray next changes, so a presenter
    // should copy what it needs.
    if (presenter_) presenter_->ShowTray(tray_.empty() ? nullptr : &tray_.back(), tray_.size());
}

// Answers the posts once a frame, after the web client has completed the
// downloads of the frame.
class PushSdkSystem final : public EngineSystem {
  public:
    static constexpr int kSystemOrder = SystemOrder::kInput + 1;
    void OnInput() override { Engine::Current().Service<LocalPushSdk>().Pump(); }
};

TD_REGISTER_SYSTEM(PushSdkSystem);

}  // namespace td::push
