// The time-trial board and the prize wheel of the stable world:
//
//   853 -> 854 with two courses (kTrialCourse with a re_time, one without) and the date shown
//   855 -> 856 with two records
//   857 for kTrialCourse -> 858(0) and 762 (da1 1) with the wheel; any other course 858(kRefused)
//   761 -> 762 (da1 0) only while a wheel is owed (a claimed spin not yet entered, or offerWheel)
//   763 is recorded (wheelEntries) and answered with 764
//
// Thread-safe: handlers run on the server's reader threads.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "tools/server/WorldCore.h"

namespace zrtools {

class TrialPart : public WorldPart {
public:
    static constexpr int32_t kTrialCourse = 11;
    static constexpr int32_t kWheelID = 71;
    static constexpr int32_t kWheelResult = 3;
    static constexpr int32_t kRefused = 4;  // "not available"

    using WorldPart::WorldPart;
    void attach(GameServer& srv) override;

    static plat::Json wheel();
    // Owes the player a spin, as a claimed trial does.
    void offerWheel();
    // The ids 763 carried, in order.
    std::vector<int32_t> wheelEntries() const;

private:
    mutable std::mutex mu_;
    std::vector<int32_t> wheelEntries_;
    bool wheelOwed_ = false;
};

}  // namespace zrtools
