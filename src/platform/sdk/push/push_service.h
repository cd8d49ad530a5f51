#pragma once
// Where the push service is, and the service simulated on this machine.
//
// The game posts to the service's own address; when a developer
// (`drift --remote-base`) or a scenario (`serve DIR`) puts another server in
// place of the studio's, the posts go to that server too, under the same
// path. Every loopback file server answers that path with the simulated
// service, which checks a post the way the real one does: an application id,
// one player id, an English text, a "data" map if any, and a "send_after" in
// the "U" form that is not in the past. It answers 200 with the new
// notification's id, or 400 with its "errors".
//
// The simulated service runs on the loopback server's thread and keeps time
// by the world's clock, which the device hands it with every post
// (SetServiceClock): in a scenario that is the fake wall clock.

#include <string>
#include <string_view>

#include "platform/engine/clock.h"
#include "platform/net/local_file_server.h"

namespace td::push {

inline constexpr const char* kPushServiceEndpoint =
    "https://push.corvane.example/api/v1/notifications";
inline constexpr const char* kPushServicePath = "/api/v1/notifications";

// kPushServiceEndpoint, or the same path on the server put in the studio's place.
std::string PushServiceEndpoint();

// The service's time (UTC); thread-safe.
void SetServiceClock(const DateTime& utc);
DateTime ServiceClock();

// The simulated service's answer to one posted body at `nowUtc`.
LoopbackAnswer AnswerPost(const std::string& body, const DateTime& nowUtc);

}  // namespace td::push
