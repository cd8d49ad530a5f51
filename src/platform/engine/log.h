#pragma once
// The debug log: three levels, written to stderr and kept in an in-memory sink
// that tests and scenarios read. Nothing in the game may depend on a log line;
// they are diagnostics. Any thread may write.

#include <string>
#include <string_view>
#include <vector>

namespace td {

enum class LogLevel { Log, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Debug {
  public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // In-memory sink: the lines since the last Clear(), at most the last
    // 20,000 (older ones are dropped and counted).
    static const std::vector<LogLine>& Lines();
    static long long DroppedLines();
    static void Clear();
    static bool Contains(std::string_view fragment);

    // stderr echo; on by default, off for quiet test runs.
    static void SetEcho(bool on);
    // Lowest level echoed to stderr (the sink keeps every level).
    static void SetEchoLevel(LogLevel level);
};

}  // namespace td
