#pragma once
// Whether the device can reach the network. The desktop build assumes it can;
// scenarios switch it with "net on" / "net off". While it is off, every web
// request fails at once without touching the network.

namespace td {

class Network {
  public:
    Network() = delete;
    static bool reachable();
    static void SetReachable(bool reachable);
};

}  // namespace td
