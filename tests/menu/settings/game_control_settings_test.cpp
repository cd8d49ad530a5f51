// The settings page's rules: the control type and its frame, the volume
// steps clamped and saved, the music and sound switches.

#include "menu/settings/game_control_settings.h"

#include <cmath>
#include <limits>

#include "game/data/game_data.h"
#include "platform/engine/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/kvd_settings.h"
#include "settings_fixture.h"

namespace td {
namespace {

// The page is put together by hand from bare objects. SetUp runs no frame, so a test can still
// change the save, the control type or the page's parts before the page starts; the first Frames
// call is what starts it.
class GameControlSettingsTest : public testing::SettingsFixture {
  protected:
    void SetUp() override {
        // The base set-up has to come first, because scene() reads the engine it creates.
        SettingsFixture::SetUp();
        GameObject& page = scene().CreateObject("SettingsPage");
        settings = &page.AddComponent<GameControlSettings>();
        settings->arrowBtn = Button("ArrowBtn", -100.0f);
        settings->steeringBtn = Button("SteeringBtn", 0.0f);
        settings->tiltBtn = Button("TiltBtn", 100.0f);
        // The frame begins at the arrow button's place, x = -100, so a test that expects it there
        // is seeing a frame that has not moved.
        settings->selectedBox = Button("SelectedBox", -100.0f);
        settings->volumeBarFill = &scene().CreateObject("Fill").AddComponent<Image>();
        settings->musicBtnText = &scene().CreateObject("MusicText").AddComponent<Text>();
        settings->soundBtnText = &scene().CreateObject("SoundText").AddComponent<Text>();
    }
    GameObject& Button(const char* name, float x) {
        GameObject& g = scene().CreateObject(name);
        g.transform().localPosition = Vec3(x, 50.0f, 0.0f);
        return g;
    }
    // Button sets a local position and this reads the world one; the two agree because these
    // objects have no parent.
    float FrameX() { return settings->selectedBox->transform().position().x; }
    MobileController Type() { return KVD_Settings::Instance().mobileController; }

