#pragma once
// The game's reminders: their texts in the order they are sent, the coins
// some of them carry, and the chain kept pending (three, two days apart).

#include "framework/notification_controller.h"

namespace td {

inline void SetReminderTexts(NotificationController& reminders) {
    using Kind = NotificationController::RewardType;
    reminders.LocalNotifications = {
        "Your car is cooled down. Time for another drift!",
        "50 coins are waiting in the garage. Tap to collect them!",
        "The desert track misses your tyre marks.",
        "Come back and drift: 100 coins are yours!",
    };
    reminders.RewardTypeList = {Kind::None, Kind::Coins, Kind::None, Kind::Coins};
    reminders.RewardCoins = {0, 50, 0, 100};
    reminders.duration = 48;
    reminders.TotalNotivationsCount = 3;
}

}  // namespace td
