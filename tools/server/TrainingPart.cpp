/*
 * Trains a race horse with up to five items and reports the outcome. trainReply checks the
 * request, the horse and the items, takes the payment, then uses up the items and applies their
 * summed effects, all inside one core_.with call so that no half-done training is left by a
 * refusal. On success the attach handler reads the horse again and adds a second message with its
 * stored training values.
 */
#include "tools/server/TrainingPart.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/content/ContentTrain.h"

namespace zrtools {

namespace {

namespace C = Common;

double number(const plat::Json& j, const char* key) {
    auto it = j.find(key);
    // An absent field counts as 0, so a horse without training values starts from zero.
    return it != j.end() && it->is_number() ? it->get<double>() : 0.0;
}

}  // namespace

Message TrainingPart::trainReply(int32_t horse, const std::string& payload) {
    auto reply = [](int32_t code, std::string text = {}) {
        return Message{.type = C::ZRS_TRAIN_EXEC, .da1 = code, .payload = std::move(text)};
    };
    // A configured refusal wins over every other check and is answered before the payload is
    // parsed.
    if (int32_t code = core_.refusal(C::ZRC_TRAIN_EXEC, horse)) return reply(code);
    const plat::Json settings = core_.settings();
    const int64_t t = core_.now();
    auto req = plat::parseJson(payload);
    // slots points into req, so req must stay alive and unchanged until core_.with returns.
    const plat::Json* slots = req && req->is_object() && req->contains("train") ? &(*req)["train"] : nullptr;
    auto dbg = settings.find("tp_debug");
    const bool debug = dbg != settings.end() && ((dbg->is_boolean() && dbg->get<bool>()) ||
                                                 (dbg->is_number_integer() && dbg->get<int64_t>() != 0));
    return core_.with([&](Record& r) {
        plat::Json* h = r.raceHorse(horse);
        if (!h || !slots || !slots->is_array() || slots->size() != 5) return reply(kUnknown);
        if (number(*h, "train") == 1 && !debug) return reply(kTrained);
        // The items: each must be a training item the player owns.
        std::vector<const zrcontent::TrainRow*> rows;
        // This loop only checks and adds up prices. Items are taken in a second loop after the
        // payment, so a bad slot returns with cash, items and horse untouched.
        int64_t price = 0;
        for (const auto& s : *slots) {
            const int64_t no = s.is_number_integer() ? s.get<int64_t>() : 0;
            // A 0 marks an empty slot and is allowed; a value that is no integer is read as 0 and
            // skipped too. Five such slots lead to kNoItems.
            if (no == 0) continue;
            const zrcontent::TrainRow* row = zrcontent::Train_Row(static_cast<int>(no));
            auto it = std::find_if(r.item.begin(), r.item.end(),
                                   [&](const plat::Json& x) { return x.value("item_no", int64_t(0)) == no; });
            if (!row || it == r.item.end() || it->value("cnt", int64_t(0)) <= 0) return reply(kUnknown);
            rows.push_back(row);
            price += row->price;
        }
        if (rows.empty()) return reply(kNoItems);
        if (!r.spend(price, 0)) return reply(kShortCash);
        for (const auto* row : rows) {
            auto it = std::find_if(r.item.begin(), r.item.end(), [&](const plat::Json& x) {
                return x.value("item_no", int64_t(0)) == row->no;
            });
            const int64_t cnt = it->value("cnt", int64_t(0));
            // A count of 255 means unlimited and is left as it is.
            if (cnt != 255) (*it)["cnt"] = cnt - 1;
        }
        // The effects, scaled by the training settings as the client shows them.
        struct Stat {
            const char *field, *now, *change, *state, *tp;
            float zrcontent::TrainRow::*value;
        };
        // Each row ties a horse field to its three reply keys, its setting and its column in the
        // training table. A new stat needs a row here and its field in the list in attach.
        static const Stat kStats[] = {
            {"tr_speed", "hs", "s", "ss", "tp_speed", &zrcontent::TrainRow::speed},
            {"tr_energy", "he", "e", "se", "tp_energy", &zrcontent::TrainRow::energy},
            {"tr_power", "hp", "p", "sp", "tp_power", &zrcontent::TrainRow::power},
            {"tr_temper", "ht", "t", "st", "tp_temper", &zrcontent::TrainRow::temper},
            {"tr_grass", "hg", "g", "sg", "tp_grass", &zrcontent::TrainRow::grass},
            {"tr_mud", "hm", "m", "sm", "tp_mud", &zrcontent::TrainRow::mud},
        };
        plat::Json out = r.totals();
        double gain = 0;
        for (const Stat& s : kStats) {
            double d = 0;
            for (const auto* row : rows) d += row->*s.value;
            // Effects of all items are summed before scaling: a sum of 10 at the default 95 gives
            // 9.5.
            d = d * static_cast<double>(Record::integer(settings, s.tp, 95)) / 100.0;
            const double was = number(*h, s.field);
            // Stats stay within 0 to 100. From 95 with an effect of 9.5 the horse reaches 100, and
            // the reply reports a change of 5, not 9.5.
            const double now = std::clamp(was + d, 0.0, 100.0);
            (*h)[s.field] = now;
            out[s.now] = now;
            out[s.change] = now - was;
            out[s.state] = now > was ? 1 : now < was ? 2 : 0;
            gain += now - was;
        }
        double f = 0, w = 0;
        for (const auto* row : rows) f += row->fatigue, w += row->weight;
        // The world keeps fatigue relative to its clock; the reply carries the second of full rest.
        const int64_t rest = std::max<int64_t>(0, static_cast<int64_t>(number(*h, "fatigue"))) +
                             static_cast<int64_t>(std::lround(f));
        (*h)["fatigue"] = rest;
        // At clock 1000 with 600 seconds of fatigue the reply says 1600; a rested horse sends 0
        // instead of the current time.
        out["hf"] = rest > 0 ? t + rest : 0;
        out["f"] = f;
        const int64_t weight =
            static_cast<int64_t>(number(*h, "weight")) + static_cast<int64_t>(std::lround(w));
        (*h)["weight"] = weight;
        out["hw"] = weight;
        out["w"] = w;
        (*h)["train"] = 1;
        // Judged by the net change after clamping: 10 or more is mode 0, a smaller gain 1, and no
        // gain or a loss 2. A rise of 9.5 with a drop of 1 gives 8.5, so mode 1.
        out["mode"] = gain >= 10 ? 0 : gain > 0 ? 1 : 2;
        return reply(0, out.dump());
    });
}

void TrainingPart::attach(GameServer& srv) {
    // A training taken: 632, then 569 with the horse's training record as the world keeps it.
    srv.onMessage(C::ZRC_TRAIN_EXEC, [this](const Message& m, int) {
        std::vector<Message> out = {trainReply(m.da1, m.payload)};
        if (out.front().da1 != 0) return Reply::of(std::move(out));
        // A second, separate entry into the record, since trainReply has already left it. Should
        // the horse be gone by then, only the first reply is sent.
        core_.with([&](Record& r) {
            const plat::Json* h = r.raceHorse(m.da1);
            if (!h) return;
            plat::Json train = {{"train", number(*h, "train")}, {"weight", number(*h, "weight")}};
            for (const char* k : {"tr_speed", "tr_energy", "tr_power", "tr_temper", "tr_grass", "tr_mud"})
                train[k] = number(*h, k);
            out.push_back({.type = C::ZRS_HORSE_TRAIN, .da1 = m.da1, .payload = train.dump()});
        });
        return Reply::of(std::move(out));
    });
}

}  // namespace zrtools
