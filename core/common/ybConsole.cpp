/*
 * Passes each line unchanged to the engine log call of its level, with no filtering by level.
 */
#include "core/common/ybConsole.h"

#include "platform/engine/Log.h"

void ybConsole::Write(Level level, const std::string& str) {
    switch (level) {
        case Level::Log:
            plat::logInfo(str);
            break;
        case Level::Warning:
            plat::logWarning(str);
            break;
        case Level::Error:
            plat::logError(str);
            break;
    }
}
