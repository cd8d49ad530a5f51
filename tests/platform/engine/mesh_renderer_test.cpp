/*
 * Checks that MeshRenderer::All follows activation, enabling and destruction, by comparing its
 * walk with the expected renderers after each change.
 */
#include "platform/engine/mesh_renderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine_fixture.h"
#include "platform/engine/object.h"

namespace td::testing {
namespace {

std::vector<MeshRenderer*> Drawn() {
    std::vector<MeshRenderer*> out;
    for (MeshRenderer* mr : MeshRenderer::All()) out.push_back(mr);
    return out;
}

// The draw pass walks what is shown, not every renderer that exists.
TEST_F(EngineTest, OnlyActiveEnabledMeshRenderersAreWalked) {
    GameObject& shown = scene().CreateObject("shown");
    auto& a = shown.AddComponent<MeshRenderer>();
    GameObject& hidden = scene().CreateObject("hidden");
    hidden.SetActive(false);
    // This renderer's own object stays active; only its inactive parent keeps it out of the walk.
    auto& b = scene().CreateObject("scenery", &hidden.transform()).AddComponent<MeshRenderer>();
    EXPECT_EQ(Drawn(), (std::vector<MeshRenderer*>{&a}));
    hidden.SetActive(true);
    EXPECT_EQ(Drawn(), (std::vector<MeshRenderer*>{&a, &b}));
    a.SetEnabled(false);
    EXPECT_EQ(Drawn(), (std::vector<MeshRenderer*>{&b}));
    // Takes the child and its renderer along. The other renderer is still disabled, so nothing is
    // left to draw.
    Object::Destroy(hidden);
    Frames(1);
    EXPECT_TRUE(Drawn().empty());
}

}  // namespace
}  // namespace td::testing
