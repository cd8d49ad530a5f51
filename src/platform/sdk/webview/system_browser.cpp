/*
 * Checks an address and starts the desktop opener on it as a process of its own. Open sends on the
 * address CheckLink gave back, not the text it received, so a store link reaches the opener as its
 * web page.
 */
#include "platform/sdk/webview/system_browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/engine/log.h"
#include "platform/sdk/webview/link_check.h"

extern char** environ;

namespace td::webview {

bool SpawnDetached(const std::string& program, const std::vector<std::string>& args) {
    // posix_spawnp takes writable char pointers, so the strings are copied here. The list must be
    // complete before argv points into it, because growing it could move them.
    std::vector<std::string> owned;
    owned.reserve(args.size() + 1);
    owned.push_back(program);
    owned.insert(owned.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : owned) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The error number is the return value here; errno is not used.
    const int failed = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (failed != 0) {
        Debug::LogWarning("could not start " + program + ": " + std::strerror(failed));
        return false;
    }
    // The opener hands the address to the browser and exits; reaping it off
    // the main thread leaves no zombie and never blocks a frame.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool SystemBrowser::Open(const std::string& link) const {
    const LinkCheck check = CheckLink(link);
    if (!check.url) {
        Debug::LogWarning("refused link \"" + LoggableLink(link) + "\": " + check.refusal);
        return false;
    }
    return SpawnDetached(opener_, {*check.url});
}

}  // namespace td::webview
