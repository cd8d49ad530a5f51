#include "platform/render/render_quality.h"

#include <algorithm>
#include <cmath>

namespace td {

const QualityProfile& ProfileFor(RenderQuality quality) {
    static const QualityProfile low{0, 1, 40.0f, AntiAlias::None, 0, false, 0.35f, false, false};
    static const QualityProfile medium{1024, 1, 36.0f, AntiAlias::Fxaa, 0, true, 0.6f, true, true};
    static const QualityProfile high{2048, 4, 48.0f, AntiAlias::Msaa, 4, true, 1.0f, true, true};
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

std::optional<RenderQuality> ParseQuality(std::string_view name) {
    for (RenderQuality q : {RenderQuality::Low, RenderQuality::Medium, RenderQuality::High})
        if (name == QualityName(q)) return q;
    return std::nullopt;
}

RenderQuality QualityChooser::ForMedian(double medianMs) {
    if (!std::isfinite(medianMs)) return RenderQuality::Low;
    if (medianMs <= kHighUpToMs) return RenderQuality::High;
    if (medianMs <= kMediumUpToMs) return RenderQuality::Medium;
    return RenderQuality::Low;
}

std::optional<RenderQuality> QualityChooser::Feed(double frameMs) {
    if (decided_) return std::nullopt;
    const int index = seen_++ - kSkippedFrames;
    if (index < 0) return std::nullopt;
    samples_[static_cast<size_t>(index)] = frameMs;
    if (index + 1 < kMeasuredFrames) return std::nullopt;
    decided_ = true;
    auto middle = samples_.begin() + kMeasuredFrames / 2;
    std::nth_element(samples_.begin(), middle, samples_.end());
    return ForMedian(*middle);
}

}  // namespace td
