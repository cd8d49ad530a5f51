/*
 * Settles a finished play once, at start: reads the play, turns it into scores, the scores into
 * coins, and the coins into a saved balance. Start fills the four coin fields first, because
 * levelCoins sums them both for that payment and for the later double reward. The stars and the
 * video answer come later, through a coroutine and a callback that read state kept on the page.
 * RetryGame and Continue leave the page, clearing the static level flags before they load the next
 * scene.
 */
#include "game/result.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "framework/ad_manager.h"
#include "game/data/coin_total.h"
#include "game/data/game_data.h"
#include "game/data/preference_keys.h"
#include "game/data/round_to_even.h"
#include "game/game_manager.h"
#include "game/kvd_car_controller.h"
#include "fuel/fuel_store.h"
#include "game/timer.h"
#include "menu/loading/loading.h"
#include "menu/loading/menu_opening.h"
#include "menu/loading/scene_list.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_manager.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"

namespace td {
namespace {

constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int64_t kIntMin = std::numeric_limits<int32_t>::min();

// An unset label is skipped, so a page laid out without it still works out and pays the coins.
void SetText(const Ref<Text>& text, std::string value) {
    if (Text* t = text.get()) t->text = std::move(value);
}

void Show(const Ref<GameObject>& object, bool on) {
    if (GameObject* g = object.get()) g->SetActive(on);
}

// Adds to a saved whole number within the 32-bit range, saying so when the
// sum had to be kept at an end. A negative total reads as 0 when `floorZero`.
int32_t AddToSaved(std::string_view key, int64_t amount, bool floorZero) {
    int64_t stored = PlayerPrefs::GetInt(key);
    if (floorZero && stored < 0) {
        Debug::LogWarning(std::string(key) + " holds " + std::to_string(stored) + "; read as 0");
        stored = 0;
    }
    const int64_t wanted = stored + amount;
    // The sum is taken in 64 bits, so it can't wrap: 2147483000 plus 1000 gives 2147484000, which
    // is kept at 2147483647. With `floorZero` the lower end is 0 instead of the 32-bit minimum.
    const int64_t kept = std::clamp(wanted, floorZero ? int64_t{0} : kIntMin, kIntMax);
    if (kept != wanted)
        Debug::LogWarning(std::string(key) + " would reach " + std::to_string(wanted) +
                          "; kept at " + std::to_string(kept));
    PlayerPrefs::SetInt(key, static_cast<int32_t>(kept));
    return static_cast<int32_t>(kept);
}

}  // namespace

// 125 points give 12.5 and so 12 coins, while 135 give 13.5 and so 14.
int32_t Result::DriftCoins(float points) {
    return RoundToEven(points / 10.0f);
}

std::string Result::ScoreText(float points) {
    char digits[64];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, points, std::chars_format::fixed).ptr;
    return std::string(digits, end);
}

int64_t Result::levelCoins() const {
    // Widening the first amount makes the whole sum 64-bit, so four large 32-bit amounts can't
    // overflow.
    return int64_t{driftCoins} + edgeDriftCoins + timeCoins + driftFinishCoins;
}

