/*
 * Sends both claim buttons through one check, which starts the timer's next period only if the
 * alert on the timer's object reports the bonus as ready.
 */
#include "fuel/bonus_page.h"

#include "fuel/bonus_alert_manager.h"
#include "fuel/sub_timer.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"

namespace td {

void BonusPage::Claim5MinuteBonus() {
    Claim(bonus5Minute.get());
}

void BonusPage::Claim24HourBonus() {
    Claim(bonus24Hour.get());
}

void BonusPage::Claim(SubTimer* timer) {
    if (!timer) {
        Debug::LogError("bonus claimed with no bonus timer on the page");
        return;
    }
    BonusAlertManager* alert = timer->GetComponent<BonusAlertManager>();
    // A timer without an alert counts as not ready, so its period is not restarted.
    if (!alert || !alert->IsGain()) {
        Debug::Log(kNotYet);
        return;
    }
    // Nothing is paid here; the message only moves the timer on.
    timer->gameObject().SendMessage("StartNextTime", {});
}

TD_REGISTER_COMPONENT(BonusPage) {
    type.Field("bonus5Minute", &BonusPage::bonus5Minute);
    type.Field("bonus24Hour", &BonusPage::bonus24Hour);
    type.Method("Claim5MinuteBonus", &BonusPage::Claim5MinuteBonus);
    type.Method("Claim24HourBonus", &BonusPage::Claim24HourBonus);
}

}  // namespace td
