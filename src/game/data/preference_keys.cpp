/*
 * Spells numbered keys and finds the table entry for a stored one. The two directions must agree,
 * so parsing refuses forms that ComposeKey does not write.
 */
#include "game/data/preference_keys.h"

#include <charconv>

namespace td {

std::string ComposeKey(std::string_view prefix, int number) {
    std::string key(prefix);
    key += std::to_string(number);
    return key;
}

namespace {

// The number after a prefix: decimal digits only, no sign, no leading zero.
bool ParseNumber(std::string_view digits, int& number) {
    // "level07" and "level0" stop here.
    if (digits.empty() || digits.front() == '0') return false;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Parsing stops at the first non-digit, so "7x" fails the end test; a number too large for int
    // sets `ec`.
    return ec == std::errc() && end == digits.data() + digits.size();
}

}  // namespace

const PreferenceKey* FindPreferenceKey(std::string_view storedKey) {
    for (const PreferenceKey& key : kPreferenceKeys) {
        if (key.form != PrefKeyForm::Numbered && key.name == storedKey) return &key;
    }
    // Prefixes may overlap: "levelStars7" also starts with "level", but "Stars7" is no number, so
    // the search goes on.
    for (const PreferenceKey& key : kPreferenceKeys) {
        int number = 0;
        if (key.form == PrefKeyForm::Numbered && storedKey.starts_with(key.name) &&
            ParseNumber(storedKey.substr(key.name.size()), number) && number >= key.firstNumber &&
            number <= key.lastNumber) {
            return &key;
        }
    }
    return nullptr;
}

std::span<const PreferenceKey> AllPreferenceKeys() {
    return kPreferenceKeys;
}

}  // namespace td
