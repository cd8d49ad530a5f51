#pragma once
// FullScreenController: on the very first launch it switches the display out
// of full-screen mode and, a second later, back into it ("EnableFullScreen"
// remembers that it was done); on every later launch it does nothing.

#include "platform/engine/component.h"

namespace td {

class FullScreenController : public Component {
  public:
    static constexpr float kReenterDelay = 1.0f;

    void Awake() override;
    void ShowFullScreen();
};

}  // namespace td
