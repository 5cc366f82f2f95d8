/*
 * Takes a new character through name, silks and first horse, and later hands out one horse of a
 * choice. Each creation step writes its state, 1, 2 or 3, both to the record's createState and to
 * the player's "c_state", and the two have to move together: the first decides about the offer at
 * login, the second travels in the player data. The offered horses belong to this part and lie
 * under mu_, which is taken before core_.with.
 */
#include "tools/server/CreationPart.h"

#include <algorithm>

namespace zrtools {

namespace {

namespace C = Common;

// An array of objects at key (absent: empty), as the world's horse lists are read.
bool objectsOf(const plat::Json& w, const char* key, plat::Json& out, std::string* error) {
    auto it = w.find(key);
    // Reset first, so out is an empty array both for an absent key and after a failure.
    out = plat::Json::array();
    if (it == w.end()) return true;
    const bool ok = it->is_array() &&
                    std::all_of(it->begin(), it->end(), [](const plat::Json& e) { return e.is_object(); });
    if (!ok) {
        if (error) *error = std::string("\"") + key + "\" is no array of objects";
        return false;
    }
    out = *it;
    return true;
}

// The keys of the player that the silks request may set; the handler ignores every other key in
// its text.
const char* kSilks[] = {"sex",      "bg_cap",   "co_cap",    "pa_cap",    "bg_shirt",
                        "co_shirt", "pa_shirt", "bg_sleeve", "co_sleeve", "pa_sleeve"};

}  // namespace

// "sex" follows from the id, even 0 and odd 1; apart from id, name, skin and style all horses made
// here are alike.
plat::Json CreationPart::offered(int id, const std::string& name, int skin, int style) {
    return WorldCore::weighed(
        {{"id", id},           {"horse_name", name}, {"age", 24},    {"score", 50},
         {"d_min", 1200},      {"d_max", 2000},      {"level", 0},   {"sex", id % 2},
         {"skin", skin},       {"hair", 1},          {"tail", 1},    {"run_type", style},
         {"grow", 2},          {"speed", 4},         {"energy", 3},  {"power", 3},
         {"temper", 2},        {"grass", 2},         {"mud", 3},     {"genetic", 2},
         {"cur_s", 0.5},       {"min_s", 0.3},       {"max_s", 0.7}, {"max_e", 100},
         {"work_time", -3600}, {"fatigue", -60},     {"train", 1},   {"pm", "North Star"},
         {"pf", "Dawn Mist"}});
}

// Works in two steps: everything is read and checked into locals, and only the function put on
// take stores it. A world that fails a check here therefore leaves this part's horses and the
// taken names as they were.
bool CreationPart::load(const plat::Json& w, std::string* error, std::vector<std::function<void()>>& take) {
    plat::Json c, choice;
    if (!objectsOf(w, "c_horse", c, error) || !objectsOf(w, "choose_horse", choice, error)) return false;
    std::vector<std::string> taken;
    if (auto it = w.find("taken_names"); it != w.end()) {
        if (!it->is_array()) {
            if (error) *error = "\"taken_names\" is no array";
            return false;
        }
        // Entries that are no strings are skipped, while a value that is no array fails the load.
        for (const auto& n : *it)
            if (n.is_string()) taken.push_back(n.get<std::string>());
    }
    const auto atLogin = w.find("choose_login");
    if (atLogin != w.end() && !atLogin->is_boolean()) {
        if (error) *error = "\"choose_login\" is no boolean";
        return false;
    }
    const bool offerAtLogin = atLogin != w.end() && atLogin->get<bool>();
    // Mutable because the captured values are moved out when it runs, so it is good for a single
    // run.
    take.push_back([this, c = std::move(c), choice = std::move(choice), taken = std::move(taken),
                    offerAtLogin]() mutable {
        std::lock_guard lk(mu_);
        cHorse_ = std::move(c);
        choice_ = std::move(choice);
        offerAtLogin_ = offerAtLogin;
        core_.with([&](Record& r) { r.taken = std::move(taken); });
    });
    return true;
}

// Takes no mu_, which lets login() call it while holding that lock.
int32_t CreationPart::createState() const {
    return core_.with([](const Record& r) { return r.createState; });
}

std::string CreationPart::choiceText() const {
    plat::Json rows = plat::Json::array();
    // Sends three fields of each row only, with 0, "" and 1 for missing ones.
    for (const auto& r : choice_)
        rows.push_back(
            {{"id", r.value("id", 0)}, {"name", r.value("name", "")}, {"skin", r.value("skin", 1)}});
    return rows.dump();
}

bool CreationPart::pushChoice() {
    std::string text;
    {
        std::lock_guard lk(mu_);
        // The text is made under the lock, but the push happens after its release, so sending does
        // not hold up the handlers.
        text = choiceText();
    }
    return core_.push(C::ZRS_PRO_CHORSE_LIST, 0, text);
}

void CreationPart::login(std::vector<Message>& out) {
    std::lock_guard lk(mu_);
    // All three conditions are needed: once the offer is spent choice_ is empty, and a character
    // still in creation gets no rows.
    if (!offerAtLogin_ || choice_.empty() || createState() != 3) return;
    out.push_back({.type = C::ZRS_PRO_CHORSE_LIST, .payload = choiceText()});
}

void CreationPart::attach(GameServer& srv) {
    srv.onMessage(C::ZRC_CHAR_CREATE_NAME, [this](const Message& m, int) {
        // Check and storing share one core_.with call; split in two, another request could take
        // the name in between. The name joins the taken ones at once, so sending it a second time
        // is refused.
        const bool stored = core_.with([&](Record& r) {
            if (m.payload.empty() || std::find(r.taken.begin(), r.taken.end(), m.payload) != r.taken.end())
                return false;
            r.player["name"] = m.payload;
            r.taken.push_back(m.payload);
            r.createState = 1;
            r.player["c_state"] = 1;
            return true;
        });
        if (!stored) return Reply::of({{.type = C::ZRS_CHAR_CREATE_NAME, .da1 = kNameTaken}});
        return Reply::of({{.type = C::ZRS_CHAR_CREATE_NAME}});
    });
    srv.onMessage(C::ZRC_CHAR_CREATE_HOST, [this](const Message& m, int) {
        auto silks = plat::parseJson(m.payload);
        if (!silks || !silks->is_object())
            return Reply::of({{.type = C::ZRS_CHAR_CREATE_HOST, .da1 = kUnknown}});
        // Held until the reply is built, because that reads cHorse_.
        std::lock_guard lk(mu_);
        core_.with([&](Record& r) {
            // Absent keys and values that are no integers leave the old silks in place; state 2 is
            // reached even if none was set.
            for (const char* k : kSilks)
                if (auto it = silks->find(k); it != silks->end() && it->is_number_integer())
                    r.player[k] = *it;
            r.createState = 2;
            r.player["c_state"] = 2;
        });
        return Reply::of(
            {{.type = C::ZRS_CHAR_CREATE_HORSE_LIST, .payload = plat::Json{{"c_horse", cHorse_}}.dump()},
             {.type = C::ZRS_CHAR_CREATE_HOST}});
    });
    srv.onMessage(C::ZRC_CHAR_CREATE_HORSE, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        auto it = std::find_if(cHorse_.begin(), cHorse_.end(),
                               [&](const plat::Json& h) { return h.value("id", int64_t(0)) == m.da1; });
        if (it == cHorse_.end() || m.payload.empty())
            return Reply::of({{.type = C::ZRS_CHAR_CREATE_HORSE, .da1 = kUnknown}});
        // A copy, so the offered horse keeps its own name and stays in the list.
        plat::Json h = *it;
        h["horse_name"] = m.payload;
        const std::string record = core_.with([&](Record& r) {
            r.rhorse.push_back(std::move(h));
            r.createState = 3;
            r.player["c_state"] = 3;
            // Written out after the state is set, so the player data sent below already carries
            // "c_state" 3.
            return r.player.dump();
        });
        return Reply::of({{.type = C::ZRS_CHAR_CREATE_HORSE}, {.type = C::ZRS_CHAR_DATA, .payload = record}});
    });
    srv.onMessage(C::ZRC_PRO_CHOOSE_HORSE, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        auto it = std::find_if(choice_.begin(), choice_.end(),
                               [&](const plat::Json& r) { return r.value("id", int64_t(0)) == m.da1; });
        if (it == choice_.end()) return Reply::of({{.type = C::ZRS_PRO_CHOOSE_HORSE, .da1 = kUnknown}});
        // A choice row has just an id, a name and a skin, so the full horse is made from these
        // with style 1. This has to come before choice_ is replaced, which ends the life of the
        // row.
        plat::Json h = offered(it->value("id", 0), it->value("name", ""), it->value("skin", 1), 1);
        choice_ = plat::Json::array();  // one horse of the offer: the others go with it
        // Copied, not moved, since the reply below still needs the horse.
        core_.with([&](Record& r) { r.rhorse.push_back(h); });
        return Reply::of(
            {{.type = C::ZRS_PRO_CHOOSE_HORSE},
             {.type = C::ZRS_RACE_HORSE_ADD, .payload = plat::Json{{"add_rhorse", {h}}}.dump()}});
    });
}

}  // namespace zrtools
