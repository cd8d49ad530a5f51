#pragma once
// AudioManager: the music tracks and sound effects of one scene, each an
// object with one AudioSource, called by number. It follows the saved music
// switch ("musicKey": 0 on) and sound switch ("soundKey": 0 on).

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace td {

class AudioManager : public Component {
  public:
    std::vector<Ref<GameObject>> musicArray;  // index = track number
    std::vector<Ref<GameObject>> soundArray;  // index = effect number

    // The audio manager of the loaded scene, the most recently started one.
    static inline Ref<AudioManager> _instance;

    void Start() override;
    void OnDestroy() override;

    // With music on: plays track n from the start unless it is playing.
    void PlayMusic(int n);
    // With music on: stops every track.
    void StopAllMusic();
    void MuteAllMusic();
    void UnMuteAllMusic();
    // With effects on: plays effect n from the start, restarting it.
    void PlaySound(int n);
    void SetSoundKey(int num);

  private:
    void SetMusicVolume(float volume);
};

}  // namespace td
