/*
 * Keeps the player's balances and horse lists, the world's clock and the settings, and hands race
 * and mail requests on to the parts. The Record methods take no lock and count on the caller
 * holding the core's, while WorldCore methods such as credit() and setting() take it themselves.
 * The mutex isn't recursive, so code running under it must not call a method that locks again.
 * runners(), result() and mail() ask the parts in turn until one accepts.
 */
#include "tools/server/WorldCore.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/media/Texture.h"

namespace zrtools {

// Both currencies are checked before anything is written, so a shortage in one leaves the other
// whole. With 30 free and 200 paid cash, a cost of 100 takes the 30 free and leaves 170 paid. Paid
// cash goes back as decimal text, the other three balances as numbers.
bool Record::spend(int64_t cash, int64_t point) {
    const int64_t freeCash = decimal(player, "free_cash"), paidCash = decimal(player, "cash");
    const int64_t freePoint = decimal(player, "free_point"), paidPoint = decimal(player, "point");
    if (freeCash + paidCash < cash || freePoint + paidPoint < point) return false;
    const int64_t fromFreeCash = std::min(freeCash, cash), fromFreePoint = std::min(freePoint, point);
    player["free_cash"] = freeCash - fromFreeCash;
    player["cash"] = std::to_string(paidCash - (cash - fromFreeCash));
    player["free_point"] = freePoint - fromFreePoint;
    player["point"] = paidPoint - (point - fromFreePoint);
    return true;
}

// Adds to the paid balances only; the free ones stay as they are.
void Record::credit(int64_t cash, int64_t point) {
    player["cash"] = std::to_string(decimal(player, "cash") + cash);
    player["point"] = decimal(player, "point") + point;
}

plat::Json Record::totals() const {
    plat::Json b = {{"cash", std::to_string(decimal(player, "cash"))}};
    for (const char* k : {"free_cash", "point", "free_point", "stone", "wpoint"}) b[k] = decimal(player, k);
    return b;
}

// The pointer goes into the list itself, so use it only inside with() and not after the list grows
// or shrinks.
plat::Json* Record::raceHorse(int32_t id) {
    for (auto& h : rhorse)
        if (h.value("id", int64_t(-1)) == id) return &h;
    return nullptr;
}

plat::Json* Record::breedHorse(int32_t id) {
    for (auto& h : bhorse)
        if (h.value("id", int64_t(-1)) == id) return &h;
    return nullptr;
}

std::string Record::horseName(int32_t id) const {
    for (const auto& h : rhorse)
        if (h.value("id", int64_t(-1)) == id) return h.value("horse_name", std::string());
    return {};
}

plat::Json Record::runnerHorse(int32_t id) const {
    // Starts from slot 0's looks, each of them 1, and lets only positive values of the horse
    // replace them.
    plat::Json row = runnerLooks(0);
    row["horse_name"] = "";
    for (const auto& h : rhorse)
        if (h.value("id", int64_t(-1)) == id) {
            row["horse_name"] = h.value("horse_name", std::string());
            for (const char* k : {"skin", "hair", "tail"})
                if (integer(h, k) > 0) row[k] = integer(h, k);
        }
    return row;
}

plat::Json Record::runnerLooks(int slot) {
    return {{"skin", 1 + slot % 5}, {"hair", 1 + slot % 3}, {"tail", 1 + slot % 3}};
}

int64_t Record::decimal(const plat::Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return 0;
    if (it->is_number_integer()) return it->get<int64_t>();
    if (!it->is_string()) return 0;
    const std::string s = it->get<std::string>();
    int64_t v = 0;
    // Reads the leading number and stops at the first other character: "120x" gives 120. Text that
    // starts with no number, or with one too large for 64 bits, leaves v at 0.
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

int64_t Record::integer(const plat::Json& j, const char* key, int64_t def) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<int64_t>() : def;
}

std::string WorldCore::credit(int64_t cash, int64_t point) {
    std::lock_guard lk(mu_);
    rec_.credit(cash, point);
    return rec_.totalsText();
}

std::string WorldCore::totalsText() const {
    std::lock_guard lk(mu_);
    return rec_.totalsText();
}

void WorldCore::setClock(std::function<int64_t()> clock) {
    std::lock_guard lk(mu_);
    clock_ = std::move(clock);
}

// Lock-free: the clock is set before the server runs.
int64_t WorldCore::now() const {
    // Must not take mu_, as anchorLogin() calls this while holding it.
    const int64_t shift = shift_.load();
    if (clock_) return clock_() + shift;
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
               .count() +
           shift;
}

void WorldCore::anchorLogin() {
    // Read before the lock, because setting() takes the same mutex.
    const int64_t sec = setting("login_sec", -1);
    std::lock_guard lk(mu_);
    if (anchor_ != 0) return;
    // Adding 60 and taking the remainder again brings a negative difference into 0..59: for sec 30
    // at second 50, -20 becomes 40, and the clock moves on 40 seconds to second 30.
    if (sec >= 0 && sec < 60) shift_ += ((sec - now() % 60) % 60 + 60) % 60;
    anchor_ = now();
}

int64_t WorldCore::anchor() const {
    std::lock_guard lk(mu_);
    return anchor_;
}

int64_t WorldCore::setting(const char* key, int64_t def) const {
    std::lock_guard lk(mu_);
    auto it = settingsJson_.find(key);
    return it != settingsJson_.end() && it->is_number_integer() ? it->get<int64_t>() : def;
}

plat::Json WorldCore::settings() const {
    std::lock_guard lk(mu_);
    return settingsJson_;
}

int32_t WorldCore::refusal(uint16_t type, int32_t id) const {
    std::lock_guard lk(mu_);
    // refuse_ holds one entry per request type, keyed by the type as text; an entry without a code
    // counts as no refusal.
    auto it = refuse_.find(std::to_string(type));
    if (it == refuse_.end() || it->value("id", int64_t(-1)) != id) return 0;
    return static_cast<int32_t>(it->value("code", int64_t(0)));
}

plat::Json WorldCore::stamped(plat::Json h, int64_t t) {
    for (const char* k : {"work_time", "fatigue", "sp_time"})
        if (auto it = h.find(k); it != h.end() && it->is_number_integer()) {
            int64_t at = 0;
            // A sum that overflows is dropped, and the field keeps its relative value.
            if (!__builtin_add_overflow(t, it->get<int64_t>(), &at)) *it = at;
        }
    return h;
}

plat::Json WorldCore::weighed(plat::Json h) {
    // 28 is a multiple of both 4 and 7, so the remainders below match those of the id itself.
    // Taking it before abs() also keeps the smallest int64 out of abs(). Id 30 gives 2, hence a
    // standard of 1040 and a weight of 1039.
    const int64_t id = std::abs(h.value("id", int64_t(0)) % 28);
    const int64_t standard = 1000 + 20 * (id % 4);
    h["st_weight"] = standard;
    h["weight"] = standard + id % 7 - 3;
    return h;
}

void WorldCore::servePicture(HttpStub& web, const std::string& socialId) {
    static const std::string png = [] {
        plat::Texture t(4, 4);
        t.SetPixels(std::vector<plat::Color>(16, plat::Color{0.9f, 0.3f, 0.2f, 1}));
        t.Apply(false);
        const auto bytes = t.EncodeToPNG();
        return std::string(bytes.begin(), bytes.end());
    }();
    web.route("/graph/" + socialId + "/picture", {.body = png, .contentType = "image/png"});
}

void WorldCore::stagePushes(std::map<int32_t, int>& seen, int32_t race, int stage, int field,
                            std::vector<Message>& out) {
    namespace C = Common;
    auto [it, fresh] = seen.emplace(race, stage);
    if (fresh) return;
    // Catches up on each stage passed: from 1 to 3 it sends ready and then finish. A lower stage
    // sends nothing, and max() below keeps the stored one from going back.
    for (int s = it->second + 1; s <= stage; ++s) {
        if (s == 1) out.push_back({.type = C::ZRS_MATCH_CREATE_AI, .data = uint16_t(field), .da1 = race});
        if (s == 2) out.push_back({.type = C::ZRS_MATCH_READY, .da1 = race});
        if (s == 3) out.push_back({.type = C::ZRS_MATCH_FINISH, .da1 = race});
    }
    it->second = std::max(it->second, stage);
}

std::string WorldCore::profileText(int32_t charID) const {
    std::lock_guard lk(mu_);
    for (const auto& p : rec_.profiles)
        if (p.value("id", int64_t(-1)) == charID) return p.dump();
    return {};
}

std::string WorldCore::localDate(int64_t sec) {
    using namespace std::chrono;
    // Adding eight hours and then formatting as UTC gives the UTC+8 time: second 0 reads
    // 1970-01-01 08:00:00.
    const sys_seconds t{seconds{sec + 8 * 3600}};
    const auto day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss hms{t - day};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02lld:%02lld:%02lld", int(ymd.year()),
                  unsigned(ymd.month()), unsigned(ymd.day()), (long long)hms.hours().count(),
                  (long long)hms.minutes().count(), (long long)hms.seconds().count());
    return buf;
}

