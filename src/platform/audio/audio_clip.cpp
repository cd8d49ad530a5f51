#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <thread>

#include "platform/audio/ogg_clip.h"
#include "platform/audio/synth.h"

namespace td {

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : name_(std::move(name)), length_(std::max(lengthSeconds, 0.0f)) {}

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(std::max(sampleRate, 1)), samples_(std::move(samples)) {
    length_ = static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_);
}

AudioClip::AudioClip(std::string name, int sampleRate, float lengthSeconds, Decoder decode)
    : name_(std::move(name)),
      length_(std::max(lengthSeconds, 0.0f)),
      sampleRate_(std::max(sampleRate, 1)),
      lazy_(std::make_shared<Lazy>()) {
    lazy_->decode = std::move(decode);
}

const std::vector<float>& AudioClip::samples() const {
    if (!lazy_) return samples_;
    // The acquire pairs with the decoder's release: once done, the samples
    // are complete and never change again.
    return lazy_->state.load(std::memory_order_acquire) == 2 ? lazy_->samples : samples_;
}

void AudioClip::DecodeIfIdle(const std::shared_ptr<Lazy>& lazy) {
    int idle = 0;
    if (!lazy->state.compare_exchange_strong(idle, 1)) return;
    lazy->samples = lazy->decode();
    lazy->state.store(2, std::memory_order_release);
}

void AudioClip::RequestSamples() const {
    if (!lazy_ || lazy_->state.load() != 0) return;
    // The thread holds the shared state, so it may finish after the clip is
    // replaced or the program is on its way out.
    std::thread([lazy = lazy_] { DecodeIfIdle(lazy); }).detach();
}

namespace {

struct RegisteredOgg {
    std::string name;
    std::span<const unsigned char> bytes;
};

std::vector<RegisteredOgg>& RegisteredOggs() {
    static std::vector<RegisteredOgg>* files = new std::vector<RegisteredOgg>();
    return *files;
}

}  // namespace

void AudioClips::RegisterOgg(std::string_view name, std::span<const unsigned char> bytes) {
    RegisteredOggs().push_back({std::string(name), bytes});
}

void AudioClips::RequestAllSamples() const {
    std::vector<std::shared_ptr<AudioClip::Lazy>> later;
    for (const auto& c : clips_)
        if (c->lazy_) later.push_back(c->lazy_);
    if (later.empty()) return;
    std::thread([later = std::move(later)] {
        for (const auto& lazy : later) AudioClip::DecodeIfIdle(lazy);
    }).detach();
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
    for (const RegisteredOgg& file : RegisteredOggs())
        if (std::optional<AudioClip> clip = LazyOggClip(file.name, file.bytes))
            Add(std::move(*clip));
}

}  // namespace td
