/*
 * Checks that the static PlayerPrefs calls go to the store installed last, and that installing
 * null puts an empty in-memory store in its place. The installed store is shared by the whole
 * process, so each test installs its own before reading or writing.
 */
#include "platform/prefs/player_prefs.h"

#include <gtest/gtest.h>

#include "platform/prefs/memory_preference_store.h"

namespace td {
namespace {

TEST(PlayerPrefs, ServesTheInstalledStoreAndFallsBackToMemory) {
    auto installed = std::make_shared<MemoryPreferenceStore>();
    PlayerPrefs::Install(installed);
    PlayerPrefs::SetInt("totalScore", 42);
    PlayerPrefs::SetString("car1", "unlocked");
    EXPECT_EQ(installed->GetInt("totalScore"), 42);
    EXPECT_EQ(PlayerPrefs::GetString("car1"), "unlocked");
    EXPECT_EQ(PlayerPrefs::GetString("car2", "locked"), "locked");
    EXPECT_EQ(PlayerPrefs::GetFloat("soundVolume", 1.0f), 1.0f);

    PlayerPrefs::Install(nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("totalScore")) << "a fresh in-memory store is installed";
    PlayerPrefs::SetFloat("soundVolume", 0.5f);
    EXPECT_EQ(PlayerPrefs::GetFloat("soundVolume"), 0.5f);
    // The test still holds the first store, so it can see that writes made after the swap no
    // longer reach it.
    EXPECT_FALSE(installed->HasKey("soundVolume"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("soundVolume"));
}

TEST(PlayerPrefs, ReportsTheInstalledStoresStorageProblem) {
    PlayerPrefs::Install(nullptr);
    EXPECT_EQ(PlayerPrefs::StorageProblem(), "");
    PlayerPrefs::Install(std::make_shared<MemoryPreferenceStore>(
        "Progress will not be kept: the save folder is read-only (/saves)."));
    EXPECT_EQ(PlayerPrefs::StorageProblem(),
              "Progress will not be kept: the save folder is read-only (/saves).");
    // Replaces the store that reports a problem, so its text does not carry over into later tests.
    PlayerPrefs::Install(nullptr);
}

}  // namespace
}  // namespace td
