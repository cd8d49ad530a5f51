#pragma once
// A preference store that lives only as long as the process: unit tests and
// the fallback when no durable store can be opened.

#include <map>

#include "platform/prefs/preference_store.h"

namespace td {

class MemoryPreferenceStore final : public PreferenceStore {
  public:
    std::optional<PrefValue> Find(std::string_view key) override;
    void Set(std::string_view key, const PrefValue& value) override;
    void DeleteAll() override { values_.clear(); }

  private:
    std::map<std::string, PrefValue, std::less<>> values_;
};

}  // namespace td
