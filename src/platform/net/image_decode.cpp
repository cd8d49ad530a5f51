/*
 * Turns an encoded picture in memory into a texture in two steps: stb_image first reads the size,
 * and decodes only if that is within the limit. A refusal at either step returns a null texture
 * and a reason.
 */
#include "platform/net/image_decode.h"

#include <stb_image.h>

#include <climits>

namespace td {

ImageDecodeResult DecodeImage(std::span<const std::uint8_t> bytes, int maxSide) {
    if (bytes.empty()) return {nullptr, "not an image: no data"};
    // stb_image takes the length as an int, so this check must come before the cast.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return {nullptr, "image too large"};
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels))
        return {nullptr, std::string("not an image: ") + stbi_failure_reason()};
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide)
        return {nullptr, "image of " + std::to_string(width) + " x " + std::to_string(height) +
                             " px is larger than " + std::to_string(maxSide) + " px a side"};
    // The last argument asks for RGBA whatever the file holds; `channels` still reports the file's
    // own count.
    unsigned char* pixels =
        stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
    if (!pixels) return {nullptr, std::string("not an image: ") + stbi_failure_reason()};
    auto texture = std::make_shared<Texture2D>();
    texture->width = width;
    texture->height = height;
    // Widening first keeps the product out of int range trouble: 2 x 3 pixels copy 24 bytes.
    texture->rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return {std::move(texture), {}};
}

}  // namespace td
