#pragma once
// The fuel count ("NoOfEnergies") and the rules every change of it follows,
// and the next-time stamps the count-down timers keep in the saved data.
//
// Reads never give a negative count and writes never wrap: a sum past the
// 32-bit limit stays at the limit, a spend below 0 stays at 0, each logged.
// The display bound (10) is applied only by the fuel display, so a count may
// stand above it until the next refresh.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/engine/clock.h"

namespace td {

inline constexpr int32_t kMaxEnergy = 10;       // the display clamp
inline constexpr int32_t kStartingEnergy = 10;  // granted by the first display
inline constexpr int32_t kPlayCost = 2;         // one play; a play needs at least this
inline constexpr int32_t kLevelCompleteEnergy = 1;
inline constexpr int32_t kRewardedRefill = 1;
inline constexpr int32_t kMaxTimerRefill = 11;  // +2 at expiry, +1 per further period, up to 9
inline constexpr int32_t kDefaultRefillMinutes = 30;

// The stored count. Missing reads as 0; a negative, non-numeric or
// non-integer value reads as 0 with a warning (a numeric string is read as
// its number).
int32_t ReadEnergies();
// Writes `count`, kept within 0 .. 2147483647 (warned when it had to be).
int32_t WriteEnergies(int64_t count);
// Adds `delta` (negative to spend) to the stored count; returns what was written.
int32_t AddEnergies(int64_t delta);
// Spends `cost` when the count has that much; false (nothing spent, logged) when short.
bool SpendEnergies(int32_t cost);

// The fuel an expired timer adds, `minutesElapsed` after its stored time,
// with a refill period of `minuteToGo` minutes: the first j of 0..9 with
// -elapsed <= minuteToGo * (j - 9) adds 11 - j. That is 2 plus the whole
// periods elapsed, at most 11; a period of 0 adds 11. Nothing before expiry.
int32_t RefillForElapsed(double minutesElapsed, int32_t minuteToGo);

// A stored next-time stamp. Written in the one form the game writes
// ("2026-01-01 12:00:00"); read in that form or the older general one
// ("1/1/2026 12:00:00 PM"). Nothing for a missing key, a key of another
// type or text that is neither form.
std::optional<DateTime> ReadStamp(std::string_view key);
void WriteStamp(std::string_view key, const DateTime& at);

}  // namespace td
