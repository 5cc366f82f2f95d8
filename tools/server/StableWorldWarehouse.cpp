// The warehouse side of the stable world: six pages of stored horses per mode,
// putting away, taking out, expanding and the stored horse's record.
#include <algorithm>
#include <charconv>

#include "tools/server/StableWorld.h"

namespace zrtools {

namespace {

// The page count bounds each page index into ware_, both in the world data and in requests.
constexpr int kPages = 6;
constexpr int32_t kFull = 393;    // the warehouse is full
constexpr int32_t kAtMost = 398;  // the warehouse cannot grow further
constexpr int32_t kUnknown = 5;

// These three tables are indexed by mode, 0 for race horses and 1 for breeding horses. The same
// number arrives in a message's data field and picks the half of ware_, so the order must not
// change.
const char* kPagesKey[] = {"rware", "mware"};
const char* kSizeKey[] = {"num_rware", "num_mware"};
const char* kListKey[] = {"add_rhorse", "add_bhorse"};

int64_t idOf(const plat::Json& h) {
    auto it = h.find("id");
    return it != h.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

int64_t intOf(const plat::Json& o, const char* key, int64_t def) {
    auto it = o.find(key);
    return it != o.end() && it->is_number_integer() ? it->get<int64_t>() : def;
}

// The short row for a page listing; the whole record is sent by 630. Missing numbers get defaults,
// with skin at 1 and the others at 0.
plat::Json entry(const plat::Json& h) {
    return {{"id", idOf(h)},
            {"n", h.value("horse_name", "")},
            {"s", intOf(h, "skin", 1)},
            {"i", intOf(h, "d_min", 0)},
            {"a", intOf(h, "d_max", 0)},
            {"r", intOf(h, "run_type", 0)}};
}

}  // namespace

// Every page is first set to an empty array, so a missing mode or a shorter list leaves valid
// empty pages. On failure the pages before the bad one are already copied, so the caller should
// not use out after false.
bool StableWorld::readWarehouse(const plat::Json& w, Ware& out, std::string* error) {
    for (auto& mode : out)
        for (auto& page : mode) page = plat::Json::array();
    for (int m = 0; m < 2; ++m) {
        auto it = w.find(kPagesKey[m]);
        if (it == w.end()) continue;
        // The size limit is what keeps the page index below inside out; the loop does not run when
        // it fails.
        bool ok = it->is_array() && it->size() <= kPages;
        for (size_t p = 0; ok && p < it->size(); ++p) {
            const plat::Json& page = (*it)[p];
            ok = page.is_array() &&
                 std::all_of(page.begin(), page.end(), [](const plat::Json& h) { return h.is_object(); });
            if (ok) out[size_t(m)][p] = page;
        }
        if (!ok) {
            if (error)
                *error = std::string("\"") + kPagesKey[m] + "\" is no array of up to six arrays of objects";
            return false;
        }
    }
    return true;
}

plat::Json StableWorld::warePage(int mode, int page) const {
    std::lock_guard lk(mu_);
    // A mode or page out of range gives null, which a caller can tell from the empty array of an
    // empty page.
    if (mode < 0 || mode > 1 || page < 0 || page >= kPages) return nullptr;
    return ware_[size_t(mode)][size_t(page)];
}

void StableWorld::attachWarehouse(GameServer& srv) {
    // da1 is the page and data the mode. An empty page and one out of range are answered alike,
    // with da1 returned and no payload.
    srv.onMessage(621, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        Message out{.type = 622, .da1 = m.da1};
        if (m.data <= 1 && m.da1 >= 0 && m.da1 < kPages) {
            const plat::Json& page = ware_[m.data][size_t(m.da1)];
            if (!page.empty()) {
                plat::Json arr = plat::Json::array();
                for (const auto& h : page) arr.push_back(entry(h));
                out.payload = plat::Json{{"ware", std::move(arr)}}.dump();
            }
        }
        return Reply::of({out});
    });
    // Puts a horse away: da1 is its id, data the mode, and the payload the page number as text.
    srv.onMessage(623, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        int page = -1;
        const char* end = m.payload.data() + m.payload.size();
        // The whole payload has to be the number: "3" is taken, while "3x" and an empty text are
        // refused below. A negative number parses but fails the range check.
        auto [at, ec] = std::from_chars(m.payload.data(), end, page);
        // A data value above 1 also picks the race list here, but the check below turns it down
        // before anything is changed.
        plat::Json& list = m.data == 1 ? rec_.bhorse : rec_.rhorse;
        auto it =
            std::find_if(list.begin(), list.end(), [&](const plat::Json& h) { return idOf(h) == m.da1; });
        if (m.data > 1 || ec != std::errc() || at != end || page < 0 || page >= kPages || it == list.end())
            return Reply::of({{.type = 624, .da1 = kUnknown}});
        // The limit covers all six pages of the mode together, not each page. Without a stored
        // size it is 10, so the eleventh horse is refused on whichever page it was meant for.
        size_t stored = 0;
        for (const auto& p : ware_[m.data]) stored += p.size();
        if (int64_t(stored) >= intOf(rec_.player, kSizeKey[m.data], 10))
            return Reply::of({{.type = 624, .da1 = kFull}});
        // The horse is copied into the page before the erase, which ends the life of the element
        // that it points to.
        ware_[m.data][size_t(page)].push_back(*it);
        list.erase(it);
        return Reply::of({{.type = 624}});
    });
    srv.onMessage(625, [this](const Message& m, int) {
        std::unique_lock lk(mu_);
        if (m.data > 1) return Reply::of({{.type = 626, .da1 = kUnknown}});
        for (auto& page : ware_[m.data]) {
            auto it =
                std::find_if(page.begin(), page.end(), [&](const plat::Json& h) { return idOf(h) == m.da1; });
            if (it == page.end()) continue;
            // Copied out first, since the erase destroys the stored horse; the copy then serves
            // both the player's list and the reply.
            plat::Json h = *it;
            page.erase(it);
            (m.data == 1 ? rec_.bhorse : rec_.rhorse).push_back(h);
            const int64_t t = now();
            // From here on only the local copy is used, so the lock can go before the reply is
            // built. The loop must not continue after this, as it walks ware_.
            lk.unlock();
            // The horse comes back in a second message of its own, 560 for a breeding horse and
            // 553 for a race horse.
            const uint16_t type = m.data == 1 ? 560 : 553;
            return Reply::of(
                {{.type = 626},
                 {.type = type,
                  .payload = plat::Json{{kListKey[m.data], {stamped(std::move(h), t)}}}.dump()}});
        }
        return Reply::of({{.type = 626, .da1 = kUnknown}});
    });
    srv.onMessage(627, [this](const Message& m, int) {
        std::unique_lock lk(mu_);
        if (m.data > 1) return Reply::of({{.type = 628, .da1 = kUnknown}});
        // Without settings, or with unreadable ones, the limit is 100 and the price 10000; each
        // key also falls back by itself.
        auto st = settings_.empty() ? std::nullopt : plat::parseJson(settings_);
        const int64_t most = st ? intOf(*st, "ware_max", 100) : 100;
        const int64_t price = st ? intOf(*st, "ware_cash", 10000) : 10000;
        const int64_t size = intOf(rec_.player, kSizeKey[m.data], 10);
        if (size >= most) return Reply::of({{.type = 628, .da1 = kAtMost}});
        rec_.player[kSizeKey[m.data]] = size + 1;
        int64_t cash = 0;
        if (auto c = rec_.player.find("cash"); c != rec_.player.end() && c->is_string()) {
            const std::string& t = c->get_ref<const std::string&>();
            std::from_chars(t.data(), t.data() + t.size(), cash);
        }
        rec_.player["cash"] = std::to_string(std::max<int64_t>(cash - price, 0));
        plat::Json totals = {{"cash", rec_.player["cash"]},
                             {"free_cash", intOf(rec_.player, "free_cash", 0)},
                             {"point", intOf(rec_.player, "point", 0)},
                             {"free_point", intOf(rec_.player, "free_point", 0)}};
        // The 628 carries the new size in data, so a warehouse of 10 answers with 11. The 16 after
        // it brings the player's totals up to date.
        return Reply::of({{.type = 628, .data = uint16_t(size + 1)}, {.type = 16, .payload = totals.dump()}});
    });
    // Searches both modes, race horses first, as the request names only an id. The horse stays
    // where it is; an unknown id gets a 630 without payload.
    srv.onMessage(629, [this](const Message& m, int) {
        std::unique_lock lk(mu_);
        for (const auto& mode : ware_)
            for (const auto& page : mode)
                for (const auto& h : page)
                    if (idOf(h) == m.da1) {
                        // The copy and the time are taken under the lock, and h must not be
                        // touched once it is released.
                        plat::Json copy = h;
                        const int64_t t = now();
                        lk.unlock();
                        return Reply::of(
                            {{.type = 630, .da1 = m.da1, .payload = stamped(std::move(copy), t).dump()}});
                    }
        return Reply::of({{.type = 630, .da1 = m.da1}});
    });
}

}  // namespace zrtools
