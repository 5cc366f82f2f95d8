#include "core/common/ybConsole.h"

#include <cstdio>

std::function<void(ybConsole::Level, const std::string&)> ybConsole::Sink;

void ybConsole::Write(Level level, const std::string& str) {
    if (Sink) {
        Sink(level, str);
        return;
    }
    const char* tag = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", tag, str.c_str());
}
