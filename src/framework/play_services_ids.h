#pragma once
// The game's entries on the game-services console: the one leaderboard (the
// total score) and the five achievements, each unlocked by completing a
// level. The ids are deployment settings; the names and descriptions are
// what the console shows the player.

#include <array>

namespace td::play_services {

struct AchievementEntry {
    const char* id;
    const char* name;
    const char* description;
    int level;  // the level whose completion unlocks it
};

inline constexpr const char* kLeaderboardId = "CgkI8tDrftUQEAIQBg";
inline constexpr const char* kLeaderboardTitle = "Total Score";

inline constexpr std::array<AchievementEntry, 5> kAchievements = {{
    {"CgkI8tDrftUQEAIQAQ", "Off the Line", "Complete level 1", 1},
    {"CgkI8tDrftUQEAIQAg", "Sideways Habit", "Complete level 5", 5},
    {"CgkI8tDrftUQEAIQAw", "Double Digits", "Complete level 10", 10},
    {"CgkI8tDrftUQEAIQBA", "Sand in the Vents", "Complete level 20", 20},
    {"CgkI8tDrftUQEAIQBQ", "Tarmac Master", "Complete level 30", 30},
}};

}  // namespace td::play_services
