/*
 * Keeps each source's playback state as a few flags and a clock in seconds, and makes no sound
 * itself. Play, Stop, Pause and SetTime change that state; once a frame the audio system takes the
 * restart flag, advances the clock and reads position and gain to build a voice. The listener
 * volume lives in an engine service, so the sources of one engine share it.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"

namespace td {
namespace {

// Voice ids only tell the backend's voices apart; they need not restart
// with an engine.
std::uint32_t nextVoiceId = 1;

struct ListenerVolume {
    float value = 1.0f;
};

// The finite test comes first because std::clamp would pass a NaN straight through. Infinity
// therefore gives 0, not 1.
float Clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

float AudioListener::volume() {
    const ListenerVolume* v = Engine::CurrentService<ListenerVolume>();
    return v ? v->value : 1.0f;
}

// Stored as given; gain() brings it into 0..1 when it is read.
void AudioListener::SetVolume(float volume) {
    if (ListenerVolume* v = Engine::CurrentService<ListenerVolume>()) v->value = volume;
}

AudioSource::AudioSource() : voiceId_(nextVoiceId++) {}

void AudioSource::Play() {
    if (!clip) {
        Debug::LogWarning("AudioSource on " + gameObject().name + " has no clip to play");
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("cannot play the disabled AudioSource on " + gameObject().name);
        return;
    }
    playing_ = true;
    paused_ = false;
    time_ = 0.0f;
    // Tells the next step to leave the clock at 0 and the backend to jump there, even if this
    // voice is already sounding.
    restart_ = true;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::SetTime(float seconds) {
    const float length = clip ? clip->length() : 0.0f;
    // With no clip the length is 0, so any seek lands on 0. In a 10 second clip a seek to 12 gives
    // 10.
    time_ = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, length) : 0.0f;
    restart_ = true;
}

void AudioSource::SetClip(std::string_view clipName) {
    const AudioClip* found = AudioClips::Get().Find(clipName);
    if (!found) {
        Debug::LogError("no audio clip named \"" + std::string(clipName) + "\"");
        return;
    }
    clip = found;
}

std::string AudioSource::clipName() const {
    return clip ? clip->name() : std::string();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Advance(float seconds) {
    if (!playing_ || paused_ || !clip) return;
    // A negative or non-finite pitch counts as 0: the clock stands still and the clip does not
    // end.
    const float speed = std::isfinite(pitch) ? std::max(pitch, 0.0f) : 0.0f;
    time_ += seconds * speed;
    const float length = clip->length();
    if (time_ < length) return;
    if (loop && length > 0.0f) {
        // Keeps the overshoot so the loop stays in time: a 2 second clip at 1.9 advanced by 0.2
        // goes on from 0.1. The length test above keeps a zero out of fmod, which would give NaN.
        time_ = std::fmod(time_, length);
    } else {
        Stop();
    }
}

float AudioSource::gain() const {
    if (mute) return 0.0f;
    return Clamp01(volume) * Clamp01(AudioListener::volume());
}

bool AudioSource::TakeRestart() {
    const bool r = restart_;
    restart_ = false;
    return r;
}

TD_REGISTER_COMPONENT(AudioSource) {
    type.Field("volume", &AudioSource::volume);
    type.Field("pitch", &AudioSource::pitch);
    type.Field("loop", &AudioSource::loop);
    type.Field("playOnAwake", &AudioSource::playOnAwake);
    type.Field("mute", &AudioSource::mute);
    type.Property("isPlaying", &AudioSource::isPlaying);
    type.Property("time", &AudioSource::time);
    type.Property("clipName", &AudioSource::clipName);
    type.Method("Play", &AudioSource::Play);
    type.Method("Stop", &AudioSource::Stop);
    type.Method("Pause", &AudioSource::Pause);
    type.Method("UnPause", &AudioSource::UnPause);
}

TD_REGISTER_COMPONENT(AudioListener) {
    type.StaticProperty("volume", &AudioListener::volume, &AudioListener::SetVolume);
}

}  // namespace td
