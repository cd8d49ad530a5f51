/*
 * Runs the star-rating popup. Open resets it, StarClick fills the stars and shows one of two
 * buttons, and a click on that button stores the "IsRated" preference, raises the success event
 * and closes the page. RateClick also opens the store link and schedules the coins through
 * AdManager; it reads the stored answer before overwriting it, since that is how a repeated press
 * is told from the first. The subscribers live in a service of the current engine, so the static
 * event object holds no state itself.
 */
#include "framework/rate_page.h"

#include <algorithm>

#include "framework/ad_manager.h"
#include "framework/popup_motion.h"
#include "game/data/preference_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/prefs/player_prefs.h"
#include "platform/sdk/webview/link_check.h"
#include "platform/sdk/webview/web_view_activity.h"
#include "platform/ui/text.h"

namespace td {

Ref<RatePage> RatePage::instance;
RateSuccessEvent RatePage::RateSuccessCallBack;

namespace {

constexpr float kRateCoinsDelay = 2.0f;

struct RateSubscribers {
    struct Entry {
        RateSuccessEvent::Id id;
        Ref<Component> owner;
        RateSuccessCheck callback;
    };
    std::vector<Entry> entries;
    // Starts at 1 because Add returns 0 when it subscribes nothing.
    RateSuccessEvent::Id nextId = 1;
};

// A reference that yields no object is skipped, so the page still works in a scene that lacks one
// of its stars or buttons.
void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* g = object.get()) g->SetActive(active);
}

// The store page is opened without a check of its result.
void OpenStorePage(const std::string& link) {
    Debug::Log("Rate: opening the store page " + link);
    if (webview::WebViewActivity* device = webview::CurrentWebView())
        device->OpenURL(link);
    else
        Debug::LogError("Rate: no web-view activity in this run to open the store page");
}

// Built on first use and then kept, so both click handlers read and write the same key.
const std::string& RatedKey() {
    static const std::string key(PrefKey("IsRated").name);
    return key;
}

}  // namespace

// An empty callback is refused here because calling an empty std::function in Raise would throw.
RateSuccessEvent::Id RateSuccessEvent::Add(Component& owner, RateSuccessCheck callback) {
    RateSubscribers* s = Engine::CurrentService<RateSubscribers>();
    if (!s || !callback) return 0;
    const Id id = s->nextId++;
    s->entries.push_back({id, Ref<Component>(owner), std::move(callback)});
    return id;
}

// An id that matches no entry, such as the 0 of a refused Add, removes nothing.
void RateSuccessEvent::Remove(Id id) {
    RateSubscribers* s = Engine::CurrentService<RateSubscribers>();
    if (!s) return;
    std::erase_if(s->entries, [id](const RateSubscribers::Entry& e) { return e.id == id; });
}

void RateSuccessEvent::Raise() {
    RateSubscribers* s = Engine::CurrentService<RateSubscribers>();
    if (!s) return;
    // A callback may subscribe or unsubscribe: walk a copy.
    const std::vector<RateSubscribers::Entry> now = s->entries;
    // An entry removed by an earlier callback is still called in this pass, and one added waits
    // for the next Raise. The owner is tested right before its call, so one destroyed by an
    // earlier callback is skipped.
    for (const RateSubscribers::Entry& e : now)
        if (e.owner.Peek()) e.callback();
}

// Entries whose owner is gone are counted too, since Raise skips them without erasing them.
int RateSuccessEvent::count() const {
    const RateSubscribers* s = Engine::CurrentService<RateSubscribers>();
    return s ? static_cast<int>(s->entries.size()) : 0;
}

int RatePage::subscriberCount() {
    return RateSuccessCallBack.count();
}

std::string RatePage::StoreLink() {
    return std::string(webview::kStoreLinkPrefix) + AdManager::kApplicationIdentifier;
}

void RatePage::Awake() {
    instance = this;
    gameObject().SetActive(false);
}

// Stars and buttons are cleared on each opening because StarClick only ever adds filled stars. An
// empty RateDesc leaves the label's text as it was.
void RatePage::Open() {
    gameObject().SetActive(true);
    for (const Ref<GameObject>& star : FillStars) SetActive(star, false);
    SetActive(ThankYouBtn, false);
    SetActive(RateBtn, false);
    if (AdManager* ads = AdManager::instance.get(); ads && !ads->RateDesc.empty())
        if (Text* desc = Desc.get()) desc->text = ads->RateDesc;
    if (GameObject* panel = PopUp.get()) popup_motion::PanelSlideIn(*panel);
}

void RatePage::Close() {
    gameObject().SetActive(false);
}

void RatePage::StarClick(int32_t StarCount) {
    SetActive(RateBtn, false);
    SetActive(ThankYouBtn, false);
    // Keeps the index inside FillStars: with five images, a count of 7 fills five and -1 fills
    // none.
    const int32_t filled =
        std::clamp<int32_t>(StarCount, 0, static_cast<int32_t>(FillStars.size()));
    for (int32_t i = 0; i < filled; ++i) SetActive(FillStars[static_cast<size_t>(i)], true);
    // Decided by the count as passed, not the clamped one: 3 shows the thank-you button, 4 the
    // rate button.
    SetActive(StarCount >= 4 ? RateBtn : ThankYouBtn, true);
}

// The key is written before the event is raised, so a subscriber that reads it sees "true". A
// later RateClick then counts the rating as paid.
void RatePage::ThankYouClick() {
    PlayerPrefs::SetString(RatedKey(), "true");
    RateSuccessCallBack.Raise();
    Close();
}

void RatePage::RateClick() {
    const bool paidBefore = PlayerPrefs::GetString(RatedKey(), "false") == "true";
    PlayerPrefs::SetString(RatedKey(), "true");
    AdManager* ads = AdManager::instance.get();
    if (ads) {
        OpenStorePage(StoreLink());
        // With RateCoins at 0 and no earlier answer neither branch runs: nothing is paid and
        // nothing logged.
        if (ads->RateCoins > 0 && !paidBefore)
            ads->StartAddCoinsWithDelay(kRateCoinsDelay, ads->RateCoins,
                                        AdManager::RewardDescType::Rating);
        else if (paidBefore)
            Debug::Log("rated again: the rating was paid before");
    } else {
        Debug::LogError("rate page with no AdManager in the game");
    }
    RateSuccessCallBack.Raise();
    Close();
}

// The strings are looked up at run time, as RegisteredInstance does with "instance", so renaming
// one breaks such callers without a compile error.
TD_REGISTER_COMPONENT(RatePage) {
    type.StaticField("instance", &RatePage::instance);
    type.Field("PopUp", &RatePage::PopUp);
    type.Field("FillStars", &RatePage::FillStars);
    type.Field("RateBtn", &RatePage::RateBtn);
    type.Field("ThankYouBtn", &RatePage::ThankYouBtn);
    type.Field("Desc", &RatePage::Desc);
    // An event cannot be written from outside; it reads as its number of subscribers.
    type.StaticProperty<int>("RateSuccessCallBack", &RatePage::subscriberCount, [](int) {
        Debug::LogError(
            "RatePage.RateSuccessCallBack is an event: subscribe to it, it cannot be set");
    });
    type.Method("Open", &RatePage::Open);
    type.Method("Close", &RatePage::Close);
    type.Method("StarClick", &RatePage::StarClick);
    type.Method("ThankYouClick", &RatePage::ThankYouClick);
    type.Method("RateClick", &RatePage::RateClick);
}

}  // namespace td
