#pragma once
// The sound output behind the audio system. The main thread owns playback
// (what plays, from where, how loud); once a frame it hands the backend the
// voices that should sound. A backend only turns them into sound.

#include <cstdint>
#include <memory>
#include <vector>

namespace td {

class AudioClip;

struct AudioVoice {
    std::uint32_t id = 0;             // stable for a source
    const AudioClip* clip = nullptr;  // lives for the whole run (AudioClips)
    float position = 0.0f;            // seconds into the clip
    float gain = 1.0f;                // source volume times listener volume
    float pitch = 1.0f;
    bool loop = false;
    bool restart = false;  // jump to `position` (a Play or a seek since last frame)
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // The complete set of sounding voices; a voice missing from it stops.
    // Called once a frame on the main thread.
    virtual void Submit(const std::vector<AudioVoice>& voices) = 0;
};

// Headless: no sound at all. Playback still runs (the audio system advances
// sources and ends clips by their length); this only remembers what it was
// told, for tests.
class NullAudioBackend : public AudioBackend {
  public:
    const char* name() const override { return "null"; }
    void Submit(const std::vector<AudioVoice>& voices) override { last_ = voices; }
    const std::vector<AudioVoice>& lastVoices() const { return last_; }

  private:
    std::vector<AudioVoice> last_;
};

// The desktop's sound card through SDL, or SDL's silent "dummy" driver when
// no device opens (never fails). Defined in sdl_audio_backend.cpp.
std::unique_ptr<AudioBackend> MakeSdlAudioBackend();

}  // namespace td
