/*
 * Owns a depth-only framebuffer and works out the matrices that draw into it and read from it.
 * Create must succeed first, since Fit takes its texel size from the map's size; then each Fit
 * sets the matrices, and casters are drawn between Begin and End. Begin keeps the caller's
 * framebuffer and viewport in members for End to put back, so the two must pair and can't nest.
 */
#include "platform/render/shadow_map.h"

#include <epoxy/gl.h>

#include <cmath>

namespace td {
namespace {

// Depth reach in front of and behind the covered ground along the light:
// tall scenery (a control tower) well up the light's way still casts.
constexpr float kDepthReach = 220.0f;

}  // namespace

ShadowMap::~ShadowMap() {
    Destroy();
}

void ShadowMap::Destroy() {
    if (depth_) glDeleteTextures(1, &depth_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    depth_ = fbo_ = 0;
    size_ = 0;
}

// Starts by destroying the old map, so it can be called again to change the size. On failure
// everything is released and ready() is false.
bool ShadowMap::Create(int size, std::string& error, bool refuse) {
    Destroy();
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    // There is no colour attachment, so colour drawing and reading are both switched off for this
    // framebuffer.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status =
        refuse ? GL_FRAMEBUFFER_UNSUPPORTED : glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The caller's binding comes back before the status is judged, so the failure path restores it
    // too.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<unsigned>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "shadow map framebuffer incomplete (status " + std::to_string(status) + ") at " +
                std::to_string(size) + "x" + std::to_string(size);
        Destroy();
        return false;
    }
    size_ = size;
    return true;
}

void ShadowMap::Fit(Vec3 focus, float radius, Vec3 lightDirection) {
    const Vec3 dir = glm::normalize(lightDirection);
    // lookAt needs an up vector that isn't parallel to the view; for a nearly vertical light Y
    // would be, so Z stands in.
    const Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    // A view turned along the light from the world's origin: translating it
    // by whole texels keeps every texel on the same piece of ground.
    const Mat4 turn = glm::lookAtRH(Vec3(0.0f), dir, up);
    Vec3 c = Vec3(turn * Vec4(focus, 1.0f));
    // A radius of 51.2 over 2048 texels gives 0.05 m a texel; a focus at x = 3.47 then snaps down
    // to 3.45.
    texelWorld_ = 2.0f * radius / static_cast<float>(size_ > 0 ? size_ : 1);
    c.x = std::floor(c.x / texelWorld_) * texelWorld_;
    c.y = std::floor(c.y / texelWorld_) * texelWorld_;
    // The view looks down -Z: the focus lies at distance -c.z.
    const Mat4 projection = glm::orthoRH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                            -c.z - kDepthReach, -c.z + kDepthReach);
    lightViewProjection_ = projection * turn;
    const Mat4 toTexture =
        glm::scale(glm::translate(Mat4(1.0f), Vec3(0.5f)), Vec3(0.5f));  // -1..1 -> 0..1
    shadowMatrix_ = toTexture * lightViewProjection_;
}

void ShadowMap::Begin() {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFbo_);
    glGetIntegerv(GL_VIEWPORT, previousViewport_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    // glClear obeys the depth mask: with writes left off by an earlier pass, the old depths would
    // stay.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::End() {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<unsigned>(previousFbo_));
    glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2],
               previousViewport_[3]);
}

}  // namespace td
