// Console output of the common library. The library reports its warnings and
// errors here only, never to the app's log file or the log service.
#pragma once

#include <functional>
#include <string>

class ybConsole {
public:
    enum class Level { Log, Warning, Error };

    static void Log(const std::string& str) { Write(Level::Log, str); }
    static void Warning(const std::string& str) { Write(Level::Warning, str); }
    static void Error(const std::string& str) { Write(Level::Error, str); }
    static void Write(Level level, const std::string& str);

    // Replaces the default stderr sink (tests, or the engine's console once wired).
    // Set it before other threads log; it is not guarded.
    static std::function<void(Level, const std::string&)> Sink;
};
