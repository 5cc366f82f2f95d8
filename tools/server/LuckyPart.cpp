/*
 * Serves the lucky draws from one table: attach() registers a handler per row, and the row decides
 * price, currency, prize array and reply type. Within one core_.with() call a handler takes the
 * price, reads the totals and builds the prizes, so the totals in the reply already reflect the
 * payment.
 */
#include "tools/server/LuckyPart.h"

#include <string>

namespace zrtools {

namespace {

namespace C = Common;

// One row per draw request. price names the setting that is looked up together with def, and ten
// selects ten prizes instead of one.
struct Draw {
    uint16_t type, reply;
    const char* price;
    int64_t def;
    const char* key;  // prize array; "citem" pays in cash
    bool ten;
};

const Draw kDraws[] = {
    {C::ZRC_LUCKY_DRAW_HORSE1, C::ZRS_LUCKY_DRAW_HORSE1, "ld_horse_1", 150, "horse", false},
    {C::ZRC_LUCKY_DRAW_HORSE10, C::ZRS_LUCKY_DRAW_HORSE10, "ld_horse_10", 1350, "horse", true},
    {C::ZRC_LUCKY_DRAW_CITEM1, C::ZRS_LUCKY_DRAW_CITEM1, "ld_citem_1", 3000, "citem", false},
    {C::ZRC_LUCKY_DRAW_CITEM10, C::ZRS_LUCKY_DRAW_CITEM10, "ld_citem_10", 27000, "citem", true},
    {C::ZRC_LUCKY_DRAW_PITEM1, C::ZRS_LUCKY_DRAW_PITEM1, "ld_pitem_1", 50, "pitem", false},
    {C::ZRC_LUCKY_DRAW_PITEM10, C::ZRS_LUCKY_DRAW_PITEM10, "ld_pitem_10", 450, "pitem", true},
    {C::ZRC_LUCKY_DRAW_PTRAIN1, C::ZRS_LUCKY_DRAW_PTRAIN1, "ld_ptrain_1", 50, "pitem", false},
    {C::ZRC_LUCKY_DRAW_PTRAIN10, C::ZRS_LUCKY_DRAW_PTRAIN10, "ld_ptrain_10", 450, "pitem", true},
};

// "msg" 1 is the rare prize the reveal form announces.
plat::Json prize(const std::string& key, int k, bool ten, bool rare) {
    const int msg = (ten && k == 2) || rare ? 1 : 0;
    if (key == "horse")
        return {{"msg", msg},
                {"skin", 1 + k % 20},
                {"name", "Lucky " + std::to_string(k + 1)},
                {"sex", k == 1 ? 1 : 0}};
    // Even k counts from 1001 and odd k from 8001, so a ten-draw holds 1001, 8002, 1003, 8004 and
    // so on. A single draw has only k = 0 and yields 1001.
    return {{"msg", msg}, {"item_no", k % 2 ? 8001 + k : 1001 + k}};
}

}  // namespace

void LuckyPart::attach(GameServer& srv) {
    for (const Draw& d : kDraws) {
        srv.onMessage(d.type, [this, d](const Message&, int) {
            // This draw is refused before its price is looked up or anything is spent.
            if (d.type == C::ZRC_LUCKY_DRAW_PTRAIN10) return Reply::of({{.type = d.reply, .da1 = kRefused}});
            const bool cash = std::string(d.key) == "citem";
            const int64_t price = core_.setting(d.price, d.def);
            return core_.with([&](Record& r) {
                // The first argument is the cash price and the second the point price; one of them
                // is passed as 0. A failed payment returns here and does not advance the
                // single-draw counter.
                if (!r.spend(cash ? price : 0, cash ? 0 : price))
                    return Reply::of({{.type = d.reply, .da1 = cash ? kShortCash : kShortPoint}});
                plat::Json rep = r.totals();
                rep["mode"] = d.ten ? 1 : 0;
                plat::Json prizes = plat::Json::array();
                // The short circuit keeps ten-draws out of the count. Each request type counts its
                // own paid singles, across all players of this world, so the 2nd, 4th and 6th are
                // rare.
                const bool rare = !d.ten && ++singles_[d.type] % 2 == 0;
                for (int k = 0; k < (d.ten ? 10 : 1); ++k) prizes.push_back(prize(d.key, k, d.ten, rare));
                rep[d.key] = prizes;
                return Reply::of({{.type = d.reply, .payload = rep.dump()}});
            });
        });
    }
}

}  // namespace zrtools
