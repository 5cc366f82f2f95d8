/*
 * Keeps the races, titles and profiles of the stable world and answers the messages that ask for
 * them. load() checks the world's JSON and queues the change as a function for the caller to run,
 * and the handlers then read history_ and titles_ under mu_. Profiles and the chosen title live in
 * the shared record behind core_, which is entered after mu_ where both are held.
 */
#include "tools/server/HistoryPart.h"

#include <algorithm>
#include <cstdio>

namespace zrtools {

namespace {

namespace C = Common;

plat::Json record(const char* name, int map, int way, int place, int ms, const char* date) {
    return {{"name", name},    {"map_no", map}, {"way_no", way},
            {"re_loc", place}, {"re_time", ms}, {"date", date}};
}

}  // namespace

// One array per kind, in the order the replies use: three races, fifteen, none and one.
plat::Json HistoryPart::defaultHistory() {
    plat::Json many = plat::Json::array();
    for (int i = 0; i < 15; ++i) {
        char date[24];
        std::snprintf(date, sizeof date, "2026-11-%02d 14:30:00", i + 1);
        // Varies the rows by i: maps 1 and 3 alternate with ways 5 and 4, and places cycle through
        // 1 to 6. For i = 7 this gives map 3, way 4, place 2, time 102230 and day 08.
        many.push_back(record("", 1 + i % 2 * 2, i % 2 ? 4 : 5, 1 + i % 6, 95230 + 1000 * i, date));
    }
    return plat::Json::array(
        {plat::Json::array({record("Spring Plate", 1, 5, 1, 95230, "2026-12-01 10:00:00"),
                            record("", 3, 4, 5, 101500, "2026-12-08 10:00:00"),
                            record("", 6, 9, 2, 88010, "2026-12-15 10:00:00")}),
         many, plat::Json::array(),
         plat::Json::array({record("Autumn Cup", 2, 1, 5, 120040, "2026-10-02 09:00:00")})});
}

// A key that is absent leaves its default in force. A key of the wrong form ends the load with
// false before anything is queued, so the current state stays.
bool HistoryPart::load(const plat::Json& w, std::string* error, std::vector<std::function<void()>>& take) {
    plat::Json history = defaultHistory();
    if (auto it = w.find("history"); it != w.end()) {
        const bool ok = it->is_array() && it->size() <= 4 &&
                        std::all_of(it->begin(), it->end(), [](const plat::Json& k) { return k.is_array(); });
        if (!ok) {
            if (error) *error = "\"history\" is no array of up to four arrays";
            return false;
        }
        history = *it;
    }
    std::vector<int32_t> titles{1000, 1001, 1002};
    if (auto it = w.find("titles"); it != w.end()) {
        if (!it->is_array()) {
            if (error) *error = "\"titles\" is no array";
            return false;
        }
        // A given list replaces the defaults, so an empty array means no titles. Entries that are
        // not integers are skipped without an error.
        titles.clear();
        for (const auto& t : *it)
            if (t.is_number_integer()) titles.push_back(t.get<int32_t>());
    }
    plat::Json profiles = plat::Json::array();
    if (auto it = w.find("profiles"); it != w.end()) {
        if (!it->is_array() ||
            !std::all_of(it->begin(), it->end(), [](const plat::Json& p) { return p.is_object(); })) {
            if (error) *error = "\"profiles\" is no array of objects";
            return false;
        }
        profiles = *it;
    }
    // Nothing changes until the caller runs this. It moves its captured values out, so it is good
    // for one run only.
    take.push_back([this, history = std::move(history), titles = std::move(titles),
                    profiles = std::move(profiles)]() mutable {
        std::lock_guard lk(mu_);
        history_ = std::move(history);
        titles_ = std::move(titles);
        core_.with([&](Record& r) { r.profiles = std::move(profiles); });
    });
    return true;
}

std::vector<Message> HistoryPart::historyReplies(int32_t horse) const {
    std::lock_guard lk(mu_);
    std::vector<Message> out;
    // Four replies go out even when history_ has fewer kinds; a missing kind is sent without text,
    // like an empty one. The races are the same for any horse, whose id is only echoed.
    for (size_t k = 0; k < 4; ++k) {
        Message m{.type = C::ZRS_HORSE_HISTORY, .data = static_cast<uint16_t>(k), .da1 = horse};
        if (k < history_.size() && !history_[k].empty()) m.payload = plat::Json{{"h_h", history_[k]}}.dump();
        out.push_back(std::move(m));
    }
    return out;
}

// An unknown profile gives an empty text, and then nothing is pushed.
bool HistoryPart::pushProfile(int32_t charID) {
    const std::string p = core_.profileText(charID);
    return !p.empty() && core_.push(C::ZRS_FRIEND_SEARCH, 0, p);
}

void HistoryPart::attach(GameServer& srv) {
    srv.onMessage(C::ZRC_HORSE_HISTORY,
                  [this](const Message& m, int) { return Reply::of(historyReplies(m.da1)); });
    srv.onMessage(C::ZRC_CHAR_TITLE_LIST, [this](const Message&, int) {
        plat::Json list = plat::Json::array();
        {
            std::lock_guard lk(mu_);
            for (int32_t t : titles_) list.push_back({{"title_no", t}});
        }
        return Reply::of(
            {{.type = C::ZRS_CHAR_TITLE_LIST, .payload = plat::Json{{"title_list", list}}.dump()}});
    });
    srv.onMessage(C::ZRC_CHAR_TITLE_SELECT, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        // Only an owned title reaches the record; a refusal leaves the earlier choice in place.
        if (std::find(titles_.begin(), titles_.end(), m.da1) == titles_.end())
            return Reply::of({{.type = C::ZRS_CHAR_TITLE_SELECT, .da1 = kTitleRefused}});
        core_.with([&](Record& r) { r.player["title_no"] = m.da1; });
        return Reply::of({{.type = C::ZRS_CHAR_TITLE_SELECT, .da1 = 0}});
    });
    // A fixed reply is registered here instead of a handler, so the content of the invitation is
    // not looked at.
    srv.onMessage(C::ZRC_GROUP_INVITE, Reply::of({{.type = C::ZRS_GROUP_INVITE}}));
}

}  // namespace zrtools
