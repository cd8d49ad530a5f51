/*
 * Brings five groups of objects in when the component is enabled: from above, from the left, by
 * growing, from below and from the right. For each group EachEntry works out the delay from the
 * entry's index and hands each object to a lambda that starts its tween. The objects' current
 * positions and scales are where the tweens end.
 */
#include "menu/widgets/trackstweener.h"

#include <cstdio>
#include <string>

#include "menu/widgets/interface_tweens.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"

namespace td {
namespace {

// Entry 0 waits just kFirstDelay, and entry 2 waits kFirstDelay plus two staggers.
float DelayOf(size_t i, float stagger) {
    return Trackstweener::kFirstDelay + stagger * static_cast<float>(i);
}

// Starts `start(object, delay)` for every entry that is set, counting empty ones.
template <class Start>
void EachEntry(const std::vector<Ref<GameObject>>& row, float stagger, Start start) {
    for (size_t i = 0; i < row.size(); ++i)
        if (GameObject* g = row[i].get()) start(*g, DelayOf(i, stagger));
}

// Gives the local position, while the tweens below work with world positions, so the two can
// differ for an object under a moved parent.
std::string Describe(const GameObject& g) {
    const Vec3 p = g.transform().localPosition;
    char at[96];
    // snprintf cuts off at the buffer's size and still terminates the string, so very large
    // coordinates cannot overrun it.
    std::snprintf(at, sizeof at, " (%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return g.name + at;
}

}  // namespace

void Trackstweener::OnEnable() {
    // The distance for the groups from above, left and below; the growing group and the one from
    // the right do not use it.
    const float v = static_cast<float>(val);
    EachEntry(movefrom_obj, kStagger, [&](GameObject& g, float delay) {
        const Vec3 p = g.transform().position();
        // Ease::Default makes InterfaceTween leave the tween's own easing in place.
        InterfaceTween(Tweens::MoveFrom(g, {p.x, p.y + v, p.z}, kSeconds), delay, Ease::Default);
    });
    EachEntry(fromLeft_obj, kStagger, [&](GameObject& g, float delay) {
        const Vec3 p = g.transform().position();
        InterfaceTween(Tweens::MoveFrom(g, {p.x - v - kFromLeftExtra, p.y, p.z}, kSeconds), delay,
                       Ease::Default);
    });
    EachEntry(scalefrom_obj, kStagger, [&](GameObject& g, float delay) {
        // All three axes start at zero, z included. EaseOutBack runs slightly past full size
        // before settling.
        InterfaceTween(Tweens::ScaleFrom(g, Vec3(0.0f), kSeconds), delay, Ease::EaseOutBack);
    });
    EachEntry(fromDown_obj, kStagger, [&](GameObject& g, float delay) {
        Debug::Log(Describe(g));
        const Vec3 p = g.transform().position();
        InterfaceTween(Tweens::MoveFrom(g, {p.x, p.y - v, p.z}, kSeconds), delay, Ease::Default);
    });
    // This group has its own stagger and a fixed distance, so changing `val` does not affect it.
    EachEntry(fromRight_obj, kFromRightStagger, [&](GameObject& g, float delay) {
        const Vec3 p = g.transform().position();
        InterfaceTween(Tweens::MoveFrom(g, {p.x + kFromRight, p.y, p.z}, kSeconds), delay,
                       Ease::Default);
    });
}

TD_REGISTER_COMPONENT(Trackstweener) {
    type.Field("movefrom_obj", &Trackstweener::movefrom_obj);
    type.Field("fromLeft_obj", &Trackstweener::fromLeft_obj);
    type.Field("scalefrom_obj", &Trackstweener::scalefrom_obj);
    type.Field("fromRight_obj", &Trackstweener::fromRight_obj);
    type.Field("fromDown_obj", &Trackstweener::fromDown_obj);
    type.Field("val", &Trackstweener::val);
}

}  // namespace td
