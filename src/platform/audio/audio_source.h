#pragma once
// AudioSource: plays one clip on its object. Playback runs in unscaled time
// (music and engine sound carry on through a paused game, which silences
// itself through the listener volume instead); a non-looping source stops by
// itself when its clip ends. The audio system advances every source once a
// frame, whatever backend makes the sound.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/live_list.h"

namespace td {

class AudioClip;

class AudioSource : public Component {
  public:
    AudioSource();

    const AudioClip* clip = nullptr;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed; the engine sound follows rpm with it
    bool loop = false;
    bool playOnAwake = false;  // play each time the source becomes active
    bool mute = false;

    // From the start (restarting a playing source).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    float time() const { return time_; }
    void SetTime(float seconds);

    // The clip of that name from AudioClips; logs an error and keeps the old
    // clip when there is none.
    void SetClip(std::string_view clipName);
    std::string clipName() const;

    void OnEnable() override;
    void OnDisable() override;

    // Audio system bookkeeping.
    void Advance(float seconds);
    float gain() const;  // volume, mute and listener volume together, 0..1
    std::uint32_t voiceId() const { return voiceId_; }
    bool TakeRestart();  // true once after Play or SetTime
    static LiveList<AudioSource>::Walk All() { return LiveList<AudioSource>::All(); }

  private:
    bool playing_ = false;
    bool paused_ = false;
    bool restart_ = false;
    float time_ = 0.0f;
    std::uint32_t voiceId_ = 0;
    LiveList<AudioSource>::Link constructed_{this};
};

// The listener: its volume scales every source of the current engine (0
// silences the game). It may sit on the camera object like in the engines the
// game came from; the volume is the engine's either way, 1 in a new engine.
// With no engine it reads 1 and setting it is dropped.
class AudioListener : public Component {
  public:
    static float volume();  // 0..1
    static void SetVolume(float volume);
};

}  // namespace td
