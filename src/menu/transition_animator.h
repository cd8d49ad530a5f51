#pragma once
// TransitionAnimator: the menu's full-screen transition. The trigger
// "Transition" fades its shade in over half a second, the time a page switch
// takes, and out again, so the page change happens under cover. The shade
// catches presses only while it is up, so a page cannot be pressed mid-switch.

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace td {

class Image;

class TransitionAnimator : public Component {
  public:
    static constexpr const char* kTransition = "Transition";
    static constexpr float kFadeSeconds = 0.5f;

    Ref<Image> shade;  // full screen, hidden between transitions
    // Times the trigger "Transition" was fired since the scene loaded.
    int32_t transitionCount = 0;
    std::string lastTrigger;

    // Fires an animator trigger; only "Transition" animates.
    void SetTrigger(std::string trigger);
    // The end of the fade: the shade goes away.
    void HideShade();
};

}  // namespace td
