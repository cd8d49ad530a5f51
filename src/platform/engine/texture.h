#pragma once
// Texture2D: a decoded picture in memory, 8-bit RGBA, rows from the top. What
// a downloaded image becomes (platform/net) and what a renderer uploads; it
// never changes once made, so it is shared freely between its users.

#include <cstdint>
#include <vector>

namespace td {

struct Texture2D {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

}  // namespace td
