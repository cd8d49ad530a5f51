// The renderer's quality levels and its fallbacks on screen: each level
// draws the practice course with what it promises (the shadow map from
// medium up, smoothed edges), a lit shader that does not build, a shadow map
// or an anti-aliasing framebuffer the driver refuses are logged and drawn
// around, every variant of the lit shader builds, and odd window sizes draw
// without a GL error.

#include <epoxy/gl.h>

#include <set>

#include "platform/engine/log.h"
#include "platform/render/lit_shaders.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/scene_shaders.h"
#include "render_fixture.h"

namespace td {
namespace {

int Colours(const Picture& shot) {
    std::set<unsigned> colours;
    for (int y = 0; y < shot.height; y += 3)
        for (int x = 0; x < shot.width; x += 3) {
            const unsigned char* p = shot.At(x, y);
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
    return static_cast<int>(colours.size());
}

// The sky at the top is blue and the ground below it is not: the picture
// is a scene, not a black or a cleared window.
void ExpectSkyAndGround(const Picture& shot, const char* what) {
    const unsigned char* sky = shot.At(shot.width / 2, shot.height / 20);
    const unsigned char* ground = shot.At(shot.width / 10, shot.height * 9 / 10);
    EXPECT_GT(sky[2], sky[0] + 30) << what << ": no blue sky";
    EXPECT_GT(std::abs(sky[2] - ground[2]), 40) << what << ": no ground below the sky";
    EXPECT_GT(Colours(shot), 200) << what << ": the picture is blank";
}

class QualityScreenshotTest : public RenderFixture {
  protected:
    void Reattach(const RenderFaults& faults) {
        render_->Detach();
        std::string error;
        ASSERT_TRUE(render_->Attach(error, faults)) << error;
        render_->SetViewport(kWidth, kHeight);
    }
};

TEST_F(QualityScreenshotTest, EveryLevelDrawsThePracticeCourse) {
    if (!SceneManager::HasScene("Practice")) GTEST_SKIP() << "the practice scene is not linked";
    Load("Practice");
    struct Case {
        RenderQuality quality;
        bool shadowMapped;
        AntiAlias edges;
    };
    // MSAA where the context has it, else FXAA.
    const AntiAlias best = render_->scene()->maxSamples() >= 2 ? AntiAlias::Msaa : AntiAlias::Fxaa;
    const Case cases[] = {
        {RenderQuality::Low, false, AntiAlias::None},
        {RenderQuality::Medium, true, AntiAlias::Fxaa},
        {RenderQuality::High, true, best},
    };
    for (const Case& c : cases) {
        render_->SetQuality(c.quality);
        const Picture shot = Frames(3);
        const char* name = QualityName(c.quality).data();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << name;
        ExpectSkyAndGround(shot, name);
        const SceneRenderStats& stats = render_->scene()->stats();
        EXPECT_EQ(stats.shadowMapped, c.shadowMapped) << name;
        EXPECT_EQ(stats.antiAlias, c.edges) << name;
        EXPECT_LE(stats.drawCalls, 200) << name;
    }
}

// Each level draws with a variant of its own: every one must build, not
// only the full one Init tries, and each is a program of its own.
TEST_F(QualityScreenshotTest, EveryLitShaderVariantBuilds) {
    LitShaders lit;
    std::string error;
    const std::string prelude = std::string(shaders::kFogFunction) + shaders::kToneFunctions;
    ASSERT_TRUE(lit.Init(prelude, false, error)) << error;
    EXPECT_FALSE(lit.plain());
    std::set<unsigned> programs;
    for (int taps : {0, 1, 4})
        for (bool detail : {false, true})
            for (bool coat : {false, true}) {
                const GlProgram& p = lit.For(taps, detail, coat);
                EXPECT_NE(p.id(), 0u) << taps << " taps, detail " << detail << ", coat " << coat;
                programs.insert(p.id());
            }
    EXPECT_EQ(programs.size(), 12u);
    EXPECT_FALSE(Debug::Contains("lit shader variant did not build"));
    // Broken, every request gets the plain variant.
    LitShaders broken;
    ASSERT_TRUE(broken.Init(prelude, true, error)) << error;
    EXPECT_TRUE(broken.plain());
    EXPECT_EQ(broken.For(4, true, true).id(), broken.For(0, false, false).id());
}

TEST_F(QualityScreenshotTest, ALitShaderThatDoesNotBuildFallsBackToPlainLight) {
    if (!SceneManager::HasScene("Practice")) GTEST_SKIP() << "the practice scene is not linked";
    RenderFaults faults;
    faults.breakLitShader = true;
    Reattach(faults);
    EXPECT_TRUE(render_->scene()->litShaderPlain());
    EXPECT_TRUE(Debug::Contains("the lit mesh shader did not build"));
    Load("Practice");
    const Picture shot = Frames(3);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    ExpectSkyAndGround(shot, "plain");
    EXPECT_FALSE(render_->scene()->stats().shadowMapped) << "plain light has no shadow map";
}

TEST_F(QualityScreenshotTest, RefusedFramebuffersLeaveBlobsAndPlainEdges) {
    if (!SceneManager::HasScene("Practice")) GTEST_SKIP() << "the practice scene is not linked";
    RenderFaults faults;
    faults.refuseShadowMap = true;
    faults.refuseAntiAlias = true;
    Reattach(faults);
    EXPECT_FALSE(render_->scene()->shadowMapAvailable());
    EXPECT_TRUE(Debug::Contains("shadow map framebuffer incomplete"));
    Load("Practice");
    for (RenderQuality q : {RenderQuality::Medium, RenderQuality::High}) {
        render_->SetQuality(q);
        const Picture shot = Frames(2);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        ExpectSkyAndGround(shot, QualityName(q).data());
        EXPECT_FALSE(render_->scene()->stats().shadowMapped);
        EXPECT_EQ(render_->scene()->stats().antiAlias, AntiAlias::None);
    }
    EXPECT_TRUE(Debug::Contains("framebuffer at 1280x720; edges drawn without smoothing"));
}

// Minimised (no pixels), a single pixel, and 32:9: nothing fails, and the
// wide view keeps its aspect (the sky is still at the top, the ground at the
// bottom, across the whole width).
TEST_F(QualityScreenshotTest, OddWindowSizesDrawWithoutErrors) {
    if (!SceneManager::HasScene("Practice")) GTEST_SKIP() << "the practice scene is not linked";
    Load("Practice");
    for (auto [w, h] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{1, 720}}) {
        Frames(2, w, h);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << w << "x" << h;
    }
    const Picture wide = Frames(2, kWidth, kWidth * 9 / 32);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    ExpectSkyAndGround(wide, "32:9");
    const Picture back = Frames(2);
    ExpectSkyAndGround(back, "back at 16:9");
}

}  // namespace
}  // namespace td
