// The engine's console: warnings and errors of the platform layer (and of
// libraries that report only there). Thread-safe. A sink replaces stderr.
#pragma once

#include <functional>
#include <string>

namespace plat {

enum class LogLevel { Info, Warning, Error };

void logInfo(const std::string& msg);
void logWarning(const std::string& msg);
void logError(const std::string& msg);
// nullptr restores the default (stderr). Returns the previous sink.
using LogSink = std::function<void(LogLevel, const std::string&)>;
LogSink setLogSink(LogSink sink);

}  // namespace plat
