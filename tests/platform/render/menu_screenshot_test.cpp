// The menu's main pages as drawn: the main menu's side bar with its play
// button, level selection's title bar and level 1's stars beside level 2's
// empty slots, and the garage's spec panel, play button and arrows, each
// over the showroom.

#include <epoxy/gl.h>

#include <memory>

#include "menu/loading/menu_opening.h"
#include "menu/menu_manager.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/prefs/player_prefs.h"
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

const Color kGreen{0.22f, 0.7f, 0.32f, 1.0f};
const Color kBlue{0.2f, 0.42f, 0.8f, 1.0f};  // button faces shade a little either way
const Color kRed{0.85f, 0.25f, 0.22f, 1.0f};
const Color kGold{0.98f, 0.8f, 0.25f, 1.0f};

class MenuScreenshotTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        PlayerPrefs::Install(std::make_shared<MemoryPreferenceStore>());
        PlayerPrefs::SetString("firstTimeTutorial", "false");
        render_->SetQuality(RenderQuality::Low);  // the pages are flat; the hall is backdrop
    }
    void TearDown() override {
        MenuOpening::requestedPage = -1;
        RenderFixture::TearDown();
        PlayerPrefs::Install(nullptr);
    }

    // The menu opened on `page`, drawn once its page has settled.
    Picture Open(int page) {
        MenuOpening::requestedPage = page;
        Load("Menu");
        const Picture shot = Frames(75);  // past the garage panel's 1.1 s entrance
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return shot;
    }
};

// Screen y counts from the top; the canvas is the screen here.
TEST_F(MenuScreenshotTest, MainMenuHasItsSideBarAndButtons) {
    const Picture shot = Open(MenuManager::kMainMenuPage);
    EXPECT_TRUE(Near(Rgb(shot, 230, 720 - 450), kGreen)) << "no play button";
    EXPECT_TRUE(Near(Rgb(shot, 120, 720 - 330), kBlue)) << "no settings button";
    EXPECT_LT(Rgb(shot, 440, 40).b, 80.0f) << "no side bar";
}

TEST_F(MenuScreenshotTest, LevelSelectionShowsTheStripWithItsStars) {
    const Picture shot = Open(MenuManager::kLevelSelectionPage);
    EXPECT_LT(Rgb(shot, 200, 30).b, 80.0f) << "no title bar";
    EXPECT_TRUE(Near(Rgb(shot, 640 - 70, 360 + 10 + 100), kGold)) << "level 1's middle star";
    EXPECT_TRUE(Near(Rgb(shot, 120, 660), kRed)) << "no back button";
    // level 2, beside it, has no star saved: its middle slot is empty
    EXPECT_FALSE(Near(Rgb(shot, 640 - 70 + 380, 360 + 10 + 100), kGold)) << "level 2 has a star";
}

TEST_F(MenuScreenshotTest, GarageShowsTheCarsPanelAndPlay) {
    const Picture shot = Open(MenuManager::kGaragePage);
    EXPECT_TRUE(Near(Rgb(shot, 1110, 650), kGreen)) << "no play button for car 1";
    EXPECT_TRUE(Near(Rgb(shot, 1060 - 20, 360 + 40 - 50), kBlue)) << "no next arrow";
    EXPECT_LT(Rgb(shot, 40, 200).b, 80.0f) << "no spec panel";
    // car 1's speed bar, the garage's slowest: the first 15 % of its track
    const Color bar{0.98f, 0.62f, 0.16f, 1.0f};
    EXPECT_TRUE(Near(Rgb(shot, 228, 720 - 436), bar)) << "no speed bar";
    EXPECT_FALSE(Near(Rgb(shot, 380, 720 - 436), bar)) << "car 1's speed bar is full";
}

}  // namespace
}  // namespace td
