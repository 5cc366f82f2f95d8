// The world's leader boards, the player's last races and the gift codes.
//
//   721, 723 .. 731 (ranking pages 1..6, tab in da1, mode in data) -> the page's reply (722 .. 732)
//       with the same tab and mode and {key: kRankEntries entries} under the key the page names
//       that list by ({} for a tab or mode it does not have); the player's own name is in row
//       kRankOwnRow, page 4's "r" is decimal text above 2^31, pages 5 and 6 carry places "o"
//       with a tie in every ten
//   12 -> 13 {"c_h": four last races}
//   609 -> 16 with every total after kGiftPoints points, then 610(0), for kGiftCode the first
//       time a world is played; else 610(kGiftCodeRefused)
//
// Thread-safe: handlers run on the server's reader threads.
#pragma once

#include <cstdint>
#include <mutex>

#include "tools/server/WorldCore.h"

namespace zrtools {

class RanksPart : public WorldPart {
public:
    static constexpr int kRankEntries = 120;
    static constexpr int kRankOwnRow = 6;
    static constexpr const char* kGiftCode = "SPRING-2026";
    static constexpr int32_t kGiftCodeRefused = 1701;
    static constexpr int64_t kGiftPoints = 100;

    using WorldPart::WorldPart;
    bool load(const plat::Json& w, std::string* error, std::vector<std::function<void()>>& take) override;
    void attach(GameServer& srv) override;

    // The entries of a page's list (page 1..6) as the world sends them.
    plat::Json rankEntries(int page, int tab, int mode) const;

private:
    Reply redeem(const std::string& code);

    std::mutex mu_;
    bool redeemed_ = false;  // the gift code, once a world
};

}  // namespace zrtools
