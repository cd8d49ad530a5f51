#pragma once
// RewardVideoCallback: what a page asks to happen when its rewarded video
// ends, given whether the player earned the reward.
//
// A callback made with an owner goes with it: once the owner is destroyed (the
// page closed, the scene changed) calling it does nothing, so a late answer
// from an ad network never pays into an object that is gone.

#include <functional>
#include <utility>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace td {

class RewardVideoCallback {
  public:
    using Function = std::function<void(bool rewarded)>;

    RewardVideoCallback() = default;
    RewardVideoCallback(Component& owner, Function call)
        : call_(std::move(call)), owner_(owner), owned_(true) {}
    // For callbacks that reach into no scene object.
    explicit RewardVideoCallback(Function call) : call_(std::move(call)) {}

    // Set: there is something to call (its owner may have gone since).
    explicit operator bool() const { return static_cast<bool>(call_); }
    // False when the callback was made with an owner that no longer exists.
    bool ownerAlive() const { return !owned_ || owner_.Peek() != nullptr; }

    // Runs the callback; false (nothing run) when it is empty or its owner is gone.
    bool Run(bool rewarded) const {
        if (!call_ || !ownerAlive()) return false;
        call_(rewarded);
        return true;
    }

  private:
    Function call_;
    Ref<Component> owner_;
    bool owned_ = false;
};

}  // namespace td
