#pragma once
// KVD_CarControllerV3: the vehicle package's car (KVD_CarController) with this
// game's drift and hit scoring. Every car of the game's scenes is one, and
// scenes and scenarios name cars by this type: its fields and the package's
// both answer to "KVD_CarControllerV3.<name>".
//
// Drift scoring, every simulated physics step (DriftVariables, from the
// package's step event): while the rear right wheel slides (the package's
// driftingNow), each step adds the combo multiplier to the drift in progress
// and, while an edge is sensed beside the car (isEdgeDrift, written by the
// player car's sensing), one edge-drift point. The multiplier grows with the
// drift's length: half the rounded number of 60-step units once that is 2 or
// more. At the first step without a slide both counts are banked, rounded,
// into the play's totals, and the running level checks its star targets.
//
// Hit counting, first on every collision: one hit for the level flow, then
// none for kHitWindowSeconds; collisions meanwhile neither count nor extend
// the window.

#include "platform/vehicle/kvd_car_controller.h"

namespace td {

class KVD_CarControllerV3 : public KVD_CarController {
  public:
    float driftCount = 0.0f;      // points of the drift in progress
    float edgeDriftCount = 0.0f;  // edge-drift points of the drift in progress
    float driftTime = 0.0f;       // physics steps spent in the drift in progress
    float totalDrift = 0.0f;      // banked drift points of the play (whole numbers)
    float totalEdgeDrift = 0.0f;  // banked edge-drift points of the play (whole numbers)
    bool isEdgeDrift = false;     // an edge is sensed during this drift
    float driftMultiply = 1.0f;   // combo multiplier
    bool driftRecorded = false;
    bool canHit = true;  // the next collision counts as a hit

    static constexpr float kComboSteps = 60.0f;       // steps in one combo unit
    static constexpr float kHitWindowSeconds = 3.0f;  // after a counted hit
    // An edge drift that brings the play's total to this ends the tutorial.
    static constexpr float kTutorialEdgeDrift = 200.0f;
    static constexpr float kTotalPunch = 1.1f;  // scale pulse of a banked total
    static constexpr float kComboPunch = 1.2f;  // scale pulse of the combo text
    static constexpr float kPunchSeconds = 1.0f;

    // The drift state and scoring of one physics step.
    void DriftVariables();
    // The scoring half of DriftVariables, for a step that did or did not drift.
    void ScoreDriftStep(bool drifting);
    // The hit counting of one collision.
    void CountHit();
    void EnableHitAgain() { canHit = true; }
    void ResetPlayerCar() { ResetCar(); }
    // In a running level the level chooses (LevelManager::ResetPose);
    // elsewhere the package's rule.
    ResetPoseChoice ResetPose() const override;

  protected:
    void OnCarStep() override { DriftVariables(); }
    void OnCarCollision(const Collision& /*collision*/) override { CountHit(); }

  private:
    void BankDrift();
    void BankEdgeDrift();
    void AskObjectives() const;
    void ShowDriftInProgress(int comboLevel);
    bool warnedNonFinite_ = false;
    bool toldNoDashboard_ = false;
    bool warnedNoTutorialEnd_ = false;
};

}  // namespace td
