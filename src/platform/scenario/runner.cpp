#include "platform/scenario/runner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/scenario/session.h"

namespace td::scenario {

FileResult RunScenarioText(std::string_view text, const std::string& name,
                           const std::filesystem::path& folder, const RunOptions& options,
                           std::ostream& out) {
    Script script = ParseScript(text, name);
    Session session(script, folder, options, out);
    return session.Run();
}

FileResult RunScenarioFile(const std::filesystem::path& file, const RunOptions& options,
                           std::ostream& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        out << file.string() << ": cannot read the file\n";
        FileResult r;
        r.error = true;
        return r;
    }
    std::stringstream text;
    text << in.rdbuf();
    return RunScenarioText(text.str(), file.string(), file.parent_path(), options, out);
}

namespace {

// Wall-clock seconds after which a file's process is killed: a tenth past
// the limit the session keeps between frames, so this only ever stops a
// frame or a call that never returns.
unsigned KillAfter(double wallLimit) {
    return static_cast<unsigned>(std::ceil(wallLimit * 1.1)) + 1;
}

// Runs the file in a child process so that every file starts from the
// program's initial static state; the child reports its tally on a pipe.
// The parent runs no game code, so the child inherits no engine, store or
// download worker thread.
FileResult RunIsolated(const std::filesystem::path& file, const RunOptions& options) {
    FileResult result;
    std::cout.flush();
    std::fflush(stdout);
    int fds[2];
    if (pipe(fds) != 0) {
        std::cout << file.string() << ": cannot start the scenario process\n";
        result.error = true;
        return result;
    }
    pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        std::cout << file.string() << ": cannot start the scenario process\n";
        result.error = true;
        return result;
    }
    if (child == 0) {
        close(fds[0]);
        // The session stops a slow file between frames; this stops a frame
        // that never returns.
        alarm(KillAfter(options.wallLimit));
        FileResult r = RunScenarioFile(file, options, std::cout);
        std::cout.flush();
        int tally[3] = {r.passed, r.failed, r.error ? 1 : 0};
        ssize_t written = write(fds[1], tally, sizeof tally);
        close(fds[1]);
        _exit(written == static_cast<ssize_t>(sizeof tally) ? 0 : 3);
    }
    close(fds[1]);
    int tally[3] = {0, 0, 0};
    ssize_t got = 0;
    while (got < static_cast<ssize_t>(sizeof tally)) {
        ssize_t n = read(fds[0], reinterpret_cast<char*>(tally) + got, sizeof tally - got);
        if (n <= 0) break;
        got += n;
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (got != static_cast<ssize_t>(sizeof tally)) {
        // The game crashed (or aborted) under the scenario: a failure the
        // tally must show, never a silent pass.
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) {
            std::cout << file.string() << ": stopped after " << KillAfter(options.wallLimit)
                      << " s of wall-clock time (a frame or a call never returned)\n";
            result.error = true;
            return result;
        }
        if (WIFSIGNALED(status))
            std::cout << file.string() << ": the game crashed (signal " << WTERMSIG(status)
                      << ")\n";
        else
            std::cout << file.string() << ": the game stopped (exit code " << WEXITSTATUS(status)
                      << ")\n";
        result.failed = 1;
        return result;
    }
    result.passed = tally[0];
    result.failed = tally[1];
    result.error = tally[2] != 0;
    return result;
}

constexpr const char* kUsage =
    "usage: drift scenario FILE-or-FOLDER... [--keep-prefs PATH] [--verbose]\n";

// A folder stands for its *.scenario files, in name order; one without any,
// or that cannot be read, is a mistake rather than a run of nothing.
bool ExpandFolder(const std::filesystem::path& folder, std::vector<std::filesystem::path>& files,
                  std::ostream& out) {
    std::error_code ec;
    std::vector<std::filesystem::path> found;
    std::filesystem::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".scenario" && !it->is_directory()) found.push_back(*it);
    if (ec) {
        out << folder.string() << ": cannot read the folder (" << ec.message() << ")\n";
        return false;
    }
    if (found.empty()) {
        out << folder.string() << ": no *.scenario files in the folder\n";
        return false;
    }
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
    return true;
}

}  // namespace

int ScenarioMain(const std::vector<std::string>& args, const RunOptions& defaults) {
    std::ostream& out = std::cout;
    std::ostream& err = std::cerr;
    RunOptions options = defaults;
    std::vector<std::filesystem::path> given, files;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--verbose") {
            options.verbose = true;
        } else if (a == "--keep-prefs") {
            if (i + 1 >= args.size()) {
                err << "drift scenario: --keep-prefs needs a database path\n" << kUsage;
                return 2;
            }
            options.keepPrefs = args[++i];
        } else if (a.rfind("--", 0) == 0) {
            err << "drift scenario: unknown option " << a << '\n' << kUsage;
            return 2;
        } else {
            given.emplace_back(a);
        }
    }
    if (given.empty()) {
        err << kUsage;
        return 2;
    }
    int passed = 0, failed = 0, code = 0;
    for (const auto& arg : given) {
        std::error_code ec;
        if (!std::filesystem::is_directory(arg, ec)) {
            files.push_back(arg);
        } else if (!ExpandFolder(arg, files, out)) {
            code = 2;
        }
    }
    for (const auto& file : files) {
        FileResult r = RunIsolated(file, options);
        passed += r.passed;
        failed += r.failed;
        code = std::max(code, r.exitCode());
    }
    out.flush();
    out << passed << " passed, " << failed << " failed" << std::endl;
    return code;
}

}  // namespace td::scenario
