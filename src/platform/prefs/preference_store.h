#pragma once
// The preference store: the player's saved state, a map from string keys to
// one typed value each (int, float or string).
//
// Contract shared by every store:
// - a missing key reads as the caller's default (0, 0.0f or "" when none is given);
// - a key holds the type it was last written with; reading it as another type
//   returns the default and logs a warning, so a wrong read never invents a value;
// - a write is visible to the next read at once; a durable store has committed it
//   before the write returns;
// - a float that is not finite (NaN, infinity) is refused with an error and the
//   key keeps its old value: no store could give it back after a restart.
// All calls come from the main thread.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace td {

enum class PrefType { Int, Float, String };

// Index order matches PrefType.
using PrefValue = std::variant<int32_t, float, std::string>;

inline PrefType TypeOf(const PrefValue& value) {
    return static_cast<PrefType>(value.index());
}
std::string_view PrefTypeName(PrefType type);

class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});

    void SetInt(std::string_view key, int32_t value) { Set(key, PrefValue{value}); }
    void SetFloat(std::string_view key, float value) { Set(key, PrefValue{value}); }
    void SetString(std::string_view key, std::string_view value) {
        Set(key, PrefValue{std::string(value)});
    }

    bool HasKey(std::string_view key) { return Find(key).has_value(); }

    // Untyped access for tools that do not know a key's type in advance
    // (scenario scripts, diagnostics).
    virtual std::optional<PrefValue> Find(std::string_view key) = 0;
    void Set(std::string_view key, const PrefValue& value);

    // Empties the store; game code never deletes keys, tests and scenarios do.
    virtual void DeleteAll() = 0;

    // Why the player's progress is not being kept, in words for the player
    // (a read-only save, one from a newer version, no folder for it); empty
    // while writes reach the disk, and always empty for a store that never
    // promised to keep anything (tests, scenarios).
    virtual std::string storageProblem() const { return {}; }

  protected:
    // A value that passed the door's checks.
    virtual void Write(std::string_view key, const PrefValue& value) = 0;
};

}  // namespace td
