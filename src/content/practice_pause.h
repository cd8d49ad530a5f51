#pragma once
// PracticePause: Escape (the back key) on the practice course opens a small
// pause panel (resume, reset, quit) and stops game time; Escape again, or
// Resume, closes it. Reset puts the car back on the course line; Quit asks
// the engine to end the game.

#include "platform/engine/component.h"

namespace td {

class KVD_CarController;
class GameObject;

class PracticePause : public Component {
  public:
    Ref<GameObject> panel;
    Ref<KVD_CarController> car;
    bool paused = false;

    void Pause();
    void Resume();
    void ResetCar();
    void Quit();

    void Update() override;
    void OnDisable() override;
};

}  // namespace td
