#pragma once
// The sun's shadow map: a depth texture seen from the light, fitted each
// frame to the ground around what the camera looks at and snapped to whole
// texels, so shadow edges stand still while the view moves. The mesh shader
// compares against it with hardware PCF (a bilinear compare per tap).

#include <string>

#include "platform/engine/math.h"

namespace td {

class ShadowMap {
  public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Makes the depth texture and framebuffer of `size` texels a side; false
    // with `error` set when the driver refuses (the caller then draws blobs).
    // `refuse` acts out that refusal, for the tests of the fallback.
    bool Create(int size, std::string& error, bool refuse = false);
    void Destroy();
    bool ready() const { return fbo_ != 0; }
    int size() const { return size_; }

    // Aims the map: `focus` is the middle of the ground to cover, `radius`
    // its half-width in metres; `lightDirection` the way the light travels.
    void Fit(Vec3 focus, float radius, Vec3 lightDirection);
    // Binds the map as the target, clears it; the caller draws casters with
    // `lightViewProjection()`. End restores the framebuffer bound before.
    void Begin();
    void End();

    const Mat4& lightViewProjection() const { return lightViewProjection_; }
    // World to shadow texture space (0..1 in x, y and depth).
    const Mat4& shadowMatrix() const { return shadowMatrix_; }
    unsigned texture() const { return depth_; }
    float texelWorldSize() const { return texelWorld_; }

  private:
    unsigned fbo_ = 0, depth_ = 0;
    int size_ = 0;
    int previousFbo_ = 0;
    int previousViewport_[4] = {};
    Mat4 lightViewProjection_{1.0f}, shadowMatrix_{1.0f};
    float texelWorld_ = 0.05f;
};

}  // namespace td
