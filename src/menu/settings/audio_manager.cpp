/*
 * Plays, stops and sets the volume of a scene's numbered sounds, testing the saved switches on
 * each request instead of keeping a copy. A changed switch therefore takes effect at the next
 * call. While music is off, the music calls change nothing at all, including stop and mute.
 */
#include "menu/settings/audio_manager.h"

#include <string>

#include "game/data/game_data.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"

namespace td {
namespace {

bool MusicOn() {
    return GameData::GetMusicKey() == 0;
}

// The source of entry n, or null (logged) for an index the list lacks or an
// entry without a source.
AudioSource* SourceAt(const std::vector<Ref<GameObject>>& list, int n, const char* what) {
    if (n < 0 || n >= static_cast<int>(list.size())) {
        Debug::LogWarning(std::string("AudioManager: no ") + what + " " + std::to_string(n));
        return nullptr;
    }
    // An empty entry, such as a number the scene leaves unused, yields null without a log line;
    // the index test above is what logs.
    GameObject* object = list[static_cast<size_t>(n)].get();
    return object ? object->GetComponent<AudioSource>() : nullptr;
}

}  // namespace

void AudioManager::Start() {
    _instance = this;
}

void AudioManager::OnDestroy() {
    // Clears the shared reference when nothing live is behind it, so a newer manager that has
    // already taken it over stays reachable.
    if (!_instance.Peek()) _instance.Reset();
}

void AudioManager::PlayMusic(int n) {
    if (!MusicOn()) return;
    AudioSource* track = SourceAt(musicArray, n, "music track");
    if (track && !track->isPlaying()) track->Play();
}

void AudioManager::StopAllMusic() {
    if (!MusicOn()) return;
    for (const Ref<GameObject>& entry : musicArray)
        if (GameObject* object = entry.get())
            if (auto* track = object->GetComponent<AudioSource>()) track->Stop();
}

void AudioManager::SetMusicVolume(float volume) {
    // The settings page turns music off by setting track 0 to volume 0 while it plays on. Without
    // this test, UnMuteAllMusic would raise it to 1 and make it heard with the switch off.
    if (!MusicOn()) return;
    for (const Ref<GameObject>& entry : musicArray)
        if (GameObject* object = entry.get())
            if (auto* track = object->GetComponent<AudioSource>()) track->volume = volume;
}

void AudioManager::MuteAllMusic() {
    SetMusicVolume(0.0f);
}

void AudioManager::UnMuteAllMusic() {
    SetMusicVolume(1.0f);
}

void AudioManager::PlaySound(int n) {
    // A scene with no effects at all leaves here, before SourceAt could log a warning for each
    // request.
    if (GameData::GetSoundKey() != 0 || soundArray.empty()) return;
    if (AudioSource* effect = SourceAt(soundArray, n, "sound effect")) effect->Play();
}

void AudioManager::SetSoundKey(int num) {
    GameData::SetSoundKey(num);
}

TD_REGISTER_COMPONENT(AudioManager) {
    type.Field("musicArray", &AudioManager::musicArray);
    type.Field("soundArray", &AudioManager::soundArray);
    type.StaticField("_instance", &AudioManager::_instance);
    type.Method("PlayMusic", &AudioManager::PlayMusic);
    type.Method("StopAllMusic", &AudioManager::StopAllMusic);
    type.Method("MuteAllMusic", &AudioManager::MuteAllMusic);
    type.Method("UnMuteAllMusic", &AudioManager::UnMuteAllMusic);
    type.Method("PlaySound", &AudioManager::PlaySound);
    type.Method("SetSoundKey", &AudioManager::SetSoundKey);
}

}  // namespace td
