#pragma once
// The engine log. Game code writes plain messages here (for example
// "[DialogManager] Hide wrong dialog!!!"); tests capture them with LogCapture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

void Log(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view m) { Log(LogLevel::Info, m); }
inline void LogWarning(std::string_view m) { Log(LogLevel::Warning, m); }
inline void LogError(std::string_view m) { Log(LogLevel::Error, m); }

// Only errors reach stderr by default, so headless runs stay quiet; set
// BRAWL_LOG=info (or call SetConsoleLogLevel) to see everything.
void SetConsoleLogLevel(LogLevel minimum);

struct LogLine {
    LogLevel level;
    std::string text;
};

// Collects every line logged on this thread while it is alive (captures nest;
// the innermost and every outer capture all see the line). Lines still go to
// the console as usual unless `quiet` is set.
class LogCapture {
public:
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<LogLine>& Lines() const { return lines_; }
    [[nodiscard]] bool Contains(std::string_view fragment) const;
    [[nodiscard]] int Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    friend void Log(LogLevel, std::string_view);
    std::vector<LogLine> lines_;
    bool quiet_;
};

}  // namespace engine
