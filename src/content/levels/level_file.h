#pragma once
// Reads a level file (JSON). Every field is required unless said otherwise;
// an unknown, missing or out-of-range field fails with a LevelFileError whose
// message names the file, the field and what was expected, so a level is
// never built from half a file.

#include <stdexcept>
#include <string>
#include <string_view>

#include "content/levels/level_data.h"

namespace td::levels {

class LevelFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// `file` is the name used in messages (for example "level07.json").
LevelData ParseLevelFile(std::string_view file, std::string_view text);

// Limits a level file is held to.
inline constexpr int kLevelCount = 30;
inline constexpr float kMaxCoordinate = 1500.0f;  // metres from the origin
inline constexpr float kMinWidth = 6.0f;
inline constexpr float kMaxWidth = 40.0f;
inline constexpr float kMaxTrafficSpeed = 40.0f;
inline constexpr int kMaxTarget = 1000000;
inline constexpr int kMaxHits = 100;

}  // namespace td::levels
