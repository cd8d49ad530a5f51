// Materials keep their look whichever shader variant their batch is drawn
// with: at "high" a batch takes the ground's detail and the clear coat only
// when one of its meshes is in a material that uses them, by the instance's
// own material or, for a library mesh, by its vertices'.

#include <epoxy/gl.h>

#include <cmath>

#include "platform/engine/camera.h"
#include "platform/engine/light.h"
#include "platform/engine/mesh_library.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/object.h"
#include "platform/engine/render_settings.h"
#include "platform/engine/scene.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/scene_renderer.h"
#include "render_fixture.h"

namespace td {
namespace {

const Color kGrey(0.5f, 0.5f, 0.5f, 1.0f);

void BuildPatches(Scene& scene) {
    auto& settings = scene.CreateObject("RenderSettings").AddComponent<RenderSettings>();
    settings.fog = false;
    GameObject& sun = scene.CreateObject("Sun");
    sun.transform().SetLocalEulerAngles(Vec3(60.0f, 20.0f, 0.0f));
    sun.AddComponent<Light>();
    GameObject& eye = scene.CreateObject("Camera");
    eye.AddComponent<Camera>();
}

const bool kRegistered = SceneManager::RegisterScene("RenderTestPatches", BuildPatches);

// Brightness of a box of the picture, in shares of its size: mean and spread.
struct Spread {
    double mean = 0.0, deviation = 0.0;
};

Spread RegionSpread(const Picture& p, float x0, float y0, float x1, float y1) {
    double sum = 0.0, squares = 0.0;
    long n = 0;
    for (int y = static_cast<int>(y0 * p.height); y < static_cast<int>(y1 * p.height); ++y)
        for (int x = static_cast<int>(x0 * p.width); x < static_cast<int>(x1 * p.width); ++x) {
            const unsigned char* c = p.At(x, y);
            const double b = (c[0] + c[1] + c[2]) / 3.0;
            sum += b;
            squares += b * b;
            ++n;
        }
    if (n == 0) return {};
    const double mean = sum / n;
    return {mean, std::sqrt(std::max(0.0, squares / n - mean * mean))};
}

// Mean of blue less red over a box of the picture: the sky's tint.
double Blueness(const Picture& p, float x0, float y0, float x1, float y1) {
    double sum = 0.0;
    long n = 0;
    for (int y = static_cast<int>(y0 * p.height); y < static_cast<int>(y1 * p.height); ++y)
        for (int x = static_cast<int>(x0 * p.width); x < static_cast<int>(x1 * p.width); ++x, ++n)
            sum += p.At(x, y)[2] - p.At(x, y)[0];
    return n ? sum / n : 0.0;
}

class MaterialsScreenshotTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        ASSERT_TRUE(kRegistered);
        Load("RenderTestPatches");
        render_->SetQuality(RenderQuality::High);
    }

    // A grey library quad, 1 m a side, all its vertices in `material`.
    int QuadIn(MeshMaterial material) {
        LibraryMesh quad;
        quad.name = "quad " + std::to_string(static_cast<int>(material));
        quad.data = BuildUnitMesh(MeshShape::Plane);
        for (MeshVertex& v : quad.data.vertices) {
            v.material = static_cast<float>(material);
            v.color = kGrey;  // paint takes the renderer's colour, the rest their own
        }
        return engine_->Service<MeshLibrary>().Add(std::move(quad));
    }

    // A 6 m square patch on the ground at `x`: a library quad when `mesh`,
    // else the plane shape in `material`.
    GameObject& Patch(float x, MeshMaterial material, int mesh = 0) {
        GameObject& go = engine_->scenes().activeScene().CreateObject("Patch");
        go.transform().localPosition = Vec3(x, 0.0f, 0.0f);
        auto& renderer = go.AddComponent<MeshRenderer>();
        renderer.color = kGrey;
        if (mesh) {
            go.transform().localScale = Vec3(6.0f, 1.0f, 6.0f);
            renderer.shape = MeshShape::Custom;
            renderer.mesh = mesh;
        } else {
            renderer.shape = MeshShape::Plane;
            renderer.size = Vec3(6.0f, 1.0f, 6.0f);
            renderer.material = material;
        }
        return go;
    }

    void LookFrom(Vec3 from, Vec3 at, Vec3 up = Vec3(0, 1, 0)) {
        Transform& eye = engine_->scenes().activeScene().Find("/Camera")->transform();
        eye.localPosition = from;
        eye.LookAt(at, up);
    }
};

// From 16 m straight above, 6 m patches at x -8, 0 and 8 fill about a tenth
// of the picture's width each: asphalt shows its grain whether a library
// mesh's vertices or a plane's own material say it; plain ground is even.
TEST_F(MaterialsScreenshotTest, AsphaltShowsItsGrainWhicheverSaysIt) {
    Patch(-8.0f, MeshMaterial::Asphalt, QuadIn(MeshMaterial::Asphalt));
    Patch(0.0f, MeshMaterial::Asphalt);
    Patch(8.0f, MeshMaterial::Plain);
    LookFrom(Vec3(0, 16, 0), Vec3(0, 0, 0), Vec3(0, 0, 1));
    const Picture shot = Frames(2);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const Spread mesh = RegionSpread(shot, 0.2f, 0.4f, 0.31f, 0.6f);
    const Spread plane = RegionSpread(shot, 0.45f, 0.4f, 0.55f, 0.6f);
    const Spread plain = RegionSpread(shot, 0.69f, 0.4f, 0.8f, 0.6f);
    EXPECT_LT(plain.deviation, 1.5) << "plain ground is even";
    EXPECT_GT(mesh.deviation, plain.deviation + 4.0) << "the library mesh's asphalt lost its grain";
    EXPECT_GT(plane.deviation, plain.deviation + 4.0) << "the plane's asphalt lost its grain";
}

// Seen low along the ground, grey paint mirrors the blue sky at that
// grazing angle and a plain patch of the same grey does not, whether the
// paint is a library mesh's or the plane's own.
TEST_F(MaterialsScreenshotTest, PaintMirrorsTheSkyWhicheverSaysIt) {
    GameObject& paintMesh = Patch(-3.5f, MeshMaterial::Paint, QuadIn(MeshMaterial::Paint));
    GameObject& plainPlane = Patch(3.5f, MeshMaterial::Plain);
    LookFrom(Vec3(0.0f, 1.0f, -9.0f), Vec3(0.0f, 0.0f, 0.0f));
    const Picture mixed = Frames(2);
    // The same again with the paint on the plane shape and the plain patch a
    // library mesh: each batch holds one kind only.
    Object::Destroy(paintMesh);
    Object::Destroy(plainPlane);
    Frames(1);
    Patch(-3.5f, MeshMaterial::Paint);
    Patch(3.5f, MeshMaterial::Plain, QuadIn(MeshMaterial::Plain));
    const Picture swapped = Frames(2);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    for (const Picture* shot : {&mixed, &swapped}) {
        const double paint = Blueness(*shot, 0.25f, 0.49f, 0.45f, 0.53f);
        const double plain = Blueness(*shot, 0.55f, 0.49f, 0.75f, 0.53f);
        EXPECT_GT(paint, plain + 15.0) << (shot == &mixed ? "library paint" : "plane paint");
    }
}

}  // namespace
}  // namespace td
