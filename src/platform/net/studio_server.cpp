/*
 * Holds one address in a function-local static.
 */
#include "platform/net/studio_server.h"

namespace td {

namespace {
std::string& Base() {
    static std::string base;
    return base;
}
}  // namespace

void StudioServer::Redirect(std::string base) {
    // Empty stays empty: a lone "/" would look like a redirect.
    if (!base.empty() && base.back() != '/') base += '/';
    Base() = std::move(base);
}

const std::string& StudioServer::base() {
    return Base();
}

}  // namespace td
