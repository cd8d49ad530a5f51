#pragma once
// Decodes a downloaded picture (PNG, JPEG and the other forms stb_image reads)
// into a Texture2D. A picture wider or taller than the limit is refused from
// its header, before any pixel is decoded, so a hostile file cannot make the
// game allocate more than the limit allows.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/engine/texture.h"

namespace td {

struct ImageDecodeResult {
    std::shared_ptr<const Texture2D> texture;  // null on failure
    std::string error;                         // empty on success
};

ImageDecodeResult DecodeImage(std::span<const std::uint8_t> bytes, int maxSide);

}  // namespace td
