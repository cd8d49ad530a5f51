#pragma once
// AudioSystem: advances every playing source once a frame (at frame end, in
// unscaled time) and hands the sounding voices to the backend. The null
// backend is the default; the desktop game installs the SDL one. Creating
// the system generates the built-in clips.

#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/engine/engine.h"

namespace td {

class AudioSystem : public EngineSystem {
  public:
    static constexpr int kSystemOrder = SystemOrder::kAudio;

    AudioSystem();

    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    // Plays `unscaledSeconds` of every source. A source started since the
    // last step begins from its start position and does not move yet.
    void Step(float unscaledSeconds);
    void OnFrameEnd() override;

  private:
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioVoice> voices_;
};

}  // namespace td
