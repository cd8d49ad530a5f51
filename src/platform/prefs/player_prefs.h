#pragma once
// PlayerPrefs: the game's door to the preference store. A static facade over
// one process-wide store that the application, a test or the scenario runner
// installs; until one is installed, an in-memory store serves.

#include <memory>

#include "platform/prefs/preference_store.h"

namespace td {

class PlayerPrefs {
  public:
    PlayerPrefs() = delete;

    // Replaces the current store; null installs a fresh in-memory one.
    static void Install(std::shared_ptr<PreferenceStore> store);
    static PreferenceStore& Current();

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0) {
        return Current().GetInt(key, defaultValue);
    }
    static void SetInt(std::string_view key, int32_t value) { Current().SetInt(key, value); }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Current().GetFloat(key, defaultValue);
    }
    static void SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Current().GetString(key, defaultValue);
    }
    static void SetString(std::string_view key, std::string_view value) {
        Current().SetString(key, value);
    }
    static bool HasKey(std::string_view key) { return Current().HasKey(key); }
    static void DeleteAll() { Current().DeleteAll(); }
    // Why the player's progress is not being kept; empty when it is. The
    // desktop game shows it on screen once at start-up.
    static std::string StorageProblem() { return Current().storageProblem(); }
};

}  // namespace td
