/*
 * Maps the account, best scores and unlocks onto PlayerPrefs entries. It holds no state: each call
 * builds its key with Key and goes straight to PlayerPrefs, so callers see the latest value.
 * RecordScore relies on BestScore to tell a missing score from a stored one.
 */
#include "platform/sdk/services/services_store.h"

#include <algorithm>
#include <limits>

#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"

namespace td::services {
namespace {

constexpr std::string_view kUnlocked = "unlocked";

// An empty id leaves out the dot as well: "score" with "city" gives "GameServices.score.city",
// while "account" alone gives "GameServices.account". Changing this layout would orphan data
// already saved.
std::string Key(std::string_view kind, std::string_view id) {
    std::string key(ServicesStore::kPrefix);
    key += kind;
    if (!id.empty()) {
        key += '.';
        key += id;
    }
    return key;
}

}  // namespace

std::string ServicesStore::AccountKey() {
    return Key("account", {});
}

std::string ServicesStore::ScoreKey(std::string_view board) {
    return Key("score", board);
}

std::string ServicesStore::AchievementKey(std::string_view achievement) {
    return Key("achievement", achievement);
}

std::string ServicesStore::Account() {
    return PlayerPrefs::GetString(AccountKey());
}

void ServicesStore::SetAccount(std::string_view name) {
    PlayerPrefs::SetString(AccountKey(), name);
}

void ServicesStore::ForgetAccount() {
    // The store cannot delete one key; an empty name reads as never signed in.
    if (PlayerPrefs::HasKey(AccountKey())) PlayerPrefs::SetString(AccountKey(), "");
}

std::optional<int32_t> ServicesStore::BestScore(std::string_view board) {
    const std::string key = ScoreKey(board);
    // The key is tested first so that a stored 0 is not mistaken for no score.
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
    return PlayerPrefs::GetInt(key);
}

bool ServicesStore::RecordScore(std::string_view board, int64_t score) {
    constexpr int64_t kLow = std::numeric_limits<int32_t>::min();
    constexpr int64_t kHigh = std::numeric_limits<int32_t>::max();
    if (score < kLow || score > kHigh)
        Debug::LogWarning("game services: score " + std::to_string(score) +
                          " kept at the 32-bit bound");
    // Clamped before the comparison, so 3000000000 is kept as 2147483647 and reporting it again is
    // no new best.
    const auto kept = static_cast<int32_t>(std::clamp(score, kLow, kHigh));
    const std::optional<int32_t> best = BestScore(board);
    // A first score is always kept, even a negative one; an equal score is not a new best.
    if (best && *best >= kept) return false;
    PlayerPrefs::SetInt(ScoreKey(board), kept);
    return true;
}

bool ServicesStore::IsUnlocked(std::string_view achievement) {
    return PlayerPrefs::GetString(AchievementKey(achievement)) == kUnlocked;
}

void ServicesStore::Unlock(std::string_view achievement) {
    PlayerPrefs::SetString(AchievementKey(achievement), kUnlocked);
}

}  // namespace td::services
