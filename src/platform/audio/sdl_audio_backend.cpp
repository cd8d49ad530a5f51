// The SDL sound output: an audio callback mixes the submitted voices, each
// resampled by its pitch and scaled by its gain. Voices are copied into a
// fixed table under the device lock, so the callback never allocates and
// never waits on the game.

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/log.h"

namespace td {
namespace {

constexpr int kMaxVoices = 32;
constexpr int kDeviceRate = 44100;
constexpr int kChannels = 2;

struct MixVoice {
    std::uint32_t id = 0;  // 0: free
    const AudioClip* clip = nullptr;
    double cursor = 0.0;  // in clip samples
    float gain = 0.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool seen = false;
};

class SdlAudioBackend : public AudioBackend {
  public:
    SdlAudioBackend() {
        Open();
        // Music from files decodes in the background from the start, so it
        // is ready by the time a scene plays it.
        if (device_ != 0) AudioClips::Get().RequestAllSamples();
    }
    ~SdlAudioBackend() override {
        if (device_ != 0) SDL_CloseAudioDevice(device_);
        if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* name() const override { return device_ != 0 ? driver_ : "sdl (no device)"; }

    void Submit(const std::vector<AudioVoice>& voices) override {
        if (device_ == 0) return;
        SDL_LockAudioDevice(device_);
        for (MixVoice& v : voices_) v.seen = false;
        for (const AudioVoice& in : voices) {
            if (!in.clip) continue;
            if (!in.clip->hasSamples()) {
                // Still decoding: it joins, at the source's time, once ready.
                in.clip->RequestSamples();
                continue;
            }
            MixVoice* v = FindVoice(in.id);
            const bool fresh = v == nullptr;
            if (fresh) v = FreeVoice();
            if (!v) break;  // more voices than we mix: the rest stay silent
            if (fresh || in.restart || v->clip != in.clip)
                v->cursor = static_cast<double>(in.position) * in.clip->sampleRate();
            v->id = in.id;
            v->clip = in.clip;
            v->gain = in.gain;
            v->pitch = std::max(in.pitch, 0.0f);
            v->loop = in.loop;
            v->seen = true;
        }
        for (MixVoice& v : voices_)
            if (!v.seen) v = MixVoice{};
        SDL_UnlockAudioDevice(device_);
    }

  private:
    void Open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            initialised_ = true;
            device_ = OpenDevice();
        }
        if (device_ == 0) {
            // Machines without a sound card: keep the game running on SDL's
            // silent driver so the audio path is still exercised.
            Debug::LogWarning(std::string("no audio device opened (") + SDL_GetError() +
                              "); using SDL's dummy audio driver");
            if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
            initialised_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
            if (initialised_) device_ = OpenDevice();
            if (device_ == 0)
                Debug::LogWarning(std::string("dummy audio driver failed too (") + SDL_GetError() +
                                  "); the game runs silent");
        }
        if (device_ != 0) {
            const char* d = SDL_GetCurrentAudioDriver();
            std::snprintf(driver_, sizeof driver_, "sdl:%s", d ? d : "?");
            SDL_PauseAudioDevice(device_, 0);
        }
    }

    SDL_AudioDeviceID OpenDevice() {
        SDL_AudioSpec want{};
        want.freq = kDeviceRate;
        want.format = AUDIO_F32SYS;
        want.channels = kChannels;
        want.samples = 1024;
        want.callback = &SdlAudioBackend::Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // No changes allowed: SDL converts to the device for us, so the mixer
        // has one format.
        return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    }

    MixVoice* FindVoice(std::uint32_t id) {
        for (MixVoice& v : voices_)
            if (v.id == id) return &v;
        return nullptr;
    }
    MixVoice* FreeVoice() {
        for (MixVoice& v : voices_)
            if (v.id == 0) return &v;
        return nullptr;
    }

    static void SDLCALL Callback(void* self, Uint8* stream, int bytes) {
        static_cast<SdlAudioBackend*>(self)->Mix(
            reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * kChannels));
    }

    void Mix(float* out, int frames) {
        std::fill(out, out + frames * kChannels, 0.0f);
        for (MixVoice& v : voices_) {
            if (v.id == 0 || !v.clip || v.gain <= 0.0f) continue;
            const std::vector<float>& s = v.clip->samples();
            const double n = static_cast<double>(s.size());
            const double step = static_cast<double>(v.clip->sampleRate()) / kDeviceRate * v.pitch;
            for (int f = 0; f < frames; ++f) {
                if (v.cursor >= n) {
                    if (!v.loop) break;  // played out; the game stops the source itself
                    v.cursor = std::fmod(v.cursor, n);
                }
                const size_t i = static_cast<size_t>(v.cursor);
                const size_t j = i + 1 < s.size() ? i + 1 : (v.loop ? 0 : i);
                const float frac = static_cast<float>(v.cursor - static_cast<double>(i));
                const float sample = (s[i] + (s[j] - s[i]) * frac) * v.gain;
                for (int c = 0; c < kChannels; ++c) out[f * kChannels + c] += sample;
                v.cursor += step;
            }
        }
        for (int k = 0; k < frames * kChannels; ++k) out[k] = std::clamp(out[k], -1.0f, 1.0f);
    }

    SDL_AudioDeviceID device_ = 0;
    bool initialised_ = false;
    char driver_[48] = "sdl";
    std::array<MixVoice, kMaxVoices> voices_{};
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSdlAudioBackend() {
    return std::make_unique<SdlAudioBackend>();
}

}  // namespace td
