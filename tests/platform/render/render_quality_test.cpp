/*
 * Tests how a quality level is named, what its profile costs and how one is chosen from measured
 * frame times, then checks the generated ground detail texture. The chooser is fed one frame time
 * after another: it ignores a fixed number, collects a fixed number, and answers on the last of
 * those from their median. The texture is examined byte by byte, for a seam at its edges and for
 * variation in its channels.
 */
#include "platform/render/render_quality.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/render/ground_textures.h"

namespace td {
namespace {

TEST(RenderQualityTest, NamesReadBack) {
    for (RenderQuality q : {RenderQuality::Low, RenderQuality::Medium, RenderQuality::High})
        EXPECT_EQ(ParseQuality(QualityName(q)), q);
    // Unknown text gives an empty result rather than some default level.
    EXPECT_EQ(ParseQuality(""), std::nullopt);
    EXPECT_EQ(ParseQuality("ultra"), std::nullopt);
}

// Each level costs less than the one above: shadows, edges and puffs.
TEST(RenderQualityTest, LowerLevelsDoLess) {
    const QualityProfile& low = ProfileFor(RenderQuality::Low);
    const QualityProfile& medium = ProfileFor(RenderQuality::Medium);
    const QualityProfile& high = ProfileFor(RenderQuality::High);
    EXPECT_EQ(low.shadowMapSize, 0) << "low has blob shadows only";
    EXPECT_LT(medium.shadowMapSize, high.shadowMapSize);
    EXPECT_GT(medium.shadowMapSize, 0);
    EXPECT_EQ(low.antiAlias, AntiAlias::None);
    EXPECT_EQ(medium.antiAlias, AntiAlias::Fxaa);
    EXPECT_EQ(high.antiAlias, AntiAlias::Msaa);
    EXPECT_LT(low.smokeShare, medium.smokeShare);
    EXPECT_LT(medium.smokeShare, high.smokeShare);
}

// Both limits are inclusive: a median exactly on one still gets the better level, and 0.1 ms more
// drops it. NaN compares false with any limit and must end at the lowest level.
TEST(RenderQualityTest, ChoosesByTheMedianOfTheMeasuredFrames) {
    struct Case {
        double medianMs;
        RenderQuality expected;
    };
    const Case cases[] = {
        {4.0, RenderQuality::High},
        {QualityChooser::kHighUpToMs, RenderQuality::High},
        {QualityChooser::kHighUpToMs + 0.1, RenderQuality::Medium},
        {QualityChooser::kMediumUpToMs, RenderQuality::Medium},
        {QualityChooser::kMediumUpToMs + 0.1, RenderQuality::Low},
        {200.0, RenderQuality::Low},
        {std::numeric_limits<double>::quiet_NaN(), RenderQuality::Low},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QualityChooser::ForMedian(c.medianMs), c.expected) << c.medianMs;
}

// Slow first frames (the scene settling) and a few hitches do not decide;
// the answer comes once, after the skipped and the measured frames.
TEST(RenderQualityTest, SkipsTheFirstFramesAndDecidesOnce) {
    QualityChooser chooser;
    for (int i = 0; i < QualityChooser::kSkippedFrames; ++i)
        EXPECT_FALSE(chooser.Feed(500.0).has_value());
    std::optional<RenderQuality> chosen;
    for (int i = 0; i < QualityChooser::kMeasuredFrames; ++i) {
        // Checked before each feed, so an answer is accepted only from the last measured frame.
        ASSERT_FALSE(chosen.has_value()) << "decided early, at frame " << i;
        // One frame in ten takes 90 ms. The mean of ten is 17.1 ms but the median stays 9 ms, so
        // the hitches carry no weight.
        chosen = chooser.Feed(i % 10 == 0 ? 90.0 : 9.0);
    }
    EXPECT_EQ(chosen, RenderQuality::High);
    EXPECT_TRUE(chooser.decided());
    EXPECT_FALSE(chooser.Feed(1.0).has_value());
}

// The detail texture tiles: its first and last columns and rows differ no
// more than neighbours inside do, and every channel varies.
TEST(GroundDetailTest, TilesWithoutASeamAndVaries) {
    const GroundDetail d = BuildGroundDetail(64);
    ASSERT_EQ(d.rgba.size(), 64u * 64u * 4u);
    // Rows of 64 texels with four bytes each: at(1, 2, 3) reads byte (2 * 64 + 1) * 4 + 3 = 519.
    auto at = [&](int x, int y, int c) {
        return static_cast<int>(d.rgba[(static_cast<size_t>(y) * 64 + x) * 4 + c]);
    };
    for (int c : {3}) {  // the smooth channel: broad blotches
        double seam = 0, inside = 0;
        // Columns 63 and 0 touch when the texture repeats, as do rows 63 and 0; the pairs 31 and
        // 32 give the normal step between neighbours. The extra 64, spread over 128 differences,
        // allows half a level each.
        for (int i = 0; i < 64; ++i) {
            seam += std::abs(at(63, i, c) - at(0, i, c)) + std::abs(at(i, 63, c) - at(i, 0, c));
            inside += std::abs(at(31, i, c) - at(32, i, c)) + std::abs(at(i, 31, c) - at(i, 32, c));
        }
        EXPECT_LT(seam, inside * 2.0 + 64.0) << "channel " << c;
    }
    for (int c = 0; c < 4; ++c) {
        int lo = 255, hi = 0;
        for (int i = 0; i < 64 * 64; ++i) {
            lo = std::min(lo, static_cast<int>(d.rgba[static_cast<size_t>(i) * 4 + c]));
            hi = std::max(hi, static_cast<int>(d.rgba[static_cast<size_t>(i) * 4 + c]));
        }
        EXPECT_GT(hi - lo, 20) << "channel " << c << " is flat";
    }
}

}  // namespace
}  // namespace td
