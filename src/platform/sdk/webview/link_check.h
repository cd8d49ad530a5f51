#pragma once
// Addresses that come from outside the game (the remote configuration, a
// push payload, the web view's callbacks) are checked here before anything
// opens them. Only plain http and https addresses pass; a store link
// "market://details?id=<package>" becomes its web page. Anything else, and
// any address carrying quotes, spaces, control characters or characters a
// shell would act on, is refused with the reason.

#include <optional>
#include <string>
#include <string_view>

namespace td::webview {

// The web page of a store link, before the package name.
inline constexpr const char* kStoreWebPage = "https://play.google.com/store/apps/details?id=";
inline constexpr const char* kStoreLinkPrefix = "market://details?id=";
inline constexpr size_t kMaxLinkLength = 2048;

struct LinkCheck {
    std::optional<std::string> url;  // the address to open; empty when refused
    std::string refusal;             // why it was refused
};

LinkCheck CheckLink(std::string_view link);

// The link made safe to quote in a log line: control characters and
// anything outside printable ASCII as \xNN, cut to a readable length.
std::string LoggableLink(std::string_view link);

}  // namespace td::webview
