/*
 * Builds and caches variants of the lit mesh program, one slot for each mix of shadow taps, ground
 * detail and clear coat. Init must run first: it tries the full variant and then the plain one,
 * and For relies on the plain one being there whenever another cannot be had. Prepare fills the
 * cache through For ahead of drawing.
 */
#include "platform/render/lit_shaders.h"

#include <epoxy/gl.h>

#include "platform/engine/log.h"
#include "platform/render/scene_frame.h"
#include "platform/render/scene_shaders.h"

namespace td {

// Packs the settings into 0 to 11: four taps with detail and clear coat give 2 * 4 + 2 + 1 = 11,
// the last of kVariants.
int LitShaders::Index(int taps, bool detail, bool clearCoat) {
    const int shadow = taps <= 0 ? 0 : (taps == 1 ? 1 : 2);
    return shadow * 4 + (detail ? 2 : 0) + (clearCoat ? 1 : 0);
}

GlProgram* LitShaders::Build(int taps, bool detail, bool clearCoat, bool broken,
                             std::string& error) {
    // Grouped exactly as in Index, so tap counts that share a slot also share the same shader
    // text.
    const int shown = taps <= 0 ? 0 : (taps == 1 ? 1 : 4);
    std::string text = broken ? "this line breaks the shader;\n" : "";
    text += "#define TD_SHADOW_TAPS " + std::to_string(shown) + "\n#define TD_DETAIL " +
            (detail ? "1" : "0") + "\n#define TD_CLEAR_COAT " + (clearCoat ? "1" : "0") + "\n" +
            prelude_ + shaders::kMeshFragment;
    auto program = std::make_unique<GlProgram>();
    if (!program->Build(shaders::kMeshVertex, text, error)) return nullptr;
    program->Use();
    // Sampler units are stored in the program, so setting them once after the link is enough.
    glUniform1i(program->Uniform("uShadowMap"), scene::kShadowUnit);
    glUniform1i(program->Uniform("uDetail"), scene::kDetailUnit);
    glUseProgram(0);
    auto& slot = variants_[static_cast<size_t>(Index(taps, detail, clearCoat))];
    slot = std::move(program);
    return slot.get();
}

bool LitShaders::Init(const std::string& prelude, bool broken, std::string& error) {
    prelude_ = prelude;
    variants_ = {};
    plain_ = false;
    refused_ = {};
    std::string litError;
    if (!Build(4, true, true, broken, litError)) {
        Debug::LogError("Renderer: the lit mesh shader did not build; drawing plain light (" +
                        litError + ")");
        plain_ = true;
    }
    // The plain variant is always there to stand in.
    return Build(0, false, true, false, error) != nullptr;
}

const GlProgram& LitShaders::For(int taps, bool detail, bool clearCoat) {
    // These settings lead to the slot that Init filled last, so no other variant is attempted.
    if (plain_) {
        taps = 0;
        detail = false;
        clearCoat = true;
    }
    const auto index = static_cast<size_t>(Index(taps, detail, clearCoat));
    if (variants_[index]) return *variants_[index];
    std::string error;
    if (!refused_[index]) {
        if (GlProgram* built = Build(taps, detail, clearCoat, false, error)) return *built;
        // The full variant built, so this should too; the plain one stands in.
        Debug::LogError("Renderer: a lit shader variant did not build (" + error + ")");
        refused_[index] = true;
    }
    return *variants_[static_cast<size_t>(Index(0, false, true))];
}

void LitShaders::Prepare(int taps, bool detail, bool clearCoat) {
    // When a setting is already off its two passes ask for the same variant, and the second finds
    // it cached.
    for (bool d : {detail, false})
        for (bool c : {clearCoat, false}) For(taps, d, c);
}

}  // namespace td
