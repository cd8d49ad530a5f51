/*
 * Drives a frame from the clocks through input, fixed steps, pending Starts, Update, timers,
 * routines, tweens, LateUpdate, interface and render to the destroys at its end. Refresh turns
 * changes of activity into Awake, OnEnable and OnDisable and enters components in per-hook lists,
 * which Phase walks. Destruction has two stages: MarkDestroy only flags, and FlushDestroys later
 * runs the last hooks and has the scenes free the objects. Since hooks may re-enter this code,
 * state flags are set before a hook is called, and list entries are blanked until Tidy packs them.
 */
#include "platform/engine/frame_loop.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/pointer_input.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/engine/time_state.h"
#include "platform/engine/timers.h"

namespace td {
namespace {

// Absorbs the rounding of summed frame deltas, so sixty frames of 1/60 s
// make exactly fifty 0.02 s steps.
constexpr double kStepSlack = 1e-9;

}  // namespace

// Reserves room up front so that ordinary frames need not allocate; the lists still grow past
// these sizes.
FrameLoop::FrameLoop(Engine& engine) : engine_(engine) {
    for (HookList& list : lists_) list.items.reserve(1024);
    doomed_.reserve(64);
    doomedComponents_.reserve(64);
    timedDestroys_.reserve(16);
    touchedScenes_.reserve(4);
}

// ---- one frame -------------------------------------------------------------------

void FrameLoop::RunFrame(float realDeltaSeconds) {
    detail::TimeState& clocks = detail::Clocks();
    // NaN, infinite and negative deltas count as 0. The cap comes before the time scale, so a real
    // delta of 0.02 at scale 0.5 gives an unscaled delta of 0.02 and a game delta of 0.01.
    float delta = std::isfinite(realDeltaSeconds) ? std::max(0.0f, realDeltaSeconds) : 0.0f;
    delta = std::min(delta, Time::kMaximumDeltaTime);
    float gameDelta = delta * clocks.timeScale;
    clocks.unscaledDeltaTime = delta;
    clocks.unscaledTime += delta;
    clocks.deltaTime = gameDelta;
    // The first frame takes its delta unblended, as there is no earlier value to smooth from.
    clocks.smoothDeltaTime = clocks.frameCount == 0 ? gameDelta
                                                    : Lerp(clocks.smoothDeltaTime, gameDelta,
                                                           detail::kSmoothDeltaWeight);
    clocks.time += gameDelta;
    clocks.frameCount += 1;

    const std::vector<EngineSystem*>& systems = engine_.systems();
    for (EngineSystem* s : systems) s->OnInput();
    Input::Latch();
    PointerInput::Latch();

    // Runs before StartPending, so a component still waiting for Start gets its first FixedUpdate
    // in a later frame.
    FixedSteps(gameDelta);

    StartPending();
    Phase(kUpdateList, &Component::Update);

    engine_.timers().Run(clocks.time);
    engine_.routines().Run();

    for (EngineSystem* s : systems) s->OnTweens(gameDelta, delta);

    Phase(kLateUpdateList, &Component::LateUpdate);

    for (EngineSystem* s : systems) s->OnInterface();
    // Read after the fixed steps, when the accumulator holds just this frame's remainder.
    float interpolation = Time::fixedInterpolation();
    for (EngineSystem* s : systems) s->OnRender(interpolation);

    FrameEnd();
}

// Spends game time in whole steps and carries the rest over. With 0.02 s steps and frames of 1/60
// s, the first frame runs none and leaves 0.0167; the second reaches 0.0333, runs one and leaves
// 0.0133. A long frame runs several steps, and at time scale 0 nothing is added.
void FrameLoop::FixedSteps(float gameDelta) {
    detail::TimeState& clocks = detail::Clocks();
    clocks.accumulator += gameDelta;
    const double step = Time::kFixedDeltaTime;
    while (clocks.accumulator + kStepSlack >= step) {
        clocks.accumulator -= step;
        clocks.fixedTime += step;
        clocks.inFixedStep = true;
        Phase(kFixedUpdateList, &Component::FixedUpdate);
        for (EngineSystem* s : engine_.systems()) s->OnPhysicsStep(Time::kFixedDeltaTime);
        clocks.inFixedStep = false;
    }
    // The slack can let a step begin just short of its full length, leaving a tiny negative
    // remainder.
    clocks.accumulator = std::max(0.0, clocks.accumulator);
}

void FrameLoop::StartPending() {
    Tidy(kStartList);
    std::vector<Component*>& pending = lists_[kStartList].items;
    // Re-reads the size: a component made live by a Start starts this frame.
    for (size_t i = 0; i < pending.size(); ++i) {
        Component* c = pending[i];
        if (!c) continue;
        Component::EngineState& st = c->state();
        // The entry and slot are cleared before Start runs, so a disable inside Start finds
        // nothing here to blank. With `started` already set, enabling again does not queue a
        // second Start.
        pending[i] = nullptr;
        st.slots[kStartList] = -1;
        if (st.started || !st.enabledCalled || st.destroyed) continue;
        st.started = true;
        c->Start();
    }
    pending.clear();
    lists_[kStartList].holes = false;
    lists_[kStartList].unordered = false;
}

void FrameLoop::Phase(List list, void (Component::*hook)()) {
    Tidy(list);
    const std::vector<Component*>& items = lists_[list].items;
    // Components that join during the walk are past `count` and wait for the
    // next phase; ones disabled or destroyed during it are skipped.
    const size_t count = items.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = items[i];
        if (!c) continue;
        const Component::EngineState& st = c->state();
        // A component that became live after this frame's StartPending is already listed but has
        // not had its Start, so it is passed over until then.
        if (!st.started || st.destroyed) continue;
        (c->*hook)();
    }
}

