// The player's level in the stable world, climbed by the level table's targets:
//
//   10 -> 11 (da1 the new level) when the record's "num_zr" and "num_win1" meet the targets
//        of the rows above its "level" (climbed one by one; the table's last row is the
//        top), the record's "level" raised to the last row met; no reply when none is met
//
// The rows are the generated content's level table (tools/content/ContentGen.h).
//
// Thread-safe: handlers run on the server's reader threads.
#pragma once

#include <cstdint>

#include "tools/server/WorldCore.h"

namespace zrtools {

class LevelPart : public WorldPart {
public:
    using WorldPart::WorldPart;
    void attach(GameServer& srv) override;

    // The level a record with these counts reaches from `level` (level itself when no
    // higher row's targets are met).
    static int64_t reached(int64_t level, int64_t numZR, int64_t numWin1);
};

}  // namespace zrtools
