#pragma once
// BonusPage: the page of the two timed bonuses. A bonus is claimed only once
// its alert says it is ready; claiming starts the timer's next period, which
// clears the alert. The reward itself is the fuel the timer's expiry added.

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace td {

class SubTimer;

class BonusPage : public Component {
  public:
    static constexpr const char* kNotYet = "you Dont Have Bonus Yet";

    Ref<SubTimer> bonus5Minute;  // its object also carries a BonusAlertManager
    Ref<SubTimer> bonus24Hour;   // likewise

    void Claim5MinuteBonus();
    void Claim24HourBonus();

  private:
    void Claim(SubTimer* timer);
};

}  // namespace td
