#pragma once
// The lit mesh shader in the variants the frames ask for: with or without
// the shadow map (one compare or four), with or without the ground's detail
// textures, with or without the clear coat's sky mirror and highlight. Software GL runs every
// branch of a shader for every pixel, so a level that turns a feature off needs a shader without
// its code, not a uniform that skips it. Variants build the first time they are asked for.
//
// When the full variant does not build at Init, every request gets the
// plain one (no shadow map, no detail; the clear coat kept), which is what
// the fallback draws.

#include <array>
#include <memory>
#include <string>

#include "platform/render/gl_program.h"
#include "platform/render/material_kinds.h"

namespace td {

class LitShaders {
  public:
    // `prelude` goes before the fragment body (fog and tone functions);
    // `broken` acts out a lit shader that does not build, for the tests.
    // False with `error` set when not even the plain variant builds.
    bool Init(const std::string& prelude, bool broken, std::string& error);
    // `taps` 0 without the shadow map, 1 for a single compare, more for four.
    const GlProgram& For(int taps, bool detail, bool clearCoat = true);
    // The variant for a batch of meshes in `kinds` (InstanceBatch::kinds):
    // the detail and the clear coat only where one of them takes it.
    const GlProgram& ForKinds(int taps, bool detail, bool clearCoat, unsigned kinds) {
        return For(taps, detail && (kinds & kDetailKinds) != 0,
                   clearCoat && (kinds & kClearCoatKinds) != 0);
    }
    // Builds ahead the variants ForKinds can give for these settings, so
    // none is built in the middle of play.
    void Prepare(int taps, bool detail, bool clearCoat);
    bool plain() const { return plain_; }

  private:
    static constexpr int kVariants = 12;
    static int Index(int taps, bool detail, bool clearCoat);
    GlProgram* Build(int taps, bool detail, bool clearCoat, bool broken, std::string& error);

    std::string prelude_;
    std::array<std::unique_ptr<GlProgram>, kVariants> variants_;
    std::array<bool, kVariants> refused_{};  // failed to build once: not tried again
    bool plain_ = false;
};

}  // namespace td
