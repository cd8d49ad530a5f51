#pragma once
// The game services of this machine: the stand-in for the platform's SDK
// behind IGameServicesSdk. It signs the player in as "Driver", keeps the
// leaderboards and achievements in the saved data (services_store.h) and
// draws its screens in the game (GameServicesOverlay). A few rival drivers
// sit on every leaderboard, so the board is never empty.
//
// What the console of a real service holds, the leaderboards and the
// achievements with their names, is handed to it by the game's set-up
// (Define); a report to an id it does not know fails, as it would online.
//
// Sign-in: a silent one succeeds for a player who signed in on this device
// before; an interactive one shows the sign-in card for a moment, then
// answers as steered (succeed by default; fail or cancel for the checks,
// the scenario command `services`). The player can cancel it on the card.
// Results arrive after `latency` seconds of unscaled time, during a frame.
//
// One per engine (engine.Service<LocalGameServices>()).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/sdk/services/game_services_sdk.h"

namespace td::services {

class GameServicesOverlay;

enum class SignInAnswer { Succeed, Fail, Cancel };
enum class SignInOutcome { Succeeded, Failed, Cancelled };

struct LeaderboardDefinition {
    std::string id, title;
};
struct AchievementDefinition {
    std::string id, name, description;
};

struct LeaderboardRow {
    int rank = 0;
    std::string name;
    int64_t score = 0;
    bool player = false;
};

struct AchievementRow {
    std::string name, description;
    bool unlocked = false;
};

class LocalGameServices final : public IGameServicesSdk {
  public:
    static constexpr const char* kPlayerName = "Driver";
    static constexpr float kDefaultLatency = 0.75f;

    LocalGameServices() = default;
    LocalGameServices(const LocalGameServices&) = delete;
    LocalGameServices& operator=(const LocalGameServices&) = delete;

    // ---- IGameServicesSdk ----
    void EnableDebugLog(bool on) override { debugLog_ = on; }
    void Initialize(const ClientConfiguration& configuration) override;
    void Activate() override;
    void SetDefaultLeaderboardForUI(const std::string& leaderboardId) override;
    bool IsAuthenticated() const override { return authenticated_; }
    void Authenticate(ResultCallback onResult, bool silent) override;
    void ShowLeaderboardUI() override;
    void ShowAchievementsUI() override;
    void ReportProgress(const std::string& achievementId, double percent,
                        ResultCallback onResult) override;
    void ReportScore(int64_t score, const std::string& leaderboardId,
                     ResultCallback onResult) override;

    // ---- the console ----
    void Define(std::vector<LeaderboardDefinition> leaderboards,
                std::vector<AchievementDefinition> achievements);

    // ---- steering ----
    void SetSignInAnswer(SignInAnswer answer) { answer_ = answer; }
    SignInAnswer signInAnswer() const { return answer_; }
    void SetLatency(float seconds) { latency_ = seconds; }
    // The player signed out in the platform's settings: the next silent
    // sign-in fails and the local user is signed out now.
    void SignOut();

    // ---- the screens ----
    void SetPresenter(Ref<GameServicesOverlay> overlay) { presenter_ = overlay; }
    bool signingIn() const { return signingIn_; }
    // The player's answer on the sign-in card.
    void AnswerSignIn(SignInOutcome outcome);
    // The board the screen shows: the rivals and the player's best, best first.
    std::vector<LeaderboardRow> Leaderboard(const std::string& leaderboardId) const;
    std::string LeaderboardTitle(const std::string& leaderboardId) const;
    const std::string& defaultLeaderboard() const { return defaultLeaderboard_; }
    std::vector<AchievementRow> Achievements() const;

    // ---- the clock ----
    // Advances by this frame's unscaled time (the pump system calls it).
    void Advance(float seconds);

  private:
    struct Pending {
        double due;
        std::function<void()> fire;
    };
    void After(double seconds, std::function<void()> fire);
    void Answer(ResultCallback onResult, bool success);
    void FinishSignIn(SignInOutcome outcome);
    void Trace(const std::string& line) const;
    const LeaderboardDefinition* FindLeaderboard(const std::string& id) const;
    const AchievementDefinition* FindAchievement(const std::string& id) const;
    GameServicesOverlay* Presenter() const;

    bool debugLog_ = false, initialized_ = false, active_ = false;
    bool authenticated_ = false, signingIn_ = false;
    SignInAnswer answer_ = SignInAnswer::Succeed;
    float latency_ = kDefaultLatency;
    int attempt_ = 0;
    std::vector<ResultCallback> waiting_;
    std::string defaultLeaderboard_;
    std::vector<LeaderboardDefinition> leaderboards_;
    std::vector<AchievementDefinition> achievements_;
    double clock_ = 0;
    std::vector<Pending> pending_;
    Ref<GameServicesOverlay> presenter_;
};

}  // namespace td::services
