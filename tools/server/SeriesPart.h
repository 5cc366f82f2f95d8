// The race series and the personal battle of the stable world, on the world's clock:
//
//   crown races kCrownRace + k (type 6, special race 3101) and honor races kHonorRace + k
//   (type 2, special race 4k), k 0..4, start at A + (k - 2) * 1800 + 600, A the first
//   login's clock second (two of each finished at the first login)
//   861 / 837 -> the pushes 516/517/518 the clock passed since the last list, then 862 / 838
//   121 -> 122 with one personal battle (type 1, or the settings' "battle_type" for the kind
//   whose menu opens the points targets, from a day before to six days after, hours
//   0-23, the banner's address, a description with {0} and {1}, escaped "reward" and "target")
//   505 of these races -> twelve runners "Crown runner n" / "Honor runner n" (slot in data)
//   865 -> 866 with the crown leader
//   123 -> 124 with the standing
//   the web hook serves the banner PNG at kBannerPath
//
// Thread-safe: handlers run on the server's reader threads.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "tools/server/WorldCore.h"

namespace zrtools {

class SeriesPart : public WorldPart {
public:
    static constexpr int32_t kCrownRace = 3000;  // first crown race
    static constexpr int32_t kHonorRace = 3200;  // first honor race
    static constexpr const char* kBannerPath = "/battle/banner.png";

    using WorldPart::WorldPart;
    void attach(GameServer& srv) override;
    void web(HttpStub& web) override;
    bool runners(int32_t race, std::vector<Message>& out) override;

    // The series race objects (crown or honor) at the clock's second now.
    plat::Json seriesRaces(bool bHonor) const;

private:
    // The race pushes of a series the clock passed since the last list.
    std::vector<Message> seriesClock(bool bHonor);

    mutable std::mutex mu_;
    std::map<int32_t, int> seriesStage_;
};

}  // namespace zrtools
