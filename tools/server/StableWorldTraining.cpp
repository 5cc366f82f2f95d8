// Training in the stable world: 631 (horse id in da1, {"train":[five item numbers]})
// trains the race horse with the items of the content's training table.
#include <algorithm>
#include <cmath>

#include "tools/content/ContentTrain.h"
#include "tools/server/StableWorld.h"

namespace zrtools {

namespace {

// A missing or non-numeric value reads as 0, and integers and fractions are both taken.
double number(const plat::Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : 0.0;
}

}  // namespace

// Builds the 632 reply, with da1 at 0 on success or a refusal code. The checks all come before the
// payment, and this method writes items and horse only after spend has succeeded, so a refused
// training leaves them whole.
Message StableWorld::trainReply(int32_t horse, const std::string& payload) {
    auto reply = [](int32_t code, std::string text = {}) {
        return Message{.type = 632, .da1 = code, .payload = std::move(text)};
    };
    std::lock_guard lk(mu_);
    if (int32_t code = refusal(631, horse)) return reply(code);
    // May be the end of the list; it is tested together with the request below, before its first
    // use.
    auto h = std::find_if(rec_.rhorse.begin(), rec_.rhorse.end(),
                          [&](const plat::Json& x) { return x.value("id", int64_t(0)) == horse; });
    auto req = plat::parseJson(payload);
    // Points into req, which therefore has to stay alive for as long as the slots are read.
    const plat::Json* slots = req && req->is_object() && req->contains("train") ? &(*req)["train"] : nullptr;
    // The list must hold exactly five slots; an unused one is sent as 0, not left out.
    if (h == rec_.rhorse.end() || !slots || !slots->is_array() || slots->size() != 5) return reply(5);
    // With tp_debug as true or a non-zero integer, a horse whose "train" is already 1 may train
    // again.
    auto dbg = settingsJson_.find("tp_debug");
    const bool debug = dbg != settingsJson_.end() && ((dbg->is_boolean() && dbg->get<bool>()) ||
                                                      (dbg->is_number_integer() && dbg->get<int64_t>() != 0));
    if (number(*h, "train") == 1 && !debug) return reply(246);
    // The items: each must be a training item the player owns.
    std::vector<const zrcontent::TrainRow*> rows;
    int64_t price = 0;
    for (const auto& s : *slots) {
        // A slot that is not an integer counts as empty, just like 0. Five empty slots end in code
        // 243 below.
        const int64_t no = s.is_number_integer() ? s.get<int64_t>() : 0;
        if (no == 0) continue;
        const zrcontent::TrainRow* r = zrcontent::Train_Row(static_cast<int>(no));
        auto it = std::find_if(rec_.item.begin(), rec_.item.end(),
                               [&](const plat::Json& x) { return x.value("item_no", int64_t(0)) == no; });
        if (!r || it == rec_.item.end() || it->value("cnt", int64_t(0)) <= 0) return reply(5);
        rows.push_back(r);
        price += r->price;
    }
    if (rows.empty()) return reply(243);
    // Paying comes before the items are used up, so a player who cannot pay gets 166 and keeps
    // them.
    if (!spend(price, 0)) return reply(166);
    for (const auto* r : rows) {
        auto it = std::find_if(rec_.item.begin(), rec_.item.end(),
                               [&](const plat::Json& x) { return x.value("item_no", int64_t(0)) == r->no; });
        const int64_t cnt = it->value("cnt", int64_t(0));
        // A count of 255 is never used up; other counts go down by one for each slot that used the
        // item.
        if (cnt != 255) (*it)["cnt"] = cnt - 1;
    }
    // The effects, scaled by the training settings as the client shows them.
    struct Stat {
        // Ties one stat together: field is its key in the horse record, now, change and state are
        // its keys in the reply, tp names the setting that scales it, and value picks the matching
        // member of the training row.
        const char *field, *now, *change, *state, *tp;
        float zrcontent::TrainRow::*value;
    };
    static const Stat kStats[] = {
        {"tr_speed", "hs", "s", "ss", "tp_speed", &zrcontent::TrainRow::speed},
        {"tr_energy", "he", "e", "se", "tp_energy", &zrcontent::TrainRow::energy},
        {"tr_power", "hp", "p", "sp", "tp_power", &zrcontent::TrainRow::power},
        {"tr_temper", "ht", "t", "st", "tp_temper", &zrcontent::TrainRow::temper},
        {"tr_grass", "hg", "g", "sg", "tp_grass", &zrcontent::TrainRow::grass},
        {"tr_mud", "hm", "m", "sm", "tp_mud", &zrcontent::TrainRow::mud},
    };
    plat::Json out = plat::Json::object();
    double gain = 0;
    for (const Stat& s : kStats) {
        double d = 0;
        for (const auto* r : rows) d += r->*s.value;
        // The setting is a percentage: items adding up to 10 with a setting of 95 give 9.5.
        d = d * static_cast<double>(setting(s.tp, 95)) / 100.0;
        const double was = number(*h, s.field);
        // Stats stay within 0 to 100, and the reply reports the change that really took place: 98
        // with a gain of 9.5 ends at 100 and reports 2. The total gain sums these clipped changes
        // too.
        const double now = std::clamp(was + d, 0.0, 100.0);
        (*h)[s.field] = now;
        out[s.now] = now;
        out[s.change] = now - was;
        // The state is 1 for a rise, 2 for a fall and 0 for no change, which includes a rise cut
        // off at 100.
        out[s.state] = now > was ? 1 : now < was ? 2 : 0;
        gain += now - was;
    }
    // Unlike the stats, fatigue and weight are not scaled by the settings.
    double f = 0, w = 0;
    for (const auto* r : rows) f += r->fatigue, w += r->weight;
    // The world keeps fatigue relative to its clock; the reply carries the second of full rest.
    const int64_t t = now();
    // A stored value below 0 counts as rested. With 600 seconds left and items worth 1800, the
    // record gets 2400 and "hf" gets t + 2400.
    const int64_t rest = std::max<int64_t>(0, static_cast<int64_t>(number(*h, "fatigue"))) +
                         static_cast<int64_t>(std::lround(f));
    (*h)["fatigue"] = rest;
    out["hf"] = rest > 0 ? t + rest : 0;
    out["f"] = f;
    // Only the sum of the items is rounded: 450 with -1.6 becomes 448, while "w" still carries
    // -1.6.
    const int64_t weight = static_cast<int64_t>(number(*h, "weight")) + static_cast<int64_t>(std::lround(w));
    (*h)["weight"] = weight;
    out["hw"] = weight;
    out["w"] = w;
    (*h)["train"] = 1;
    // Judged on the summed change of all six stats: 10 or more gives 0, anything above 0 gives 1,
    // no gain or a loss gives 2. A total of 9.5 is therefore a 1.
    out["mode"] = gain >= 10 ? 0 : gain > 0 ? 1 : 2;
    auto c = rec_.player.find("cash");
    // Cash goes out as text whether the record holds text or an integer, and as "0" when it is
    // missing or of another type.
    out["cash"] = c == rec_.player.end()   ? std::string("0")
                  : c->is_string()         ? c->get<std::string>()
                  : c->is_number_integer() ? std::to_string(c->get<int64_t>())
                                           : std::string("0");
    out["free_cash"] = static_cast<int64_t>(number(rec_.player, "free_cash"));
    return reply(0, out.dump());
}

void StableWorld::attachTraining(GameServer& srv) {
    srv.onMessage(631, [this](const Message& m, int) { return Reply::of({trainReply(m.da1, m.payload)}); });
}

}  // namespace zrtools
