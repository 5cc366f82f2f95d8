// The world's tutorial: the state and action reports, the tutorial race and
// its end (see StableWorld.h).
#include <string>
#include <vector>

#include "tools/server/StableWorld.h"

namespace zrtools {

plat::Json StableWorld::tutorialSettings() {
    return {{"tu_point", 10}, {"tu_item", 1003}, {"acce_x", 0.15}, {"acce_y1", -0.2}, {"acce_y2", -0.45}};
}

void StableWorld::tutorialStart(plat::Json& w) {
    // The tutorial trains the first horse with the first exercise, equips a
    // piece of gear and makes a horse draw: an untrained horse, a few
    // exercises, a mask to hand and the points of one draw.
    for (auto& h : w["c_horse"]) h["train"] = 0;
    w["char"]["point"] = 150;
    auto item = [](int id, int no, int cnt) {
        return plat::Json{{"id", id},      {"item_no", no}, {"cnt", cnt}, {"status", 0}, {"star", 0},
                          {"max_star", 5}, {"horse_id", 0}, {"speed", 1}, {"energy", 0}, {"power", 0},
                          {"temper", 0},   {"grass", 0},    {"mud", 0},   {"genetic", 0}};
    };
    w["item"] = {item(1, 8001, 3), item(2, 8401, 2), item(3, 1001, 1)};
}

std::vector<StableWorld::TutorialMsg> StableWorld::tutorialLog() const {
    std::lock_guard lk(mu_);
    return tutorialLog_;
}

void StableWorld::setTutorialRefusal(int32_t iCode, const std::string& payload, int iSlot) {
    std::lock_guard lk(mu_);
    tuRefuse_ = iCode;
    tuPayload_ = payload;
    tuSlot_ = iSlot;
}

void StableWorld::attachTutorial(GameServer& srv) {
    srv.onMessage(641, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        tutorialLog_.push_back({641, m.da1, m.payload});
        rec_.player["t_state"] = m.da1;
        return Reply::of({});
    });
    srv.onMessage(642, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        tutorialLog_.push_back({642, m.da1, m.payload});
        rec_.player["t_action"] = m.da1;
        return Reply::of({});
    });
    srv.onMessage(659, [this](const Message& m, int) {
        const auto ask = plat::parseJson(m.payload);
        std::lock_guard lk(mu_);
        tutorialLog_.push_back({659, m.da1, m.payload});
        if (tuRefuse_ != 0) return Reply::of({{.type = 660, .da1 = tuRefuse_}});
        if (!tuPayload_.empty() || tuSlot_ >= 0)
            return Reply::of({{.type = 660,
                               .data = uint16_t(tuSlot_ < 0 ? kDareSlot : tuSlot_),
                               .da1 = 0,
                               .payload = tuPayload_}});
        const int k = m.da1 - kDareRace;
        if (k < 0 || k >= 6 || !ask || !ask->is_object() || !ask->contains("h_id"))
            return Reply::of({{.type = 660, .da1 = 5}});
        const int32_t horse = ask->value("h_id", 0);
        return Reply::of({{.type = 660,
                           .data = uint16_t(kDareSlot),
                           .da1 = 0,
                           .payload = plat::dumpJson(dareData(m.da1, horse, false))}});
    });
    srv.onMessage(661, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        tutorialLog_.push_back({661, m.da1, m.payload});
        return Reply::of({});
    });
}

}  // namespace zrtools
