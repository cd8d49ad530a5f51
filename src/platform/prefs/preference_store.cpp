/*
 * Guards both directions of a store. Set checks a value before the derived class's Write sees it,
 * and the typed getters share ReadAs, which fetches through the virtual Find and compares the held
 * type with the wanted one. No path converts between types.
 */
#include "platform/prefs/preference_store.h"

#include <cmath>
#include <string>

#include "platform/engine/log.h"

namespace td {

std::string_view PrefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
    }
    // Reached only by a value outside the three enumerators, which a cast can produce.
    return "?";
}

namespace {

// The one place where a stored value meets a typed read.
template <typename T>
T ReadAs(PreferenceStore& store, std::string_view key, T defaultValue) {
    std::optional<PrefValue> stored = store.Find(key);
    if (!stored) return defaultValue;
    // The match is exact: a stored int 3 read as a float gives the default, not 3.0f.
    if (const T* value = std::get_if<T>(&*stored)) return *value;
    PrefType wanted = TypeOf(PrefValue{defaultValue});
    Debug::LogWarning("Preference \"" + std::string(key) + "\" holds a " +
                      std::string(PrefTypeName(TypeOf(*stored))) + ", read as " +
                      std::string(PrefTypeName(wanted)) + "; using the default");
    return defaultValue;
}

}  // namespace

void PreferenceStore::Set(std::string_view key, const PrefValue& value) {
    // Only floats can be refused; ints and strings go straight to Write.
    if (const float* f = std::get_if<float>(&value); f && !std::isfinite(*f)) {
        Debug::LogError("Preference \"" + std::string(key) + "\" not saved: " +
                        (std::isnan(*f) ? "NaN"
                         : *f > 0       ? "infinity"
                                        : "-infinity") +
                        " is not a finite number; it keeps its old value");
        return;
    }
    Write(key, value);
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) {
    return ReadAs<int32_t>(*this, key, defaultValue);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
    return ReadAs<float>(*this, key, defaultValue);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
    // The variant holds std::string, so the default is copied into one to make ReadAs look for
    // that alternative.
    return ReadAs<std::string>(*this, key, std::string(defaultValue));
}

}  // namespace td
