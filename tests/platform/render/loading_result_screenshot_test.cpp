// The loading scene and the result page on screen, checked by the colours of
// their opaque parts in their rectangles, not pixel by pixel: the loading
// bar empty at first and filled from the left as the load goes on; the result
// page's panel, its buttons once they have grown in, and the stars revealed.

#include <epoxy/gl.h>

#include "content/scenes/result_page.h"
#include "game/game_manager.h"
#include "game/result.h"
#include "menu/loading/loading.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "render_fixture.h"

namespace td {
namespace {

constexpr const char* kResultScene = "ResultScreenshotLevel";

void BuildResultLevel(Scene& scene) {
    scene.CreateObject("GameManager").AddComponent<GameManager>();
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    AddResultPage(scene, canvas);
}
TD_REGISTER_SCENE(kResultScene, BuildResultLevel);

Vec3 Rgb(const Picture& shot, int x, int y) {
    const unsigned char* p = shot.At(x, y);
    return {p[0], p[1], p[2]};
}

bool Near(Vec3 pixel, Color expected, float tolerance = 24.0f) {
    return glm::length(pixel - Vec3(expected) * 255.0f) < tolerance;
}

// Screen y (from the top) of a canvas point `up` above the middle.
constexpr int Up(float up) {
    return static_cast<int>(360.0f - up);
}

class LoadingResultScreenshotTest : public RenderFixture {};

TEST_F(LoadingResultScreenshotTest, TheLoadingBarFillsFromTheLeft) {
    if (!SceneManager::HasScene("Loading")) GTEST_SKIP() << "the loading scene is not linked";
    Loading::nextlevel = "Practice";
    Load("Loading");
    const Picture first = Frames(2);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const Color track{0.16f, 0.18f, 0.24f, 1.0f};
    const Color fill{0.98f, 0.62f, 0.16f, 1.0f};
    const Color backdrop{0.05f, 0.06f, 0.09f, 1.0f};
    const int barY = Up(-170);
    EXPECT_TRUE(Near(Rgb(first, 300, barY), track)) << "no empty bar at first";
    EXPECT_TRUE(Near(Rgb(first, 1000, barY), track));
    EXPECT_TRUE(Near(Rgb(first, 40, 40), backdrop)) << "no backdrop";

    // On to half way: the left of the bar filled, the right not yet.
    Picture half;
    for (int i = 0; i < 30 && Loading::instance && Loading::instance->progressScaleValue < 0.5f;
         ++i)
        half = Frames(1);
    ASSERT_TRUE(Loading::instance) << "the load ended before it was half way";
    EXPECT_TRUE(Near(Rgb(half, 300, barY), fill)) << "the bar's left is not filled";
    EXPECT_TRUE(Near(Rgb(half, 1000, barY), track)) << "the bar's right is filled too soon";
}

TEST_F(LoadingResultScreenshotTest, TheResultPanelButtonsAndStars) {
    PlayerPrefs::Install(nullptr);
    PlayerPrefs::SetInt("selectedLevel", 1);
    Load(kResultScene);
    Frames(1);
    GameManager::_instance->starsCollected = 2;
    GameManager::isLevelComplete = true;
    engine_->scenes().Find("/Canvas/ResultPage")->SetActive(true);
    const Picture shown = Frames(60);  // the entrance has played, no star yet
    const Picture stars = Frames(150);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    const Color edge{0.98f, 0.62f, 0.16f, 1.0f};
    const Color row{0.15f, 0.19f, 0.29f, 1.0f};
    const Color green{0.22f, 0.7f, 0.32f, 1.0f};
    const Color orange{0.95f, 0.55f, 0.12f, 1.0f};
    const Color star{1.0f, 0.86f, 0.2f, 1.0f};
    const Color slot{0.2f, 0.24f, 0.34f, 1.0f};
    const int panelTop = Up(10 + 310 + 3);
    for (const Picture* shot : {&shown, &stars}) {
        EXPECT_TRUE(Near(Rgb(*shot, 640, panelTop), edge)) << "no edge on the panel";
        EXPECT_TRUE(Near(Rgb(*shot, 640 - 330, Up(10 + 110)), row)) << "no drift row";
        // Right of the captions: their icons and glyphs fill the rest.
        EXPECT_TRUE(Near(Rgb(*shot, 640 - 170 + 125, Up(10 - 250)), green)) << "no double reward";
        EXPECT_TRUE(Near(Rgb(*shot, 640 + 170 + 125, Up(10 - 250)), orange)) << "no continue button";
    }
    const int starY = Up(10 + 190);
    EXPECT_TRUE(Near(Rgb(shown, 640 - 105, starY), slot)) << "a star before 2.5 s";
    EXPECT_TRUE(Near(Rgb(stars, 640 - 105, starY), star)) << "no first star";
    EXPECT_TRUE(Near(Rgb(stars, 640, starY), star)) << "no second star";
    EXPECT_TRUE(Near(Rgb(stars, 640 + 105, starY), slot)) << "a third star of two";
}

}  // namespace
}  // namespace td
