/*
 * Serves fixed trial courses and records, and a prize wheel that must be owed before the client
 * can fetch it. wheelOwed_ links the steps: a roulette request for the trial course or a call of
 * offerWheel sets it, a data request sends the wheel while it is set, and entering with the
 * wheel's id clears it. mu_ guards this flag and the list of entries.
 */
#include "tools/server/TrialPart.h"

#include <string>
#include <vector>

namespace zrtools {

namespace {

namespace C = Common;

// Only the first course, kTrialCourse, is accepted by the roulette handler; the second is there to
// be listed.
plat::Json Courses() {
    return plat::Json::array(
        {{{"id", TrialPart::kTrialCourse},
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

plat::Json TrialPart::wheel() {
    // The result is part of the wheel and the same on every call, so where it stops is settled
    // before the client spins.
    plat::Json w = {{"id", kWheelID}, {"result", kWheelResult}};
    const int32_t items[8] = {103, 100, 1001, 2001, 103, 8401, 100, 1002};
    const int64_t counts[8] = {1500000, 50000, 1, 2, 20000, 255, 3000, 1};
    for (int k = 1; k <= 8; ++k) {
        // The keys count from 1 and the arrays from 0: "item_no1" is 103 and "cnt1" is 1500000.
        // Both arrays must keep eight entries in matching order.
        w["item_no" + std::to_string(k)] = items[k - 1];
        w["cnt" + std::to_string(k)] = counts[k - 1];
    }
    return w;
}

void TrialPart::offerWheel() {
    std::lock_guard lk(mu_);
    wheelOwed_ = true;
}

std::vector<int32_t> TrialPart::wheelEntries() const {
    std::lock_guard lk(mu_);
    return wheelEntries_;
}

void TrialPart::attach(GameServer& srv) {
    srv.onMessage(C::ZRC_TRACE_LIST, [](const Message&, int) {
        return Reply::of({{.type = C::ZRS_TRACE_LIST,
                           .da1 = 1,
                           .payload = plat::dumpJson(plat::Json{{"tr_list", Courses()}})}});
    });
    srv.onMessage(C::ZRC_TRACE_RECORD, [](const Message&, int) {
        return Reply::of(
            {{.type = C::ZRS_TRACE_RECORD, .payload = plat::dumpJson(plat::Json{{"tr_record", Records()}})}});
    });
    srv.onMessage(C::ZRC_TRACE_ROULETTE, [this](const Message& m, int) {
        // Another course is refused before the flag is touched, so it neither grants a wheel nor
        // cancels one already owed.
        if (m.da1 != kTrialCourse) return Reply::of({{.type = C::ZRS_TRACE_ROULETTE, .da1 = kRefused}});
        {
            std::lock_guard lk(mu_);
            wheelOwed_ = true;
        }
        // The wheel follows the answer at once with da1 set to 1, while the one sent on request
        // below leaves da1 unset.
        return Reply::of({{.type = C::ZRS_TRACE_ROULETTE},
                          {.type = C::ZRS_ROULETTE_DATA, .da1 = 1, .payload = plat::dumpJson(wheel())}});
    });
    srv.onMessage(C::ZRC_ROULETTE_DATA, [this](const Message&, int) {
        bool owed;
        {
            std::lock_guard lk(mu_);
            // The flag is only read here, so a client that asks again before entering gets the
            // same wheel again.
            owed = wheelOwed_;
        }
        // With nothing owed the request gets no message at all, not an error code.
        if (!owed) return Reply::of({});
        return Reply::of({{.type = C::ZRS_ROULETTE_DATA, .payload = plat::dumpJson(wheel())}});
    });
    srv.onMessage(C::ZRC_ROULETTE_ENTER, [this](const Message& m, int) {
        {
            std::lock_guard lk(mu_);
            wheelEntries_.push_back(m.da1);
            // Every id is recorded and echoed, but only kWheelID settles the owed wheel; after
            // another id it can still be fetched.
            if (m.da1 == kWheelID) wheelOwed_ = false;
        }
        return Reply::of({{.type = C::ZRS_ROULETTE_ENTER, .da1 = m.da1}});
    });
}

}  // namespace zrtools
