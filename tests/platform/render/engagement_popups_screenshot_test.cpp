// The rate page and the native exit panel on screen over the menu: each
// panel in the middle with its gold rim, the rate page's five stars filled
// up to the one pressed and its rate button, the exit panel's yes and no
// once they have popped in. TD_POPUP_SHOTS=DIR writes the pictures there.

#include <epoxy/gl.h>

#include <cstdlib>
#include <string>

#include "framework/ad_manager.h"
#include "framework/exit_popup.h"
#include "framework/rate_page.h"
#include "platform/net/network.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/screenshot.h"
#include "render_fixture.h"

namespace td {
namespace {

Vec3 Rgb(const Picture& shot, int x, int y) {
    const unsigned char* p = shot.At(x, y);
    return {p[0], p[1], p[2]};
}

bool Near(Vec3 pixel, Color expected, float tolerance = 30.0f) {
    return glm::length(pixel - Vec3(expected) * 255.0f) < tolerance;
}

void Keep(const Picture& shot, const char* name) {
    const char* dir = std::getenv("TD_POPUP_SHOTS");
    if (!dir) return;
    std::string error;
    WritePng(shot, std::string(dir) + "/" + name, error);
}

const Color kPanel{0.12f, 0.16f, 0.26f, 1.0f};
const Color kEdge{0.98f, 0.76f, 0.22f, 1.0f};
const Color kGreen{0.22f, 0.7f, 0.32f, 1.0f};
const Color kRed{0.85f, 0.25f, 0.22f, 1.0f};

class EngagementPopUpsScreenshotTest : public RenderFixture {
  protected:
    bool OpenMenu() {
        if (!SceneManager::HasScene("Boot")) return false;
        PlayerPrefs::Install(nullptr);
        PlayerPrefs::SetString("IsGotWelcomeGift", "true");
        PlayerPrefs::SetString("IsGoogleAuthenticate", "true");
        Network::SetReachable(false);  // the back key's native panel
        Load("Boot");
        Frames(1);
        AdManager::instance->StartOpenMenuScene(0.0f, true);
        Frames(2);
        return engine_->scenes().activeSceneName() == "Menu";
    }
};

TEST_F(EngagementPopUpsScreenshotTest, TheRatePageShowsItsStarsAndTheRateButton) {
    if (!SceneManager::HasScene("Boot")) GTEST_SKIP() << "the boot scene is not linked";
    ASSERT_TRUE(OpenMenu());
    AdManager::instance->ShowRatePopUp();
    RatePage::instance->StarClick(4);
    const Picture shot = Frames(60);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    Keep(shot, "rate-page.png");
    // Canvas and screen are both 1280 x 720; screen y counts from the top.
    EXPECT_TRUE(Near(Rgb(shot, 640 - 280, 360 + 60), kPanel)) << "no panel in the middle";
    EXPECT_TRUE(Near(Rgb(shot, 640 - 317, 360), kEdge)) << "no gold rim";
    EXPECT_TRUE(Near(Rgb(shot, 640 + 100, 360 - 4), kEdge)) << "star 4 not filled";
    EXPECT_FALSE(Near(Rgb(shot, 640 + 200, 360 - 4), kEdge)) << "star 5 filled";
    EXPECT_TRUE(Near(Rgb(shot, 640 + 110, 360 + 118), kGreen)) << "no rate button";
}

TEST_F(EngagementPopUpsScreenshotTest, TheExitPanelShowsYesAndNoOnceTheyHavePoppedIn) {
    if (!SceneManager::HasScene("Boot")) GTEST_SKIP() << "the boot scene is not linked";
    ASSERT_TRUE(OpenMenu());
    ExitPopUp::instance->NoClick();
    ExitPopUp::instance->BackKeyPressed();
    const Picture early = Frames(12);  // 0.2 s: neither button yet
    const Picture late = Frames(60);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    Keep(late, "exit-panel.png");
    EXPECT_TRUE(Near(Rgb(late, 640 - 200, 360 - 100), kPanel)) << "no panel in the middle";
    EXPECT_TRUE(Near(Rgb(late, 640 - 120 - 60, 360 + 88), kRed)) << "no yes button";
    EXPECT_TRUE(Near(Rgb(late, 640 + 120 + 60, 360 + 88), kGreen)) << "no no button";
    EXPECT_FALSE(Near(Rgb(early, 640 + 120 + 60, 360 + 88), kGreen)) << "no came early";
}

}  // namespace
}  // namespace td
