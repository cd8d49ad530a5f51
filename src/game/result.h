#pragma once
// Result: the result page that closes every level. The first time the level
// flow shows it, it titles the page, keeps the level's best stars, works out
// the four scores and their coins, pays the coins onto the saved balance,
// adds the new balance to the saved total score and reveals the stars one by
// one. Its buttons: a double reward through a rewarded video, a retry for 2
// more fuel after a failure, and back to the menu's level selection.
//
// It reads the play from the level flow (GameManager::_instance: the
// completion flags, the stars and the spawned car's drift totals) and the
// whole minutes left on the level timer (Timer::_Instance); a piece that is
// missing is logged and counts as nothing.

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace td {

class GameObject;
class Text;

class Result : public Component {
  public:
    static constexpr int32_t kTimeScoreInTime = 500;  // a whole minute or more left
    static constexpr int32_t kTimeScoreLate = 300;
    static constexpr int32_t kFinishScorePerLevel = 1500;
    static constexpr int32_t kRetryFuel = 2;
    static constexpr float kStarsDelay = 2.5f;  // game time before the first star
    static constexpr float kStarStep = 0.2f;    // between stars

    Ref<Text> resultTitleText;
    Ref<Text> driftScoreTxt;
    Ref<Text> edgeDriftScoreTxt;
    Ref<Text> timeScoreTxt;
    Ref<Text> driftFinishScoreTxt;
    int32_t timeScore = 0;
    int32_t driftFinishScore = 0;
    Ref<Text> driftCoinsTxt;
    Ref<Text> edgeDriftCoinsTxt;
    Ref<Text> timeCoinsTxt;
    Ref<Text> driftFinishCoinsTxt;
    int32_t driftCoins = 0;
    int32_t edgeDriftCoins = 0;
    int32_t timeCoins = 0;
    int32_t driftFinishCoins = 0;
    Ref<Text> levelRewardTxt;
    Ref<Text> totalRewardTxt;
    Ref<GameObject> star1;
    Ref<GameObject> star2;
    Ref<GameObject> star3;
    Ref<GameObject> starsBg;
    Ref<GameObject> doubleReward;
    Ref<GameObject> continueBtn;
    Ref<GameObject> retryBtn;

    void Start() override;

    // The double-reward button: a rewarded video that, when earned, pays the
    // level's coins twice more.
    void WatchVideoFor2xReward();
    void Assign2xReward();
    void RetryGame();
    void Continue();
    Routine CheckStars();
    void StartCheckStars();

    // The coins of the level: the four amounts summed.
    int64_t levelCoins() const;

    // Coins for drift points: a tenth, to the nearest, ties to even.
    static int32_t DriftCoins(float points);
    // A float score as the page prints it: the shortest decimal form, a whole
    // number without decimals.
    static std::string ScoreText(float points);

  private:
    int starsToShow_ = 0;
    // Double-reward requests made and the last one paid: each request pays
    // at most once, however often its answer comes.
    int rewardRequests_ = 0;
    int rewardPaid_ = 0;
};

}  // namespace td
