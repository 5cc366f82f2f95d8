// Mating in the stable world:
//
//   778 -> 779 {"p_list"}, 776 -> 777 {"f_list"}, 774 -> 775 {"g_list"} with the offers
//       (defaultOffers: three public studs, one friend's, no group's)
//   780 (mare in da1, {"mode", "sel_id", "h1", "h2", "h3"}) -> 781(0) with the foal ("pm",
//       "pf", marks "a_s", "a_gn" 1 and "a_p" 2), the hormones' counts lowered, 563 for the
//       mare and then the sire ({"age", "num_mat" one up, "sex", "mode" of the sire's list}), 16 with
//       every total after "mat_cash" (1000) + the stud's "mat_p" and "mat_point" (5);
//       781(kUnknown) for an unknown mare or sire, 781(kShortCash) when short
//
// Thread-safe: handlers run on the server's reader threads.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "tools/server/WorldCore.h"

namespace zrtools {

class BreedingPart : public WorldPart {
public:
    static constexpr int32_t kUnknown = 5;
    static constexpr int32_t kShortCash = 166;

    using WorldPart::WorldPart;
    void attach(GameServer& srv) override;

    // The last mating request (780) as "mare/text"; "" before any.
    std::string lastMating() const;
    // The stud offers: {"p_list", "f_list", "g_list"}.
    static plat::Json defaultOffers();

private:
    std::vector<Message> mating(const Message& m);

    mutable std::mutex mu_;
    std::string lastMating_;
    int64_t foals_ = 0;
    plat::Json offers_ = defaultOffers();
};

}  // namespace zrtools
