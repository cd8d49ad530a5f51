#pragma once
// Reading the back buffer and writing it as a PNG.

#include <string>
#include <vector>

namespace td {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // rows top to bottom
    // Pixel (x, y) with y counted from the top; {r, g, b, a}.
    const unsigned char* At(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
};

// The current framebuffer's colour, flipped so row 0 is the top.
Picture ReadFramebuffer(int width, int height);
bool WritePng(const Picture& image, const std::string& path, std::string& error);

}  // namespace td
