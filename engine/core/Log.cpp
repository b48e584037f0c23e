/*
 * Hands each message to the captures registered on the calling thread, then prints it to stderr if
 * none of them is quiet and its level reaches the console minimum. Captures register by address
 * for their lifetime, which is why they cannot be copied.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

thread_local std::vector<LogCapture*> t_captures;

LogLevel InitialConsoleLevel() {
    const char* env = std::getenv("BRAWL_LOG");
    if (env != nullptr) {
        if (std::strcmp(env, "info") == 0) return LogLevel::Info;
        if (std::strcmp(env, "warning") == 0) return LogLevel::Warning;
    }
    return LogLevel::Error;
}

LogLevel& ConsoleLevel() {
    // The environment is read once, on first use; SetConsoleLogLevel overwrites the result
    // afterwards.
    static LogLevel level = InitialConsoleLevel();
    return level;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void SetConsoleLogLevel(LogLevel minimum) { ConsoleLevel() = minimum; }

void Log(LogLevel level, std::string_view message) {
    bool quiet = false;
    for (LogCapture* capture : t_captures) {
        capture->lines_.push_back({level, std::string(message)});
        // One quiet capture at any nesting depth silences the console for this thread.
        quiet = quiet || capture->quiet_;
    }
    if (!quiet && level >= ConsoleLevel()) {
        // A string_view need not end in a null character, so the length is passed explicitly.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                     message.data());
    }
}

LogCapture::LogCapture(bool quiet) : quiet_(quiet) { t_captures.push_back(this); }

// Erased by address rather than popped, so captures may end in any order.
LogCapture::~LogCapture() { std::erase(t_captures, this); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (const LogLine& line : lines_) {
        if (line.text.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace engine
