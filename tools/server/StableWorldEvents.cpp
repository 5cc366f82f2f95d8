// The world's events: the event side's handlers, paying claimed rewards into the record.
#include <string>

#include "tools/server/StableWorld.h"

namespace zrtools {

void StableWorld::attachEvents(GameServer& srv) {
    events_.attach(srv, [this](int64_t cash, int64_t point) { return credit(cash, point); });
}

}  // namespace zrtools