// ---- hook lists ------------------------------------------------------------------

void FrameLoop::JoinList(List list, Component& c) {
    Component::EngineState& st = c.state();
    if (st.slots[list] >= 0) return;
    HookList& l = lists_[list];
    if (!l.items.empty() && l.items.back() &&
        l.items.back()->engineState().wakeOrder > st.wakeOrder)
        l.unordered = true;
    st.slots[list] = static_cast<int>(l.items.size());
    l.items.push_back(&c);
}

// Components that override none of the per-frame hooks enter only the start list, and cost the
// phases nothing afterwards.
void FrameLoop::Join(Component& c) {
    const Component::EngineState& st = c.engineState();
    if (!st.started) JoinList(kStartList, c);
    if (st.hooks & kHookFixedUpdate) JoinList(kFixedUpdateList, c);
    if (st.hooks & kHookUpdate) JoinList(kUpdateList, c);
    if (st.hooks & kHookLateUpdate) JoinList(kLateUpdateList, c);
}

void FrameLoop::Leave(Component& c) {
    Component::EngineState& st = c.state();
    for (int list = 0; list < kListCount; ++list) {
        int& slot = st.slots[list];
        if (slot < 0) continue;
        // Blanked, not erased: a walk over this list may be under way, and the slots of the other
        // components must stay right.
        lists_[list].items[static_cast<size_t>(slot)] = nullptr;
        lists_[list].holes = true;
        slot = -1;
    }
}

// Called only before a walk, never during one. If components woken as 1, 2, 3 are listed and 1 is
// disabled and enabled again, the list reads null, 2, 3, 1 and is packed and sorted to 1, 2, 3.
void FrameLoop::Tidy(List list) {
    HookList& l = lists_[list];
    if (!l.holes && !l.unordered) return;
    std::vector<Component*>& items = l.items;
    items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
    // std::sort, not stable_sort: wake orders are unique, and it allocates nothing.
    if (l.unordered)
        std::sort(items.begin(), items.end(), [](Component* a, Component* b) {
            return a->engineState().wakeOrder < b->engineState().wakeOrder;
        });
    // Packing and sorting move entries, and with a stale slot Leave would blank another component.
    for (size_t i = 0; i < items.size(); ++i) items[i]->state().slots[list] = static_cast<int>(i);
    l.holes = false;
    l.unordered = false;
}

void FrameLoop::FrameEnd() {
    const double now = detail::Clocks().time;
    for (size_t i = 0; i < timedDestroys_.size();) {
        if (timedDestroys_[i].at <= now) {
            GameObject* g = timedDestroys_[i].object;
            // The last entry fills the gap, so the index stays put to examine it next.
            timedDestroys_[i] = timedDestroys_.back();
            timedDestroys_.pop_back();
            MarkDestroy(*g);
        } else {
            ++i;
        }
    }
    FlushDestroys();
    engine_.scenes().ApplyPendingLoad();
    for (EngineSystem* s : engine_.systems()) s->OnFrameEnd();
    // Second pass for whatever the scene change or the OnFrameEnd hooks have marked.
    FlushDestroys();
}

// ---- lifecycle -------------------------------------------------------------------

