#pragma once
// RatePage: asks for a star rating. Four or five stars lead to the rate
// button, which opens the game's store page and pays RateCoins two seconds
// later; one to three stars lead to a thank-you button that only closes.
// Either answer sets "IsRated", after which the page is no longer offered.
// A scene singleton of the boot scene (RatePage::instance) that starts
// hidden; AdManager::ShowRatePopUp opens it.
//
// The rating pays once in the life of the installation: a rate press with
// "IsRated" already "true" (the page opened again by hand, a second press)
// opens the store page but pays nothing.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace td {

class GameObject;
class Text;

// Raised after the player rated or thanked.
using RateSuccessCheck = std::function<void()>;

// The rate page's success event: subscribers with the component they belong
// to (one that is gone is skipped). The subscribers belong to the current
// engine, so a new run starts with none.
class RateSuccessEvent {
  public:
    using Id = std::uint32_t;
    Id Add(Component& owner, RateSuccessCheck callback);
    void Remove(Id id);
    void Raise();
    int count() const;
};

class RatePage : public Component {
  public:
    static Ref<RatePage> instance;
    static RateSuccessEvent RateSuccessCallBack;

    // The store page of this game.
    static std::string StoreLink();

    Ref<GameObject> PopUp;                   // the panel
    std::vector<Ref<GameObject>> FillStars;  // filled-star images, star 1 first
    Ref<GameObject> RateBtn;                 // shown for 4 or 5 stars
    Ref<GameObject> ThankYouBtn;             // shown for 1 to 3 stars
    Ref<Text> Desc;

    void Awake() override;

    void Open();
    void Close();
    // Fills stars 1..StarCount (stars filled before stay filled).
    void StarClick(int32_t StarCount);
    void ThankYouClick();
    void RateClick();

    // The success event's subscribers, as scenarios read it.
    static int subscriberCount();
};

}  // namespace td
