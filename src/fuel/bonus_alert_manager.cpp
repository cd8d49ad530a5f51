/*
 * Keeps a saved ready flag and a pulse animation in step. One message sets the flag and starts the
 * pulse, the other clears it and stops the pulse; the flag is written even when no pulse is
 * assigned.
 */
#include "fuel/bonus_alert_manager.h"

#include "menu/widgets/scale_obj.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"
#include "platform/prefs/player_prefs.h"
#include "platform/tween/tween.h"

namespace td {

void BonusAlertManager::GainSomethingByTime() {
    PlayerPrefs::SetInt(prefToSave, 1);
    ScaleObj* pulse = anim.get();
    // Leaves before the scale is read, so a repeated message cannot store a half-pulsed size as
    // the resting one.
    if (!pulse || pulse->enabled()) return;  // already pulsing
    restScale_ = pulse->transform().localScale;
    pulse->SetEnabled(true);
}

void BonusAlertManager::TimeResetUpdateYourStuff() {
    PlayerPrefs::SetInt(prefToSave, 0);
    ScaleObj* pulse = anim.get();
    if (!pulse || !pulse->enabled()) return;
    pulse->SetEnabled(false);
    // Tweens are cancelled before the scale is restored, as one still running would overwrite it.
    Tweens::CancelAll(pulse->gameObject());
    pulse->transform().localScale = restScale_;
}

bool BonusAlertManager::IsGain() {
    return PlayerPrefs::GetInt(prefToSave) > 0;
}

TD_REGISTER_COMPONENT(BonusAlertManager) {
    type.Field("anim", &BonusAlertManager::anim);
    type.Field("prefToSave", &BonusAlertManager::prefToSave);
    type.Method("GainSomethingByTime", &BonusAlertManager::GainSomethingByTime);
    type.Method("TimeResetUpdateYourStuff", &BonusAlertManager::TimeResetUpdateYourStuff);
    type.Method("IsGain", &BonusAlertManager::IsGain);
}

}  // namespace td
