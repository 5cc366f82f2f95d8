/*
 * Raises a player's level on request as far as the level table allows. The handler reads the
 * counts, asks reached() for the new level and stores it within one core_.with() call, and replies
 * only when the level changed.
 */
#include "tools/server/LevelPart.h"

#include "tools/content/ContentGen.h"

namespace zrtools {

namespace {

namespace C = Common;

}  // namespace

int64_t LevelPart::reached(int64_t level, int64_t numZR, int64_t numWin1) {
    static const plat::Json rows = zrcontent::Level_Rows();
    // Each step up restarts the scan, so the rows may stand in any order. A missing or unmet next
    // row ends the climb, even if a higher row's targets are met.
    for (bool climbed = true; climbed;) {
        climbed = false;
        for (const auto& row : rows)
            if (Record::integer(row, "level") == level + 1 && numZR >= Record::integer(row, "num_zr") &&
                numWin1 >= Record::integer(row, "num_win1")) {
                ++level;
                climbed = true;
                break;
            }
    }
    return level;
}

void LevelPart::attach(GameServer& srv) {
    srv.onMessage(C::ZRC_CHAR_LEVEL_UP, [this](const Message&, int) {
        const int64_t level = core_.with([](Record& r) -> int64_t {
            const int64_t from = Record::integer(r.player, "level");
            const int64_t to =
                reached(from, Record::integer(r.player, "num_zr"), Record::integer(r.player, "num_win1"));
            // Level 0 signals "no change" to the code below, which then sends no reply.
            if (to == from) return 0;
            r.player["level"] = to;
            return to;
        });
        if (level == 0) return Reply{};
        return Reply::of({{.type = C::ZRS_CHAR_LEVEL_UP, .da1 = int32_t(level)}});
    });
}

}  // namespace zrtools
