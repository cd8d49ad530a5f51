#pragma once
// The interface's icons: shapes drawn in code as signed distances (sdf.h),
// baked once into the renderer's icon atlas and drawn in an image's colour at
// any size. An Image shows one when its `icon` is set.

#include <string_view>

#include "platform/engine/math.h"

namespace td {

enum class IconKind {
    None,
    Coin,
    Fuel,
    Star,
    StarEmpty,
    Pause,
    Play,
    Restart,
    Home,
    ArrowLeft,
    ArrowRight,
    GasPedal,
    BrakePedal,
    Handbrake,
    Hits,
    Flag,
    Lock,
    Settings,
    Back,
    Close,
    Check,
    Clock,
    Video,
    Count
};

// "Coin", "StarEmpty", ...; "None" for None and anything out of range.
std::string_view IconName(IconKind kind);

// The icon's signed distance at `p` in its own square, x and y in -1..1 with
// y up; the shapes stay inside about 0.95 of it. None is empty everywhere.
float IconDistance(IconKind kind, Vec2 p);

}  // namespace td