std::string WorldCore::escapeSlashes(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '/') out += '\\';
        out += c;
    }
    return out;
}

void WorldCore::setBanner(std::string url) {
    std::lock_guard lk(mu_);
    banner_ = std::move(url);
}

std::string WorldCore::banner() const {
    std::lock_guard lk(mu_);
    return banner_;
}

bool WorldCore::push(uint16_t type, int32_t da1, const std::string& payload, uint16_t data) {
    GameServer* srv;
    {
        // Only the pointer is read under the lock; the send comes after its release, so a slow one
        // doesn't hold up the core.
        std::lock_guard lk(mu_);
        srv = server_;
    }
    return srv && srv->send({.type = type, .data = data, .da1 = da1, .payload = payload});
}

std::vector<Message> WorldCore::runners(int32_t race) {
    std::vector<Message> out;
    // The core's lock isn't taken here, because a part locks its own state first and may then need
    // the core's.
    for (auto* p : parts_)
        if (p->runners(race, out)) break;
    return out;
}

std::vector<Message> WorldCore::result(uint16_t reply, int type, int32_t race) {
    std::vector<Message> out;
    for (auto* p : parts_)
        if (p->result(reply, type, race, out)) return out;
    return {{.type = reply, .da1 = kNoRace, .payload = "{}"}};
}

bool WorldCore::mail(const std::string& title, const std::string& text, int32_t item, int32_t count) {
    for (auto* p : parts_)
        if (p->mail(title, text, item, count)) return true;
    return false;
}

}  // namespace zrtools
