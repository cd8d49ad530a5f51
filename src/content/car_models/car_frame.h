#pragma once
// Shares of a CarShape turned into the body box's metres, and the body's
// profile read at any z: what the body and its extras both need.

#include <algorithm>

#include "content/car_models/car_shape.h"

namespace td::models {

struct CarFrame {
    const CarShape& shape;
    Vec3 size;

    // Top of the dark sills the wheels stand in, and their half width.
    static constexpr float kSillTop = 0.31f;
    static constexpr float kSillHalfWidth = 0.39f;

    float X(float share) const { return share * size.x; }
    float Y(float share) const { return -0.5f * size.y + share * size.y; }
    float Z(float share) const { return share * size.z; }

    // The body's section at z (a share), between the stations either side.
    BodyStation At(float z) const {
        const auto& s = shape.body;
        if (z <= s.front().z) return s.front();
        for (size_t i = 1; i < s.size(); ++i) {
            if (z > s[i].z) continue;
            const float t = (z - s[i - 1].z) / std::max(1e-5f, s[i].z - s[i - 1].z);
            auto mix = [t](float a, float b) { return a + (b - a) * t; };
            return {z, mix(s[i - 1].bottom, s[i].bottom), mix(s[i - 1].top, s[i].top),
                    mix(s[i - 1].width, s[i].width)};
        }
        return s.back();
    }
    // Half width of the flat top of the body at z, in metres.
    float TopHalfWidth(float z) const {
        const BodyStation b = At(z);
        return X(0.5f * b.width) - Bevel(b);
    }
    float Bevel(const BodyStation& b) const {
        const float room = Y(b.top) - Y(kSillTop) - 0.05f * size.y;
        return std::clamp(shape.bevel * size.y, 0.0f, 0.5f * std::max(room, 0.0f));
    }
    float TopY(float z) const { return Y(At(z).top); }
    const BodyStation& Nose() const { return shape.body.back(); }
    const BodyStation& Tail() const { return shape.body.front(); }
};

}  // namespace td::models
