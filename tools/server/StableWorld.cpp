/*
 * Ties the shared player record to the list of feature parts and answers the core's own requests.
 * A world text is first checked as a whole, by the core and by each part, and applied only if all
 * accept it. On the server the core registers its handlers first and then lets the parts add
 * theirs; login, screen and relogin requests are passed on to the parts in list order. State
 * shared between server threads is read and replaced under mu_, and the helpers that build record
 * texts take that lock themselves.
 */
#include "tools/server/StableWorld.h"

#include <algorithm>
#include <chrono>

#include "core/CommonForms.h"
// The parts of ZR_WORLD_PARTS.
#include "tools/server/AccountPart.h"
#include "tools/server/ActionsPart.h"
#include "tools/server/BetsPart.h"
#include "tools/server/BreedingPart.h"
#include "tools/server/ChatPart.h"
#include "tools/server/CreationPart.h"
#include "tools/server/CupsPart.h"
#include "tools/server/DarePart.h"
#include "tools/server/EquipPart.h"
#include "tools/server/EventsPart.h"
#include "tools/server/FriendsPart.h"
#include "tools/server/GroupBattlePart.h"
#include "tools/server/GroupsPart.h"
#include "tools/server/HistoryPart.h"
#include "tools/server/JockeyPart.h"
#include "tools/server/LevelPart.h"
#include "tools/server/LuckyPart.h"
#include "tools/server/NoticePart.h"
#include "tools/server/RacesPart.h"
#include "tools/server/RanksPart.h"
#include "tools/server/ResultQueuePart.h"
#include "tools/server/SeasonPart.h"
#include "tools/server/SeriesPart.h"
#include "tools/server/ServerRacePart.h"
#include "tools/server/ShopPart.h"
#include "tools/server/SocialPart.h"
#include "tools/server/StandingsPart.h"
#include "tools/server/StarPart.h"
#include "tools/server/StudPart.h"
#include "tools/server/TrainingPart.h"
#include "tools/server/TrialPart.h"
#include "tools/server/TutorialPart.h"
#include "tools/server/WarehousePart.h"

