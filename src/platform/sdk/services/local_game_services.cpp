/*
 * Simulates a game-services backend inside the game process, with a timer queue where a network
 * would be. Initialize, then Activate, must come before Authenticate, and reports and both screens
 * are turned away until a sign-in has succeeded. Requests never run their callback directly:
 * Answer and After put it in pending_, and Advance, driven by the pump system, fires what has come
 * due. Define supplies the ids that reports are checked against, while scores, unlocks and the
 * account live in ServicesStore. The overlay is optional, so every flow completes without one.
 */
#include "platform/sdk/services/local_game_services.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/sdk/services/game_services_overlay.h"
#include "platform/sdk/services/services_store.h"

namespace td::services {
namespace {

struct Rival {
    const char* name;
    int64_t score;
};

// The other drivers on every board.
constexpr Rival kRivals[] = {
    {"Mika R.", 184500}, {"Sofia D.", 121000}, {"Kenji T.", 76400},
    {"Lena V.", 41250},  {"Omar H.", 18900},   {"Ava K.", 6200},
};

const char* OutcomeName(SignInOutcome outcome) {
    switch (outcome) {
        case SignInOutcome::Succeeded:
            return "succeeded";
        case SignInOutcome::Failed:
            return "failed";
        case SignInOutcome::Cancelled:
            return "cancelled";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "?";
}

}  // namespace

void LocalGameServices::Trace(const std::string& line) const {
    if (debugLog_) Debug::Log("[game services] " + line);
}

void LocalGameServices::Initialize(const ClientConfiguration&) {
    initialized_ = true;
    Trace("initialised");
}

void LocalGameServices::Activate() {
    if (!initialized_) {
        Debug::LogError("game services: activated before they were initialised");
        return;
    }
    active_ = true;
    Trace("active as the social platform");
}

void LocalGameServices::SetDefaultLeaderboardForUI(const std::string& leaderboardId) {
    defaultLeaderboard_ = leaderboardId;
}

// Replaces both lists whole, so a pointer from FindLeaderboard or FindAchievement must not be held
// across this call. Scores and unlocks already saved are left as they are.
void LocalGameServices::Define(std::vector<LeaderboardDefinition> leaderboards,
                               std::vector<AchievementDefinition> achievements) {
    leaderboards_ = std::move(leaderboards);
    achievements_ = std::move(achievements);
}

// The result points into leaderboards_ and is null for an unknown id; if an id was defined twice,
// the first one wins.
const LeaderboardDefinition* LocalGameServices::FindLeaderboard(const std::string& id) const {
    for (const LeaderboardDefinition& board : leaderboards_)
        if (board.id == id) return &board;
    return nullptr;
}

const AchievementDefinition* LocalGameServices::FindAchievement(const std::string& id) const {
    for (const AchievementDefinition& achievement : achievements_)
        if (achievement.id == id) return &achievement;
    return nullptr;
}

// May be null, so each use tests the result before drawing.
GameServicesOverlay* LocalGameServices::Presenter() const {
    return presenter_.Peek();
}

// Due times are measured on clock_, which only Advance moves. A negative delay counts as zero and
// comes due at the next Advance.
void LocalGameServices::After(double seconds, std::function<void()> fire) {
    pending_.push_back({clock_ + std::max(0.0, seconds), std::move(fire)});
}

void LocalGameServices::Answer(ResultCallback onResult, bool success) {
    if (!onResult) return;
    // Never inside the call that asked: the next frame at the earliest.
    After(0, [onResult = std::move(onResult), success] { onResult(success); });
}

void LocalGameServices::Advance(float seconds) {
    if (pending_.empty()) return;  // an idle frame touches nothing
    // The clock stands still while nothing is pending, which does no harm because After sets due
    // times relative to it. With a latency of 0.75 and frames of 0.25, a request made at clock 0
    // fires in the third Advance.
    clock_ += seconds;
    // Fired from a list of their own: a result may ask for more.
    std::vector<Pending> due;
    // Entries still in the future move to the front and the rest to the back. The stable form
    // keeps each group in the order it was queued, so callers that come due together are answered
    // in the order they asked.
    auto notDue = std::stable_partition(pending_.begin(), pending_.end(),
                                        [this](const Pending& p) { return p.due > clock_; });
    std::move(notDue, pending_.end(), std::back_inserter(due));
    // Must happen before anything fires: a callback may reach After, which grows pending_ and
    // could invalidate notDue. What it adds waits for a later Advance.
    pending_.erase(notDue, pending_.end());
    for (Pending& p : due) p.fire();
}

void LocalGameServices::Authenticate(ResultCallback onResult, bool silent) {
    if (!active_) {
        Debug::LogError("game services: sign-in asked before they were activated");
        Answer(std::move(onResult), false);
        return;
    }
    if (authenticated_) {
        Answer(std::move(onResult), true);
        return;
    }
    // A caller without a callback still starts a sign-in; it just has nothing to be told.
    if (onResult) waiting_.push_back(std::move(onResult));
    // A request that joins here takes on the running attempt as it is, so an interactive one made
    // during a silent sign-in shows no card.
    if (signingIn_) return;  // one sign-in at a time; its result answers every caller
    signingIn_ = true;
    // Ties the timer below to this sign-in. If the player cancels attempt 1 after 0.3 s and
    // attempt 2 starts at 0.5 s, the first timer still fires at 0.75 s; without the number it
    // would end attempt 2 half a second early.
    const int attempt = ++attempt_;
    if (silent) {
        Trace("signing in silently");
        const bool known = !ServicesStore::Account().empty();
        // Settled now, not when the timer fires. Only Fail steers a silent sign-in; with Cancel
        // set, a known account still succeeds.
        const SignInOutcome outcome = known && answer_ != SignInAnswer::Fail
                                          ? SignInOutcome::Succeeded
                                          : SignInOutcome::Failed;
        After(latency_, [this, attempt, outcome] {
            if (signingIn_ && attempt == attempt_) FinishSignIn(outcome);
        });
        return;
    }
    Trace("showing the sign-in screen");
    if (GameServicesOverlay* overlay = Presenter()) overlay->ShowSignIn(kPlayerName);
    After(latency_, [this, attempt] {
        if (!signingIn_ || attempt != attempt_) return;  // the player answered first
        // answer_ is read when the timer fires, so a change made while the card is up still
        // counts.
        switch (answer_) {
            case SignInAnswer::Succeed:
                FinishSignIn(SignInOutcome::Succeeded);
                break;
            case SignInAnswer::Fail:
                FinishSignIn(SignInOutcome::Failed);
                break;
            case SignInAnswer::Cancel:
                FinishSignIn(SignInOutcome::Cancelled);
                break;
        }
    });
}

// An answer that arrives when no sign-in is running is ignored, so a late button press cannot
// change a settled result.
void LocalGameServices::AnswerSignIn(SignInOutcome outcome) {
    if (signingIn_) FinishSignIn(outcome);
}

// The single end of every sign-in, whether by timer or by the player. Clearing signingIn_ is what
// makes the leftover timer and any second answer do nothing.
void LocalGameServices::FinishSignIn(SignInOutcome outcome) {
    signingIn_ = false;
    const bool success = outcome == SignInOutcome::Succeeded;
    if (success) {
        authenticated_ = true;
        ServicesStore::SetAccount(kPlayerName);
    }
    Trace(std::string("sign-in ") + OutcomeName(outcome));
    if (GameServicesOverlay* overlay = Presenter()) {
        overlay->HideSignIn();
        if (success)
            overlay->ShowBanner(std::string("Signed in as ") + kPlayerName);
        else if (outcome == SignInOutcome::Failed)
            overlay->ShowBanner("Could not sign in to game services");
    }
    // Swapping leaves waiting_ empty for the next sign-in. Answer only queues the callbacks, so
    // none of them runs before this method has finished.
    std::vector<ResultCallback> callers;
    callers.swap(waiting_);
    for (ResultCallback& caller : callers) Answer(std::move(caller), success);
}

// Only the account is forgotten. Best scores and unlocks stay in the store and show again after
// the next sign-in.
void LocalGameServices::SignOut() {
    ServicesStore::ForgetAccount();
    authenticated_ = false;
    if (GameServicesOverlay* overlay = Presenter()) overlay->CloseScreens();
    Trace("signed out");
}

void LocalGameServices::ShowLeaderboardUI() {
    if (!authenticated_) {
        Trace("leaderboard screen refused: not signed in");
        return;
    }
    Trace("showing the leaderboard");
    if (GameServicesOverlay* overlay = Presenter()) overlay->ShowLeaderboard(defaultLeaderboard_);
}

void LocalGameServices::ShowAchievementsUI() {
    if (!authenticated_) {
        Trace("achievements screen refused: not signed in");
        return;
    }
    Trace("showing the achievements");
    if (GameServicesOverlay* overlay = Presenter()) overlay->ShowAchievements();
}

void LocalGameServices::ReportProgress(const std::string& achievementId, double percent,
                                       ResultCallback onResult) {
    const AchievementDefinition* achievement = FindAchievement(achievementId);
    // Infinity has to be stopped here, as it would pass the test for 100 and unlock the
    // achievement; NaN would fail that test and yet be answered as a success.
    if (!authenticated_ || !achievement || !std::isfinite(percent)) {
        Trace("progress on \"" + achievementId + "\" refused: " +
              (!authenticated_ ? "not signed in"
               : !achievement  ? "no such achievement"
                               : "not a number"));
        Answer(std::move(onResult), false);
        return;
    }
    // Partial progress is accepted but not stored: 99.9 answers true and changes nothing.
    // Reporting 100 again also answers true, without a second banner.
    if (percent >= 100.0 && !ServicesStore::IsUnlocked(achievementId)) {
        ServicesStore::Unlock(achievementId);
        Trace("achievement unlocked: " + achievement->name);
        if (GameServicesOverlay* overlay = Presenter())
            overlay->ShowBanner("Achievement unlocked: " + achievement->name);
    }
    Answer(std::move(onResult), true);
}

void LocalGameServices::ReportScore(int64_t score, const std::string& leaderboardId,
                                    ResultCallback onResult) {
    if (!authenticated_ || !FindLeaderboard(leaderboardId)) {
        Trace("score for \"" + leaderboardId +
              "\" refused: " + (!authenticated_ ? "not signed in" : "no such leaderboard"));
        Answer(std::move(onResult), false);
        return;
    }
    // A score that does not beat the best is still a successful report; the flag only affects the
    // trace.
    const bool best = ServicesStore::RecordScore(leaderboardId, score);
    Trace("score " + std::to_string(score) + (best ? ": a new best" : ": below the best"));
    Answer(std::move(onResult), true);
}

std::vector<LeaderboardRow> LocalGameServices::Leaderboard(const std::string& leaderboardId) const {
    std::vector<LeaderboardRow> rows;
    // The rivals go in before the player, which is what lets the stable sort leave the player
    // below a rival with an equal score. The id is not checked, so an unknown board lists the
    // rivals alone unless a score is stored for it.
    for (const Rival& rival : kRivals) rows.push_back({0, rival.name, rival.score, false});
    if (std::optional<int32_t> best = ServicesStore::BestScore(leaderboardId))
        rows.push_back({0, std::string("You (") + kPlayerName + ")", *best, true});
    // Best first; the player below a rival of the same score, who got there first.
    std::stable_sort(
        rows.begin(), rows.end(),
        [](const LeaderboardRow& a, const LeaderboardRow& b) { return a.score > b.score; });
    // Equal scores share a rank and the next row skips ahead, which relies on the rows being
    // sorted. A player with 76400 ties with Kenji T., giving ranks 1, 2, 3, 3, 5, 6, 7.
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].rank = i > 0 && rows[i].score == rows[i - 1].score ? rows[i - 1].rank
                                                                   : static_cast<int>(i) + 1;
    return rows;
}

std::string LocalGameServices::LeaderboardTitle(const std::string& leaderboardId) const {
    const LeaderboardDefinition* board = FindLeaderboard(leaderboardId);
    return board ? board->title : "Leaderboard";
}

std::vector<AchievementRow> LocalGameServices::Achievements() const {
    std::vector<AchievementRow> rows;
    for (const AchievementDefinition& a : achievements_)
        rows.push_back({a.name, a.description, ServicesStore::IsUnlocked(a.id)});
    return rows;
}

// Advances the services' clock every frame, on unscaled time so that a
// sign-in finishes while the game is paused.
class GameServicesPump : public EngineSystem {
  public:
    static constexpr int kSystemOrder = SystemOrder::kInput + 10;
    void OnInput() override {
        // Game callbacks therefore run inside this OnInput call.
        Engine::Current().Service<LocalGameServices>().Advance(Time::unscaledDeltaTime());
    }
};
TD_REGISTER_SYSTEM(GameServicesPump);

}  // namespace td::services
