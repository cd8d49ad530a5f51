#pragma once
// The level files of data/levels/, built into the program so the game scene
// needs no data folder at run time.

#include <string_view>
#include <vector>

namespace td::levels {

struct ShippedLevelFile {
    std::string_view name;  // "level01.json"
    std::string_view text;
};

// In name order.
const std::vector<ShippedLevelFile>& ShippedLevelFiles();

}  // namespace td::levels
