#pragma once
// The depth-of-field image effect of a camera that carries an enabled
// DepthOfField. The 3D pass draws into this pass's colour and depth
// textures instead of the screen; then a quarter-size blur gathers each
// pixel's neighbours, weighted by how far each of them is out of focus (a
// sharp thing does not bleed into a blurred background), and the composite
// writes to the screen the sharp picture mixed with the blurred one by each
// pixel's distance from the focal plane. Targets are made again only when
// the viewport's size changes, so a steady frame allocates nothing.

#include <string>

#include "platform/render/gl_program.h"

namespace td {

class DepthOfField;

class DepthOfFieldPass {
  public:
    DepthOfFieldPass() = default;
    ~DepthOfFieldPass();
    DepthOfFieldPass(const DepthOfFieldPass&) = delete;
    DepthOfFieldPass& operator=(const DepthOfFieldPass&) = delete;

    bool Init(std::string& error);
    // Makes the pass's framebuffer the target of the 3D pass. False (the
    // scene then draws straight to the screen) when it cannot be made.
    bool Begin(int width, int height);
    // Blurs and composites onto the framebuffer that was bound at Begin.
    void End(const DepthOfField& effect, float nearPlane, float farPlane);

  private:
    bool MakeTargets(int width, int height);
    void FreeTargets();

    GlProgram blur_, composite_;
    unsigned vao_ = 0;
    unsigned sceneFbo_ = 0, color_ = 0, depth_ = 0;
    unsigned blurFbo_ = 0, blurred_ = 0;
    int width_ = 0, height_ = 0;
    int screenFbo_ = 0;
    bool failed_ = false;  // targets refused at this size: logged once
};

}  // namespace td
