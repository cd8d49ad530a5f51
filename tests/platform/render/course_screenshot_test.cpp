// A level's course as the chase camera sees it: the checkpoint gates and the
// flags glow orange from afar, the kerbs paint the bends red, and each goes
// when its part of the course is hidden.

#include <cstdlib>
#include <string>

#include "content/level_builder.h"
#include "content/levels/level_file.h"
#include "content/levels/shipped_levels.h"
#include "game/level_manager.h"
#include "platform/engine/camera.h"
#include "platform/engine/light.h"
#include "platform/engine/render_settings.h"
#include "platform/engine/scene.h"
#include "render_fixture.h"

namespace td {
namespace {

struct View {
    int level;
    levels::GroundPoint eye, target;
    float height;
};

View g_view{};
GameObject* g_root = nullptr;

void BuildCourseView(Scene& scene) {
    const auto& file = levels::ShippedLevelFiles().at(static_cast<size_t>(g_view.level - 1));
    const levels::LevelData level = levels::ParseLevelFile(file.name, file.text);
    scene.CreateObject("RenderSettings").AddComponent<RenderSettings>();
    GameObject& sun = scene.CreateObject("Sun");
    sun.transform().SetLocalEulerAngles(Vec3(50.0f, -30.0f, 0.0f));
    sun.AddComponent<Light>().directional = true;
    g_root = &BuildLevel(scene, level);
    g_root->SetActive(true);
    GameObject& eye = scene.CreateObject("Camera");
    eye.transform().localPosition = Vec3(g_view.eye.x, g_view.height, g_view.eye.z);
    eye.transform().LookAt(Vec3(g_view.target.x, 0.0f, g_view.target.z), Vec3(0, 1, 0));
    eye.AddComponent<Camera>();
}

const bool kRegistered = SceneManager::RegisterScene("RenderTestCourseView", BuildCourseView);

int Count(const Picture& p, bool (*is)(const unsigned char*)) {
    int n = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) n += is(p.At(x, y)) ? 1 : 0;
    return n;
}

// The gates' and flags' glow: a deep orange nothing else on a course wears.
bool GlowingOrange(const unsigned char* c) {
    return c[0] > 200 && c[1] > 40 && c[1] < 170 && c[2] < 80;
}

bool KerbRed(const unsigned char* c) {
    return c[0] > 110 && c[1] < 60 && c[2] < 60;
}

class CourseScreenshotTest : public RenderFixture {
  protected:
    Picture Shot(const View& view) {
        g_view = view;
        Load("RenderTestCourseView");
        return Frames(12);  // the flags hide all but the first after 0.1 s
    }
    void Keep(const Picture& p, const char* name) {
        if (const char* dir = std::getenv("TD_KEEP_SHOTS")) {
            std::string error;
            WritePng(p, std::string(dir) + "/" + name + ".png", error);
        }
    }
};

TEST_F(CourseScreenshotTest, CheckpointGatesAndFlagsGlowFromAfar) {
    // Level 4 from behind its start, looking down the first straight at its
    // first checkpoint and first flag.
    const Picture shown = Shot({4, {0.0f, -12.0f}, {0.0f, 60.0f}, 3.0f});
    Keep(shown, "course-gates");
    for (const Ref<GameObject>& checkPoint : g_root->GetComponent<LevelManager>()->checkPoints)
        checkPoint->SetActive(false);
    for (int i = 1; Transform* flag = g_root->transform().Find("Flag" + std::to_string(i)); ++i)
        flag->gameObject().SetActive(false);
    const Picture hidden = Frames(1);
    const int glowing = Count(shown, GlowingOrange);
    EXPECT_GT(glowing, 400) << "gates and flags in view";
    EXPECT_LT(Count(hidden, GlowingOrange), glowing / 10) << "the glow is theirs";
}

TEST_F(CourseScreenshotTest, KerbsPaintTheBendRed) {
    // Level 1's one corner, from above its inside.
    const Picture shown = Shot({1, {-16.0f, 96.0f}, {0.0f, 120.0f}, 14.0f});
    Keep(shown, "course-kerbs");
    g_root->transform().Find("CourseMarkings")->gameObject().SetActive(false);
    const Picture bare = Frames(1);
    // The barriers are red too: the kerbs are the red that goes with them.
    EXPECT_GT(Count(shown, KerbRed) - Count(bare, KerbRed), 2000);
}

}  // namespace
}  // namespace td
