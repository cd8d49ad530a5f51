// The settings page as a player taps it: every button reaches its rule, the
// switches read their state, the frame lands on the chosen control.

#include "menu/settings/settings_page.h"

#include <string>

#include "game/data/game_data.h"
#include "menu/settings/game_control_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/vehicle/kvd_settings.h"
#include "settings_fixture.h"

namespace td {
namespace {

// Builds the real page under a canvas and works it through its buttons, found by their path in the
// scene, so the tests also fix the names and nesting of the page's objects.
class SettingsPageTest : public testing::SettingsFixture {
  protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        // Saved before the page is built, so 0.5 is the volume it starts from.
        PlayerPrefs::SetFloat(GameData::soundVolume, 0.5f);
        GameObject& canvas = scene().CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
        page = std::make_unique<SettingsPage>(BuildSettingsPage(scene(), canvas));
        Frames(1);
    }
    // The page is built hidden. The frame after it is made active lets its parts start and read
    // the save, so a test sets up saved values before calling this.
    void Show() {
        page->root.SetActive(true);
        Frames(1);
    }
    // Presses a button through the event system and returns what came of it. A wrong path records
    // a failure and returns Hidden instead of using a null object. The frame that follows lets the
    // click take effect before the test looks.
    ClickOutcome Tap(const std::string& path) {
        GameObject* g = engine->scenes().Find("/Canvas/SettingsPage/" + path);
        EXPECT_NE(g, nullptr) << path;
        if (!g) return ClickOutcome::Hidden;
        const ClickOutcome outcome =
            engine->GetSystem<EventSystem>()->Click(*g->GetComponent<Button>());
        Frames(1);
        return outcome;
    }
    std::string Caption(const std::string& path) {
        GameObject* g = engine->scenes().Find("/Canvas/SettingsPage/" + path + "/Caption");
        // A missing caption reads as "?", which matches neither ON nor OFF, so the comparison
        // fails with a visible value.
        return g ? g->GetComponent<Text>()->text : "?";
    }

    std::unique_ptr<SettingsPage> page;
};

constexpr const char* kRows = "Panel/Body/";

TEST_F(SettingsPageTest, StartsHiddenAndShowsTheSavedState) {
    EXPECT_FALSE(page->root.activeSelf());
    // Changed after the page was built but before it is shown, so OFF below proves that the state
    // is read on showing.
    GameData::SetMusicKey(1);
    Show();
    EXPECT_EQ(Caption(std::string(kRows) + "MusicRow/MusicBtn"), "OFF");
    EXPECT_EQ(Caption(std::string(kRows) + "SoundRow/SoundBtn"), "ON");
    EXPECT_EQ(page->settings.volumeBarFill->fillAmount, 0.5f);
}

TEST_F(SettingsPageTest, TheSwitchesSaveAndReadTheirState) {
    Show();
    // Track 0 is already playing, so the first tap has something to silence.
    audio->PlayMusic(0);
    EXPECT_EQ(Tap(std::string(kRows) + "MusicRow/MusicBtn"), ClickOutcome::Clicked);
    EXPECT_EQ(GameData::GetMusicKey(), 1);
    EXPECT_EQ(Caption(std::string(kRows) + "MusicRow/MusicBtn"), "OFF");
    EXPECT_EQ(music(0).volume, 0.0f);
    Tap(std::string(kRows) + "SoundRow/SoundBtn");
    EXPECT_EQ(GameData::GetSoundKey(), 1);
    EXPECT_EQ(Caption(std::string(kRows) + "SoundRow/SoundBtn"), "OFF");
    Tap(std::string(kRows) + "MusicRow/MusicBtn");
    Tap(std::string(kRows) + "SoundRow/SoundBtn");
    EXPECT_EQ(GameData::GetMusicKey(), 0);
    EXPECT_EQ(GameData::GetSoundKey(), 0);
}

TEST_F(SettingsPageTest, TheControlButtonsChooseTheTypeAndCarryTheFrame) {
    Show();
    struct {
        const char* button;
        MobileController type;
    } taps[] = {{"SteeringBtn", MobileController::SteeringWheel},
                {"TiltBtn", MobileController::Gyro},
                {"ArrowBtn", MobileController::TouchScreen}};
    // Each tap picks a different button from the one before, so the type and the frame have to
    // change every time round.
    for (const auto& t : taps) {
        const std::string path = std::string(kRows) + "ControlsRow/" + t.button;
        Tap(path);
        EXPECT_EQ(KVD_Settings::Instance().mobileController, t.type) << t.button;
        GameObject* button = engine->scenes().Find("/Canvas/SettingsPage/" + path);
        // Compared with the button's own position rather than fixed numbers, so the page's layout
        // may change without breaking the test.
        EXPECT_EQ(page->settings.selectedBox->transform().position(),
                  button->transform().position())
            << t.button;
    }
}

TEST_F(SettingsPageTest, TheVolumeButtonsStepTheBarAndStopAtItsEnds) {
    Show();
    const std::string up = std::string(kRows) + "VolumeRow/VolumeUpBtn";
    const std::string down = std::string(kRows) + "VolumeRow/VolumeDownBtn";
    Tap(up);
    EXPECT_NEAR(PlayerPrefs::GetFloat(GameData::soundVolume), 0.6f, 1e-5f);
    // Each tap is a step of 0.1. Eight more from 0.6 would reach 1.4, and twelve down from 1.0
    // would reach -0.2, so both runs go past an end. The clamp writes the end itself, which lets
    // these checks be exact.
    for (int i = 0; i < 8; ++i) Tap(up);
    EXPECT_EQ(PlayerPrefs::GetFloat(GameData::soundVolume), 1.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    for (int i = 0; i < 12; ++i) Tap(down);
    EXPECT_EQ(PlayerPrefs::GetFloat(GameData::soundVolume), 0.0f);
    EXPECT_EQ(page->settings.volumeBarFill->fillAmount, 0.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
}

TEST_F(SettingsPageTest, TheBackButtonDoesWhatItsCallerSets) {
    int backs = 0;
    page->backButton.onClick.AddListener([&backs] { ++backs; });
    Show();
    // This button sits directly under the page, not in the rows under kRows.
    Tap("BackBtn");
    EXPECT_EQ(backs, 1);
}

}  // namespace
}  // namespace td
