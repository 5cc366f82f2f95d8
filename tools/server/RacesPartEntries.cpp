// The regular races' entries, watch requests, results and prize tables (see RacesPart.h).
#include <string>
#include <utility>

#include "tools/server/RacesPart.h"

namespace zrtools {

namespace {

namespace C = Common;

// Takes entries for races and later turns them into results, with mu_ guarding the entries, the
// watch requests and the refusal code. signup stores an entry, which resultText looks up again to
// place the player among the six regular runners. The outcome is not simulated: order and times
// follow from the slots and the entry alone. The player's slot equals kRunners, so this value has
// to agree with the constant of the same name in RacesPart.cpp.
constexpr int kRunners = 6;      // the world's own runners of every race
constexpr int kHosts = 12;       // slots of a result record
constexpr int kPlayerPlace = 3;  // a signed-up player finishes fourth

}  // namespace

// Entries already stored stay; 0 brings back the normal checks rather than accepting everything.
void RacesPart::setSignupRefusal(int32_t code) {
    std::lock_guard lk(mu_);
    signupRefusal_ = code;
}

std::vector<RacesPart::Signup> RacesPart::signups() const {
    std::lock_guard lk(mu_);
    return signups_;
}

std::vector<int32_t> RacesPart::views() const {
    std::lock_guard lk(mu_);
    return views_;
}

std::vector<Message> RacesPart::signup(const Message& m) {
    std::string why;
    auto j = plat::parseJson(m.payload, &why);
    // Both values must be JSON integers, so a number written as a string makes the text
    // incomplete.
    const bool whole = j && j->is_object() && j->contains("h_id") && (*j)["h_id"].is_number_integer() &&
                       j->contains("j_no") && (*j)["j_no"].is_number_integer();
    // One lock covers the check for an earlier entry and the insertion, so two requests for the
    // same race cannot both get in.
    std::lock_guard lk(mu_);
    // A set refusal code comes before the other checks and is returned even for an unknown race.
    int32_t code = signupRefusal_;
    if (!code && (!knownRace(m.da1) || !whole)) code = kNoRace;
    if (!code && signupOf(m.da1)) code = kNoRace;
    if (code) return {{.type = C::ZRS_MATCH_SIGNUP, .da1 = code}};
    // j may be dereferenced here because a text that is not whole has already returned with a
    // code.
    signups_.push_back({m.da1, (*j)["h_id"].get<int32_t>(), (*j)["j_no"].get<int32_t>()});
    return {{.type = C::ZRS_MATCH_SIGNUP, .da1 = 0}, {.type = C::ZRS_MATCH_SIGNUP_NUM, .da1 = m.da1}};
}

// Expects a known race; result checks that, and that the race is over, before calling.
std::string RacesPart::resultText(int32_t race, int type) const {
    std::lock_guard lk(mu_);
    const auto s = signupOf(race);
    const int field = kRunners + (s ? 1 : 0);
    // Slots finish from the last towards the first; a signed-up player (slot 6) finishes fourth.
    std::vector<int> order;
    for (int slot = kRunners - 1; slot >= 0; --slot) order.push_back(slot);
    // Inserting at index 3 turns 5 4 3 2 1 0 into 5 4 3 6 2 1 0, which moves the last three
    // runners down a place.
    if (s) order.insert(order.begin() + kPlayerPlace, kRunners);
    plat::Json loc = plat::Json::array(), time = plat::Json::array();
    for (int p = 0; p < kHosts; ++p) {
        // Unused places are filled with 0, which is also a real slot; only their time of 0 tells
        // them apart. The fourth place gets 83456 + 3 * 1250 = 87206.
        loc.push_back(p < field ? order[size_t(p)] : 0);
        time.push_back(p < field ? 83456 + 1250 * p : 0);
    }
    auto [hosts, horses] = core_.with([&](const Record& r) {
        plat::Json h = plat::Json::array(), o = plat::Json::array();
        for (int slot = 0; slot < kHosts; ++slot) {
            if (slot == kRunners && s) {
                h.push_back({{"char_id", r.player.is_object() ? r.player.value("char_id", 0) : 0},
                             {"name", r.player.is_object() ? r.player.value("name", std::string()) : ""}});
                plat::Json row = r.runnerHorse(s->horse);
                row["run_type"] = 1;
                o.push_back(std::move(row));
            } else if (slot < kRunners) {
                h.push_back({{"char_id", 9000 + slot}, {"name", "Owner " + std::to_string(slot)}});
                plat::Json row = Record::runnerLooks(slot);
                // Uses the cards' numbering, so slot 2 of race 1104 is "Runner 42" in both.
                row["horse_name"] = "Runner " + std::to_string(race % 100 * 10 + slot);
                row["run_type"] = slot % 4;
                o.push_back(std::move(row));
            } else {
                h.push_back({{"char_id", 0}, {"name", ""}});
                o.push_back({{"horse_name", ""}, {"run_type", 0}});
            }
        }
        return std::pair{std::move(h), std::move(o)};
    });
    plat::Json rec = {{"type", type},     {"rec_time", 82000}, {"res_loc", loc},
                      {"res_time", time}, {"r_host", hosts},   {"r_horse", horses}};
    return plat::dumpJson(rec);
}

bool RacesPart::result(uint16_t reply, int type, int32_t race, std::vector<Message>& out) {
    if (!knownRace(race)) return false;
    // The same boundary as "f" in raceObject: with the default settings race 1003 has a result
    // from 465 seconds after the anchor, that second included.
    if (raceStart(race) + raceLength() > core_.now())
        out.push_back({.type = reply, .da1 = kNotOver, .payload = "{}"});
    else
        out.push_back({.type = reply, .da1 = 0, .payload = resultText(race, type)});
    return true;
}

void RacesPart::attachEntries(GameServer& srv) {
    srv.onMessage(C::ZRC_MATCH_SIGNUP, [this](const Message& m, int) { return Reply::of(signup(m)); });
    srv.onMessage(C::ZRC_MATCH_VIEW, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        // Requests are kept in order of arrival, repeats and unknown race numbers included.
        views_.push_back(m.da1);
        return Reply{};
    });
    srv.onMessage(C::ZRC_MATCH_REWARD, [](const Message& m, int) {
        auto prize = [](std::initializer_list<std::pair<int, int>> items) {
            plat::Json a = plat::Json::array();
            for (auto [i, c] : items) a.push_back({{"i", i}, {"c", c}});
            return a;
        };
        // The prizes are the same for every race; the number asked for is only echoed in da1.
        plat::Json p = {{"p1", prize({{103, 50000}, {8001, 3}})},
                        {"p2", prize({{103, 20000}})},
                        {"p3", prize({{103, 10000}})},
                        {"pa", prize({{8002, 1}})}};
        return Reply::of({{.type = C::ZRS_MATCH_REWARD, .da1 = m.da1, .payload = plat::dumpJson(p)}});
    });
}

}  // namespace zrtools
