/*
 * Answers ranking, race history and gift code messages for a test world, with lists computed on
 * request instead of stored. A ranking request goes from its page handler through rankKey, which
 * picks the JSON key, to rankEntries, which fills the rows; the request's tab and mode return in
 * the reply. The history is fixed data. The one piece of mutable state is redeemed_, guarded by
 * mu_: redeem sets it and the function queued by load clears it.
 */
#include "tools/server/RanksPart.h"

#include <string>

namespace zrtools {

namespace {

namespace C = Common;

// The request and the reply of ranking pages 1..6.
const uint16_t kPageRequest[] = {C::ZRC_RANK_PAGE_1, C::ZRC_RANK_PAGE_2, C::ZRC_RANK_PAGE_3,
                                 C::ZRC_RANK_PAGE_4, C::ZRC_RANK_PAGE_5, C::ZRC_RANK_PAGE_6};
const uint16_t kPageReply[] = {C::ZRS_RANK_PAGE_1, C::ZRS_RANK_PAGE_2, C::ZRS_RANK_PAGE_3,
                               C::ZRS_RANK_PAGE_4, C::ZRS_RANK_PAGE_5, C::ZRS_RANK_PAGE_6};

// The reply key of a page's tab and mode as the server names its lists; "" for none.
std::string rankKey(int page, int tab, int mode) {
    // The tables are indexed by mode - 1, so the range test beside each use also guards the array
    // bounds. The order is the one the client expects, not ascending: on page 5, tab 4, mode 1
    // gives "p_t3" and mode 2 gives "p_t1".
    static const char* kHorseOther[] = {"s1", "zr", "zs", "re", "ma"};
    static const int kFiveOther[] = {3, 1, 2, 6, 5};
    static const char* kHost[] = {"s1", "zr", "zs", "re", "ma"};
    static const char* kGroup[] = {"rs1", "rzr", "rzs", "rbet", "rbo"};
    static const int kSixHost[] = {103, 101, 102, 107, 106};
    static const int kSixGroup[] = {203, 201, 202, 205, 204};
    const std::string p = "p" + std::to_string(page);
    const std::string m = std::to_string(mode);
    auto t = [](int n) { return "p_t" + std::to_string(n); };
    // Horse pages 1 and 3 differ only in the prefix: page 1, tab 3, mode 3 gives "p1age3", page 3
    // gives "p3age3". Mode 1 of the age tab has no list and falls through to "".
    if (page == 1 || page == 3) {
        if (tab == 1 && mode >= 1 && mode <= 4) return p + "type" + m;
        if (tab == 2 && mode >= 1 && mode <= 5) return p + "dist" + m;
        if (tab == 3 && mode >= 2 && mode <= 5) return p + "age" + m;
        if (tab == 4 && mode >= 1 && mode <= 5) return p + kHorseOther[mode - 1];
        if (tab == 5 && mode >= 1 && mode <= 6) return p + "map" + m;
        if (tab == 6 && mode >= 1 && mode <= 5) return p + "grow" + m;
    } else if (page == 5) {
        // Page 5 names the same tabs by number, in blocks that must not overlap: tab 1 gives
        // 31..34, tab 2 gives 35..39, tab 3 gives 11..14, tab 5 gives 15..20 and tab 6 gives
        // 40..44.
        if (tab == 1 && mode >= 1 && mode <= 4) return t(30 + mode);
        if (tab == 2 && mode >= 1 && mode <= 5) return t(34 + mode);
        if (tab == 3 && mode >= 2 && mode <= 5) return t(9 + mode);
        if (tab == 4 && mode >= 1 && mode <= 5) return t(kFiveOther[mode - 1]);
        if (tab == 5 && mode >= 1 && mode <= 6) return t(14 + mode);
        if (tab == 6 && mode >= 1 && mode <= 5) return t(39 + mode);
    } else if (page == 2 || page == 4) {
        if (tab == 1 && (mode == 1 || mode == 2)) return p + (mode == 1 ? "cash" : "bet");
        if (tab == 2 && mode >= 1 && mode <= 5) return p + kHost[mode - 1];
        if (tab == 3 && mode >= 1 && mode <= 5) return p + kGroup[mode - 1];
    } else if (page == 6) {
        if (tab == 1 && (mode == 1 || mode == 2)) return t(mode == 1 ? 108 : 105);
        if (tab == 2 && mode >= 1 && mode <= 5) return t(kSixHost[mode - 1]);
        if (tab == 3 && mode >= 1 && mode <= 5) return t(kSixGroup[mode - 1]);
    }
    return "";
}

plat::Json race(const char* name, int map, int way, const char* horse, int place, const char* date) {
    return {{"name", name},        {"map_no", map},   {"way_no", way},
            {"horse_name", horse}, {"re_loc", place}, {"date", date}};
}

}  // namespace

// Pure apart from the player's name, which is copied out of the core once before the loop. Tab and
// mode do not change the order; they show up in the horse names, and mode is added to "r" outside
// page 4, so a client mixing up two lists can be noticed.
plat::Json RanksPart::rankEntries(int page, int tab, int mode) const {
    const std::string me =
        core_.with([](const Record& r) { return r.player.value("name", std::string("Rider")); });
    plat::Json list = plat::Json::array();
    for (int i = 0; i < kRankEntries; ++i) {
        plat::Json e;
        const std::string n = std::to_string(i + 1);
        e["n"] = i == kRankOwnRow ? me : "Owner " + n;
        if (page % 2 == 1) e["h"] = "Horse " + n + "-" + std::to_string(tab) + std::to_string(mode);
        // The LL suffixes keep the product and the difference in 64 bits. Row 0 holds 5000000000
        // and row 119 holds 2025000000, so the list crosses 2^31 near its end.
        if (page == 4)
            e["r"] = std::to_string(5000000000LL - 25000000LL * i);  // above 2^31 at the top
        else
            e["r"] = 200000 - 1500 * i + mode;
        // Falls by one every two rows, from 60 down to 1 at row 119; a larger kRankEntries would
        // take it to zero and below.
        if (page == 2 || page == 4) e["lv"] = 60 - i / 2;
        if (page == 6) e["v"] = 60 - i / 2;
        // Row 4 and row 5 both get place 5, and row 6 gets place 7, so the place after a tie is
        // skipped.
        if (page >= 5) e["o"] = i - (i % 10 == 5 ? 1 : 0) + 1;  // one tie in every ten
        list.push_back(std::move(e));
    }
    return list;
}

void RanksPart::attach(GameServer& srv) {
    for (int page = 1; page <= 6; ++page) {
        const uint16_t reply = kPageReply[page - 1];
        // Page and reply are captured by value because the loop's variables are gone when a
        // message arrives; this is captured as a pointer, so the part has to outlive the handlers.
        srv.onMessage(kPageRequest[page - 1], [this, page, reply](const Message& m, int) {
            plat::Json j = plat::Json::object();
            const std::string key = rankKey(page, m.da1, m.data);
            // With no key the object stays empty and the reply still goes out.
            if (!key.empty()) j[key] = rankEntries(page, m.da1, m.data);
            return Reply::of({{.type = reply, .data = m.data, .da1 = m.da1, .payload = j.dump()}});
        });
    }
    srv.onMessage(C::ZRC_CHAR_HISTORY, [](const Message&, int) {
        plat::Json c_h =
            plat::Json::array({race("Spring Plate", 1, 5, "Morning Star", 1, "2026-12-01 10:00:00"),
                               race("", 3, 4, "Morning Star", 5, "2026-12-08 10:00:00"),
                               race("", 6, 9, "Blue Bell", 3, "2026-12-15 10:00:00"),
                               race("Winter Cup", 2, 1, "Blue Bell", 2, "2026-12-20 10:00:00")});
        return Reply::of({{.type = C::ZRS_CHAR_HISTORY, .payload = plat::Json{{"c_h", c_h}}.dump()}});
    });
    srv.onMessage(C::ZRC_ITEM_CODE, [this](const Message& m, int) { return redeem(m.payload); });
}

// Reads nothing from the world and cannot fail; the code becomes redeemable again when the queued
// function runs, not before.
bool RanksPart::load(const plat::Json&, std::string*, std::vector<std::function<void()>>& take) {
    take.push_back([this] {
        std::lock_guard lk(mu_);
        redeemed_ = false;
    });
    return true;
}

// The lock spans the test, the flag and the credit, so two requests at once cannot both be paid. A
// repeated code gets the same refusal as a wrong one, and the comparison is exact, including case
// and spaces.
Reply RanksPart::redeem(const std::string& code) {
    std::lock_guard lk(mu_);
    if (code != kGiftCode || redeemed_)
        return Reply::of({{.type = C::ZRS_ITEM_CODE, .da1 = kGiftCodeRefused}});
    redeemed_ = true;
    // The points reach the client as every total; the code's answer follows.
    return Reply::of({{.type = C::ZRS_CHAR_CASH_POINT, .payload = core_.credit(0, kGiftPoints)},
                      {.type = C::ZRS_ITEM_CODE}});
}

}  // namespace zrtools
