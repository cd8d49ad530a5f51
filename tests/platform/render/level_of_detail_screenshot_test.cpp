// Far round things drawn with fewer facets: a cylinder, a cone and a library
// mesh with a coarse stand-in switch to it once they are small enough on
// screen for their quality level, and are still drawn; a library mesh with
// no stand-in is drawn as it is at any distance.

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

// The camera at the origin looks along +Z with a 60 degree view: a thing
// 1 m across at d metres spans 1 / (1.155 d) of the view's height.
void BuildOpenView(Scene& scene) {
    scene.CreateObject("Camera").AddComponent<Camera>();
}

const bool kRegistered = SceneManager::RegisterScene("RenderTestOpenView", BuildOpenView);

// How far ahead each piece stands: about 11%, 4.8% and 2.6% of the view's
// height, against stand-ins from 3.5% ("high"), 5% ("medium"), 7% ("low").
constexpr float kDistances[] = {8.0f, 18.0f, 33.0f};

class LevelOfDetailScreenshotTest : public RenderFixture {
  protected:
    void Place(Vec3 at, MeshShape shape, int mesh = 0) {
        GameObject& go = engine_->scenes().activeScene().CreateObject("Piece");
        go.transform().localPosition = at;
        auto& renderer = go.AddComponent<MeshRenderer>();
        renderer.shape = shape;
        renderer.mesh = mesh;
        renderer.size = Vec3(1.0f);
    }
    int AddMesh(const char* name, int coarse) {
        LibraryMesh mesh;
        mesh.name = name;
        mesh.data = BuildUnitMesh(MeshShape::Cylinder);
        mesh.coarseMesh = coarse;
        mesh.coarseDetail = 1.0f;
        return engine_->Service<MeshLibrary>().Add(std::move(mesh));
    }
};

TEST_F(LevelOfDetailScreenshotTest, FarRoundThingsTakeTheirCoarseStandInsAndStillDraw) {
    ASSERT_TRUE(kRegistered);
    Load("RenderTestOpenView");
    LibraryMesh stand;
    stand.name = "coarse cylinder";
    stand.data = BuildUnitMesh(MeshShape::Cylinder, kCoarseRoundSegments);
    const int coarse = engine_->Service<MeshLibrary>().Add(std::move(stand));
    const int withStandIn = AddMesh("cylinder with a stand-in", coarse);
    const int without = AddMesh("cylinder alone", 0);
    // A row of four across at each distance: the three that can go coarse,
    // then the library mesh that cannot.
    for (float d : kDistances) {
        Place(Vec3(-1.5f, 0.0f, d), MeshShape::Cylinder);
        Place(Vec3(-0.5f, 0.0f, d), MeshShape::Cone);
        Place(Vec3(0.5f, 0.0f, d), MeshShape::Custom, withStandIn);
        Place(Vec3(1.5f, 0.0f, d), MeshShape::Custom, without);
    }
    struct Case {
        RenderQuality quality;
        int coarseRows;  // the farthest rows that go coarse
    };
    for (const Case c : {Case{RenderQuality::High, 1}, Case{RenderQuality::Medium, 2},
                         Case{RenderQuality::Low, 2}}) {
        render_->SetQuality(c.quality);
        Frames(1);
        const SceneRenderStats& stats = render_->scene()->stats();
        EXPECT_EQ(stats.coarseInstances, 3 * c.coarseRows) << QualityName(c.quality);
        EXPECT_EQ(stats.meshInstances, 12) << QualityName(c.quality) << ": every piece drawn";
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace td