void FrameLoop::Refresh(Component& c) {
    // Compares what the component should be with what its hooks have been told, and calls only
    // those that close the gap, so repeated calls do no harm. A disabled component on a live
    // object still gets Awake, but no OnEnable.
    Component::EngineState& st = c.state();
    if (st.destroyCalled) return;
    GameObject& go = c.gameObject();
    bool live = !st.destroyed && go.isLive();
    if (live && !st.awoken) {
        // Set before Awake, so that a Refresh from inside it cannot run Awake twice.
        st.awoken = true;
        st.wakeOrder = nextWakeOrder_++;
        ++liveCount_;
        c.Awake();
        // Awake may have deactivated or destroyed its own object.
        live = !st.destroyed && go.isLive();
    }
    bool shouldBeEnabled = live && c.enabled();
    if (shouldBeEnabled && !st.enabledCalled) {
        st.enabledCalled = true;
        Join(c);
        c.OnEnable();
    } else if (!shouldBeEnabled && st.enabledCalled) {
        st.enabledCalled = false;
        Leave(c);
        c.OnDisable();
    }
    // Routines end with their object's deactivation, not with a disable.
    if (st.awoken && !go.isLive()) engine_.routines().StopAll(c);
}

void FrameLoop::RefreshTree(GameObject& object) {
    // By index: hooks may add components or children as we go.
    for (size_t i = 0; i < object.components().size(); ++i) Refresh(*object.components()[i]);
    const auto& children = object.transform().children();
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]) RefreshTree(children[i]->gameObject());
}

void FrameLoop::MarkDestroy(GameObject& object) {
    if (object.destroyed()) return;
    // Only the top object is queued, because Tear walks down to its children. The whole subtree is
    // flagged at once, so the phases skip it from here on.
    doomed_.push_back(&object);
    struct Mark {
        static void Tree(GameObject& g) {
            g.MarkDestroyed();
            for (const auto& c : g.components()) c->MarkDestroyed();
            for (Transform* child : g.transform().children()) Tree(child->gameObject());
        }
    };
    Mark::Tree(object);
}

void FrameLoop::MarkDestroy(Component& component) {
    if (component.engineState().destroyed) return;
    component.MarkDestroyed();
    doomedComponents_.push_back(&component);
}

// `gameTime` is a point on the scaled game clock, not a delay; FrameEnd compares it with the
// current time.
void FrameLoop::DestroyAfter(GameObject& object, double gameTime) {
    timedDestroys_.push_back({&object, gameTime});
}

void FrameLoop::TearComponent(Component& c) {
    Component::EngineState& st = c.state();
    if (st.destroyCalled) return;
    // Catches components added after their object's tree was marked.
    if (!st.destroyed) c.MarkDestroyed();
    st.destroyCalled = true;
    // Timers, routines and list entries go before the hooks run. OnDisable is called only if
    // OnEnable was, and OnDestroy only if Awake was.
    engine_.timers().Cancel(c);
    engine_.routines().StopAll(c);
    Leave(c);
    if (st.enabledCalled) {
        st.enabledCalled = false;
        c.OnDisable();
    }
    if (st.awoken) {
        c.OnDestroy();
        --liveCount_;
    }
}

void FrameLoop::Tear(GameObject& object) {
    for (size_t i = 0; i < object.components().size(); ++i) TearComponent(*object.components()[i]);
    const auto& children = object.transform().children();
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]) Tear(children[i]->gameObject());
}

void FrameLoop::FlushDestroys() {
    if (doomed_.empty() && doomedComponents_.empty()) return;
    // Hooks may destroy more; the loops pick those up.
    for (size_t i = 0; i < doomed_.size(); ++i) Tear(*doomed_[i]);
    for (size_t i = 0; i < doomedComponents_.size(); ++i) TearComponent(*doomedComponents_[i]);
    for (size_t i = 0; i < doomed_.size(); ++i) Tear(*doomed_[i]);  // made by the component hooks

    // On a doomed object the component stays attached and goes with it.
    for (Component* c : doomedComponents_)
        if (!c->gameObject().destroyed()) c->gameObject().DetachComponent(*c);
    doomedComponents_.clear();

    // Pending timed destroys hold plain pointers, so those of destroyed objects must be dropped
    // before the scenes free them.
    for (size_t i = 0; i < timedDestroys_.size();) {
        if (timedDestroys_[i].object->destroyed()) {
            timedDestroys_[i] = timedDestroys_.back();
            timedDestroys_.pop_back();
        } else {
            ++i;
        }
    }
    // Scenes are gathered while the objects can still be read, each one once, so many objects from
    // one scene lead to a single FreeDestroyed.
    touchedScenes_.clear();
    for (GameObject* g : doomed_)
        if (Scene* s = g->scene();
            s && std::find(touchedScenes_.begin(), touchedScenes_.end(), s) == touchedScenes_.end())
            touchedScenes_.push_back(s);
    doomed_.clear();
    for (Scene* s : touchedScenes_) s->FreeDestroyed();
}

// Counts components from their Awake until after their OnDestroy, including disabled ones.
int FrameLoop::liveCount() const {
    return liveCount_;
}

}  // namespace td
