/*
 * Holds the fixed settings behind each quality level, converts levels to and from their names, and
 * picks a level from measured frame times. QualityChooser::Feed takes one time per frame, drops
 * the first ones, and once its sample array is full passes the median to ForMedian.
 */
#include "platform/render/render_quality.h"

#include <algorithm>
#include <cmath>

namespace td {

// The profiles are function-local statics, so the returned reference stays valid for the rest of
// the program. A value outside the enum gets the high profile.
const QualityProfile& ProfileFor(RenderQuality quality) {
    // The facet notes follow from kCoarseRoundSegments: 0.07 of 720 lines is a circle about 50
    // pixels wide, and eight facets fall short of it by 25.2 * (1 - cos(pi / 8)), about 1.9
    // pixels. At the high level's 0.035 that is just under one.
    static const QualityProfile low{.shadowMapSize = 0,
                                    .shadowTaps = 1,
                                    .shadowRadius = 40.0f,
                                    .antiAlias = AntiAlias::None,
                                    .msaaSamples = 0,
                                    .groundDetail = false,
                                    .smokeShare = 0.35f,
                                    .sparks = false,
                                    .clearCoat = false,
                                    .smallestDrawn = 0.015f,  // 11 pixels of 720
                                    .coarseBelow = 0.07f,     // facets 2 pixels off the circle
                                    .groundFirst = false};
    static const QualityProfile medium{.shadowMapSize = 1024,
                                       .shadowTaps = 1,
                                       .shadowRadius = 36.0f,
                                       .antiAlias = AntiAlias::Fxaa,
                                       .msaaSamples = 0,
                                       .groundDetail = true,
                                       .smokeShare = 0.6f,
                                       .sparks = true,
                                       .clearCoat = true,
                                       .smallestDrawn = 0.008f,  // 6 pixels
                                       .coarseBelow = 0.05f,
                                       .groundFirst = true};
    static const QualityProfile high{.shadowMapSize = 2048,
                                     .shadowTaps = 4,
                                     .shadowRadius = 48.0f,
                                     .antiAlias = AntiAlias::Msaa,
                                     .msaaSamples = 4,
                                     .groundDetail = true,
                                     .smokeShare = 1.0f,
                                     .sparks = true,
                                     .clearCoat = true,
                                     .smallestDrawn = 0.004f,  // 3 pixels
                                     .coarseBelow = 0.035f,    // within a pixel
                                     .groundFirst = true};
    switch (quality) {
        case RenderQuality::Low:
            return low;
        case RenderQuality::Medium:
            return medium;
        case RenderQuality::High:
            return high;
    }
    return high;
}

std::string_view QualityName(RenderQuality quality) {
    switch (quality) {
        case RenderQuality::Low:
            return "low";
        case RenderQuality::Medium:
            return "medium";
        case RenderQuality::High:
            return "high";
    }
    return "high";
}

// Compares against QualityName, so the two cannot drift apart. The match is exact, case included;
// anything else, an empty name too, gives no value.
std::optional<RenderQuality> ParseQuality(std::string_view name) {
    for (RenderQuality q : {RenderQuality::Low, RenderQuality::Medium, RenderQuality::High})
        if (name == QualityName(q)) return q;
    return std::nullopt;
}

RenderQuality QualityChooser::ForMedian(double medianMs) {
    // NaN would fail both comparisons and end at Low anyway, but negative infinity would otherwise
    // pass as High. The limits themselves are inclusive: 15.0 is still High and 21.0 still Medium.
    if (!std::isfinite(medianMs)) return RenderQuality::Low;
    if (medianMs <= kHighUpToMs) return RenderQuality::High;
    if (medianMs <= kMediumUpToMs) return RenderQuality::Medium;
    return RenderQuality::Low;
}

// Returns a level exactly once, on the call that completes the measurement; calls before and after
// it return nothing.
std::optional<RenderQuality> QualityChooser::Feed(double frameMs) {
    if (decided_) return std::nullopt;
    // Negative while frames are being skipped: the first call gives -20, the 21st gives 0, and the
    // 80th gives 59, which fills the array and decides.
    const int index = seen_++ - kSkippedFrames;
    if (index < 0) return std::nullopt;
    samples_[static_cast<size_t>(index)] = frameMs;
    if (index + 1 < kMeasuredFrames) return std::nullopt;
    decided_ = true;
    auto middle = samples_.begin() + kMeasuredFrames / 2;
    // Only the middle element needs its sorted place, the 31st smallest of 60. This shuffles the
    // samples, which does no harm as decided_ stops further use of them. A few very slow frames
    // barely move the median, where they would pull up an average.
    std::nth_element(samples_.begin(), middle, samples_.end());
    return ForMedian(*middle);
}

}  // namespace td
