// The standings, records, reward table, honor titles and W-point shop of the stable world:
//
//   863 / 869 / 841 / 125 / 127 -> 864 / 870 / 842 / 126 / 128 with fixed rows (the battle rows'
//   owner kBattleOwner has the social id kBattleOwnerFB, whose picture the web hook serves,
//   and a card among the record's profiles for 422)
//   867 -> 868 with two prize blocks
//   839 -> 840 with five honor titles, all held once setHonorComplete(true) or with the
//          setting "honor_complete" 1
//   843 -> 844(0) once all are held, else 844(kClaimRefused)
//   593 -> 594 with wpointItems() (8006, 8401, 1001)
//   591 -> 592 with the record's "wpoint" and the totals
//   595 (item id) -> 592 and 596(0) with the totals after the price, or 596(kNoWPoint) with the
//   totals unchanged when the balance is short or the item unknown
//
// Thread-safe: handlers run on the server's reader threads.
#pragma once

#include <cstdint>
#include <mutex>

#include "tools/server/WorldCore.h"

namespace zrtools {

class StandingsPart : public WorldPart {
public:
    static constexpr int32_t kBattleOwner = 601;
    static constexpr const char* kBattleOwnerFB = "7001";
    static constexpr int32_t kClaimRefused = 474;
    static constexpr int32_t kNoWPoint = 415;

    using WorldPart::WorldPart;
    void attach(GameServer& srv) override;
    void web(HttpStub& web) override;

    void setHonorComplete(bool bComplete);
    static plat::Json wpointItems();

private:
    mutable std::mutex mu_;
    bool complete() const;  // every honor title held
    bool honorComplete_ = false;
};

}  // namespace zrtools
