/*
 * Keeps the fuel count and the timers' stamps in PlayerPrefs and turns elapsed time into fuel.
 * Changes of the count made here end in WriteEnergies, which bounds them, while ReadEnergies
 * corrects a bad value for its caller without writing it back. Adding and spending are a read
 * followed by a write, with no copy of the count held between calls.
 */
#include "fuel/fuel_store.h"

#include <charconv>
#include <limits>
#include <string>
#include <variant>

#include "game/data/preference_keys.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"

namespace td {
namespace {

constexpr std::string_view kEnergies = PrefKey("NoOfEnergies").name;
constexpr int64_t kMaxCount = std::numeric_limits<int32_t>::max();

// The whole text has to be a number: "12" gives 12, while "12 ", "+12" and a value past 64 bits
// give nothing. A minus sign is accepted, so the caller checks the range.
std::optional<int64_t> ParseWhole(std::string_view text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

int32_t ReadEnergies() {
    const std::optional<PrefValue> stored = PlayerPrefs::Current().Find(kEnergies);
    if (!stored) return 0;
    std::optional<int64_t> count;
    if (const int32_t* i = std::get_if<int32_t>(&*stored)) count = *i;
    if (const std::string* s = std::get_if<std::string>(&*stored)) count = ParseWhole(*s);
    // Also reached when the stored value is neither an int nor a string, since neither test above
    // then sets the count.
    if (!count) {
        Debug::LogWarning("NoOfEnergies holds no whole number; fuel reads as 0");
        return 0;
    }
    if (*count < 0) {
        Debug::LogWarning("NoOfEnergies holds " + std::to_string(*count) + "; fuel reads as 0");
        return 0;
    }
    if (*count > kMaxCount) {
        Debug::LogWarning("NoOfEnergies holds " + std::to_string(*count) + "; fuel reads as " +
                          std::to_string(kMaxCount));
        return static_cast<int32_t>(kMaxCount);
    }
    return static_cast<int32_t>(*count);
}

int32_t WriteEnergies(int64_t count) {
    int64_t kept = count;
    if (count > kMaxCount) {
        kept = kMaxCount;
        Debug::LogWarning("NoOfEnergies would reach " + std::to_string(count) + "; kept at " +
                          std::to_string(kMaxCount));
    } else if (count < 0) {
        kept = 0;
        Debug::LogWarning("NoOfEnergies would fall to " + std::to_string(count) + "; kept at 0");
    }
    PlayerPrefs::SetInt(kEnergies, static_cast<int32_t>(kept));
    return static_cast<int32_t>(kept);
}

int32_t AddEnergies(int64_t delta) {
    // Widening before the addition keeps 2147483647 + 1 from overflowing; WriteEnergies then holds
    // the result at the limit.
    return WriteEnergies(int64_t{ReadEnergies()} + delta);
}

bool SpendEnergies(int32_t cost) {
    const int32_t have = ReadEnergies();
    if (have < cost) {
        Debug::Log("not enough fuel: " + std::to_string(have) + " of " + std::to_string(cost));
        return false;
    }
    WriteEnergies(int64_t{have} - cost);
    return true;
}

int32_t RefillForElapsed(double minutesElapsed, int32_t minuteToGo) {
    // The longest wait is tried first, so the first match is the largest refill. For 65 minutes
    // and a period of 30, j = 6 needs 90 minutes and fails, j = 7 needs 60 and passes, giving 11 -
    // 7 = 4.
    for (int j = 0; j <= 9; ++j) {
        if (-minutesElapsed <= static_cast<double>(minuteToGo) * (j - 9)) return 11 - j;
    }
    return 0;
}

std::optional<DateTime> ReadStamp(std::string_view key) {
    const std::optional<PrefValue> stored = PlayerPrefs::Current().Find(key);
    if (!stored) return std::nullopt;
    const std::string* text = std::get_if<std::string>(&*stored);
    if (!text) return std::nullopt;
    return DateTime::Parse(*text);
}

void WriteStamp(std::string_view key, const DateTime& at) {
    PlayerPrefs::SetString(key, at.ToString());
}

}  // namespace td
