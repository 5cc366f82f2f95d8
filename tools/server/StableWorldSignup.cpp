// The world's race entries, watch requests, results and prize tables (see StableWorld.h).
#include <string>

#include "tools/server/StableWorld.h"

namespace zrtools {

namespace {

// Takes race entries and watch requests, and makes up results and prize tables for the world's
// races. An entry accepted by the 510 handler is kept in signups_, one per race; from then on
// addSignupRunner shows the player as an extra runner and resultText places them in the finish.
// signupOf, horseName, addSignupRunner and resultText read shared state without locking, so mu_
// must be held by whoever calls them. Results are computed afresh for each request and depend on
// the race number, the entry and the player's record.
constexpr int kRunners = 6;      // the world's own runners of every race
constexpr int kNoRace = 5;       // unknown race
constexpr int kNotOver = 4;      // the result of a race that has not finished
constexpr int kPlayerPlace = 3;  // a signed-up player finishes fourth

}  // namespace

// A code other than 0 refuses all entries, even valid ones; 0 restores the normal checks.
void StableWorld::setSignupRefusal(int32_t code) {
    std::lock_guard lk(mu_);
    signupRefusal_ = code;
}

std::vector<StableWorld::Signup> StableWorld::signups() const {
    std::lock_guard lk(mu_);
    return signups_;
}

std::vector<int32_t> StableWorld::views() const {
    std::lock_guard lk(mu_);
    return views_;
}

// Returns null when the race has no entry. The pointer leads into signups_, so a later push_back
// may leave it dangling.
const StableWorld::Signup* StableWorld::signupOf(int32_t race) const {
    for (const auto& s : signups_)
        if (s.race == race) return &s;
    return nullptr;
}

// Falls back to "Own" both for an unknown id and for a horse without a name, so an entry with a
// foreign horse id still gets a name.
std::string StableWorld::horseName(int32_t id) const {
    for (const auto& h : rec_.rhorse)
        if (h.is_object() && h.value("id", 0) == id) return h.value("horse_name", std::string("Own"));
    return "Own";
}

void StableWorld::addSignupRunner(int32_t race, std::vector<Message>& out) const {
    const Signup* s = signupOf(race);
    if (!s) return;
    const std::string name = horseName(s->horse);
    const std::string me = rec_.player.is_object() ? rec_.player.value("name", std::string()) : std::string();
    plat::Json r = {{"h_name", name},    {"h_r", 0},   {"h_sex", 0}, {"h_a", 36},           {"c_name", me},
                    {"j_no", s->jockey}, {"h_w", 480}, {"c_lv", 10}, {"sign", kRunners + 1}};
    // data is the zero-based slot, 6, while "sign" in the payload counts from 1 and is 7.
    out.push_back({.type = 506, .data = uint16_t(kRunners), .da1 = race, .payload = plat::dumpJson(r)});
}

std::string StableWorld::resultText(int32_t race, int type) const {
    const Signup* s = signupOf(race);
    const int field = kRunners + (s ? 1 : 0);
    // Slots finish from the last towards the first; a signed-up player (slot 6) finishes fourth.
    std::vector<int> order;
    for (int slot = kRunners - 1; slot >= 0; --slot) order.push_back(slot);
    // Without an entry the order is 5, 4, 3, 2, 1, 0; with one it becomes 5, 4, 3, 6, 2, 1, 0.
    if (s) order.insert(order.begin() + kPlayerPlace, kRunners);
    plat::Json loc = plat::Json::array(), time = plat::Json::array(), hosts = plat::Json::array(),
               horses = plat::Json::array();
    // These two lists run by finishing place and are padded to 12. A 0 past the field is padding,
    // not slot 0. Fourth place takes 83456 + 3 * 1250 = 87206.
    for (int p = 0; p < 12; ++p) {
        loc.push_back(p < field ? order[size_t(p)] : 0);
        time.push_back(p < field ? 83456 + 1250 * p : 0);
    }
    // Hosts and horses run by slot, not by place, so a value in "res_loc" indexes both. Without an
    // entry slot 6 is left blank like the rest.
    for (int slot = 0; slot < 12; ++slot) {
        if (slot == kRunners && s) {
            hosts.push_back(
                {{"char_id", rec_.player.is_object() ? rec_.player.value("char_id", 0) : 0},
                 {"name", rec_.player.is_object() ? rec_.player.value("name", std::string()) : ""}});
            horses.push_back({{"horse_name", horseName(s->horse)}, {"run_type", 1}});
        } else if (slot < kRunners) {
            hosts.push_back({{"char_id", 9000 + slot}, {"name", "Owner " + std::to_string(slot)}});
            // The name joins the last two digits of the race number with the slot: race 203, slot
            // 4 gives "Runner 34".
            horses.push_back(
                {{"horse_name", "Runner " + std::to_string(race % 100 * 10 + slot)}, {"run_type", slot % 4}});
        } else {
            hosts.push_back({{"char_id", 0}, {"name", ""}});
            horses.push_back({{"horse_name", ""}, {"run_type", 0}});
        }
    }
    plat::Json rec = {{"type", type},     {"rec_time", 82000}, {"res_loc", loc},
                      {"res_time", time}, {"r_host", hosts},   {"r_horse", horses}};
    return plat::dumpJson(rec);
}

Message StableWorld::regularResult(uint16_t reply, int type, int32_t race) const {
    const int64_t t = now();
    std::lock_guard lk(mu_);
    // Checked before the time, so an unknown race gets its own code and raceStart is asked only
    // about known ones.
    if (!knownRace(race)) return {.type = reply, .da1 = kNoRace, .payload = "{}"};
    // A race that ends exactly now already counts as over.
    if (raceStart(race) + raceLength() > t) return {.type = reply, .da1 = kNotOver, .payload = "{}"};
    return {.type = reply, .da1 = 0, .payload = resultText(race, type)};
}

void StableWorld::attachSignup(GameServer& srv) {
    srv.onMessage(510, [this](const Message& m, int) {
        std::string why;
        auto j = plat::parseJson(m.payload, &why);
        // Both numbers must be present as integers, since they are read without further checks
        // once the entry is accepted.
        const bool whole = j && j->is_object() && j->contains("h_id") && (*j)["h_id"].is_number_integer() &&
                           j->contains("j_no") && (*j)["j_no"].is_number_integer();
        std::lock_guard lk(mu_);
        // The set refusal wins over the other checks. An unknown race, a malformed payload and a
        // second entry for the same race all share code 5.
        int32_t code = signupRefusal_;
        if (!code && (!knownRace(m.da1) || !whole)) code = kNoRace;
        if (!code && signupOf(m.da1)) code = kNoRace;
        if (code) return Reply::of({{.type = 511, .da1 = code}});
        signups_.push_back({m.da1, (*j)["h_id"].get<int32_t>(), (*j)["j_no"].get<int32_t>()});
        return Reply::of({{.type = 511, .da1 = 0}, {.type = 512, .da1 = m.da1}});
    });
    srv.onMessage(522, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        // The number is kept as it comes, repeats included, and the reply is empty.
        views_.push_back(m.da1);
        return Reply{};
    });
    srv.onMessage(524, [this](const Message& m, int) { return Reply::of({regularResult(525, 0, m.da1)}); });
    // 886 of a bet race is the bet side's (StableWorldBets.cpp), which hands the others back here.
    srv.onMessage(886, [this](const Message& m, int) { return Reply::of({regularResult(887, 1, m.da1)}); });
    // The table is the same for any race; only da1 is copied from the request.
    srv.onMessage(528, [](const Message& m, int) {
        auto prize = [](std::initializer_list<std::pair<int, int>> items) {
            plat::Json a = plat::Json::array();
            for (auto [i, c] : items) a.push_back({{"i", i}, {"c", c}});
            return a;
        };
        plat::Json p = {{"p1", prize({{103, 50000}, {8001, 3}})},
                        {"p2", prize({{103, 20000}})},
                        {"p3", prize({{103, 10000}})},
                        {"pa", prize({{8002, 1}})}};
        return Reply::of({{.type = 529, .da1 = m.da1, .payload = plat::dumpJson(p)}});
    });
}

}  // namespace zrtools