void Result::Start() {
    GameManager* flow = GameManager::_instance.get();
    if (!flow) Debug::LogError("result page: no level flow in the scene; the play counts as empty");
    const bool complete = GameManager::isLevelComplete;

    // Title and buttons.
    SetText(resultTitleText, complete ? "LEVEL COMPLETED" : "LEVEL FAILED");
    Show(starsBg, complete);
    Show(continueBtn, complete);
    Show(doubleReward, complete);
    Show(retryBtn, !complete);

    // Stars: the best count of the level is kept.
    const int32_t level = PlayerPrefs::GetInt(GameData::selectedLevel);
    const int stars = flow ? flow->starsCollected : 0;
    const std::string starsKey = ComposeKey(GameData::levelStars, level);
    if (stars >= PlayerPrefs::GetInt(starsKey)) PlayerPrefs::SetInt(starsKey, stars);
    Debug::Log("+++stars " + std::to_string(PlayerPrefs::GetInt(starsKey)));
    // This play's count, not the saved best, is what CheckStars reveals.
    starsToShow_ = stars;

    // Scores.
    const KVD_CarControllerV3* car = nullptr;
    if (flow) {
        if (GameObject* player = flow->currentPlayer.get())
            car = player->GetComponent<KVD_CarControllerV3>();
    }
    if (!car) Debug::LogWarning("result page: no player car; its drift counts as 0");
    const float drift = car ? car->totalDrift : 0.0f;
    const float edgeDrift = car ? car->totalEdgeDrift : 0.0f;
    const Timer* timer = Timer::_Instance.get();
    if (!timer) Debug::LogWarning("result page: no level timer; no time left to count");
    // Only the minutes are compared: 1:00 left earns 500, 0:59 earns 300, and a missing timer
    // falls to 300 as well.
    timeScore = timer && timer->Minutes >= 1.0f ? kTimeScoreInTime : kTimeScoreLate;
    // Widened before multiplying, so an extreme saved level is held to the 32-bit range instead of
    // overflowing. Level 3 gives 4500.
    driftFinishScore =
        static_cast<int32_t>(std::clamp(int64_t{level} * kFinishScorePerLevel, kIntMin, kIntMax));
    SetText(driftScoreTxt, ScoreText(drift));
    SetText(edgeDriftScoreTxt, ScoreText(edgeDrift));
    SetText(timeScoreTxt, std::to_string(timeScore));
    SetText(driftFinishScoreTxt, std::to_string(driftFinishScore));

    // Coins.
    driftCoins = DriftCoins(drift);
    edgeDriftCoins = DriftCoins(edgeDrift);
    timeCoins = timeScore / 10;
    driftFinishCoins = driftFinishScore / 10;
    SetText(driftCoinsTxt, std::to_string(driftCoins));
    SetText(edgeDriftCoinsTxt, std::to_string(edgeDriftCoins));
    SetText(timeCoinsTxt, std::to_string(timeCoins));
    SetText(driftFinishCoinsTxt, std::to_string(driftFinishCoins));

    // Payment, then the total score grows by the whole new balance.
    const int64_t coins = levelCoins();
    SetText(levelRewardTxt, std::to_string(coins));
    const int32_t balance = AddToCoinTotal(coins);
    SetText(totalRewardTxt, std::to_string(balance));
    // A saved total of 12000 with a new balance of 5000 becomes 17000; a negative saved total
    // counts as 0 first.
    AddToSaved(GameData::totalScore, balance, true);

    StartCheckStars();
}

// Switches stars on but not off, so they must start hidden in the scene for the reveal to show.
// They appear at 2.5, 2.7 and 2.9 seconds; a play with one star still runs through the later
// waits.
Routine Result::CheckStars() {
    co_await WaitForSeconds(kStarsDelay);
    if (starsToShow_ > 0) Show(star1, true);
    co_await WaitForSeconds(kStarStep);
    if (starsToShow_ > 1) Show(star2, true);
    co_await WaitForSeconds(kStarStep);
    if (starsToShow_ > 2) Show(star3, true);
}

void Result::StartCheckStars() {
    StartCoroutine(CheckStars());
}

void Result::WatchVideoFor2xReward() {
    Debug::Log("---- MenuWatchVideo Click");
    AdManager* ads = AdManager::instance.get();
    if (!ads) {
        Debug::LogError("double reward with no AdManager in the game");
        return;
    }
    // Each click gets its own number, which the callback carries by value to tell its answer from
    // those of other clicks.
    const int request = ++rewardRequests_;
    // Bound to the page: an answer after the scene changed pays nothing.
    ads->ShowRewardVideoWithCallback(RewardVideoCallback(*this, [this, request](bool rewarded) {
        if (!rewarded) return;
        // Numbers only grow, so comparing with the last one paid refuses a repeated answer, and
        // also an older request answered after a newer one was paid.
        if (request <= rewardPaid_) {
            Debug::LogWarning("double reward answered again; paid once already");
            return;
        }
        // Recorded before the payment, so a repeat that arrives while paying is already refused.
        rewardPaid_ = request;
        Assign2xReward();
        // Looked up afresh, since the manager found at the click may be gone by the time the video
        // ends.
        if (AdManager* facade = AdManager::instance.get())
            facade->ShowToast("2X Reward Successful...");
    }));
}

