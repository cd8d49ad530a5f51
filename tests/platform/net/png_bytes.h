#pragma once
// Real PNG files made in memory, for the downloads that decode pictures.

#include <stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

namespace td::test {

// A width x height picture, every pixel `rgba`.
inline std::string PngBytes(int width, int height, std::uint32_t rgba = 0xff3366ccu) {
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = static_cast<std::uint8_t>(rgba >> 24);
        pixels[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
        pixels[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
        pixels[i + 3] = static_cast<std::uint8_t>(rgba);
    }
    std::string out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<size_t>(size));
        },
        &out, width, height, 4, pixels.data(), width * 4);
    return out;
}

}  // namespace td::test
