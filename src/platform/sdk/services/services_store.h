#pragma once
// What the local game services keep between runs, in a table of their own
// in the saved data: every key starts with "GameServices.", apart from the
// game's keys, as a platform's services keep their data apart from the
// game's. It holds the account the player signed in with, the player's best
// score on each leaderboard and the achievements unlocked.
//
//   GameServices.account              the signed-in player's name; absent: never signed in
//   GameServices.score.<board id>     the best score reported (int)
//   GameServices.achievement.<id>     "unlocked"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace td::services {

class ServicesStore {
  public:
    static constexpr std::string_view kPrefix = "GameServices.";

    // The account signed in on this device before; empty when none.
    static std::string Account();
    static void SetAccount(std::string_view name);
    static void ForgetAccount();

    // The best score reported to `board`, none before the first.
    static std::optional<int32_t> BestScore(std::string_view board);
    // Keeps `score` when it beats the best (scores beyond 32 bits are kept
    // at the 32-bit bounds); true when it became the best.
    static bool RecordScore(std::string_view board, int64_t score);

    static bool IsUnlocked(std::string_view achievement);
    static void Unlock(std::string_view achievement);

    static std::string AccountKey();
    static std::string ScoreKey(std::string_view board);
    static std::string AchievementKey(std::string_view achievement);
};

}  // namespace td::services
