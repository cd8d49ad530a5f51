#pragma once
// Whether the device can reach the network. The desktop build assumes it can;
// scenarios switch it with "net on" / "net off". While it is off, every web
// request fails at once without touching the network. The switch belongs to
// the current engine (on in a new one); with no engine it reads on and
// switching is dropped.

namespace td {

class Network {
  public:
    Network() = delete;
    static bool reachable();
    static void SetReachable(bool reachable);
};

}  // namespace td
