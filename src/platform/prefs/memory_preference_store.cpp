/*
 * Finds and replaces values in a map whose transparent comparator accepts a string_view, so a key
 * is copied only when Write inserts it.
 */
#include "platform/prefs/memory_preference_store.h"

namespace td {

std::optional<PrefValue> MemoryPreferenceStore::Find(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemoryPreferenceStore::Write(std::string_view key, const PrefValue& value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
}

}  // namespace td
