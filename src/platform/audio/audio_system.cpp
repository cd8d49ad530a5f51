/*
 * Turns the state of the live sources into a fresh list of voices each frame and submits it whole,
 * so a source that stops or pauses simply drops out of the list.
 */
#include "platform/audio/audio_system.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/time.h"

namespace td {

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {
    AudioClips::Get().LoadBuiltIn();
    voices_.reserve(64);
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (backend) backend_ = std::move(backend);
}

void AudioSystem::Step(float unscaledSeconds) {
    voices_.clear();
    for (AudioSource* source : AudioSource::All()) {
        const bool restarted = source->TakeRestart();
        if (!restarted) source->Advance(unscaledSeconds);
        // Tested after Advance, which may just have ended the clip. The restart flag is already
        // taken by now, paused or not.
        if (!source->isPlaying()) continue;
        AudioVoice v;
        v.id = source->voiceId();
        v.clip = source->clip;
        v.position = source->time();
        v.gain = source->gain();
        v.pitch = source->pitch;
        v.loop = source->loop;
        v.restart = restarted;
        voices_.push_back(v);
    }
    backend_->Submit(voices_);
}

void AudioSystem::OnFrameEnd() {
    Step(Time::unscaledDeltaTime());
}

TD_REGISTER_SYSTEM(AudioSystem);

}  // namespace td
