#pragma once
// CarSounds: the engine loop (pitch follows rpm), the tyre screech (volume
// follows the rear wheels' sideways slip) and a thump on each hit, from the
// synth clips, on three audio sources it adds to the car.

#include "platform/engine/component.h"

namespace td {

class AudioSource;
class CarController;

class CarSounds : public Component {
  public:
    float engineVolume = 0.6f;
    float screechVolume = 0.7f;

    void Start() override;
    void Update() override;

  private:
    CarController* car_ = nullptr;
    AudioSource* engine_ = nullptr;
    AudioSource* screech_ = nullptr;
    AudioSource* impact_ = nullptr;
};

}  // namespace td
