#include "platform/engine/log.h"

#include <cstdio>
#include <mutex>

namespace td {
namespace {

// A long run (a soak test, a desktop session) must not grow the sink without
// bound: past the cap the oldest lines go, a tenth at a time so the trim is
// rare.
constexpr size_t kMaxLines = 20000;
constexpr size_t kTrimLines = kMaxLines / 10;

struct LogState {
    // Writers may be other threads (the desktop opens its sound device on
    // one); the sink's readers are tests and scenarios, on the main thread.
    std::mutex mutex;
    std::vector<LogLine> lines;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Log;
    long long dropped = 0;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Log:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}

}  // namespace

void Debug::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    const std::lock_guard<std::mutex> lock(s.mutex);
    if (s.lines.size() >= kMaxLines) {
        s.lines.erase(s.lines.begin(), s.lines.begin() + kTrimLines);
        s.dropped += kTrimLines;
    }
    s.lines.push_back({level, std::string(text)});
    if (s.echo && level >= s.echoLevel)
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

void Debug::Log(std::string_view text) {
    Write(LogLevel::Log, text);
}
void Debug::LogWarning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Debug::LogError(std::string_view text) {
    Write(LogLevel::Error, text);
}

const std::vector<LogLine>& Debug::Lines() {
    return State().lines;
}
void Debug::Clear() {
    LogState& s = State();
    const std::lock_guard<std::mutex> lock(s.mutex);
    s.lines.clear();
}
long long Debug::DroppedLines() {
    return State().dropped;
}

bool Debug::Contains(std::string_view fragment) {
    LogState& s = State();
    const std::lock_guard<std::mutex> lock(s.mutex);
    for (const LogLine& line : s.lines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

void Debug::SetEcho(bool on) {
    State().echo = on;
}
void Debug::SetEchoLevel(LogLevel level) {
    State().echoLevel = level;
}

}  // namespace td