// Pays on every call; the once-per-request rule is kept by the video callback. After 516 coins at
// the start it adds 1032, bringing the level to 1548, and leaves the saved total score as it was.
void Result::Assign2xReward() {
    const int64_t doubled = 2 * levelCoins();
    SetText(levelRewardTxt, std::to_string(doubled));
    SetText(totalRewardTxt, std::to_string(AddToCoinTotal(doubled)));
}

void Result::RetryGame() {
    // A retry is a play and costs a play's fuel; without it the player stays
    // on the page (continue still leads to the menu's refill), so the count
    // never goes below zero.
    if (!SpendEnergies(kRetryFuel)) {
        if (AdManager* facade = AdManager::instance.get())
            facade->ShowToast("Not enough fuel to retry: " + std::to_string(kRetryFuel) + " needed");
        return;
    }
    // Static flags outlive the scene, so without this the reloaded level would begin with the last
    // play's outcome still set.
    GameManager::isLevelComplete = false;
    GameManager::isLevelFailed = false;
    const std::string level = Engine::Current().scenes().activeSceneName();
    Loading::LoadThrough(level);
}

void Result::Continue() {
    GameManager::isLevelComplete = false;
    GameManager::isLevelFailed = false;
    MenuOpening::fromLevelComplete = true;
    // The menu's stand-in while the build has none, as the dashboard's Home
    // does: "Menu" itself would only reach it through a logged failure.
    const std::string menu = MenuOrStandIn();
    Loading::LoadThrough(menu.empty() ? kMenuScene : menu);
}

TD_REGISTER_COMPONENT(Result) {
    type.Field("resultTitleText", &Result::resultTitleText);
    type.Field("driftScoreTxt", &Result::driftScoreTxt);
    type.Field("edgeDriftScoreTxt", &Result::edgeDriftScoreTxt);
    type.Field("timeScoreTxt", &Result::timeScoreTxt);
    type.Field("driftFinishScoreTxt", &Result::driftFinishScoreTxt);
    type.Field("timeScore", &Result::timeScore);
    type.Field("driftFinishScore", &Result::driftFinishScore);
    type.Field("driftCoinsTxt", &Result::driftCoinsTxt);
    type.Field("edgeDriftCoinsTxt", &Result::edgeDriftCoinsTxt);
    type.Field("timeCoinsTxt", &Result::timeCoinsTxt);
    type.Field("driftFinishCoinsTxt", &Result::driftFinishCoinsTxt);
    type.Field("driftCoins", &Result::driftCoins);
    type.Field("edgeDriftCoins", &Result::edgeDriftCoins);
    type.Field("timeCoins", &Result::timeCoins);
    type.Field("driftFinishCoins", &Result::driftFinishCoins);
    type.Field("levelRewardTxt", &Result::levelRewardTxt);
    type.Field("totalRewardTxt", &Result::totalRewardTxt);
    type.Field("star1", &Result::star1);
    type.Field("star2", &Result::star2);
    type.Field("star3", &Result::star3);
    type.Field("starsBg", &Result::starsBg);
    type.Field("doubleReward", &Result::doubleReward);
    type.Field("continueBtn", &Result::continueBtn);
    type.Field("retryBtn", &Result::retryBtn);
    type.Method("WatchVideoFor2xReward", &Result::WatchVideoFor2xReward);
    type.Method("Assign2xReward", &Result::Assign2xReward);
    type.Method("RetryGame", &Result::RetryGame);
    type.Method("Continue", &Result::Continue);
    // The registered name leads to the wrapper, because the routine itself has to be handed to
    // StartCoroutine to run.
    type.Method("CheckStars", &Result::StartCheckStars);
}

}  // namespace td
