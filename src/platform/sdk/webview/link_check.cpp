/*
 * Decides whether an address may be opened and makes addresses fit for the log. CheckLink first
 * vets every character, then either turns a store link into its web page or takes an http(s)
 * address apart into host and port. The result carries either a url or a reason for refusal, never
 * both. LoggableLink is separate and accepts anything, since it also has to print links that were
 * refused.
 */
#include "platform/sdk/webview/link_check.h"

#include <cctype>
#include <cstdio>

namespace td::webview {
namespace {

// Plain ASCII ranges, so the answer does not depend on the locale and a negative char is simply
// refused.
bool IsAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The characters of an address that no shell, quoting or terminal acts on.
// Sub-delimiters a shell would read ($ ; ! ' ( ) * and the backquote) are left
// out, as are quotes, backslashes, braces, angle brackets and the pipe; a
// legitimate address writes them percent-encoded. `&` stays, since query
// strings need it and nothing here goes through a shell.
bool IsAllowed(char c) {
    if (IsAlnum(c)) return true;
    switch (c) {
        case '-':
        case '.':
        case '_':
        case '~':
        case ':':
        case '/':
        case '?':
        case '#':
        case '@':
        case '&':
        case '=':
        case '+':
        case ',':
        case '%':
            return true;
        default:
            return false;
    }
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters because std::tolower is undefined for negative values other than EOF.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

LinkCheck Refuse(std::string why) {
    return LinkCheck{std::nullopt, std::move(why)};
}

// Without characters such as '&', '#' or '%', the name cannot add anything further to the web
// address it is appended to.
bool IsPackageName(std::string_view name) {
    if (name.empty() || name.size() > 255) return false;
    for (char c : name)
        if (!IsAlnum(c) && c != '.' && c != '_') return false;
    return name.front() != '.' && name.back() != '.';
}

bool IsHostChar(char c) {
    return IsAlnum(c) || c == '-' || c == '.';
}

}  // namespace

LinkCheck CheckLink(std::string_view link) {
    if (link.empty()) return Refuse("empty address");
    if (link.size() > kMaxLinkLength) return Refuse("address longer than 2048 characters");
    // Control characters, spaces and non-ASCII bytes are named in words, so the character quoted
    // in the last refusal is always printable.
    for (char c : link) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return Refuse("control character in the address");
        if (c == ' ') return Refuse("space in the address");
        if (u >= 0x80) return Refuse("character outside ASCII in the address");
        if (!IsAllowed(c)) return Refuse(std::string("character '") + c + "' in the address");
    }
    // Both digits must lie inside the link: one ending in "%4" is refused, one ending in "%41"
    // passes. Escapes are checked but not decoded.
    for (size_t i = 0; i < link.size(); ++i)
        if (link[i] == '%' && (i + 2 >= link.size() || !IsHex(link[i + 1]) || !IsHex(link[i + 2])))
            return Refuse("broken percent escape");

    // Lowercasing keeps the length, so offsets found in this copy also fit link. The package name
    // is cut from the original to keep its case.
    const std::string lowered = Lower(link);
    if (lowered.starts_with(kStoreLinkPrefix)) {
        const std::string_view package = link.substr(std::string_view(kStoreLinkPrefix).size());
        if (!IsPackageName(package)) return Refuse("store link without a package name");
        return LinkCheck{std::string(kStoreWebPage) + std::string(package), {}};
    }
    size_t afterScheme = 0;
    if (lowered.starts_with("https://"))
        afterScheme = 8;
    else if (lowered.starts_with("http://"))
        afterScheme = 7;
    else
        return Refuse("not an http or https address");

    // The authority ends at the first '/', '?' or '#', or at the end of the link. An '@' after
    // that point is ordinary text and passes.
    const size_t authorityEnd = link.find_first_of("/?#", afterScheme);
    const std::string_view authority = link.substr(
        afterScheme, authorityEnd == std::string_view::npos ? std::string_view::npos
                                                            : authorityEnd - afterScheme);
    if (authority.find('@') != std::string_view::npos)
        return Refuse("user name in the address");  // "https://bank.example@evil.example"
    const size_t colon = authority.find(':');
    // Without a colon this takes the whole authority. Percent escapes got through the character
    // check but are refused in the host.
    const std::string_view host = authority.substr(0, colon);
    if (host.empty()) return Refuse("no host in the address");
    for (char c : host)
        if (!IsHostChar(c)) return Refuse("bad host name");
    if (host.front() == '-' || host.front() == '.' || host.find("..") != std::string_view::npos)
        return Refuse("bad host name");
    if (colon != std::string_view::npos) {
        // A second colon ends up in the port and fails the digit test, as in ":80:90".
        const std::string_view port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5) return Refuse("bad port");
        for (char c : port)
            if (c < '0' || c > '9') return Refuse("bad port");
    }
    return LinkCheck{std::string(link), {}};
}

// The limit counts input characters, and each escaped one becomes four: a newline prints as \x0a.
// Backslashes are escaped too, so text that merely looks like an escape cannot be confused with a
// real one.
std::string LoggableLink(std::string_view link) {
    constexpr size_t kShown = 160;
    std::string out;
    for (size_t i = 0; i < link.size() && i < kShown; ++i) {
        const auto u = static_cast<unsigned char>(link[i]);
        if (u < 0x20 || u >= 0x7f || link[i] == '\\') {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            out += buf;
        } else {
            out += link[i];
        }
    }
    if (link.size() > kShown) out += "...";
    return out;
}

}  // namespace td::webview
