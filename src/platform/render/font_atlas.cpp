/*
 * Bakes a range of characters from a TrueType file into one bitmap, then measures and lays out
 * single lines of UTF-8 text from the stored glyph boxes. Load must succeed before the other two
 * are useful. Both decode through NextCodepoint and skip characters outside the range, so a
 * measured width matches the laid-out advance.
 */
#include "platform/render/font_atlas.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace td {

bool FontAtlas::Load(const std::string& ttfPath, std::string& error) {
    std::ifstream in(ttfPath, std::ios::binary);
    if (!in) {
        error = "cannot read font " + ttfPath;
        return false;
    }
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), {});
    stbtt_fontinfo info;
    // The empty check comes first because the offset lookup reads the file's leading bytes.
    if (ttf.empty() ||
        !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        error = "not a TrueType font: " + ttfPath;
        return false;
    }
    std::vector<unsigned char> pixels(static_cast<size_t>(kAtlasSize) * kAtlasSize);
    std::array<stbtt_bakedchar, kCharCount> baked{};
    int rows = stbtt_BakeFontBitmap(ttf.data(), 0, kBakePixels, pixels.data(), kAtlasSize,
                                    kAtlasSize, kFirstChar, kCharCount, baked.data());
    // The baker returns a positive row count only when every character fitted.
    if (rows <= 0) {
        error = "font atlas too small for " + ttfPath;
        return false;
    }
    // Members change only from here on, so a failed Load leaves the previous font in place.
    for (int i = 0; i < kCharCount; ++i) {
        const auto& b = baked[i];
        glyphs_[i] = {b.x0, b.y0, b.x1, b.y1, b.xoff, b.yoff, b.xadvance};
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // stbtt_BakeFontBitmap scales so that ascent - descent spans the pixel height.
    float span = static_cast<float>(ascent - descent);
    // Stored as shares of the pixel height. Ascent 1500, descent -500 and gap 200 give 0.75 here
    // and 1.1 for the line gap.
    ascent_ = static_cast<float>(ascent) / span;
    lineGap_ = static_cast<float>(ascent - descent + gap) / span;
    pixels_ = std::move(pixels);
    return true;
}

// Needs `i` inside the text, and moves it by at least one byte so callers' loops end.
int FontAtlas::NextCodepoint(std::string_view text, size_t& i) {
    auto c = static_cast<unsigned char>(text[i++]);
    if (c < 0x80) return c;
    if ((c & 0xE0) == 0xC0 && i < text.size()) {
        // The bytes C3 A9 give 3 * 64 + 41 = 233, which is é. Two-byte characters above 255 become
        // a question mark.
        int cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
        return cp <= 0xFF ? cp : '?';
    }
    // Longer sequences: skip their continuation bytes.
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    return '?';
}

float FontAtlas::MeasureLine(std::string_view text, float pixelHeight) const {
    float scale = pixelHeight / kBakePixels, width = 0.0f;
    for (size_t i = 0; i < text.size();) {
        int cp = NextCodepoint(text, i);
        if (cp < kFirstChar || cp >= kFirstChar + kCharCount) continue;
        width += glyphs_[cp - kFirstChar].xadvance * scale;
    }
    return width;
}

void FontAtlas::LayoutLine(std::string_view text, Vec2 origin, float pixelHeight,
                           std::vector<GlyphQuad>& out) const {
    const float scale = pixelHeight / kBakePixels, inv = 1.0f / kAtlasSize;
    float x = origin.x;
    for (size_t i = 0; i < text.size();) {
        int cp = NextCodepoint(text, i);
        if (cp < kFirstChar || cp >= kFirstChar + kCharCount) continue;
        const Baked& g = glyphs_[cp - kFirstChar];
        // A glyph with an empty box, such as a space, adds no quad but still moves `x` on.
        if (g.x1 > g.x0) {
            GlyphQuad q;
            // `origin.y` is the baseline; offsets above it are negative, as y grows downwards.
            q.min = {x + g.xoff * scale, origin.y + g.yoff * scale};
            q.max = q.min + Vec2(g.x1 - g.x0, g.y1 - g.y0) * scale;
            q.uvMin = Vec2(g.x0, g.y0) * inv;
            q.uvMax = Vec2(g.x1, g.y1) * inv;
            out.push_back(q);
        }
        x += g.xadvance * scale;
    }
}

}  // namespace td
