/*
 * Scores drifts and counts hits for the game's cars and writes the results to the dashboard. Each
 * physics step goes through DriftVariables, which turns away non-finite numbers, has the drift
 * state updated and hands the answer to ScoreDriftStep. There the counts either grow and are
 * shown, or are banked into the totals, after which AskObjectives has the level check its targets.
 * Collisions take a separate path through CountHit, gated by canHit. The dashboard, level flow and
 * level are looked up at each use and may be absent; drift scoring carries on without them.
 */
#include "game/kvd_car_controller.h"

#include <cmath>

#include "game/game_manager.h"
#include "game/kvd_ui_dashboard_display.h"
#include "game/level_manager.h"
#include "game/score_format.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_manager.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"

namespace td {
namespace {

constexpr Color kHitOverLimit{1.0f, 0.0f, 0.0f, 1.0f};

// Takes a pointer to member so that one lookup serves every dashboard text used here. The result
// is null when there is no dashboard or the text is unassigned, so callers test it before use.
Text* DashboardText(Ref<Text> KVD_UIDashboardDisplay::*text) {
    KVD_UIDashboardDisplay* dashboard = KVD_UIDashboardDisplay::_instance.get();
    return dashboard ? (dashboard->*text).get() : nullptr;
}

void Clear(Text* text) {
    if (text) text->text.clear();
}

// A short scale pulse on x and y; dashboard texts rest at unit scale.
void Punch(Text* text, float size, Ease ease) {
    if (!text) return;
    Tweens::PunchScale(text->gameObject(), Vec3(size, size, 1.0f),
                       KVD_CarControllerV3::kPunchSeconds)
        .SetEase(ease);
}

bool InMenuScene() {
    return Engine::Current().scenes().activeSceneName() == "Menu";
}

}  // namespace

void KVD_CarControllerV3::DriftVariables() {
    const WheelState& rearRight = wheel(WheelPosition::RearRight);
    // Slip is read here only for the finite test. A wheel off the ground counts as 0, so whatever
    // slip it still holds cannot fail the step.
    const float slip = rearRight.grounded ? rearRight.sidewaysSlip : 0.0f;
    const bool sane = std::isfinite(slip) && std::isfinite(driftCount) &&
                      std::isfinite(edgeDriftCount) && std::isfinite(driftTime) &&
                      std::isfinite(driftMultiply);
    if (!sane) {
        // Nothing of a broken step reaches the totals: the drift in progress
        // is dropped, not banked.
        if (!warnedNonFinite_)
            Debug::LogWarning("KVD_CarControllerV3: a drift with a non-finite slip or count on " +
                              gameObject().name + " scores nothing");
        warnedNonFinite_ = true;
        // The early return skips UpdateDriftState, so the slide flag and angle have to be cleared
        // by hand here.
        driftingNow = false;
        driftAngle = 0.0f;
        driftCount = edgeDriftCount = driftTime = 0.0f;
        driftMultiply = 1.0f;
        return;
    }
    UpdateDriftState();
    ScoreDriftStep(driftingNow);
}

void KVD_CarControllerV3::ScoreDriftStep(bool drifting) {
    // Banking zeroes the count it banks, so these tests let the first step after a slide bank and
    // make the idle steps that follow do nothing.
    if (!drifting) {
        if (driftCount > 0.0f) BankDrift();
        if (edgeDriftCount > 0.0f) BankEdgeDrift();
        return;
    }
    // With a multiplier of 0 the steps would add nothing until the combo reached level 2.
    if (driftMultiply == 0.0f) driftMultiply = 1.0f;
    // This step scores with the multiplier the one before it left.
    driftCount += driftMultiply;
    driftTime += 1.0f;
    // At step 120 the level is 2 and the multiplier 2 * 0.5 = 1, no more than at the start; at
    // step 180 the level is 3 and the multiplier 1.5. Extra points therefore begin at level 3.
    const int comboLevel = static_cast<int>(RoundHalfEven(driftTime / kComboSteps));
    if (comboLevel >= 2) driftMultiply = static_cast<float>(comboLevel) * 0.5f;
    if (isEdgeDrift) edgeDriftCount += 1.0f;
    ShowDriftInProgress(comboLevel);
}

void KVD_CarControllerV3::ShowDriftInProgress(int comboLevel) {
    if (!KVD_UIDashboardDisplay::_instance && !toldNoDashboard_) {
        Debug::Log("KVD_CarControllerV3: " + gameObject().name +
                   " drifts with no dashboard; its drift texts are skipped");
        toldNoDashboard_ = true;
    }
    if (comboLevel >= 2) {
        // The text shows the level, not the multiplier: at level 3 it gets the number 3 while a
        // step adds 1.5.
        if (Text* combo = DashboardText(&KVD_UIDashboardDisplay::driftMultiplyTxt)) {
            WriteScore(combo->text, "Combo ", comboLevel, "X");
            Punch(combo, kComboPunch, Ease::EaseInOutBounce);
        }
    }
    if (Text* drift = DashboardText(&KVD_UIDashboardDisplay::driftCountTxt))
        WriteScore(drift->text, "Drift: ", RoundHalfEven(driftCount));
    if (isEdgeDrift)
        if (Text* edge = DashboardText(&KVD_UIDashboardDisplay::edgeDriftCountTxt))
            WriteScore(edge->text, "Edge Drift: ", RoundHalfEven(edgeDriftCount));
}

void KVD_CarControllerV3::BankDrift() {
    // Rounding before adding keeps the total whole, although a multiplier such as 1.5 can leave
    // the count ending in .5.
    totalDrift += static_cast<float>(RoundHalfEven(driftCount));
    Clear(DashboardText(&KVD_UIDashboardDisplay::driftCountTxt));
    Clear(DashboardText(&KVD_UIDashboardDisplay::driftMultiplyTxt));
    if (Text* total = DashboardText(&KVD_UIDashboardDisplay::totalDriftTxt)) {
        WriteScore(total->text, "", totalDrift);
        Punch(total, kTotalPunch, Ease::Linear);
    }
    // Cleared before the level is asked, so its check runs with the new total and this drift no
    // longer in progress.
    driftCount = 0.0f;
    driftTime = 0.0f;
    driftMultiply = 1.0f;
    AskObjectives();
}

void KVD_CarControllerV3::BankEdgeDrift() {
    totalEdgeDrift += static_cast<float>(RoundHalfEven(edgeDriftCount));
    Clear(DashboardText(&KVD_UIDashboardDisplay::edgeDriftCountTxt));
    if (Text* total = DashboardText(&KVD_UIDashboardDisplay::totalEdgeDriftCountTxt)) {
        WriteScore(total->text, "", totalEdgeDrift);
        Punch(total, kTotalPunch, Ease::Linear);
    }
    isEdgeDrift = false;
    edgeDriftCount = 0.0f;
    // This tests the play's total, not the single drift, so once 200 is reached each further edge
    // bank makes the call again.
    if (totalEdgeDrift >= kTutorialEdgeDrift)
        if (GameManager* flow = GameManager::_instance.get())
            // Outside the tutorial's last lesson the level flow ignores it.
            if (!flow->CallMethod("ShowTutorialComplete") && !warnedNoTutorialEnd_) {
                Debug::LogWarning(
                    "KVD_CarControllerV3: the level flow has no ShowTutorialComplete");
                warnedNoTutorialEnd_ = true;
            }
    AskObjectives();
}

void KVD_CarControllerV3::AskObjectives() const {
    if (InMenuScene()) return;
    if (LevelManager* level = LevelManager::_instance.get()) level->CheckTarget();
}

KVD_CarController::ResetPoseChoice KVD_CarControllerV3::ResetPose() const {
    const LevelManager* level = LevelManager::_instance.get();
    if (!level) return KVD_CarController::ResetPose();
    ResetPoseChoice pose;
    level->ResetPose(transform().position(), pose.position, pose.forward);
    return pose;
}

void KVD_CarControllerV3::CountHit() {
    if (!canHit) return;
    if (GameManager* flow = GameManager::_instance.get()) {
        // Counted before the comparison: with a hitTarget of 3 the third hit leaves the colour
        // alone and the fourth turns it red. The colour is not set back here.
        flow->hitCount += 1;
        if (Text* hits = DashboardText(&KVD_UIDashboardDisplay::hitTxt)) {
            const LevelManager* level = flow->levelManager.get();
            if (level && level->hitTarget < flow->hitCount) hits->color = kHitOverLimit;
            WriteScore(hits->text, "", flow->hitCount);
        }
    }
    // Without a level flow (the menu) nothing is counted, but the window runs.
    canHit = false;
    // The callback is given by name, which has to match the string EnableHitAgain is registered
    // under below.
    Invoke("EnableHitAgain", kHitWindowSeconds);
}

TD_REGISTER_COMPONENT(KVD_CarControllerV3) {
    type.Base<KVD_CarController>();
    type.Field("driftCount", &KVD_CarControllerV3::driftCount);
    type.Field("edgeDriftCount", &KVD_CarControllerV3::edgeDriftCount);
    type.Field("driftTime", &KVD_CarControllerV3::driftTime);
    type.Field("totalDrift", &KVD_CarControllerV3::totalDrift);
    type.Field("totalEdgeDrift", &KVD_CarControllerV3::totalEdgeDrift);
    type.Field("isEdgeDrift", &KVD_CarControllerV3::isEdgeDrift);
    type.Field("driftMultiply", &KVD_CarControllerV3::driftMultiply);
    type.Field("driftRecorded", &KVD_CarControllerV3::driftRecorded);
    type.Field("canHit", &KVD_CarControllerV3::canHit);
    type.Method("DriftVariables", &KVD_CarControllerV3::DriftVariables);
    type.Method("ResetPlayerCar", &KVD_CarControllerV3::ResetPlayerCar);
    type.Method("EnableHitAgain", &KVD_CarControllerV3::EnableHitAgain);
}

}  // namespace td
