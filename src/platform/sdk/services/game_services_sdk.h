#pragma once
// The platform's game services as the game sees them: signing the player in,
// leaderboards and achievements, shaped like the SDKs phones ship. A phone
// build fills this with the platform's SDK; the desktop and the tests use the
// local stand-in (local_game_services.h). Every result arrives later, on the
// main thread during a frame, never inside the call that asked for it.

#include <cstdint>
#include <functional>
#include <string>

namespace td::services {

using ResultCallback = std::function<void(bool success)>;

// What the game asks of the client when it initialises it.
struct ClientConfiguration {
    bool savedGames = false;
    bool requestEmail = false;
};

// The configuration every game starts from.
inline ClientConfiguration DefaultClientConfiguration() {
    return {};
}

class IGameServicesSdk {
  public:
    virtual ~IGameServicesSdk() = default;

    // Writes what the SDK does to the debug log.
    virtual void EnableDebugLog(bool on) = 0;
    virtual void Initialize(const ClientConfiguration& configuration) = 0;
    // Makes these services the engine's social platform.
    virtual void Activate() = 0;
    // The board the leaderboard screen opens on.
    virtual void SetDefaultLeaderboardForUI(const std::string& leaderboardId) = 0;

    // Whether the local user has signed in during this run.
    virtual bool IsAuthenticated() const = 0;
    // Signs the local user in. A silent sign-in shows nothing and succeeds
    // only for a player who signed in before; an interactive one may show the
    // platform's sign-in screen, where the player can also cancel.
    virtual void Authenticate(ResultCallback onResult, bool silent) = 0;

    virtual void ShowLeaderboardUI() = 0;
    virtual void ShowAchievementsUI() = 0;

    // Progress 100 unlocks the achievement.
    virtual void ReportProgress(const std::string& achievementId, double percent,
                                ResultCallback onResult) = 0;
    virtual void ReportScore(int64_t score, const std::string& leaderboardId,
                             ResultCallback onResult) = 0;
};

}  // namespace td::services