    GameControlSettings* settings = nullptr;
};

// One button number with the control type and frame position expected after it is chosen.
struct ControlCase {
    int indx;
    MobileController type;
    float frameX;
};

class ChangeControlsTest : public GameControlSettingsTest,
                           public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ChangeControlsTest, SetsThePackagesTypeAndMovesTheFrame) {
    Frames(1);
    KVD_Settings::Instance().mobileController = MobileController::Gyro;
    // This leaves SteeringWheel with the frame at x = 0, which is why the rejected numbers 0, 4
    // and -1 in the table expect exactly that pair.
    settings->ChangeControls(2);  // away from the start, so every case moves
    ASSERT_EQ(FrameX(), 0.0f);
    const ControlCase& c = GetParam();
    settings->ChangeControls(c.indx);
    EXPECT_EQ(Type(), c.type);
    EXPECT_EQ(FrameX(), c.frameX);
}

INSTANTIATE_TEST_SUITE_P(Table, ChangeControlsTest,
                         ::testing::Values(ControlCase{1, MobileController::TouchScreen, -100.0f},
                                           ControlCase{2, MobileController::SteeringWheel, 0.0f},
                                           ControlCase{3, MobileController::Gyro, 100.0f},
                                           // Anything else changes nothing.
                                           ControlCase{0, MobileController::SteeringWheel, 0.0f},
                                           ControlCase{4, MobileController::SteeringWheel, 0.0f},
                                           ControlCase{-1, MobileController::SteeringWheel, 0.0f}));

TEST_F(GameControlSettingsTest, TheFrameFollowsTheTypeHalfASecondAfterTheStart) {
    KVD_Settings::Instance().mobileController = MobileController::Gyro;
    Frames(1);
    // One frame plus 24 is about 0.42 s, short of the half second, so the frame has not moved yet.
    // The 12 frames that follow bring it to about 0.62 s, and by then it sits on the tilt button.
    Seconds(0.4f);
    EXPECT_EQ(FrameX(), -100.0f);
    Seconds(0.2f);
    EXPECT_EQ(FrameX(), 100.0f);
}

TEST_F(GameControlSettingsTest, TheTouchButtonsLeaveTheFrameWhereTheSceneHasIt) {
    // An x of -90 is close to the arrow button but not on it, so a frame wrongly snapped to the
    // button would read -100 and fail.
    settings->selectedBox->transform().localPosition = Vec3(-90.0f, 50.0f, 0.0f);
    Frames(1);
    Seconds(0.6f);
    EXPECT_EQ(FrameX(), -90.0f);
}

// A volume already in the save, the step added to it, and the volume expected back.
struct VolumeCase {
    float saved;
    float step;
    float expected;
};

class SetVolumeTest : public GameControlSettingsTest,
                      public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(SetVolumeTest, SavesTheStepClampedAndAppliesIt) {
    const VolumeCase& c = GetParam();
    // The save is filled before the first frame, so the page starts with this volume already in
    // place.
    PlayerPrefs::SetFloat(GameData::soundVolume, c.saved);
    Frames(1);
    settings->SetVolume(c.step);
    const float saved = PlayerPrefs::GetFloat(GameData::soundVolume);
    EXPECT_NEAR(saved, c.expected, 1e-6f);
    // The sum may be off by a rounding error, hence the tolerance above, but the bar and the
    // listener must hold the very value that was saved, so these two compare exactly.
    EXPECT_EQ(settings->volumeBarFill->fillAmount, saved);
    EXPECT_EQ(AudioListener::volume(), saved);
}

// The clamp falls on the sum, not on the saved value first: -2.0 + 0.1 is -1.9 and gives 0.0,
// where clamping -2.0 to 0 before adding would give 0.1. Likewise 0.9 + 0.2 is 1.1 and gives 1.0.
INSTANTIATE_TEST_SUITE_P(
    Table, SetVolumeTest,
    ::testing::Values(VolumeCase{0.9f, 0.2f, 1.0f}, VolumeCase{0.1f, -0.2f, 0.0f},
                      VolumeCase{0.5f, 0.1f, 0.6f}, VolumeCase{0.5f, -0.1f, 0.4f},
                      VolumeCase{1.0f, 0.1f, 1.0f}, VolumeCase{0.0f, -0.1f, 0.0f},
                      // A saved value outside 0..1 (an old or edited save) comes back in.
                      VolumeCase{3.0f, 0.0f, 1.0f}, VolumeCase{-2.0f, 0.1f, 0.0f},
                      VolumeCase{0.3f, 1e30f, 1.0f}));

TEST_F(GameControlSettingsTest, AVolumeStepThatIsNotANumberKeepsTheVolume) {
    PlayerPrefs::SetFloat(GameData::soundVolume, 0.4f);
    AudioListener::SetVolume(0.4f);
    Frames(1);
    // A clamp alone would not do here, since comparisons with NaN are false and it could pass
    // straight through. Infinity is refused as well, while the table's 1e30 is finite and simply
    // clamps to 1.0.
    settings->SetVolume(std::numeric_limits<float>::quiet_NaN());
    settings->SetVolume(std::numeric_limits<float>::infinity());
    EXPECT_EQ(PlayerPrefs::GetFloat(GameData::soundVolume), 0.4f);
    EXPECT_EQ(AudioListener::volume(), 0.4f);
}

TEST_F(GameControlSettingsTest, StartShowsTheSavedVolumeAndSwitches) {
    PlayerPrefs::SetFloat(GameData::soundVolume, 0.3f);
    // The switch is saved before the first frame because the page reads it at its start. The sound
    // key is left unset, which counts as on.
    GameData::SetMusicKey(1);
    Frames(1);
    EXPECT_EQ(settings->volumeBarFill->fillAmount, 0.3f);
    EXPECT_EQ(music(0).volume, 0.0f);
    EXPECT_EQ(settings->musicBtnText->text, "OFF");
    EXPECT_EQ(settings->soundBtnText->text, "ON");
}

TEST_F(GameControlSettingsTest, MusicOffSilencesTrackZeroOnlyAndStartsNothingMore) {
    Frames(1);
    audio->PlayMusic(0);
    audio->PlayMusic(1);
    // Switching music off works on track 0's volume and does not stop it; track 1 keeps its volume
    // of 1.0.
    settings->CheckMusicBtn();
    EXPECT_EQ(GameData::GetMusicKey(), 1);
    EXPECT_EQ(settings->musicBtnText->text, "OFF");
    EXPECT_TRUE(music(0).isPlaying()) << "track 0 plays on, silent";
    EXPECT_EQ(music(0).volume, 0.0f);
    EXPECT_EQ(music(1).volume, 1.0f);
    audio->StopAllMusic();
    EXPECT_TRUE(music(1).isPlaying()) << "StopAllMusic does nothing while music is off";
    audio->PlayMusic(2);
    EXPECT_FALSE(music(2).isPlaying());

    settings->CheckMusicBtn();
    EXPECT_EQ(GameData::GetMusicKey(), 0);
    EXPECT_EQ(settings->musicBtnText->text, "ON");
    EXPECT_EQ(music(0).volume, 1.0f);
}

TEST_F(GameControlSettingsTest, MusicOnStartsTrackZeroWhenItIsNotPlaying) {
    GameData::SetMusicKey(1);
    Frames(1);
    // Music was off from the start, so track 0 has never played; this tap must both start it and
    // give it its volume.
    settings->CheckMusicBtn();
    EXPECT_TRUE(music(0).isPlaying());
    EXPECT_EQ(music(0).volume, 1.0f);
    // Half a second of play gives a position other than 0. No frame runs during the two taps, so
    // the position must stay exactly the same, and a restart would show as 0.
    Seconds(0.5f);
    const float played = music(0).time();
    settings->CheckMusicBtn();
    settings->CheckMusicBtn();  // off and on again: not restarted
    EXPECT_EQ(music(0).time(), played);
}

TEST_F(GameControlSettingsTest, TheSoundSwitchSavesAndSilencesEffects) {
    Frames(1);
    settings->CheckSoundBtn();
    EXPECT_EQ(GameData::GetSoundKey(), 1);
    EXPECT_EQ(settings->soundBtnText->text, "OFF");
    audio->PlaySound(0);
    EXPECT_FALSE(sound(0).isPlaying());
    settings->CheckSoundBtn();
    EXPECT_EQ(GameData::GetSoundKey(), 0);
    audio->PlaySound(0);
    EXPECT_TRUE(sound(0).isPlaying());
}

TEST_F(GameControlSettingsTest, WorksWithoutAnAudioManagerOrOptionalParts) {
    // The manager goes before the page's first frame, so the page starts, switches music twice and
    // sets the volume with none in the scene.
    Object::Destroy(audio->gameObject());
    settings->volumeBarFill = nullptr;
    settings->selectedBox = nullptr;
    settings->musicBtnText = nullptr;
    Frames(2);
    settings->CheckMusicBtn();
    settings->CheckMusicBtn();
    settings->SetVolume(0.1f);
    settings->ChangeControls(3);
    // Waiting past the half second lets the delayed move of the frame come due while selectedBox
    // is null.
    Seconds(0.6f);
    EXPECT_EQ(GameData::GetMusicKey(), 0);
    EXPECT_EQ(Type(), MobileController::Gyro);
}

}  // namespace
}  // namespace td
