#pragma once
// Running scenario files: the entry points of `drift scenario` and of tests.
//
// Each file runs in a fresh game state: a new Engine, an empty in-memory
// preference store (or the SQLite database given with --keep-prefs), the wall
// clock at 2026-01-01 12:00:00 local, network off. The command line runs each
// file in a child process, so no static state of the game leaks from one file
// to the next; RunScenarioFile runs one in the calling process.
//
// Output: every failure prints "FILE:LINE: expected ..., got ...", every
// mistake in a file "FILE:LINE: ..." (and stops that file); the last line is
// "N passed, M failed".

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scenario/limits.h"

namespace td::scenario {

struct RunOptions {
    bool verbose = false;  // echo each command, each pass and the game's log
    std::optional<std::filesystem::path> keepPrefs;
    // Wall-clock seconds a file may take (limits.h).
    double wallLimit = kDefaultWallLimit;
};

struct FileResult {
    int passed = 0;
    int failed = 0;
    bool error = false;  // a syntax or addressing mistake, or a piece not built

    // 0 all passed, 1 an expectation failed, 2 a mistake in the file.
    int exitCode() const { return error ? 2 : failed > 0 ? 1 : 0; }
};

// Runs one file in this process.
FileResult RunScenarioFile(const std::filesystem::path& file, const RunOptions& options,
                           std::ostream& out);
// Runs scenario text; `name` is what messages call the file, `folder` what
// relative paths in commands start from.
FileResult RunScenarioText(std::string_view text, const std::string& name,
                           const std::filesystem::path& folder, const RunOptions& options,
                           std::ostream& out);

// `drift scenario FILE-or-FOLDER... [--keep-prefs PATH] [--verbose]`; `args` are the
// words after "scenario". Prints to stdout (usage mistakes to stderr) and
// returns the process exit code: the worst of the files' codes.
// `defaults` are the options before the command line's (tests shorten the
// wall-clock limit).
int ScenarioMain(const std::vector<std::string>& args, const RunOptions& defaults = {});

}  // namespace td::scenario
