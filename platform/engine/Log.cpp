/*
 * Hands each message to the installed sink or, without one, prints it to stderr behind a level
 * prefix. One mutex guards the sink and the printing.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <mutex>

namespace plat {

namespace {
std::mutex& mu() {
    static std::mutex m;
    return m;
}
LogSink& sink() {
    static LogSink s;
    return s;
}
void emit(LogLevel lv, const std::string& msg) {
    LogSink s;
    {
        // The sink is copied under the lock but called after its release, so a sink may itself log
        // or call setLogSink without deadlock.
        std::lock_guard<std::mutex> lock(mu());
        s = sink();
    }
    if (s) {
        s(lv, msg);
        return;
    }
    std::lock_guard<std::mutex> lock(mu());
    const char* tag = lv == LogLevel::Error ? "error: " : lv == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", tag, msg.c_str());
}
}  // namespace

void logInfo(const std::string& msg) {
    emit(LogLevel::Info, msg);
}
void logWarning(const std::string& msg) {
    emit(LogLevel::Warning, msg);
}
void logError(const std::string& msg) {
    emit(LogLevel::Error, msg);
}

LogSink setLogSink(LogSink s) {
    std::lock_guard<std::mutex> lock(mu());
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

}  // namespace plat
