/*
 * Serves the stud lists and the mating request from one set of offers kept in memory. A mating
 * looks up both parents, takes the payment, lowers the hormone counts, makes the foal and counts
 * the mating on both parents. This order means that an unknown parent costs nothing and a failed
 * payment uses up no hormone. mu_ covers the offers, the foal counter and the last request; it is
 * taken before core_.with is entered, an order any new code using both has to keep.
 */
#include "tools/server/BreedingPart.h"

namespace zrtools {

namespace {

namespace C = Common;

// mating() depends on two of these values: it takes only a horse with "sex" 0 as sire, and "mat_p"
// is the fee it charges. A row without "sex" would be refused, one without "mat_p" would cost no
// fee.
plat::Json stud(int id, const char* name, int fee, int skin, int run) {
    return WorldCore::weighed(
        {{"id", id},        {"horse_name", name}, {"pm", "Far Meadow"}, {"pf", "Quiet Brook"},
         {"mat_p", fee},    {"sex", 0},           {"skin", skin},       {"age", 60},
         {"run_type", run}, {"grow", 2},          {"d_min", 1400},      {"d_max", 2200},
         {"grass", 3},      {"mud", 2},           {"speed", 4},         {"power", 3},
         {"energy", 2},     {"temper", 1},        {"genetic", 2},       {"wet", 1}});
}

// A missing key or a value that is no string gives "", so a parent without a name still yields a
// foal.
std::string text(const plat::Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The pointer leads into the list itself, so a change through it changes the stored horse. It
// holds only while the list is neither resized nor replaced.
plat::Json* find(plat::Json& list, int64_t id) {
    for (auto& h : list)
        if (h.is_object() && Record::integer(h, "id", 0) == id) return &h;
    return nullptr;
}

}  // namespace

plat::Json BreedingPart::defaultOffers() {
    return {{"p_list",
             {stud(701, "Iron Crown", 5000, 2, 0), stud(702, "Silver Gale", 8000, 3, 1),
              stud(703, "Night Harbor", 12000, 4, 2)}},
            {"f_list", {stud(711, "Friendly Fire", 3000, 5, 3)}},
            {"g_list", plat::Json::array()}};
}

std::string BreedingPart::lastMating() const {
    std::lock_guard lk(mu_);
    return lastMating_;
}

std::vector<Message> BreedingPart::mating(const Message& m) {
    const Message unknown = {.type = C::ZRS_MAT_DATA, .da1 = kUnknown};
    const int64_t matCash = core_.setting("mat_cash", 1000), matPoint = core_.setting("mat_point", 5);
    std::lock_guard lk(mu_);
    // Stored before any check, so refused and unreadable requests are kept too: mare 12 with the
    // text {} gives "12/{}".
    lastMating_ = std::to_string(m.da1) + "/" + m.payload;
    auto req = plat::parseJson(m.payload);
    return core_.with([&](Record& r) -> std::vector<Message> {
        plat::Json* mare = find(r.bhorse, m.da1);
        if (!mare || !req || !req->is_object()) return {unknown};
        // An absent "mode" becomes -1, which matches no list below, so the sire stays null and the
        // request is refused.
        const int64_t mode = Record::integer(*req, "mode", -1), sel = Record::integer(*req, "sel_id", 0);
        plat::Json* sire = nullptr;
        if (mode == 0) sire = find(r.bhorse, sel);
        if (mode >= 1 && mode <= 3)
            sire = find(offers_[mode == 1 ? "p_list" : mode == 2 ? "f_list" : "g_list"], sel);
        // A horse without "sex" is read as 1 and refused like any other that is not 0.
        if (!sire || Record::integer(*sire, "sex", 1) != 0) return {unknown};
        // A sire from the player's own horses has no fee, but the base cost stays due. With the
        // default settings stud 702 costs 1000 + 8000 = 9000 cash and 5 points.
        const int64_t fee = mode == 0 ? 0 : Record::integer(*sire, "mat_p", 0);
        if (!r.spend(matCash + fee, matPoint)) return {{.type = C::ZRS_MAT_DATA, .da1 = kShortCash}};
        for (const char* k : {"h1", "h2", "h3"}) {
            const int64_t no = Record::integer(*req, k, 0);
            // 0 stands for an unused hormone place. The same item number under two keys is lowered
            // twice.
            if (no == 0) continue;
            for (auto& it : r.item)
                if (Record::integer(it, "item_no", 0) == no) {
                    const int64_t cnt = Record::integer(it, "cnt", 0);
                    // A count of 255 is never lowered, and 0 stays 0; neither stops the mating.
                    if (cnt > 0 && cnt != 255) it["cnt"] = cnt - 1;
                    break;
                }
        }
        // Counted only after the payment, so ids have no gaps. The first foal has id 2001, and
        // from that sex 1, skin 1 + 2001 % 5 = 2, run_type 1 and grow 1.
        ++foals_;
        const int64_t id = 2000 + foals_;
        plat::Json foal = WorldCore::weighed({{"id", id},
                                              {"horse_name", ""},
                                              {"pm", text(*sire, "horse_name")},
                                              {"pf", text(*mare, "horse_name")},
                                              {"sex", foals_ % 2},
                                              {"skin", 1 + id % 5},
                                              {"age", 0},
                                              {"run_type", id % 4},
                                              {"grow", id % 5},
                                              {"grass", 2},
                                              {"mud", 1},
                                              {"speed", 3},
                                              {"power", 2},
                                              {"energy", 2},
                                              {"temper", 1},
                                              {"genetic", 3},
                                              {"wet", 1},
                                              {"a_s", 1},
                                              {"a_gn", 1},
                                              {"a_p", 2}});
        // Both parents count one mating more: 563 for the mare, then the sire (with its list's mode).
        auto mated = [](plat::Json& horse, int64_t inMode) {
            // Changes the horse in place: for a sire from the offers the higher count stays in
            // offers_ and shows in the next stud list. A missing count starts from 0.
            horse["num_mat"] = Record::integer(horse, "num_mat", 0) + 1;
            plat::Json age = {{"age", Record::integer(horse, "age", 0)},
                              {"num_mat", horse["num_mat"]},
                              {"sex", Record::integer(horse, "sex", 0)},
                              {"mode", inMode}};
            return Message{.type = C::ZRS_BREED_HORSE_AGE,
                           .da1 = int32_t(Record::integer(horse, "id", 0)),
                           .payload = age.dump()};
        };
        std::vector<Message> out = {{.type = C::ZRS_MAT_DATA, .payload = foal.dump()}};
        out.push_back(mated(*mare, 0));
        out.push_back(mated(*sire, mode));
        out.push_back({.type = C::ZRS_CHAR_CASH_POINT, .payload = r.totalsText()});
        return out;
    });
}

void BreedingPart::attach(GameServer& srv) {
    const struct {
        uint16_t request, reply;
        const char* key;
    } lists[] = {{C::ZRC_MAT_SEED_GROUP, C::ZRS_MAT_SEED_GROUP, "g_list"},
                 {C::ZRC_MAT_SEED_FRIEND, C::ZRS_MAT_SEED_FRIEND, "f_list"},
                 {C::ZRC_MAT_SEED_PUBLIC, C::ZRS_MAT_SEED_PUBLIC, "p_list"}};
    // Each handler copies its row, because the table is gone once attach() returns while the
    // handlers go on running.
    for (const auto& l : lists)
        srv.onMessage(l.request, [this, l](const Message&, int) {
            // Needed although the list is only read here, since a mating on another thread may be
            // raising a sire's "num_mat".
            std::lock_guard lk(mu_);
            return Reply::of({{.type = l.reply, .payload = plat::Json{{l.key, offers_[l.key]}}.dump()}});
        });
    srv.onMessage(C::ZRC_MAT_DATA, [this](const Message& m, int) { return Reply::of(mating(m)); });
}

}  // namespace zrtools
