// Studs of the stable world: a breeding horse offered as a stud and its mating log.
//
//   771 (breeding horse, {"price", "p", "g", "f", "day"}) -> 772(0) with every total, the horse
//       busy for day x 86,400 s, a public offer ("p") paid "se_price" (default 1) points a day;
//       772(kUnknown) for an unknown horse or a day other than 1, 3, 7, 772(kShortPoint) when
//       short ("refuse" of 771 refuses a horse with its code)
//   782 (breeding horse) -> 783 {"log": the world's "mat_log" rows}, "log" empty for an
//       unknown horse
//
// The world's "mat_log" (default defaultMatLog) is read on load.
// Thread-safe: handlers run on the server's reader threads.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "tools/server/WorldCore.h"

namespace zrtools {

class StudPart : public WorldPart {
public:
    static constexpr int32_t kUnknown = 5;
    static constexpr int32_t kShortPoint = 139;

    using WorldPart::WorldPart;
    bool load(const plat::Json& w, std::string* error, std::vector<std::function<void()>>& take) override;
    void attach(GameServer& srv) override;

    // 772's code, the horse busy for the period on 0; the texts of the offers taken.
    int32_t offerStud(int32_t horse, const std::string& text);
    std::vector<std::string> studOffers() const;
    static plat::Json defaultMatLog();

private:
    mutable std::mutex mu_;
    plat::Json matLog_ = defaultMatLog();
    std::vector<std::string> studOffers_;  // the texts of the 771s received
};

}  // namespace zrtools
