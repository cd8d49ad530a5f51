#pragma once
// The push service's application ids of the studio's games, by game
// category: the id used when the remote configuration names none. Deployment
// settings, kept in this one table.

#include "framework/ad_manager.h"

namespace td {

inline constexpr const char* kDrivingPushAppId = "5d1c6f3a-8b2e-4c71-9a4f-2e6b8d0c7f13";
inline constexpr const char* kSimulationPushAppId = "a3f07e92-1c5d-4b8a-b6e2-7d94c0f1a258";
inline constexpr const char* kRacingPushAppId = "c8e2b5d1-7a4f-4e39-8c06-b1f5d2a9e374";
inline constexpr const char* kCasualPushAppId = "1f9d4a7c-3e6b-4d20-a8f5-c7e0b3d6914a";
inline constexpr const char* kMatch3PushAppId = "e6b3c9f2-5d8a-4f17-9e4c-03a7d1b8f5c6";
// Action, Tapping and Other share one.
inline constexpr const char* kSharedPushAppId = "7b0e5d2f-9c1a-4a63-b8d7-f4e2c6a1093d";

inline const char* PushAppIdFor(AdManager::GameCategory category) {
    using C = AdManager::GameCategory;
    switch (category) {
        case C::Action:
            return kSharedPushAppId;
        case C::Casual:
            return kCasualPushAppId;
        case C::Driving:
            return kDrivingPushAppId;
        case C::Other:
            return kSharedPushAppId;
        case C::Match3:
            return kMatch3PushAppId;
        case C::Racing:
            return kRacingPushAppId;
        case C::Simulation:
            return kSimulationPushAppId;
        case C::Tapping:
            return kSharedPushAppId;
    }
    return kSharedPushAppId;
}

}  // namespace td