namespace zrtools {

namespace {

namespace C = Common;

// Reads an optional list: a missing key gives an empty array and succeeds, while a value that is
// no array, or an array with a non-object in it, fails. The output is written only on success, and
// error may be null.
bool objects(const plat::Json& w, const char* key, plat::Json& out, std::string* error) {
    auto it = w.find(key);
    if (it == w.end()) {
        out = plat::Json::array();
        return true;
    }
    if (!it->is_array()) {
        if (error) *error = std::string("\"") + key + "\" is no array";
        return false;
    }
    for (const auto& e : *it)
        if (!e.is_object()) {
            if (error) *error = std::string("\"") + key + "\" holds something other than objects";
            return false;
        }
    out = *it;
    return true;
}

}  // namespace

// Makes each part in ZR_WORLD_PARTS order. The unique_ptr member owns the part and parts_ keeps a
// plain pointer to it; that order is also the one in which parts load, log in and attach.
StableWorld::StableWorld() {
#define ZR_WORLD_PART_MAKE(T, name)       \
    name##_ = std::make_unique<T>(*this); \
    parts_.push_back(name##_.get());
    ZR_WORLD_PARTS(ZR_WORLD_PART_MAKE)
#undef ZR_WORLD_PART_MAKE
}

// Defined here because destroying the unique_ptr members needs the complete part classes, which
// the header only forward-declares.
StableWorld::~StableWorld() = default;

// Works in two phases: everything that can be refused is read into locals first, and the members
// are replaced afterwards. A world that fails in the last part thus leaves the earlier one in
// force.
bool StableWorld::load(const std::string& text, std::string* error) {
    std::string why;
    auto w = plat::parseJson(text, &why);
    if (!w || !w->is_object()) {
        if (error) *error = w ? "the world is no JSON object" : "the world does not parse: " + why;
        return false;
    }
    plat::Json r, b, items;
    if (!objects(*w, "rhorse", r, error) || !objects(*w, "bhorse", b, error) ||
        !objects(*w, "item", items, error))
        return false;
    auto ch = w->find("char");
    if (ch != w->end() && !ch->is_object()) {
        if (error) *error = "\"char\" is no object";
        return false;
    }
    plat::Json refuse;
    if (!loadActions(*w, refuse, error)) return false;
    // Parts do not apply their keys while checking them; they add closures here, which run once
    // every part has accepted.
    std::vector<std::function<void()>> take;
    for (auto* p : parts_)
        if (!p->load(*w, error, take)) return false;
    // Runs before mu_ is taken below, so the closures are not called under this function's lock.
    for (auto& t : take) t();
    std::lock_guard lk(mu_);
    rec_.createState = static_cast<int32_t>(Record::integer(*w, "create_state", 3));
    loginTag_ = Record::integer(*w, "login_tag", 1001);
    auto st = w->find("settings");
    // Without a settings object the text stays empty, which makes the login reply leave out the
    // settings message; the parsed form becomes an empty object so that lookups still work.
    settings_ = st != w->end() && st->is_object() ? plat::dumpJson(*st) : std::string();
    settingsJson_ = st != w->end() && st->is_object() ? *st : plat::Json::object();
    const int64_t size = Record::integer(*w, "part_size", 2);
    // parts() divides by this size, so 0 and negative values are raised to 1.
    partSize_ = size < 1 ? 1 : static_cast<size_t>(size);
    // A world without "char" clears the player record instead of keeping the previous one.
    rec_.player = ch != w->end() ? *ch : plat::Json::object();
    rec_.rhorse = std::move(r);
    rec_.bhorse = std::move(b);
    rec_.item = std::move(items);
    refuse_ = std::move(refuse);
    return true;
}

std::vector<Message> StableWorld::raceParts() const {
    // Only binds a reference to the list; parts() takes mu_ before reading it, so callers should
    // not hold the lock.
    return parts(C::ZRS_RACE_HORSE, "rhorse", rec_.rhorse);
}

std::vector<Message> StableWorld::breedParts() const {
    return parts(C::ZRS_BREED_HORSE, "bhorse", rec_.bhorse);
}

std::string StableWorld::charText() const {
    std::lock_guard lk(mu_);
    return rec_.player.dump();
}

std::string StableWorld::itemText() const {
    std::lock_guard lk(mu_);
    return plat::Json{{"item", rec_.item}}.dump();
}

// Splits a horse list into messages of at most partSize_ horses, each flagged with its place in
// the sequence. The clock is read once, so every horse in the reply is stamped against the same
// second.
std::vector<Message> StableWorld::parts(uint16_t type, const char* key, const plat::Json& list) const {
    std::lock_guard lk(mu_);
    const int64_t t = now();
    std::vector<Message> out;
    const size_t n = list.size();
    // Rounds up: 5 horses at 2 per part give (5 + 1) / 2 = 3 parts. An empty list still gives one
    // part with an empty array, so the request gets an answer.
    const size_t count = n == 0 ? 1 : (n + partSize_ - 1) / partSize_;
    for (size_t p = 0; p < count; ++p) {
        plat::Json arr = plat::Json::array();
        for (size_t i = p * partSize_; i < n && i < (p + 1) * partSize_; ++i) {
            arr.push_back(stamped(list[i], t));
        }
        // 3 marks a lone part, 0 the first, 2 the last and 1 those between. Three parts carry 0,
        // 1, 2; two carry 0, 2.
        const int32_t flag = count == 1 ? 3 : p == 0 ? 0 : p + 1 == count ? 2 : 1;
        out.push_back({.type = type, .da1 = flag, .payload = plat::Json{{key, std::move(arr)}}.dump()});
    }
    return out;
}

bool StableWorld::setSettings(const std::string& text, std::string* error) {
    std::string why;
    auto j = plat::parseJson(text, &why);
    if (!j || !j->is_object()) {
        if (error) *error = j ? "the settings are no JSON object" : "the settings do not parse: " + why;
        return false;
    }
    std::lock_guard lk(mu_);
    // Text and parsed form are replaced under the same lock, so they always describe the same
    // settings. The text goes out with the next login; nothing is sent from here.
    settings_ = plat::dumpJson(*j);
    settingsJson_ = *j;  // the world's own rules follow the settings it sends
    return true;
}

void StableWorld::attach(GameServer& srv) {
    {
        std::lock_guard lk(mu_);
        server_ = &srv;
    }
    // A race's card and result from the part that holds the race.
    srv.onMessage(C::ZRC_MATCH_INFO, [this](const Message& m, int) { return Reply::of(runners(m.da1)); });
    // The second argument of result() is the record kind: 0 for a race, 1 for a bet.
    srv.onMessage(C::ZRC_MATCH_RESULT,
                  [this](const Message& m, int) { return Reply::of(result(C::ZRS_MATCH_RESULT, 0, m.da1)); });
    srv.onMessage(C::ZRC_BET_RESULT,
                  [this](const Message& m, int) { return Reply::of(result(C::ZRS_BET_RESULT, 1, m.da1)); });
    // A result form's screen report (its race number, 2500 the race result, 13000 the bet
    // result): the race's record once more as the late result 911, when it is over.
    // Other screens: what the parts add.
    srv.onMessage(C::ZRC_MAIN_MODE, [this](const Message& m, int) {
        std::vector<Message> out;
        // Every part sees every screen report, whatever the form, and adds its messages ahead of a
        // late result.
        for (auto* p : parts_) p->screen(m.data, m.da1, out);
        const bool bBet = m.data == C::ZR_FORM_MATCH_BET_RESULT;
        // Without a race number, or on a form that shows no result, only the parts' messages are
        // sent.
        if (m.da1 == 0 || (!bBet && m.data != C::ZR_FORM_MATCH_RESULT)) return Reply::of(std::move(out));
        auto late = result(C::ZRS_RACE_RESULT_EX, bBet ? 1 : 0, m.da1);
        const auto ex = std::find_if(late.begin(), late.end(),
                                     [](const Message& x) { return x.type == C::ZRS_RACE_RESULT_EX; });
        // A da1 other than 0 is a refusal, for instance of a race not finished; the whole late
        // reply is dropped then.
        if (ex == late.end() || ex->da1 != 0) return Reply::of(std::move(out));
        // Replaces the status 0 with the race number: a late result for race 1000 goes out with
        // da1 1000.
        ex->da1 = m.da1;
        out.insert(out.end(), late.begin(), late.end());
        return Reply::of(std::move(out));
    });
    srv.onMessage(C::ZRC_CHAR_LOGIN, [this](const Message&, int) {
        anchorLogin();
        int32_t state;
        int64_t tag;
        std::string settings;
        {
            // Copies what the reply needs and lets go of the lock, because charText() below takes
            // mu_ again.
            std::lock_guard lk(mu_);
            state = rec_.createState;
            tag = loginTag_;
            settings = settings_;
        }
        std::vector<Message> out;
        // The settings go ahead of the login messages and are skipped when the world has none.
        if (!settings.empty()) out.push_back({.type = C::ZRS_SETTING, .payload = settings});
        out.push_back({.type = C::ZRS_CHAR_CREATE_STATE, .da1 = state});
        out.push_back({.type = C::ZRS_CHAR_LOGIN, .payload = std::to_string(tag)});
        out.push_back({.type = C::ZRS_CHAR_DATA, .payload = charText()});
        // Each part appends to the same list, so its messages follow the player record.
        for (auto* p : parts_) p->login(out);
        return Reply::of(std::move(out));
    });
    // A relogin from inside a race: the part that plays it says whether it goes on (65).
    srv.onMessage(C::ZRC_CHAR_RELOGIN, [this](const Message& m, int) {
        // The acceptance is in the list from the start, so a payload that does not parse or names
        // no race is still answered.
        std::vector<Message> out{{.type = C::ZRS_CHAR_RELOGIN}};
        const auto j = plat::parseJson(m.payload);
        if (j && j->is_object() && j->contains("race_no") && (*j)["race_no"].is_number_integer()) {
            const int32_t race = (*j)["race_no"].get<int32_t>();
            for (auto* p : parts_)
                if (p->relogin(race, out)) break;
        }
        return Reply::of(std::move(out));
    });
    srv.onMessage(C::ZRC_CHAR_ITEM, [this](const Message&, int) {
        return Reply::of({{.type = C::ZRS_CHAR_ITEM, .payload = itemText()}});
    });
    // The read after an interface load: the loading cover goes, the totals and
    // the player's group come again.
    srv.onMessage(C::ZRC_CHAR_LOADING, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        // A player without a group gets position 0 and an empty name, so the message is sent
        // either way.
        const plat::Json group = {{"g_pos", rec_.player.value("g_pos", 0)},
                                  {"group_name", rec_.player.value("group_name", std::string())}};
        return Reply::of({{.type = C::ZRS_CHAR_LOADING},
                          {.type = C::ZRS_CHAR_CASH_POINT, .payload = rec_.totalsText()},
                          {.type = C::ZRS_CHAR_GROUP, .payload = group.dump()}});
    });
    srv.onMessage(C::ZRC_RACE_HORSE, [this](const Message&, int) { return Reply::of(raceParts()); });
    srv.onMessage(C::ZRC_BREED_HORSE, [this](const Message&, int) { return Reply::of(breedParts()); });
    // Parts register last, after the core's own handlers, in list order.
    for (auto* p : parts_) p->attach(srv);
}

void StableWorld::attachWeb(HttpStub& web) {
    for (auto* p : parts_) p->web(web);
}
// Reads rules keyed by request type, such as "567" with id 5 and code 1513. Only the shape is
// checked, that each rule is an object; its fields are not looked at here.
bool StableWorld::loadActions(const plat::Json& w, plat::Json& refuse, std::string* error) {
    // Starting from an empty object means that a world without "refuse" clears the rules of the
    // one before it.
    refuse = plat::Json::object();
    auto it = w.find("refuse");
    if (it == w.end()) return true;
    if (!it->is_object()) {
        if (error) *error = "\"refuse\" is no object";
        return false;
    }
    for (const auto& [type, rule] : it->items())
        if (!rule.is_object()) {
            if (error) *error = "\"refuse\" rule " + type + " is no object";
            return false;
        }
    refuse = *it;
    return true;
}

}  // namespace zrtools
