// The tutorial's reports and its race in the stable world:
//
//   641 stores "t_state" on the record (a later login resumes there)
//   642 stores "t_action" on the record
//   659 (challenge race, {"h_id", "j_no"}) -> 660(0, kChallengeSlot in data) with the race's
//     data; 660(kUnknown) for an unknown race or a text without "h_id"; setTutorialRefusal()
//     refuses it or answers with a payload and slot of its own instead
//   661 is recorded
//   each of them is kept as (type, da1, payload) in tutorialLog(); none is answered but 659
//
// Thread-safe: handlers run on the server's reader threads.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "tools/server/WorldCore.h"

namespace zrtools {

class TutorialPart : public WorldPart {
public:
    static constexpr int32_t kUnknown = 5;

    struct TutorialMsg {
        uint16_t type;
        int32_t da1;
        std::string payload;
    };

    using WorldPart::WorldPart;
    void attach(GameServer& srv) override;

    std::vector<TutorialMsg> tutorialLog() const;
    // Refuses the next 659 with this code (0: answer as usual), or answers
    // with this payload and slot instead.
    void setTutorialRefusal(int32_t iCode, const std::string& payload = {}, int iSlot = -1);

private:
    Message raceStart(const Message& m);  // takes mu_

    mutable std::mutex mu_;
    std::vector<TutorialMsg> log_;
    int32_t refuse_ = 0;
    std::string payload_;
    int slot_ = -1;
};

}  // namespace zrtools
