// Bet races: the list of races players stake cash on, kept sorted by race
// number. 872 replaces the list (the oldest finished races beyond two left
// out) and broadcasts ZRA_RF_BET_LIST; 885 appends newly announced races (those
// not held yet) and hands them to the bet list form.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/zrIManager.h"
#include "race/zrRaceData.h"

// The 66 unordered runner pairs (x, y), 0 <= x < y <= 11, numbered (0,1), (0,2) ..
// (0,11), (1,2) .. (10,11). Every pair index of the betting screens goes through here.
namespace zrBetPair {
constexpr int32_t RUNNERS = 12;
constexpr int32_t PAIRS = 66;
// The index of the pair {x, y} in either order; -1 for x == y or a runner outside 0..11.
constexpr int32_t Index(int32_t x, int32_t y) {
    if (x > y) {
        const int32_t t = x;
        x = y;
        y = t;
    }
    if (x < 0 || y >= RUNNERS || x == y) return -1;
    return 11 * x - x * (x - 1) / 2 + (y - x - 1);
}
// The pair of an index (x < y); false for an index outside 0..65.
constexpr bool Pair(int32_t k, int32_t& x, int32_t& y) {
    if (k < 0 || k >= PAIRS) return false;
    int32_t first = 0;
    for (x = 0; x < RUNNERS - 1; ++x) {
        const int32_t n = RUNNERS - 1 - x;  // pairs starting with x
        if (k < first + n) {
            y = x + 1 + (k - first);
            return true;
        }
        first += n;
    }
    return false;
}
// Pairs among the first iMax runners: iMax(iMax - 1) / 2, 0 for iMax <= 0.
constexpr int32_t Count(int32_t iMax) {
    return iMax <= 0 ? 0 : iMax * (iMax - 1) / 2;
}
}  // namespace zrBetPair

class zrBetManager : public zrIManager {
public:
    using BetList = std::vector<std::shared_ptr<zrRaceData>>;

    // 872 and 885; nothing else.
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    using zrIManager::On_RecvMsg;

    const BetList& Get_BetList() const { return _BetList; }
    // The race record of that number, or null.
    const zrRaceData* Get_RaceData(int32_t iRaceNo) const;
    // The largest race number held, 0 for an empty list.
    int32_t Get_MaxRaceNo() const;

private:
    void _Recv_BetList(const std::string* StrJson);
    void _Recv_BetCheck(const std::string* StrJson);

    BetList _BetList;
};
