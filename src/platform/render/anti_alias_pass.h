#pragma once
// Smooth edges for the 3D pass. MSAA: the scene draws into a multisampled
// framebuffer that is resolved into the target bound at Begin (colour, and
// depth when a depth-of-field pass reads it after). FXAA: the scene draws
// into a colour texture and a full-screen pass writes it to the target,
// blending along the edges it finds in the picture's brightness. Targets are
// made again only when the size or the mode changes; a framebuffer the
// driver refuses is logged once and the scene is drawn without the pass.

#include <string>

#include "platform/render/gl_program.h"
#include "platform/render/render_quality.h"

namespace td {

class AntiAliasPass {
  public:
    AntiAliasPass() = default;
    ~AntiAliasPass();
    AntiAliasPass(const AntiAliasPass&) = delete;
    AntiAliasPass& operator=(const AntiAliasPass&) = delete;

    bool Init(std::string& error);
    // The most samples the context gives a multisampled framebuffer; 0 none.
    int maxSamples() const { return maxSamples_; }
    // Test hook: behave as if the driver refused every framebuffer.
    void RefuseTargets(bool refuse) { refuse_ = refuse; }

    // Binds the pass's framebuffer for the scene; false (draw straight to
    // the current target) when the mode is None or no target can be made.
    // `keepDepth`: a later pass reads the depth, which only MSAA hands on.
    bool Begin(AntiAlias mode, int samples, int width, int height, bool keepDepth = false);
    // Resolves (MSAA) or filters (FXAA) onto the target bound at Begin.
    void End(bool withDepth);
    // The mode the last Begin ran, for the frame's statistics.
    AntiAlias active() const { return active_; }

  private:
    bool MakeTargets(AntiAlias mode, int samples, int width, int height);
    void FreeTargets();

    GlProgram fxaa_;
    unsigned vao_ = 0;
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;  // renderbuffers for MSAA, textures for FXAA
    AntiAlias mode_ = AntiAlias::None, active_ = AntiAlias::None;
    int samples_ = 0, width_ = 0, height_ = 0;
    int target_ = 0;
    int maxSamples_ = 0;
    bool refuse_ = false;
    bool failed_ = false;  // refused at this size and mode: logged once
};

}  // namespace td
