/*
 * Keeps the horses a player has put into storage and answers the messages that list, store, fetch
 * and show them or enlarge the storage. Put and get move a horse between a page here and the
 * record's race or breeding list with both locks held, this part's first and then the core's. A
 * message's data field is the mode that picks the pages, the size key and the horse list, so a
 * handler that indexes by it checks it first.
 */
#include "tools/server/WarehousePart.h"

#include <algorithm>
#include <charconv>

namespace zrtools {

namespace {

namespace C = Common;

// The three tables are indexed by mode, so their order must match the layout of Ware and the
// choice between rhorse and bhorse.
const char* kPagesKey[] = {"rware", "mware"};
const char* kSizeKey[] = {"num_rware", "num_mware"};
const char* kListKey[] = {"add_rhorse", "add_bhorse"};

plat::Json entry(const plat::Json& h) {
    return {{"id", Record::integer(h, "id")},      {"n", h.value("horse_name", "")},
            {"s", Record::integer(h, "skin", 1)},  {"i", Record::integer(h, "d_min", 0)},
            {"a", Record::integer(h, "d_max", 0)}, {"r", Record::integer(h, "run_type", 0)}};
}

}  // namespace

// Fills a local Ware and touches ware_ only in the step added to take, so a refused world leaves
// the stored horses as they were. A missing key gives six empty pages, and a short array leaves
// the pages past its end empty.
bool WarehousePart::load(const plat::Json& w, std::string* error, std::vector<std::function<void()>>& take) {
    Ware out;
    for (auto& mode : out)
        for (auto& page : mode) page = plat::Json::array();
    for (int m = 0; m < 2; ++m) {
        auto it = w.find(kPagesKey[m]);
        if (it == w.end()) continue;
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
    take.push_back([this, out = std::move(out)]() mutable {
        std::lock_guard lk(mu_);
        ware_ = std::move(out);
    });
    return true;
}

plat::Json WarehousePart::warePage(int mode, int page) const {
    std::lock_guard lk(mu_);
    if (mode < 0 || mode > 1 || page < 0 || page >= kPages) return nullptr;
    return ware_[size_t(mode)][size_t(page)];
}

void WarehousePart::attach(GameServer& srv) {
    srv.onMessage(C::ZRC_WARE_LIST, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        Message out{.type = C::ZRS_WARE_LIST, .da1 = m.da1};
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
    srv.onMessage(C::ZRC_WARE_PUT, [this](const Message& m, int) {
        int page = -1;
        const char* end = m.payload.data() + m.payload.size();
        auto [at, ec] = std::from_chars(m.payload.data(), end, page);
        // The whole text must be one number from 0 to 5: "2" passes, while "2x" stops before the
        // end and an empty text fails to parse.
        if (m.data > 1 || ec != std::errc() || at != end || page < 0 || page >= kPages)
            return Reply::of({{.type = C::ZRS_WARE_PUT, .da1 = kUnknown}});
        std::lock_guard lk(mu_);
        // Room is counted over all pages of the mode, not per page: with a size of 10 and 10
        // horses stored, an eleventh gets kFull whatever page it names.
        size_t stored = 0;
        for (const auto& p : ware_[m.data]) stored += p.size();
        const int32_t code = core_.with([&](Record& r) {
            plat::Json& list = m.data == 1 ? r.bhorse : r.rhorse;
            auto it = std::find_if(list.begin(), list.end(),
                                   [&](const plat::Json& h) { return Record::integer(h, "id") == m.da1; });
            if (it == list.end()) return kUnknown;
            if (int64_t(stored) >= Record::integer(r.player, kSizeKey[m.data], 10)) return kFull;
            // The copy comes first, as erase() leaves the iterator unusable.
            ware_[m.data][size_t(page)].push_back(*it);
            list.erase(it);
            return 0;
        });
        return Reply::of({{.type = C::ZRS_WARE_PUT, .da1 = code}});
    });
    srv.onMessage(C::ZRC_WARE_GET, [this](const Message& m, int) {
        if (m.data > 1) return Reply::of({{.type = C::ZRS_WARE_GET, .da1 = kUnknown}});
        // Stays null unless a page holds the id, which is how the code after the lock tells a miss
        // from a hit.
        plat::Json h;
        {
            std::lock_guard lk(mu_);
            for (auto& page : ware_[m.data]) {
                auto it = std::find_if(page.begin(), page.end(), [&](const plat::Json& s) {
                    return Record::integer(s, "id") == m.da1;
                });
                if (it == page.end()) continue;
                h = *it;
                page.erase(it);
                // The record gets the horse with its times still relative; only the copy sent to
                // the client is stamped with the clock.
                core_.with([&](Record& r) { (m.data == 1 ? r.bhorse : r.rhorse).push_back(h); });
                break;
            }
        }
        if (h.is_null()) return Reply::of({{.type = C::ZRS_WARE_GET, .da1 = kUnknown}});
        const uint16_t type = m.data == 1 ? C::ZRS_BREED_HORSE_ADD : C::ZRS_RACE_HORSE_ADD;
        return Reply::of(
            {{.type = C::ZRS_WARE_GET},
             {.type = type,
              .payload =
                  plat::Json{{kListKey[m.data], {WorldCore::stamped(std::move(h), core_.now())}}}.dump()}});
    });
    srv.onMessage(C::ZRC_WARE_UP, [this](const Message& m, int) {
        if (m.data > 1) return Reply::of({{.type = C::ZRS_WARE_UP, .da1 = kUnknown}});
        // Both settings are read before with(), because setting() takes the core's lock, which
        // with() holds while its function runs.
        const int64_t most = core_.setting("ware_max", 100);
        const int64_t price = core_.setting("ware_cash", 10000);
        int64_t size = 0;
        std::string totals;
        const bool grown = core_.with([&](Record& r) {
            // size keeps the value before the growth, so the reply adds 1: from 99, with the
            // default limit of 100, the record and data both become 100, and the next request is
            // refused.
            size = Record::integer(r.player, kSizeKey[m.data], 10);
            if (size >= most) return false;
            r.player[kSizeKey[m.data]] = size + 1;
            r.player["cash"] =
                std::to_string(std::max<int64_t>(Record::decimal(r.player, "cash") - price, 0));
            totals = r.totalsText();
            return true;
        });
        if (!grown) return Reply::of({{.type = C::ZRS_WARE_UP, .da1 = kAtMost}});
        return Reply::of({{.type = C::ZRS_WARE_UP, .data = uint16_t(size + 1)},
                          {.type = C::ZRS_CHAR_CASH_POINT, .payload = totals}});
    });
    srv.onMessage(C::ZRC_WARE_HORSE_DATA, [this](const Message& m, int) {
        plat::Json copy;
        {
            // Both modes are searched, race pages first, and the null test keeps the first match
            // if an id occurs twice.
            std::lock_guard lk(mu_);
            for (const auto& mode : ware_)
                for (const auto& page : mode)
                    for (const auto& h : page)
                        if (copy.is_null() && Record::integer(h, "id") == m.da1) copy = h;
        }
        if (copy.is_null()) return Reply::of({{.type = C::ZRS_WARE_HORSE_DATA, .da1 = m.da1}});
        return Reply::of({{.type = C::ZRS_WARE_HORSE_DATA,
                           .da1 = m.da1,
                           .payload = WorldCore::stamped(std::move(copy), core_.now()).dump()}});
    });
}

}  // namespace zrtools
