#pragma once
// Opening a checked address in the desktop's browser: the desktop opener
// (xdg-open) is started directly with the address as its one argument, never
// through a shell, and reaped in the background. The address is checked
// again here (link_check.h), so nothing unchecked reaches the opener.

#include <string>
#include <vector>

namespace td::webview {

inline constexpr const char* kDesktopOpener = "xdg-open";

// Starts `program` (looked up on PATH) with `args` after its name, without a
// shell, and does not wait for it. False when it could not be started.
bool SpawnDetached(const std::string& program, const std::vector<std::string>& args);

class SystemBrowser {
  public:
    explicit SystemBrowser(std::string opener = kDesktopOpener) : opener_(std::move(opener)) {}
    // False (logged) when the address is refused or the opener would not start.
    bool Open(const std::string& link) const;

  private:
    std::string opener_;
};

}  // namespace td::webview
