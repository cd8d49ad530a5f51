// Library meshes on screen: a Custom renderer draws its mesh in its paint,
// all renderers of one mesh go out in one draw call, and copies wholly
// outside the view are not sent at all.

#include <epoxy/gl.h>

#include "platform/engine/camera.h"
#include "platform/engine/mesh_library.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/scene.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/scene_renderer.h"
#include "render_fixture.h"

namespace td {
namespace {

// The eye sits 10 units back on Z and looks along +Z, so a piece at the origin lands on the centre
// pixel.
void BuildEmptyView(Scene& scene) {
    GameObject& eye = scene.CreateObject("Camera");
    eye.transform().localPosition = Vec3(0, 0, -10);
    eye.AddComponent<Camera>();
}

// Registration runs as this constant is initialised, before the test body, so Load can find the
// scene by name.
const bool kRegistered = SceneManager::RegisterScene("RenderTestEmptyView", BuildEmptyView);

class MeshLibraryScreenshotTest : public RenderFixture {};

TEST_F(MeshLibraryScreenshotTest, CustomMeshesDrawInOneCallAndOnlyWhenInView) {
    ASSERT_TRUE(kRegistered);
    Load("RenderTestEmptyView");
    const Picture empty = Frames(1);
    // Copied out while no piece exists, as the baseline that shows the mesh itself costs at least
    // one call.
    const int baseCalls = render_->scene()->stats().drawCalls;
    LibraryMesh box;
    box.name = "test box";
    box.data = BuildUnitMesh(MeshShape::Box);
    const int id = engine_->Service<MeshLibrary>().Add(std::move(box));
    Scene& scene = engine_->scenes().activeScene();
    auto place = [&](Vec3 at) {
        GameObject& go = scene.CreateObject("Piece");
        go.transform().localPosition = at;
        go.transform().localScale = Vec3(3.0f);
        auto& mesh = go.AddComponent<MeshRenderer>();
        mesh.shape = MeshShape::Custom;
        mesh.mesh = id;
        mesh.color = Color(0.9f, 0.1f, 0.1f, 1.0f);
    };
    place(Vec3(0, 0, 0));
    place(Vec3(-3, 1, 4));
    const Picture shot = Frames(1);
    // A reference, so the checks after later frames read the renderer's current counts, whereas
    // calls keeps the value of the two-piece frame.
    const SceneRenderStats& stats = render_->scene()->stats();
    EXPECT_EQ(stats.meshInstances, 2);
    const int calls = stats.drawCalls;
    EXPECT_GT(calls, baseCalls);
    const unsigned char* centre = shot.At(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre[0], centre[1] + 60) << "the box in its paint";
    EXPECT_NE(centre[0], empty.At(kWidth / 2, kHeight / 2)[0]);

    // These are 50 units behind the eye, so the count has to stay at 2 although the scene now
    // holds 52 pieces.
    for (int i = 0; i < 50; ++i) place(Vec3(static_cast<float>(i), 0, -60));  // behind the eye
    Frames(1);
    EXPECT_EQ(stats.meshInstances, 2);
    // Ten columns by five rows in front of the eye: i = 37 gives x = 2 and, by integer division, z
    // = 23.
    for (int i = 0; i < 50; ++i)
        place(Vec3(static_cast<float>(i % 10) - 5.0f, 3.0f, 20.0f + i / 10));
    Frames(1);
    EXPECT_EQ(stats.meshInstances, 52);
    EXPECT_EQ(stats.drawCalls, calls) << "one mesh, the same calls however many copies";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace td
