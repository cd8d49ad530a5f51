/*
 * Seeds the timer stamps once for a set of saved data: the FirstTimes flag decides, and later runs
 * return before touching anything. Both tables are applied to one reading of the clock, so the
 * stamps keep exact distances.
 */
#include "fuel/pref_set_up_manager.h"

#include "fuel/fuel_store.h"
#include "game/data/preference_keys.h"
#include "platform/engine/reflection.h"
#include "platform/prefs/player_prefs.h"

namespace td {
namespace {

// These get the launch moment itself, so they are already due when a timer first reads them.
constexpr std::string_view kStampsAtLaunch[] = {
    PrefKey("CurrentLive").name,       PrefKey("FreeLootNextTime").name,
    PrefKey("DailyLootNextTime").name, PrefKey("TrainingNextTime").name,
    PrefKey("FreePowerNextTime").name, PrefKey("FreeCoinsNextTime").name,
    PrefKey("FreeGemsNextTime").name,  PrefKey("DailyChallengeNextTime").name,
    PrefKey("Bonus5Minute").name,      PrefKey("Bonus72Hours").name,
    PrefKey("Bonus1NextTime").name,
};

struct LaterStamp {
    std::string_view key;
    double hours;
};
// A SubTimer on such a key needs a period at least this long, or CountDown takes the stamp as too
// far ahead and restarts it. Bonus2NextTime's 24 hours equal the bonus page's 24 * 60 minutes.
constexpr LaterStamp kStampsLater[] = {
    {PrefKey("Bonus2NextTime").name, 24},
    {PrefKey("Bonus3NextTime").name, 48},
    {PrefKey("Bonus4NextTime").name, 72},
    {PrefKey("Bonus7NextTime").name, 168},
};

}  // namespace

void PrefSetUpManager::Awake() {
    constexpr std::string_view kFirstTimes = PrefKey("FirstTimes").name;
    if (PlayerPrefs::GetInt(kFirstTimes) > 0) return;
    PlayerPrefs::SetInt(kFirstTimes, 1);
    nextTime = WallClock::Now();
    for (std::string_view key : kStampsAtLaunch) WriteStamp(key, nextTime);
    for (const LaterStamp& later : kStampsLater)
        WriteStamp(later.key, nextTime.AddHours(later.hours));
}

TD_REGISTER_COMPONENT(PrefSetUpManager) {
    type.Property("nextTime", &PrefSetUpManager::nextTimeText);
}

}  // namespace td
