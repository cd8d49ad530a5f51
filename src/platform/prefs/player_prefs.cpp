/*
 * Holds the process-wide store in a function-local static, built on first use; Install replaces it
 * and Current fills it when empty.
 */
#include "platform/prefs/player_prefs.h"

#include "platform/prefs/memory_preference_store.h"

namespace td {

namespace {

std::shared_ptr<PreferenceStore>& Slot() {
    static std::shared_ptr<PreferenceStore> store;
    return store;
}

}  // namespace

void PlayerPrefs::Install(std::shared_ptr<PreferenceStore> store) {
    Slot() = store ? std::move(store) : std::make_shared<MemoryPreferenceStore>();
}

PreferenceStore& PlayerPrefs::Current() {
    std::shared_ptr<PreferenceStore>& store = Slot();
    if (!store) store = std::make_shared<MemoryPreferenceStore>();
    // The reference shares no ownership, so a later Install may destroy the store behind it.
    return *store;
}

}  // namespace td
