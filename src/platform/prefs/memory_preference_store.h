#pragma once
// A preference store that lives only as long as the process: unit tests and
// the fallback when no durable store can be opened.

#include <map>

#include "platform/prefs/preference_store.h"

namespace td {

using PrefValues = std::map<std::string, PrefValue, std::less<>>;

class MemoryPreferenceStore final : public PreferenceStore {
  public:
    MemoryPreferenceStore() = default;
    // The fallback for a player whose save cannot be used: `storageProblem` says
    // why their progress is not kept.
    explicit MemoryPreferenceStore(std::string storageProblem)
        : storageProblem_(std::move(storageProblem)) {}

    std::optional<PrefValue> Find(std::string_view key) override;
    void DeleteAll() override { values_.clear(); }
    std::string storageProblem() const override { return storageProblem_; }

  protected:
    void Write(std::string_view key, const PrefValue& value) override;

  private:
    PrefValues values_;
    std::string storageProblem_;
};

}  // namespace td
