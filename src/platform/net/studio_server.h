#pragma once
// Where the studio's remote files come from. The game's addresses are those
// of the studio's own server; a developer (`drift --remote-base URL`) or a
// scenario (`serve DIR`) may put another server in its place, before the
// framework reads its addresses. Process-wide, like the installed wall clock:
// the host sets it before the engine and the boot scene exist, and clears it
// when the run ends. Main thread only.

#include <string>

namespace td {

class StudioServer {
  public:
    StudioServer() = delete;
    // `base` ends with '/' or has one added: "http://127.0.0.1:8080/". Empty
    // goes back to the studio's own server.
    static void Redirect(std::string base);
    // Empty unless redirected.
    static const std::string& base();
};

}  // namespace td
