// The coins popup on screen over the menu, where the boot scene leaves the
// game: the panel in the middle, the shade around it, the watch-again
// button, and the close button only once it has popped in.

#include <epoxy/gl.h>

#include "framework/callbacks_controller.h"
#include "platform/prefs/player_prefs.h"
#include "render_fixture.h"

namespace td {
namespace {

Vec3 Rgb(const Picture& shot, int x, int y) {
    const unsigned char* p = shot.At(x, y);
    return {p[0], p[1], p[2]};
}

bool Near(Vec3 pixel, Color expected, float tolerance = 24.0f) {
    return glm::length(pixel - Vec3(expected) * 255.0f) < tolerance;
}

class CoinsPopUpScreenshotTest : public RenderFixture {};

TEST_F(CoinsPopUpScreenshotTest, ThePanelIsInTheMiddleAndTheCloseButtonComesLate) {
    if (!SceneManager::HasScene("Boot")) GTEST_SKIP() << "the boot scene is not linked";
    PlayerPrefs::Install(nullptr);  // a store of its own, the gift taken
    PlayerPrefs::SetString("IsGotWelcomeGift", "true");
    Load("Boot");
    Frames(1);
    // On to the menu at once, as the menu-ad picture's arrival opens it.
    AdManager::instance->StartOpenMenuScene(0.0f, true);
    Frames(2);
    ASSERT_EQ(engine_->scenes().activeSceneName(), "Menu");
    CallbacksController::instance->AddCoins(100, AdManager::RewardDescType::WatchVideo,
                                            AdManager::RewardType::Coins);
    const Picture early = Frames(60);  // 1 s: the panel is in, the close button not yet
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const Picture late = Frames(150);  // 3.5 s

    // Canvas and screen are both 1280 x 720 here; screen y counts from the top.
    const Color panel{0.12f, 0.16f, 0.26f, 1.0f};
    const Color edge{0.98f, 0.76f, 0.22f, 1.0f};
    const Color green{0.22f, 0.7f, 0.32f, 1.0f};
    const Color red{0.85f, 0.25f, 0.22f, 1.0f};
    for (const Picture* shot : {&early, &late}) {
        EXPECT_TRUE(Near(Rgb(*shot, 640 - 240, 360 + 60), panel)) << "no panel in the middle";
        EXPECT_TRUE(Near(Rgb(*shot, 640 - 291, 360), edge)) << "no gold edge on the panel";
        EXPECT_TRUE(Near(Rgb(*shot, 640 - 150, 360 + 112), green)) << "no watch-again button";
    }
    // Outside the panel the menu shows through the shade, darker than it is.
    const Vec3 shaded = Rgb(late, 100, 100);
    EXPECT_LT(shaded.b, 120.0f) << "the sky is not shaded";
    const int closeX = 640 + 282, closeY = 360 - 182;
    EXPECT_FALSE(Near(Rgb(early, closeX + 20, closeY), red)) << "the close button came early";
    EXPECT_TRUE(Near(Rgb(late, closeX + 20, closeY), red)) << "no close button after 2.5 s";
}

}  // namespace
}  // namespace td
