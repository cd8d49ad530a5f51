#pragma once
// FrameLoop: the order of one frame. This is the one place it is written down
// and the one place it is enforced.
//
// RunFrame(realDelta):
//   0. clocks: delta = min(realDelta, 1/3 s); unscaled time += delta; game
//      delta = delta × time scale; game time += game delta; frame count + 1.
//   1. input: systems' OnInput (the desktop layer feeds Input), then
//      Input::Latch (this frame's key edges).
//   2. fixed steps: the accumulator gains the game delta; for every whole
//      0.02 s it holds: components' FixedUpdate, then systems'
//      OnPhysicsStep(0.02). Time scale 0.2 runs a fifth of the steps, 0 none.
//   3. Start of every live component that has not started (also those that
//      become live while this phase runs).
//   4. Update of every started live component.
//   5. due timers (game time), then routines (each checks its wait).
//   6. systems' OnTweens(game delta, unscaled delta).
//   7. LateUpdate of every started live component.
//   8. systems' OnInterface (UI pass).
//   9. systems' OnRender(accumulator / 0.02).
//  10. frame end: due timed destroys are marked; deferred destroys run
//      (OnDisable, OnDestroy, free); a due scene load is applied
//      (scene_manager.h); systems' OnFrameEnd.
//
// Lifecycle of a component (component.h):
//   - Awake once, when it first becomes live (added to a live object; its
//     scene finishes loading; its object is activated). A scene that finishes
//     loading wakes its objects in scene order: parents before children, a
//     component's Awake immediately followed by its OnEnable.
//   - OnEnable when it becomes active and enabled, OnDisable when it stops
//     being so (object deactivated anywhere up the hierarchy or moved under
//     an inactive parent, component
//     disabled, destroyed). SetActive walks the subtree parent first.
//   - Start once, in phase 3 of the first frame it is live and enabled.
//   - FixedUpdate every fixed step, Update and LateUpdate every frame, while
//     active and enabled and started (so a component freshly loaded gets its
//     first FixedUpdate only after its Start).
//   - OnDestroy once, at the end of the frame it was destroyed in, after its
//     OnDisable; only for components that were awoken.
//   - Timers (Invoke) run while the object is inactive; they are cancelled
//     when the component is destroyed. Routines stop when the component is
//     destroyed or its object is deactivated.
//
// Each phase walks its own list: the components that are active and enabled
// and whose type overrides the hook (component_hooks.h), in the order they
// woke; Start walks the enabled ones not yet started. A component joins the
// lists on OnEnable and leaves them on OnDisable or destruction, so a frame
// costs what is live, not what exists.
//
// Walks are safe against changes: components that become enabled during a
// walk are appended and visited only from the next phase that starts after it
// (except phase 3, which picks them up); components destroyed or disabled
// during a walk are skipped from then on. A list is put back in wake order
// and compacted when its next walk begins.
//
// A steady frame allocates nothing: the walks run over preallocated vectors
// by index, no std::function is made, no string is built.

#include <vector>

namespace td {

class Component;
class Engine;
class GameObject;
class Scene;

class FrameLoop {
  public:
    explicit FrameLoop(Engine& engine);
    void RunFrame(float realDeltaSeconds);

    // ---- lifecycle bookkeeping (game_object.cpp, component.cpp) ----
    // Runs the hooks a component owes given its object's current state.
    void Refresh(Component& c);
    // Brings every component of an object and its subtree up to date, parent
    // first.
    void RefreshTree(GameObject& object);
    // Marks for destruction at frame end.
    void MarkDestroy(GameObject& object);
    void MarkDestroy(Component& component);
    void DestroyAfter(GameObject& object, double gameTime);
    // Runs the deferred destroys now (frame end, scene unload).
    void FlushDestroys();

    int liveCount() const;

  private:
    // Lists by index: Start, then one per hook of component_hooks.h.
    enum List { kStartList, kFixedUpdateList, kUpdateList, kLateUpdateList, kListCount };
    struct HookList {
        std::vector<Component*> items;  // null where one left
        bool holes = false;
        bool unordered = false;  // one joined behind a later-woken one
    };

    void Phase(List list, void (Component::*hook)());
    void StartPending();
    void FixedSteps(float gameDelta);
    void FrameEnd();
    void Join(Component& c);
    void Leave(Component& c);
    void JoinList(List list, Component& c);
    void Tidy(List list);
    void Tear(GameObject& object);
    void TearComponent(Component& component);

    Engine& engine_;
    HookList lists_[kListCount];
    int liveCount_ = 0;  // awoken, not yet torn down
    unsigned long long nextWakeOrder_ = 0;
    std::vector<GameObject*> doomed_;  // marked destroyed, freed at frame end
    std::vector<Component*> doomedComponents_;
    struct TimedDestroy {
        GameObject* object;
        double at;
    };
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<Scene*> touchedScenes_;
};

}  // namespace td
