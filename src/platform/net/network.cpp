/*
 * Keeps the flag in a service looked up by type on the current engine, so each engine has its own
 * and it starts as reachable.
 */
#include "platform/net/network.h"

#include "platform/engine/engine.h"

namespace td {

namespace {
struct Reachability {
    bool reachable = true;
};
}  // namespace

bool Network::reachable() {
    const Reachability* r = Engine::CurrentService<Reachability>();
    return !r || r->reachable;
}
void Network::SetReachable(bool reachable) {
    if (Reachability* r = Engine::CurrentService<Reachability>()) r->reachable = reachable;
}

}  // namespace td
