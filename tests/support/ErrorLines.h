// Collects the error lines the game logs while alive (through the object
// manager's log hook). Header only: the hook lives in the game library,
// which not every test program links.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "core/zrObjectManager.h"

namespace zr::test {

struct ErrorLines {
    std::vector<std::string> lines;

    ErrorLines() {
        zrObjectManager::Tap.Line = [this](const char* type, const std::string& s) {
            std::lock_guard lk(mu);
            if (std::string(type) == "ERROR") lines.push_back(s);
        };
    }
    ~ErrorLines() { zrObjectManager::Tap = {}; }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;

    // The lines so far, taken under the lock (a worker thread may log).
    std::vector<std::string> taken() const {
        std::lock_guard lk(mu);
        return lines;
    }
    void clear() {
        std::lock_guard lk(mu);
        lines.clear();
    }
    // Some line contains `part`.
    bool has(const std::string& part) const {
        std::lock_guard lk(mu);
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    mutable std::mutex mu;
};

}  // namespace zr::test
