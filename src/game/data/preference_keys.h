#pragma once
// Every preference key of the game, declared once with its type, the value a
// missing key reads as, and what it means. Code names a key through PrefKey(),
// which checks the name against this table when it is compiled, so a key that
// is not in the table does not build.
//
// Keys of the form prefix + number ("level7", "car12", "levelStars30") are one
// entry each, marked Numbered, and are spelled only by ComposeKey().
//
// Not listed: the keys chosen per scene object by the count-down timers (a
// date-time string each) and by the bonus alerts (an int each); their names
// live in the scenes.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/prefs/preference_store.h"

namespace td {

// Index order matches PrefType, like PrefValue.
using PrefDefault = std::variant<int32_t, float, std::string_view>;

enum class PrefKeyForm {
    Fixed,     // the name is the key
    Numbered,  // the name is a prefix, followed by a number in decimal
    Reserved,  // a name the game declares but never stores
};

struct PreferenceKey {
    std::string_view name;
    PrefDefault missing;  // what a read of an absent key gives
    std::string_view description;
    PrefKeyForm form = PrefKeyForm::Fixed;
    int firstNumber = 0;  // Numbered keys only: the numbers in use
    int lastNumber = 0;

    constexpr PrefType type() const { return static_cast<PrefType>(missing.index()); }
};

// Value forms shared by several keys.
inline constexpr std::string_view kUnlocked = "unlocked";
inline constexpr std::string_view kTrue = "true";
inline constexpr std::string_view kFalse = "false";

// clang-format off
inline constexpr PreferenceKey kPreferenceKeys[] = {
    // Level play and menus.
    {"selectedCar", 0, "car number 1-20 the next level spawns"},
    {"selectedLevel", 0, "level number 1-30 chosen to play"},
    {"level", "", "\"unlocked\" when level N can be chosen; anything else is locked",
     PrefKeyForm::Numbered, 1, 31},
    {"car", "", "\"unlocked\" when car N is owned; anything else is locked",
     PrefKeyForm::Numbered, 1, 20},
    {"levelStars", 0, "best star count 0-3 of level N", PrefKeyForm::Numbered, 1, 30},
    {"totalMoney", 0, "coin balance"},
    {"totalScore", 0, "cumulative score of all finished levels"},
    {"firstTimeTutorial", "", "\"true\" while the first-play tutorial is due, else \"false\""},
    {"soundVolume", 0.0f, "master volume 0-1"},
    {"musicKey", 0, "0 music on, 1 music off"},
    {"soundKey", 0, "0 sound effects on, any other value off"},
    {"NoOfEnergies", 0, "fuel count, 10 when the tank is full"},
    {"Level", 0, "level number stored by the level buttons' claim"},

    // Names the game declares and never stores.
    {"totalUnlockedLevels", 0, "unused", PrefKeyForm::Reserved},
    {"levelkill", 0, "unused", PrefKeyForm::Reserved},
    {"levelscore", 0, "unused", PrefKeyForm::Reserved},
    {"gameType", 0, "unused", PrefKeyForm::Reserved},
    {"raceType", 0, "unused", PrefKeyForm::Reserved},
    {"checkPointType", 0, "unused", PrefKeyForm::Reserved},
    {"flagType", 0, "unused", PrefKeyForm::Reserved},

    // Fuel and timed rewards.
    {"energyAssignKey", 0, "1 once the starting fuel has been granted"},
    {"FirstTimes", 0, "1 once the first-launch timer stamps have been written"},
    {"CurrentLive", "", "date-time of the next fuel refill"},
    {"FreeLootNextTime", "", "date-time stamp, first launch time at first"},
    {"DailyLootNextTime", "", "date-time stamp, first launch time at first"},
    {"TrainingNextTime", "", "date-time stamp, first launch time at first"},
    {"FreePowerNextTime", "", "date-time stamp, first launch time at first"},
    {"FreeCoinsNextTime", "", "date-time stamp, first launch time at first"},
    {"FreeGemsNextTime", "", "date-time stamp, first launch time at first"},
    {"DailyChallengeNextTime", "", "date-time stamp, first launch time at first"},
    {"Bonus5Minute", "", "bonus timer stamp, first launch time at first"},
    {"Bonus72Hours", "", "bonus timer stamp, first launch time at first"},
    {"Bonus1NextTime", "", "bonus timer stamp, first launch time at first"},
    {"Bonus2NextTime", "", "bonus timer stamp, first launch + 24 h at first"},
    {"Bonus3NextTime", "", "bonus timer stamp, first launch + 48 h at first"},
    {"Bonus4NextTime", "", "bonus timer stamp, first launch + 72 h at first"},
    {"Bonus7NextTime", "", "bonus timer stamp, first launch + 168 h at first"},

    // Studio framework.
    {"SessionCount", 0, "number of earlier launches"},
    {"IsGotWelcomeGift", "", "\"true\" once the welcome gift was shown; tested for presence"},
    {"IsRated", "false", "\"true\" once the player answered the rate page"},
    {"IsFBShared", "false", "\"true\" once the player shared the game"},
    {"EnableFullScreen", 0, "1 once the first-launch full-screen switch was done"},
    {"IsGoogleAuthenticate", "false", "\"true\" after the first game-services sign-in"},
    {"NotificationTime", "", "local date-time of the last reminder scheduled"},
    {"firstTime", "", "absent until the first reminder scheduling, then \"false\""},
    {"LastUsedNotificationID", 0, "index of the next reminder text"},
    {"PaidNotificationIDs", "", "ids of the opened reminders whose coins were paid, newest last"},
    {"YoutubeUsed", "false", "\"true\" once the YouTube link was followed"},
    {"TwitterUsed", "false", "\"true\" once the Twitter link was followed"},
    {"FacebookUsed", "false", "\"true\" once the Facebook link was followed"},
    {"InstagramUsed", "false", "\"true\" once the Instagram link was followed"},
    {"ScocialBtnType", 0, "rotation position of the social buttons, 0-4"},
    {"LastShownMGIndex", -1, "slot of the more-games strip shown last"},

    // The desktop renderer.
    {"renderQuality", "", "\"low\", \"medium\" or \"high\": chosen from the first frames, "
     "absent until then"},
};
// clang-format on

// The table entry named `name`; naming a key that is not in the table fails to
// compile wherever the call is a constant expression.
constexpr const PreferenceKey& PrefKey(std::string_view name) {
    for (const PreferenceKey& key : kPreferenceKeys) {
        if (key.name == name) return key;
    }
    throw "not a preference key of the game";
}

// "level" + 7 -> "level7": the prefix immediately followed by the number in
// decimal, no separator, no leading zeros. The one place composed keys are spelled.
std::string ComposeKey(std::string_view prefix, int number);

// The entry a stored key belongs to ("level7" -> the "level" entry), or null for
// a key the game does not use (including a numbered key outside its numbers).
const PreferenceKey* FindPreferenceKey(std::string_view storedKey);

std::span<const PreferenceKey> AllPreferenceKeys();

}  // namespace td
