/*
 * Carries out the settings page's buttons and keeps its frame, volume bar and captions in step
 * with the stored values. The control type lives in the vehicle package's shared settings, while
 * the volume and both switches go to the saved data. The two kinds of loudness are separate: the
 * music switch sets the volume of track 0 alone, and the volume steps go to AudioListener.
 * Handlers store the new value first and then update what the page shows.
 */
#include "menu/settings/game_control_settings.h"

#include <algorithm>
#include <cmath>

#include "game/data/game_data.h"
#include "menu/settings/audio_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/kvd_settings.h"

namespace td {
namespace {

constexpr int kMusicOn = 0;
constexpr int kMusicOff = 1;
constexpr int kSoundOn = 0;
constexpr int kSoundOff = 1;

// Track 0 of the scene's audio manager, or null.
AudioSource* FirstTrack() {
    // Looked up at each use because the manager registers itself in its own Start; until then this
    // gives null and callers skip the track.
    AudioManager* audio = AudioManager::_instance.get();
    if (!audio || audio->musicArray.empty()) return nullptr;
    GameObject* track = audio->musicArray.front().get();
    return track ? track->GetComponent<AudioSource>() : nullptr;
}

float SavedVolume() {
    return PlayerPrefs::GetFloat(GameData::soundVolume);
}

}  // namespace

void GameControlSettings::Start() {
    if (AudioSource* track = FirstTrack())
        track->volume = GameData::GetMusicKey() == kMusicOn ? 1.0f : 0.0f;
    Invoke("CheckSettings", kCheckSettingsDelay);
    if (Image* bar = volumeBarFill.get()) bar->fillAmount = SavedVolume();
    ShowSwitches();
}

// The button number is not the enum's value: 3 picks tilt here, while controlType reports tilt as
// 1. The type is written through a reference, so the package's settings change at once.
void GameControlSettings::ChangeControls(int indx) {
    MobileController& type = KVD_Settings::Instance().mobileController;
    switch (indx) {
        case 1:
            type = MobileController::TouchScreen;
            MoveFrameOnto(arrowBtn);
            break;
        case 2:
            type = MobileController::SteeringWheel;
            MoveFrameOnto(steeringBtn);
            break;
        case 3:
            type = MobileController::Gyro;
            MoveFrameOnto(tiltBtn);
            break;
        default:
            break;
    }
}

void GameControlSettings::SetVolume(float volumeChange) {
    // A NaN would pass through std::clamp unchanged and be saved, so such a step is refused before
    // it touches the stored volume.
    if (!std::isfinite(volumeChange)) {
        Debug::LogWarning("GameControlSettings: volume step is not a number; volume kept");
        return;
    }
    float volume = SavedVolume() + volumeChange;
    // An infinite saved value stays non-finite after any step. It restarts at 0, silent, where the
    // clamp would have turned positive infinity into full volume.
    if (!std::isfinite(volume)) volume = 0.0f;  // a saved value beyond float range
    // A step of 0.1 from 0.95 gives 1.05, which is saved as 1.
    volume = std::clamp(volume, 0.0f, 1.0f);
    PlayerPrefs::SetFloat(GameData::soundVolume, volume);
    // Read back after saving, so the bar and the listener get the value that was stored.
    const float saved = SavedVolume();
    if (Image* bar = volumeBarFill.get()) bar->fillAmount = saved;
    AudioListener::SetVolume(saved);
}

// Off leaves the track running at volume 0, so switching on again picks the music up where it has
// got to, not from its beginning.
void GameControlSettings::CheckMusicBtn() {
    AudioSource* track = FirstTrack();
    if (GameData::GetMusicKey() == kMusicOn) {
        GameData::SetMusicKey(kMusicOff);
        if (track) track->volume = 0.0f;
    } else {
        // The key must be on before PlayMusic is called below, because PlayMusic returns at once
        // while the saved switch is off.
        GameData::SetMusicKey(kMusicOn);
        if (track) track->volume = 1.0f;
        // Covers a track that isn't running, for instance when music was already off as the scene
        // opened and PlayMusic was refused then.
        if (track && !track->isPlaying())
            if (AudioManager* audio = AudioManager::_instance.get()) audio->PlayMusic(0);
    }
    ShowSwitches();
}

void GameControlSettings::CheckSoundBtn() {
    // No source needs touching: AudioManager::PlaySound reads this key before each effect.
    GameData::SetSoundKey(GameData::GetSoundKey() == kSoundOn ? kSoundOff : kSoundOn);
    ShowSwitches();
}

void GameControlSettings::CheckSettings() {
    switch (KVD_Settings::Instance().mobileController) {
        case MobileController::SteeringWheel:
            MoveFrameOnto(steeringBtn);
            break;
        case MobileController::Gyro:
            MoveFrameOnto(tiltBtn);
            break;
        default:
            break;  // the scene placed the frame on the touch buttons
    }
}

int GameControlSettings::controlType() const {
    return static_cast<int>(KVD_Settings::Instance().mobileController);
}

// Moves the frame when both objects exist; with either gone it stays where it was.
void GameControlSettings::MoveFrameOnto(const Ref<GameObject>& button) {
    GameObject* target = button.get();
    GameObject* frame = selectedBox.get();
    if (target && frame) frame->transform().SetPosition(target->transform().position());
}

// Captions are taken from the saved keys, not from the press, so Start and both switch handlers
// can share this step.
void GameControlSettings::ShowSwitches() {
    if (Text* music = musicBtnText.get())
        music->text = GameData::GetMusicKey() == kMusicOn ? "ON" : "OFF";
    if (Text* sound = soundBtnText.get())
        sound->text = GameData::GetSoundKey() == kSoundOn ? "ON" : "OFF";
}

TD_REGISTER_COMPONENT(GameControlSettings) {
    using S = GameControlSettings;
    type.Field("arrowBtn", &S::arrowBtn);
    type.Field("steeringBtn", &S::steeringBtn);
    type.Field("tiltBtn", &S::tiltBtn);
    type.Field("selectedBox", &S::selectedBox);
    type.Field("volumeBarFill", &S::volumeBarFill);
    type.Field("musicBtnText", &S::musicBtnText);
    type.Field("soundBtnText", &S::soundBtnText);
    type.Property("controlType", &S::controlType);
    type.Method("ChangeControls", &S::ChangeControls);
    type.Method("SetVolume", &S::SetVolume);
    type.Method("CheckMusicBtn", &S::CheckMusicBtn);
    type.Method("CheckSoundBtn", &S::CheckSoundBtn);
    type.Method("CheckSettings", &S::CheckSettings);
}

}  // namespace td
