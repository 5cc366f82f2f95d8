// Collects the error lines the game logs while alive (through the object
// manager's log hook). Header only: the hook lives in the game library,
// which not every test program links.
#pragma once

#include <string>
#include <vector>

#include "core/zrObjectManager.h"

namespace zr::test {

struct ErrorLines {
    std::vector<std::string> lines;

    ErrorLines() {
        zrObjectManager::Tap.Line = [this](const char* type, const std::string& s) {
            if (std::string(type) == "ERROR") lines.push_back(s);
        };
    }
    ~ErrorLines() { zrObjectManager::Tap = {}; }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;

    // Some line contains `part`.
    bool has(const std::string& part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace zr::test
