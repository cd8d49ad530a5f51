#pragma once
// Text glyphs baked once from a TrueType file into a single-channel atlas
// (stb_truetype). Covers printable ASCII and Latin-1, enough for the game's
// labels. Measuring and laying out need no GL, so tests can check them.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace td {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct GlyphQuad {
    Vec2 min, max;      // screen pixels, y down
    Vec2 uvMin, uvMax;  // atlas
};

class FontAtlas {
  public:
    static constexpr int kFirstChar = 32;
    static constexpr int kCharCount = 224;  // 32..255
    static constexpr int kAtlasSize = 1024;
    static constexpr float kBakePixels = 48.0f;  // scaled down for smaller text

    // False when the font file cannot be read or does not fit the atlas.
    bool Load(const std::string& ttfPath, std::string& error);
    bool loaded() const { return !pixels_.empty(); }

    const std::vector<unsigned char>& pixels() const { return pixels_; }
    int size() const { return kAtlasSize; }

    // Advance width of one line of `text` at the given pixel height.
    float MeasureLine(std::string_view text, float pixelHeight) const;
    float LineHeight(float pixelHeight) const { return pixelHeight * lineGap_; }
    float Ascent(float pixelHeight) const { return pixelHeight * ascent_; }
    // Quads of one line whose baseline starts at `origin`; appends to `out`.
    void LayoutLine(std::string_view text, Vec2 origin, float pixelHeight,
                    std::vector<GlyphQuad>& out) const;

  private:
    struct Baked {
        unsigned short x0, y0, x1, y1;
        float xoff, yoff, xadvance;
    };
    // UTF-8 decoding to Latin-1; anything else becomes '?'.
    static int NextCodepoint(std::string_view text, size_t& i);

    std::vector<unsigned char> pixels_;
    std::array<Baked, kCharCount> glyphs_{};
    float ascent_ = 0.8f;   // share of the pixel height
    float lineGap_ = 1.2f;  // line height as a share of the pixel height
};

}  // namespace td
