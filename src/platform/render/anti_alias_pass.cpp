/*
 * Smooths edges by having the scene drawn into an off-screen framebuffer and then bringing the
 * result to the framebuffer the caller had bound. Begin settles the mode, rebuilds the targets
 * when mode, size or sample count changes, and binds them; the caller draws, and End either
 * resolves the MSAA samples with a blit or runs the FXAA shader over the colour texture. Init must
 * succeed first, and all of it needs the GL context current. When Begin returns false the caller's
 * framebuffer stays bound and End does nothing.
 */
#include "platform/render/anti_alias_pass.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/engine/log.h"

namespace td {
namespace {

// One oversized triangle made from gl_VertexID alone, with no vertex buffer. IDs 0, 1 and 2 give p
// = (0,0), (2,0) and (0,2), which become the corners (-1,-1), (3,-1) and (-1,3); the part inside
// the screen has vUv running from 0 to 1.
constexpr const char* kFullScreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The compact FXAA: the edge's direction from the four diagonal neighbours'
// brightness, two or four taps along it, the wider blend kept only where it
// stays within the neighbourhood's range.
constexpr const char* kFxaaFragment = R"(
uniform sampler2D uColor;
uniform vec2 uTexel;
in vec2 vUv;
out vec4 oColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec3 rgbM = texture(uColor, vUv).rgb;
    float nw = Luma(texture(uColor, vUv + vec2(-1.0, -1.0) * uTexel).rgb);
    float ne = Luma(texture(uColor, vUv + vec2(1.0, -1.0) * uTexel).rgb);
    float sw = Luma(texture(uColor, vUv + vec2(-1.0, 1.0) * uTexel).rgb);
    float se = Luma(texture(uColor, vUv + vec2(1.0, 1.0) * uTexel).rgb);
    float m = Luma(rgbM);
    float lo = min(m, min(min(nw, ne), min(sw, se)));
    float hi = max(m, max(max(nw, ne), max(sw, se)));
    if (hi - lo < max(0.0312, hi * 0.125)) {
        oColor = vec4(rgbM, 1.0);
        return;
    }
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * (0.25 / 8.0), 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uColor, vUv + dir * (1.0 / 3.0 - 0.5)).rgb +
                    texture(uColor, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uColor, vUv - dir * 0.5).rgb +
                               texture(uColor, vUv + dir * 0.5).rgb);
    float lb = Luma(b);
    oColor = vec4((lb < lo || lb > hi) ? a : b, 1.0);
}
)";

// Begin turns None away before this is called, so two names are enough.
const char* ModeName(AntiAlias mode) {
    return mode == AntiAlias::Msaa ? "MSAA" : "FXAA";
}

}  // namespace

AntiAliasPass::~AntiAliasPass() {
    FreeTargets();
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool AntiAliasPass::Init(std::string& error) {
    if (!fxaa_.Build(kFullScreenVertex, kFxaaFragment, error)) {
        error = "FXAA " + error;
        return false;
    }
    // The VAO has no attributes, but a core profile context refuses to draw without one bound.
    glGenVertexArrays(1, &vao_);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    return true;
}

// mode_ tells whether color_ and depth_ name renderbuffers or textures, so it must still describe
// the old targets when this runs. Zero names are ignored by GL, which covers both the first call
// and a failure remembered by Begin, where mode_ is set but nothing is allocated.
void AntiAliasPass::FreeTargets() {
    if (mode_ == AntiAlias::Msaa) {
        const unsigned buffers[] = {color_, depth_};
        glDeleteRenderbuffers(2, buffers);
    } else {
        const unsigned textures[] = {color_, depth_};
        glDeleteTextures(2, textures);
    }
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    fbo_ = color_ = depth_ = 0;
    mode_ = AntiAlias::None;
    width_ = height_ = samples_ = 0;
}

// Builds the framebuffer for one mode and size, and rebinds target_ on success and failure alike,
// so Begin must have stored target_ first.
bool AntiAliasPass::MakeTargets(AntiAlias mode, int samples, int width, int height) {
    FreeTargets();
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // Set before anything is allocated, so that FreeTargets deletes the right kind of object if
    // the framebuffer turns out incomplete.
    mode_ = mode;
    if (mode == AntiAlias::Msaa) {
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        // Colour and depth must have the same sample count, or the framebuffer is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width,
                                         height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    } else {
        auto texture = [&](GLint internal, GLenum format, GLenum type, GLint filter) {
            unsigned t = 0;
            glGenTextures(1, &t);
            glBindTexture(GL_TEXTURE_2D, t);
            glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, format, type, nullptr);
            // The default minifying filter expects mipmaps, and with only level 0 present the
            // texture could not be sampled.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            return t;
        };
        // Linear filtering matters for colour because the FXAA taps fall between texels. Clamping
        // to the edge keeps taps near the border from wrapping to the opposite side.
        color_ = texture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, GL_LINEAR);
        depth_ = texture(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    }
    // refuse_ forces the failure path whatever the driver would report.
    const bool complete =
        !refuse_ && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<unsigned>(target_));
    if (!complete) {
        FreeTargets();
        return false;
    }
    samples_ = samples;
    width_ = width;
    height_ = height;
    return true;
}

