#pragma once
// Which per-frame hooks a component type overrides, worked out from the type
// at compile time, so the frame loop walks only the components that do
// something in a phase (frame_loop.h). A type whose override is not public
// cannot be told apart and counts as overriding: calling the base's empty
// hook is harmless, missing an override is not.

#include <cstdint>
#include <type_traits>

namespace td {

class Component;

enum ComponentHook : uint8_t {
    kHookFixedUpdate = 1 << 0,
    kHookUpdate = 1 << 1,
    kHookLateUpdate = 1 << 2,
    kAllHooks = kHookFixedUpdate | kHookUpdate | kHookLateUpdate,
};

namespace detail {
using PlainHook = void (Component::*)();
}

#define TD_HOOK_OVERRIDDEN(Hook)                                           \
    template <class T>                                                     \
    constexpr bool Overrides##Hook() {                                     \
        if constexpr (requires { &T::Hook; })                              \
            return !std::is_same_v<decltype(&T::Hook), detail::PlainHook>; \
        else                                                               \
            return true;                                                   \
    }
TD_HOOK_OVERRIDDEN(FixedUpdate)
TD_HOOK_OVERRIDDEN(Update)
TD_HOOK_OVERRIDDEN(LateUpdate)
#undef TD_HOOK_OVERRIDDEN

template <class T>
constexpr uint8_t HooksOf() {
    return (OverridesFixedUpdate<T>() ? kHookFixedUpdate : 0) |
           (OverridesUpdate<T>() ? kHookUpdate : 0) |
           (OverridesLateUpdate<T>() ? kHookLateUpdate : 0);
}

}  // namespace td
