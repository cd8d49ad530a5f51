#pragma once
// AudioClip: a named sound. It always knows its length (the headless backend
// plays by length alone); generated and decoded clips also carry mono PCM
// samples. A clip from a file may decode its samples later, on a thread of
// its own, the first time a backend that makes sound asks for them.

#include <atomic>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace td {

class AudioClip {
  public:
    // A clip known by length only.
    AudioClip(std::string name, float lengthSeconds);
    // A mono clip of samples in -1..1.
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    // A clip of known length whose samples `decode` makes when first asked.
    using Decoder = std::function<std::vector<float>()>;
    AudioClip(std::string name, int sampleRate, float lengthSeconds, Decoder decode);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    int sampleRate() const { return sampleRate_; }
    // Empty until hasSamples() for a clip that decodes later.
    const std::vector<float>& samples() const;
    bool hasSamples() const { return !samples().empty(); }
    // Starts decoding on a thread of its own, once; hasSamples() turns true
    // when it is done. Does nothing for a clip that has its samples.
    void RequestSamples() const;
    // Whether the clip decodes later (and whether it has started).
    bool decodesLater() const { return lazy_ != nullptr; }

  private:
    friend class AudioClips;
    // Decodes on the calling thread unless another has started.
    struct Lazy {
        Decoder decode;
        std::atomic<int> state{0};   // 0 idle, 1 decoding, 2 done
        std::vector<float> samples;  // written once, before state turns 2
    };
    static void DecodeIfIdle(const std::shared_ptr<Lazy>& lazy);
    std::string name_;
    float length_ = 0.0f;
    int sampleRate_ = 0;
    std::vector<float> samples_;
    std::shared_ptr<Lazy> lazy_;
};

// The clips of the game by name. Clips are never removed, so a pointer from
// Find stays valid for the whole run (the audio thread relies on it).
class AudioClips {
  public:
    static constexpr std::string_view kEngineLoop = "EngineLoop";
    static constexpr std::string_view kTyreScreech = "TyreScreech";
    static constexpr std::string_view kImpact = "Impact";
    static constexpr std::string_view kButtonClick = "ButtonClick";
    static constexpr std::string_view kMenuMusic = "MenuMusic";
    static constexpr std::string_view kGameMusic = "GameMusic";

    static AudioClips& Get();

    // An Ogg Vorbis file built into the program, added by LoadBuiltIn as a
    // clip that decodes when first played. For static initialisers: the
    // bytes live as long as the program.
    static void RegisterOgg(std::string_view name, std::span<const unsigned char> bytes);

    // Adds a clip, or replaces the samples of the clip of that name.
    const AudioClip& Add(AudioClip clip);
    const AudioClip* Find(std::string_view name) const;
    // Generates the built-in clips and judges the registered Ogg files the
    // first time (a file that does not read is logged and left out); later
    // calls do nothing.
    void LoadBuiltIn();
    // Starts decoding every clip that decodes later, one after another on
    // one thread: a game that makes sound calls it at start.
    void RequestAllSamples() const;
    int count() const { return static_cast<int>(clips_.size()); }

  private:
    std::vector<std::unique_ptr<AudioClip>> clips_;
    bool builtInLoaded_ = false;
};

}  // namespace td
