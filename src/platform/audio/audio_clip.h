#pragma once
// AudioClip: a named sound. It always knows its length (the headless backend
// plays by length alone); generated clips also carry mono PCM samples.

#include <memory>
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

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    bool hasSamples() const { return !samples_.empty(); }

  private:
    std::string name_;
    float length_ = 0.0f;
    int sampleRate_ = 0;
    std::vector<float> samples_;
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

    // Adds a clip, or replaces the samples of the clip of that name.
    const AudioClip& Add(AudioClip clip);
    const AudioClip* Find(std::string_view name) const;
    // Generates the built-in clips the first time; later calls do nothing.
    void LoadBuiltIn();
    int count() const { return static_cast<int>(clips_.size()); }

  private:
    std::vector<std::unique_ptr<AudioClip>> clips_;
    bool builtInLoaded_ = false;
};

}  // namespace td
