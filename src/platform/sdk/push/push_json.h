#pragma once
// The push service's JSON: a message written in the order its keys were
// added, the payload of a delivered notification read back, and the "U"
// time text ("Thursday, 01 January 2026 12:00:00") of "send_after".

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/clock.h"
#include "platform/sdk/push/push_sdk.h"

namespace td::push {

// `message` as a JSON object, keys in order; `appId`, when not empty, is
// added last as "app_id" (the SDK names the application itself).
std::string ToJson(const PushMap& message, std::string_view appId = {});

// The notification a delivered payload describes: {"id": ..., "contents":
// {"en": ...}, "data": {...}}. A payload that is no JSON object, or whose
// "data" is no object, gives a notification without additional data.
PushNotification ReadPayload(std::string_view payload);
// The payload the service delivers for a posted message: its "contents" and
// "data" under the notification id.
std::string PayloadOf(std::string_view messageJson, std::string_view notificationId);

// The "U" text of a UTC time, read back; nothing unless it is exactly that
// form with the right weekday.
std::optional<DateTime> ParseUniversalFull(std::string_view text);

}  // namespace td::push
