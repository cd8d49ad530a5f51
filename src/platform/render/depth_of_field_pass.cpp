/*
 * Redirects the scene into textures between Begin and End, then blurs by distance in two
 * full-screen draws. End first shrinks the colour into a small texture, then mixes that with the
 * full-size colour on the framebuffer that was bound when Begin ran. Both shaders are built with
 * the same blurriness function, so the blur's weights and the final mix agree on what is sharp.
 * Init must succeed first, and End may only follow a Begin that returned true, since it uses the
 * textures, size and framebuffer number left in the members.
 */
#include "platform/render/depth_of_field_pass.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/engine/depth_of_field.h"
#include "platform/engine/log.h"

namespace td {
namespace {

constexpr int kBlurDivisor = 4;  // the blurred picture is a quarter the size each way

// One triangle over the whole screen, from the vertex number alone.
constexpr const char* kFullScreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// How far out of focus a depth-buffer value is: 0 sharp, 1 fully blurred.
constexpr const char* kCircleOfConfusion = R"(
uniform highp sampler2D uDepth;
uniform float uNear;
uniform float uFar;
uniform float uFocal;
uniform float uFocalSize;
uniform float uAperture;
float Blurriness(vec2 uv) {
    float z = texture(uDepth, uv).r * 2.0 - 1.0;
    float d = 2.0 * uNear * uFar / (uFar + uNear - z * (uFar - uNear));
    float off = max(abs(d - uFocal) - uFocalSize, 0.0);
    return clamp(uAperture * off / max(uFocal, 0.1), 0.0, 1.0);
}
)";

// The added 0.001 keeps the total weight above zero when all nine taps are in focus, where the
// division would otherwise be 0 by 0. A fully blurred tap beside a sharp one counts 1.001 against
// 0.001, so the sharp one hardly shows.
constexpr const char* kBlurFragment = R"(
uniform sampler2D uColor;
uniform vec2 uStep;
in vec2 vUv;
out vec4 oColor;
void main() {
    vec3 sum = vec3(0.0);
    float weight = 0.0;
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            vec2 uv = vUv + vec2(float(x), float(y)) * uStep;
            float w = Blurriness(uv) + 0.001;
            sum += texture(uColor, uv).rgb * w;
            weight += w;
        }
    }
    oColor = vec4(sum / weight, 1.0);
}
)";

constexpr const char* kCompositeFragment = R"(
uniform sampler2D uColor;
uniform sampler2D uBlurred;
in vec2 vUv;
out vec4 oColor;
void main() {
    vec3 sharp = texture(uColor, vUv).rgb;
    vec3 soft = texture(uBlurred, vUv).rgb;
    oColor = vec4(mix(sharp, soft, Blurriness(vUv)), 1.0);
}
)";

// Passing no data reserves storage with undefined content, to be drawn into before it is read. The
// filter has to be set because the default one expects mipmaps, which are never made here.
// Clamping stops blur taps past the border from fetching the opposite edge. The texture stays
// bound on return.
unsigned Texture(GLint internalFormat, GLenum format, GLenum type, int w, int h, GLint filter) {
    unsigned t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, w, h, 0, format, type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

void SetFocus(const GlProgram& p, const DepthOfField& effect, float nearPlane, float farPlane) {
    glUniform1i(p.Uniform("uDepth"), 1);
    glUniform1f(p.Uniform("uNear"), nearPlane);
    glUniform1f(p.Uniform("uFar"), farPlane);
    glUniform1f(p.Uniform("uFocal"), effect.focalLength);
    glUniform1f(p.Uniform("uFocalSize"), effect.focalSize);
    glUniform1f(p.Uniform("uAperture"), effect.aperture);
}

}  // namespace

