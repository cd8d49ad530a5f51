#pragma once
// The interface objects of fuel and the timed bonuses, for the menu scene to
// place on its canvas: a fuel display with its refill timer, the refill popup
// (built hidden) and the bonus page with its two timers.

#include <cstdint>

#include "platform/engine/math.h"

namespace td {

class BonusPage;
class EnergyPopUp;
class GameObject;
class Scene;
class TotalEnergy;

// The fuel refill timer: "CurrentLive", one +2 refill per 30 minutes, restarting itself.
inline constexpr const char* kFuelTimerKey = "CurrentLive";
inline constexpr int32_t kFuelTimerMinutes = 30;
// The bonuses: 5 minutes on "Bonus5Minute", 24 hours on "Bonus2NextTime"
// (first due a day after the first launch); neither restarts until claimed.
inline constexpr const char* kBonus5MinuteKey = "Bonus5Minute";
inline constexpr const char* kBonus24HourKey = "Bonus2NextTime";
inline constexpr const char* kBonus5MinuteReadyKey = "Bonus5MinuteReady";
inline constexpr const char* kBonus24HourReadyKey = "Bonus24HourReady";
inline constexpr int32_t kBonus5MinuteMinutes = 5;
inline constexpr int32_t kBonus24HourMinutes = 24 * 60;
inline constexpr const char* kBonusReadyText = "READY";

// "count/10", the bar and the refill count-down, centred at `at` on `parent`.
TotalEnergy& BuildFuelDisplay(Scene& scene, GameObject& parent, const char* name, Vec2 at);
// A full-screen shade with the panel, the title, the watch-video and close buttons.
EnergyPopUp& BuildEnergyPopUp(Scene& scene, GameObject& parent);
// The page with the 5-minute and 24-hour bonuses, each a count-down, an
// alert pulse and a claim button.
BonusPage& BuildBonusPage(Scene& scene, GameObject& parent);

}  // namespace td
