// The world's time-trial board and prize wheel (see StableWorld.h).
#include <string>
#include <vector>

#include "tools/server/StableWorld.h"

namespace zrtools {

namespace {

// The first row carries kTrialCourse, the id that the 857 handler accepts. Its map, way and
// re_time match the first row of Records, so keep the two in step.
plat::Json Courses() {
    return plat::Json::array(
        {{{"id", StableWorld::kTrialCourse},
          {"map_no", 2},
          {"way_no", 1},
          {"ne_time", 95500},
          {"re_time", 83456}},
         {{"id", 12}, {"map_no", 4}, {"way_no", 2}, {"ne_time", 58000}, {"re_time", 0}}});
}

plat::Json Records() {
    return plat::Json::array({{{"id", 1},
                               {"map_no", 2},
                               {"way_no", 1},
                               {"h_name", "Clock Runner"},
                               {"rank", 0},
                               {"skin", 3},
                               {"created_at", "2026-03-05 10:20:30"},
                               {"age", 40},
                               {"re_time", 83456}},
                              {{"id", 2},
                               {"map_no", 4},
                               {"way_no", 2},
                               {"h_name", "Late Bloomer"},
                               {"rank", 4},
                               {"skin", 5},
                               {"created_at", "2026-11-20 08:00:00"},
                               {"age", 36},
                               {"re_time", 5009}}});
}

}  // namespace

// The slots go out as numbered keys from 1 to 8, while the arrays count from 0: item_no1 and cnt1
// are 103 and 1500000.
plat::Json StableWorld::trialWheel() {
    plat::Json w = {{"id", kWheelID}, {"result", kWheelResult}};
    // items and counts pair up by position, so both must be edited together. Items 103 and 100
    // each appear twice with different counts, so an item number alone does not tell the slot.
    const int32_t items[8] = {103, 100, 1001, 2001, 103, 8401, 100, 1002};
    const int64_t counts[8] = {1500000, 50000, 1, 2, 20000, 255, 3000, 1};
    for (int k = 1; k <= 8; ++k) {
        w["item_no" + std::to_string(k)] = items[k - 1];
        w["cnt" + std::to_string(k)] = counts[k - 1];
    }
    return w;
}

// Sends nothing by itself; the wheel goes out when the next 761 asks for it.
void StableWorld::offerWheel() {
    std::lock_guard lk(mu_);
    wheelOwed_ = true;
}

int StableWorld::trialRequests(uint16_t type) const {
    std::lock_guard lk(mu_);
    auto it = trialCount_.find(type);
    return it == trialCount_.end() ? 0 : it->second;
}

// Hands out a copy taken under the lock, so the caller can read it while handlers go on adding
// entries.
std::vector<int32_t> StableWorld::wheelEntries() const {
    std::lock_guard lk(mu_);
    return wheelEntries_;
}

void StableWorld::attachTrial(GameServer& srv) {
    auto count = [this](uint16_t type) {
        std::lock_guard lk(mu_);
        ++trialCount_[type];
    };
    srv.onMessage(853, [count](const Message& m, int) {
        count(m.type);
        return Reply::of(
            {{.type = 854, .da1 = 1, .payload = plat::dumpJson(plat::Json{{"tr_list", Courses()}})}});
    });
    srv.onMessage(855, [count](const Message& m, int) {
        count(m.type);
        return Reply::of({{.type = 856, .payload = plat::dumpJson(plat::Json{{"tr_record", Records()}})}});
    });
    // Any course but kTrialCourse is refused and no wheel becomes owed. Otherwise the reply
    // carries two messages, the 858 result and then the wheel as 762 with da1 at 1.
    srv.onMessage(857, [this, count](const Message& m, int) {
        count(m.type);
        if (m.da1 != kTrialCourse) return Reply::of({{.type = 858, .da1 = kTitleRefused}});
        {
            // The wheel is marked as owed before it is sent, so a client that did not use it can
            // fetch it again with 761.
            std::lock_guard lk(mu_);
            wheelOwed_ = true;
        }
        return Reply::of({{.type = 858}, {.type = 762, .da1 = 1, .payload = plat::dumpJson(trialWheel())}});
    });
    // Asking does not use the wheel up: each 761 gets it until a 763 with its id arrives. When
    // none is owed the reply holds no message at all.
    srv.onMessage(761, [this, count](const Message& m, int) {
        count(m.type);
        bool owed;
        {
            std::lock_guard lk(mu_);
            owed = wheelOwed_;
        }
        if (!owed) return Reply::of({});
        return Reply::of({{.type = 762, .payload = plat::dumpJson(trialWheel())}});
    });
    srv.onMessage(763, [this, count](const Message& m, int) {
        count(m.type);
        {
            std::lock_guard lk(mu_);
            // Every id is recorded in the order of arrival, also one that is not kWheelID; only
            // the matching id clears the debt. The 764 returns the id either way.
            wheelEntries_.push_back(m.da1);
            if (m.da1 == kWheelID) wheelOwed_ = false;
        }
        return Reply::of({{.type = 764, .da1 = m.da1}});
    });
}

}  // namespace zrtools