DepthOfFieldPass::~DepthOfFieldPass() {
    FreeTargets();
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool DepthOfFieldPass::Init(std::string& error) {
    const std::string coc = kCircleOfConfusion;
    if (!blur_.Build(kFullScreenVertex, coc + kBlurFragment, error) ||
        !composite_.Build(kFullScreenVertex, coc + kCompositeFragment, error))
        return false;
    // The vertex array holds no attributes, as the vertex shader works from the vertex number, but
    // a core profile context refuses to draw with none bound.
    glGenVertexArrays(1, &vao_);
    return true;
}

void DepthOfFieldPass::FreeTargets() {
    const unsigned textures[] = {color_, depth_, blurred_};
    for (unsigned t : textures)
        if (t) glDeleteTextures(1, &t);
    if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
    if (blurFbo_) glDeleteFramebuffers(1, &blurFbo_);
    // Zeroed names make a second call harmless. The zero size can't match a size Begin accepts, so
    // the next Begin makes the targets again.
    color_ = depth_ = blurred_ = sceneFbo_ = blurFbo_ = 0;
    width_ = height_ = 0;
}

bool DepthOfFieldPass::MakeTargets(int width, int height) {
    FreeTargets();
    color_ = Texture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, width, height, GL_LINEAR);
    // A texture, because both shaders sample the depth. Nearest filtering avoids averaging a near
    // and a far depth into a distance where nothing stands.
    depth_ = Texture(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, width, height,
                     GL_NEAREST);
    glGenFramebuffers(1, &sceneFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // A 1280 by 720 view gives 320 by 180. The floor of 1 matters below four pixels, where the
    // division gives 0.
    const int bw = std::max(1, width / kBlurDivisor), bh = std::max(1, height / kBlurDivisor);
    blurred_ = Texture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, bw, bh, GL_LINEAR);
    glGenFramebuffers(1, &blurFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, blurFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, blurred_, 0);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Puts back the framebuffer Begin found, so that after a refusal the scene still draws where
    // it would have without the pass.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<unsigned>(screenFbo_));
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!complete) {
        FreeTargets();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

bool DepthOfFieldPass::Begin(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    // Must be read before MakeTargets, which binds other framebuffers and restores this one.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screenFbo_);
    if (width != width_ || height != height_) {
        if (!MakeTargets(width, height)) {
            if (!failed_)
                Debug::LogWarning("Renderer: no depth-of-field targets at this size; drawn sharp");
            // A refusal leaves the stored size at zero, so the next Begin tries again. The flag
            // keeps those repeats out of the log until a success clears it.
            failed_ = true;
            return false;
        }
        failed_ = false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    return true;
}

// Depth test, blending and culling are left off and the viewport at full size, so later drawing
// has to set the state it needs.
void DepthOfFieldPass::End(const DepthOfField& effect, float nearPlane, float farPlane) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);

    glBindFramebuffer(GL_FRAMEBUFFER, blurFbo_);
    glViewport(0, 0, std::max(1, width_ / kBlurDivisor), std::max(1, height_ / kBlurDivisor));
    blur_.Use();
    glUniform1i(blur_.Uniform("uColor"), 0);
    // Taps three full-size pixels apart, each a bilinear mean of four: the 3
    // by 3 gather spans a blurred pixel and half of each neighbour.
    glUniform2f(blur_.Uniform("uStep"), 3.0f / static_cast<float>(width_),
                3.0f / static_cast<float>(height_));
    SetFocus(blur_, effect, nearPlane, farPlane);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<unsigned>(screenFbo_));
    glViewport(0, 0, width_, height_);
    composite_.Use();
    // Bound only after the switch away from the blur framebuffer, so the texture is not read while
    // it is the draw target. Units 0 and 1 still hold colour and depth from the first draw.
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, blurred_);
    glUniform1i(composite_.Uniform("uColor"), 0);
    glUniform1i(composite_.Uniform("uBlurred"), 2);
    SetFocus(composite_, effect, nearPlane, farPlane);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    // Releases the textures that the next frame draws into, and ends with unit 0 active.
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
}

}  // namespace td
