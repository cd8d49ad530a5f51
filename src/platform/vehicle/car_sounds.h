#pragma once
// CarSounds: the engine loop (pitch follows rpm), the tyre screech (volume
// follows the rear wheels' sideways slip) and a thump on each hit, from the
// synth clips, on three audio sources it adds to the car.

#include "platform/engine/component.h"

namespace td {

class AudioSource;
class KVD_CarController;

class CarSounds : public Component {
  public:
    float engineVolume = 0.6f;
    float screechVolume = 0.7f;

    void Start() override;
    void Update() override;

  private:
    Ref<KVD_CarController> car_;
    Ref<AudioSource> engine_;
    Ref<AudioSource> screech_;
    Ref<AudioSource> impact_;
};

}  // namespace td