bool AntiAliasPass::Begin(AntiAlias mode, int samples, int width, int height, bool keepDepth) {
    active_ = AntiAlias::None;
    // The order of these two fallbacks matters: MSAA without enough samples becomes FXAA, and FXAA
    // becomes None when depth must be kept, because its final draw carries only colour to the
    // target. So MSAA with maxSamples_ at 1 and keepDepth set ends in None.
    if (mode == AntiAlias::Msaa && (maxSamples_ < 2 || samples < 2)) mode = AntiAlias::Fxaa;
    if (keepDepth && mode == AntiAlias::Fxaa) mode = AntiAlias::None;
    if (mode == AntiAlias::None || width <= 0 || height <= 0) return false;
    // Clamped before the comparison below. A request for 8 samples where 4 is the limit is stored
    // as 4; comparing the raw 8 would rebuild the targets every frame.
    samples = std::min(samples, maxSamples_);
    // Read on each call, since the caller may draw to a different framebuffer each time, and
    // before MakeTargets, which changes the binding.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target_);
    const bool same = mode == mode_ && width == width_ && height == height_ &&
                      (mode != AntiAlias::Msaa || samples == samples_);
    if (same && failed_) return false;
    if (!same) {
        if (!MakeTargets(mode, samples, width, height)) {
            // Logged once for a run of failures, even if the size keeps changing; the next success
            // clears failed_ and allows a new warning.
            if (!failed_)
                Debug::LogWarning(std::string("Renderer: no ") + ModeName(mode) +
                                  " framebuffer at " + std::to_string(width) + "x" +
                                  std::to_string(height) + "; edges drawn without smoothing");
            failed_ = true;
            // Remembered, so the refusal is not asked again every frame.
            mode_ = mode;
            width_ = width;
            height_ = height;
            samples_ = samples;
            return false;
        }
        failed_ = false;
    }
    // Neither clears nor sets the viewport: the targets still hold the previous frame, so the
    // caller has to do both.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    active_ = mode;
    return true;
}

void AntiAliasPass::End(bool withDepth) {
    if (active_ == AntiAlias::None) return;
    if (active_ == AntiAlias::Msaa) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<unsigned>(target_));
        // A multisample resolve needs source and destination rectangles of equal size, and a depth
        // blit needs GL_NEAREST and the same depth format on both sides, here 24 bits.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_,
                          GL_COLOR_BUFFER_BIT | (withDepth ? GL_DEPTH_BUFFER_BIT : 0u), GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<unsigned>(target_));
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<unsigned>(target_));
    glViewport(0, 0, width_, height_);
    // Any of these could drop or mix the full-screen triangle. They stay disabled after End
    // returns, so later drawing must enable what it needs.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    fxaa_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glUniform1i(fxaa_.Uniform("uColor"), 0);
    // The size of one pixel in texture coordinates, which the shader uses to reach its diagonal
    // neighbours. Where the brightest sample is 0.8, contrast below 0.8 * 0.125 = 0.1 leaves the
    // pixel unchanged.
    glUniform2f(fxaa_.Uniform("uTexel"), 1.0f / static_cast<float>(width_),
                1.0f / static_cast<float>(height_));
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Unbound so the colour texture is not left on the unit when the next Begin makes it a render
    // target again.
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace td
