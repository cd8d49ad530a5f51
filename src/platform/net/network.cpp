#include "platform/net/network.h"

#include <atomic>

namespace td {

namespace {
std::atomic<bool> gReachable{true};
}

bool Network::reachable() {
    return gReachable.load(std::memory_order_relaxed);
}
void Network::SetReachable(bool reachable) {
    gReachable.store(reachable, std::memory_order_relaxed);
}

}  // namespace td
