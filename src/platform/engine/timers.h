#pragma once
// Timers: methods called by name after a delay of game time (Component::
// Invoke), once or repeating. They stand still while the time scale is 0.
// Due timers fire in phase 5 of the frame (frame_loop.h) in the order they
// were started; a repeating timer that a long frame covers several times
// fires that many times. Timers run on while their object is inactive; a
// timer whose owner is destroyed is cancelled. A timer started while the
// timers run fires from the next frame on.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ref.h"

namespace td {

class Component;
struct MethodInfo;

class Timers {
  public:
    Timers();

    // False (and an error logged) when the method is not registered for the
    // component's type or takes arguments.
    bool Invoke(Component& owner, std::string_view method, float delay, float repeat);
    void Cancel(const Component& owner);
    void Cancel(const Component& owner, std::string_view method);
    bool IsInvoking(const Component& owner) const;
    bool IsInvoking(const Component& owner, std::string_view method) const;

    // Fires everything due at game time `now`.
    void Run(double now);
    int pendingCount() const;

  private:
    struct Timer {
        Ref<Component> owner;  // empty once the owner is destroyed: never fires
        const MethodInfo* method;
        std::string name;
        double due;
        double repeat;  // 0: once
        bool cancelled;
    };
    std::vector<Timer> timers_;
    bool running_ = false;
};

}  // namespace td
