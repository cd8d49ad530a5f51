#include "platform/audio/audio_clip.h"

#include <algorithm>

#include "platform/audio/synth.h"

namespace td {

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : name_(std::move(name)), length_(std::max(lengthSeconds, 0.0f)) {}

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(std::max(sampleRate, 1)), samples_(std::move(samples)) {
    length_ = static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_);
}

AudioClips& AudioClips::Get() {
    // Never destroyed: the audio thread may still read a clip while the
    // program exits.
    static AudioClips* clips = new AudioClips();
    return *clips;
}

const AudioClip& AudioClips::Add(AudioClip clip) {
    for (auto& existing : clips_)
        if (existing->name() == clip.name()) {
            // Sources hold pointers to the clip: keep the object, swap its
            // content. Only done at start-up, before anything plays.
            *existing = std::move(clip);
            return *existing;
        }
    clips_.push_back(std::make_unique<AudioClip>(std::move(clip)));
    return *clips_.back();
}

const AudioClip* AudioClips::Find(std::string_view name) const {
    for (const auto& c : clips_)
        if (c->name() == name) return c.get();
    return nullptr;
}

void AudioClips::LoadBuiltIn() {
    if (builtInLoaded_) return;
    builtInLoaded_ = true;
    for (AudioClip& clip : synth::MakeGameClips()) Add(std::move(clip));
}

}  // namespace td
