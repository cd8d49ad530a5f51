#include "platform/render/font_atlas.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace td {
namespace {

class FontAtlasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        if (!font_.Load(kDefaultFontPath, error))
            GTEST_SKIP() << "DejaVu Sans not installed: " << error;
    }
    FontAtlas font_;
};

TEST_F(FontAtlasTest, BakesGlyphsIntoTheAtlas) {
    const auto& px = font_.pixels();
    EXPECT_GT(std::count_if(px.begin(), px.end(), [](unsigned char c) { return c > 128; }), 1000);
}

TEST_F(FontAtlasTest, MeasuresAndLaysOutLinesAtTheirSize) {
    EXPECT_EQ(font_.MeasureLine("", 24), 0.0f);
    const float small = font_.MeasureLine("Drift 123", 24);
    EXPECT_GT(small, 24.0f);
    EXPECT_NEAR(font_.MeasureLine("Drift 123", 48), 2.0f * small, 0.01f);
    std::vector<GlyphQuad> quads;
    font_.LayoutLine("Ab c", {100, 200}, 24, quads);
    ASSERT_EQ(quads.size(), 3u);  // the space has no quad
    for (const auto& q : quads) {
        EXPECT_GE(q.min.x, 99.0f);
        EXPECT_LE(q.max.x, 100.0f + font_.MeasureLine("Ab c", 24) + 1.0f);
        EXPECT_LT(q.min.y, 200.0f);  // letters stand on the baseline (y down)
        EXPECT_LT(q.uvMin.x, q.uvMax.x);
    }
    EXPECT_LT(quads[0].max.x, quads[1].min.x + 1.0f);
}

TEST_F(FontAtlasTest, ReadsUtf8AndSurvivesBrokenText) {
    // "é" is Latin-1 and has its own glyph (as wide as "e" in this font); a
    // Chinese character and a cut sequence become question marks, not garbage.
    EXPECT_NEAR(font_.MeasureLine("\xC3\xA9", 24), font_.MeasureLine("e", 24), 0.01f);
    EXPECT_NE(font_.MeasureLine("\xC3\xA9", 24), font_.MeasureLine("?", 24));
    EXPECT_NEAR(font_.MeasureLine("\xE4\xB8\xAD", 24), font_.MeasureLine("?", 24), 0.01f);
    std::vector<GlyphQuad> quads;
    font_.LayoutLine(std::string_view("\xC3", 1), {0, 0}, 24, quads);
    font_.LayoutLine(std::string_view("\xE4\xB8", 2), {0, 0}, 24, quads);
    SUCCEED();
}

TEST(FontAtlasLoadTest, ReportsAMissingFont) {
    FontAtlas font;
    std::string error;
    EXPECT_FALSE(font.Load("/nonexistent/font.ttf", error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    EXPECT_FALSE(font.loaded());
}

}  // namespace
}  // namespace td
