// Star upgrades of the stable world's items:
//
//   605 (item number, data 1 with a stone) -> 606 with every total and "cnt": one copy, the
//       step's cash "m{level+1}" and the stone taken; data 1 when the crystal took, by the
//       star row's rate "r{star+1}" plus the stone's "sr1".."sr3" against the part's
//       generator (seeded 1 unless seedStar), or as scriptStar queued; 606(kUnknown) for an
//       item neither owned nor in the star table, 606(kOneCopy) for one copy, 606(kTopLevel)
//       at the top level, 606(kShortCash) with the totals when short
//   607 (count) -> 608 with every total, "pt_stone" points (default 10) a stone;
//       608(kShortPoint) with the totals when short, 608(kUnknown) for no count
//
// A success adds a crystal and, on a new star level, that level's bonus to the item.
// Thread-safe: handlers run on the server's reader threads.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <random>
#include <vector>

#include "tools/server/WorldCore.h"

namespace zrtools {

class StarPart : public WorldPart {
public:
    static constexpr int32_t kUnknown = 5;
    static constexpr int32_t kShortCash = 166;
    static constexpr int32_t kShortPoint = 139;
    static constexpr int32_t kOneCopy = 190;
    static constexpr int32_t kTopLevel = 188;

    using WorldPart::WorldPart;
    void attach(GameServer& srv) override;

    // The outcomes of the next attempts (1 success, 0 failure) before the generator's.
    void scriptStar(std::vector<int> outcomes);
    void seedStar(uint32_t seed);
    // Attempts answered with code 0 so far.
    int starAttempts() const;

private:
    Message starReply(int32_t no, bool bStone);
    Message stoneReply(int32_t count);

    mutable std::mutex mu_;
    std::mt19937 rng_{1};
    std::deque<int> script_;
    int attempts_ = 0;
};

}  // namespace zrtools
