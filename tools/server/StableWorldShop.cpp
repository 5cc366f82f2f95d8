// The shop side of the stable world: the horse market (701 -> 702, refresh 703 -> 704,
// buying and naming 705 -> 706 then 707 with a new horse in the bought one's place), the
// points store (353 -> 354 with three products, 366 -> 367, a receipt 355 -> 356 with the
// points credited once per transaction), the packages (369 -> 370, 371 -> 372) and the cash
// exchange (361 -> 362). Prices are taken from the record, free cash and points first.
#include <string>

#include "tools/server/StableWorld.h"

namespace zrtools {

namespace {

// Sells horses, points, packages and cash against the player's record and answers with message
// codes. Handlers check a request, call spend, change the stored state and then read balanceText,
// so the balance they send already includes the change. The market, the record, the receipts and
// the transactions are guarded by mu_. Product and package tables are rebuilt from fixed functions
// on each use, so the offers and the purchases read the same figures.
int64_t number(const plat::Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return 0;
    // Amounts may be integers or decimal text: cash is written back as text below, points as an
    // integer. A missing key or another type, a fraction included, counts as 0.
    if (it->is_number_integer()) return it->get<int64_t>();
    if (it->is_string()) {
        try {
            // stoll throws on text without leading digits and on overflow, and both end as 0. It
            // stops at the first non-digit, so "12x" gives 12.
            return std::stoll(it->get<std::string>());
        } catch (...) {
            return 0;
        }
    }
    return 0;
}

constexpr int32_t kShortCash = 166, kShortPoint = 139, kUnknown = 5, kNameTaken = 280;

// A market horse with every key of a row and its 30 ancestors.
plat::Json marketHorse(int32_t id) {
    static const char* const kAncestors[] = {
        "pm",    "pf",    "pmm",   "pmf",   "pfm",   "pff",   "pmmm",  "pmmf",  "pmfm",  "pmff",
        "pfmm",  "pfmf",  "pffm",  "pfff",  "pmmmm", "pmmmf", "pmmfm", "pmmff", "pmfmm", "pmfmf",
        "pmffm", "pmfff", "pfmmm", "pfmmf", "pfmfm", "pfmff", "pffmm", "pffmf", "pfffm", "pffff"};
    // The row follows from the id alone, so the same id gives the same horse. Id 7 gives k 2:
    // price 200000, point 20, age 36, d_min 1600 and d_max 2400.
    const int32_t k = id % 5;
    plat::Json h = {{"id", id},
                    {"price", 100000 + 50000 * k},
                    {"point", 10 * k},
                    {"skin", 1 + id % 20},
                    {"age", 24 + 6 * k},
                    {"sex", k % 3},
                    {"run_type", k % 4},
                    {"grow", k},
                    {"d_min", 1200 + 200 * k},
                    {"d_max", 2000 + 200 * k},
                    {"weight", 460 + k},
                    {"genetic", 1 + k},
                    {"grass", 2 + k},
                    {"mud", 3},
                    {"speed", 4},
                    {"power", 2},
                    {"energy", 5},
                    {"temper", 1}};
    int n = 0;
    // Numbers the ancestors from 1 in table order, so horse 7 has "Sire 7-1" under "pm" and "Sire
    // 7-30" under "pffff".
    for (const char* a : kAncestors) h[a] = "Sire " + std::to_string(id) + "-" + std::to_string(++n);
    return h;
}

}  // namespace

// The receipt handler finds the points to credit here by "product_id", so an id changed here makes
// receipts that carry the old one unknown.
plat::Json StableWorld::defaultProducts() {
    return plat::Json::array({
        {{"product_id", "zr.points.60"}, {"point", 60}, {"price", "$0.99"}, {"desc", "A handful of points"}},
        {{"product_id", "zr.points.330"}, {"point", 330}, {"price", "$4.99"}, {"desc", "A bag of points"}},
        {{"product_id", "zr.points.700"}, {"point", 700}, {"price", "$9.99"}, {"desc", "A chest of points"}},
    });
}

// "id" is what a purchase request names and "point" is what it is charged. The number of n and c
// pairs differs between rows.
plat::Json StableWorld::defaultPackages() {
    return plat::Json::array({
        {{"id", 1},
         {"name", "Starter pack"},
         {"point", 50},
         {"da1", "Once a day"},
         {"da2", "Best value"},
         {"n1", 8001},
         {"c1", 2},
         {"n2", 0},
         {"c2", 0},
         {"n3", 8101},
         {"c3", 1}},
        {{"id", 2},
         {"name", "Rider pack"},
         {"point", 120},
         {"da1", ""},
         {"da2", ""},
         {"n1", 103},
         {"c1", 5000}},
    });
}

std::vector<std::string> StableWorld::receipts() const {
    std::lock_guard lk(mu_);
    return receipts_;
}

// The next receipts, as many as times says, are recorded and then lose their connection without
// credit. A new call replaces the remaining count, and 0 ends the drops.
void StableWorld::dropBeforeIapAnswer(int times) {
    std::lock_guard lk(mu_);
    iapDrops_ = times;
}

Message StableWorld::marketList() {
    std::lock_guard lk(mu_);
    // Refills only an empty market, on first use or after a refresh. The serial keeps counting, so
    // new horses do not reuse the ids of earlier ones.
    if (market_.empty())
        for (int32_t i = 0; i < 5; ++i) market_.push_back(marketHorse(++marketSerial_));
    plat::Json rows = plat::Json::array();
    for (const auto& h : market_) rows.push_back(h);
    return {.type = 702, .payload = plat::Json{{"market", rows}}.dump()};
}

std::vector<Message> StableWorld::marketBuy(const Message& m) {
    std::lock_guard lk(mu_);
    // The size stands for "not found", which also covers a market that has not been filled yet.
    size_t index = market_.size();
    for (size_t i = 0; i < market_.size(); ++i)
        if (number(market_[i], "id") == m.da1) index = i;
    if (index == market_.size() || m.data < 1 || m.data > 3)
        return {{.type = 706, .data = 1, .da1 = kUnknown}};
    for (const auto& t : rec_.taken)
        if (t == m.payload) return {{.type = 706, .data = 0, .da1 = kNameTaken}};
    const plat::Json& h = market_[index];
    // Comes after the other checks, so a refused id or name costs nothing.
    if (!spend(number(h, "price"), number(h, "point"))) return {{.type = 706, .data = 1, .da1 = kShortCash}};
    // h refers to the market slot that is overwritten below, so the horse has to be copied first.
    plat::Json bought = h;
    bought["name"] = m.payload;
    rec_.rhorse.push_back(bought);
    market_[index] = marketHorse(++marketSerial_);
    // Read after spend, so it shows what is left. The result is dereferenced unchecked and relies
    // on balanceText being valid JSON.
    plat::Json rep = *plat::parseJson(balanceText());
    rep["rep_market_horse"] = plat::Json::array({market_[index]});
    // da1 is the slot's position in the market, not a horse id; the replacement horse has a new
    // id.
    return {{.type = 706}, {.type = 707, .da1 = static_cast<int32_t>(index), .payload = rep.dump()}};
}

void StableWorld::attachShop(GameServer& srv) {
    srv.onMessage(701, [this](const Message&, int) { return Reply::of({marketList()}); });
    srv.onMessage(703, [this](const Message&, int) {
        std::lock_guard lk(mu_);
        if (!spend(0, setting("m_refresh", 2))) return Reply::of({{.type = 704, .da1 = kShortPoint}});
        // Cleared only once the points are paid. The answer carries just the balance; the next 701
        // request creates the new horses.
        market_.clear();
        plat::Json b = *plat::parseJson(balanceText());
        return Reply::of(
            {{.type = 704,
              .payload = plat::Json{{"point", b.value("point", 0)}, {"free_point", b.value("free_point", 0)}}
                             .dump()}});
    });
    srv.onMessage(705, [this](const Message& m, int) { return Reply::of(marketBuy(m)); });
    srv.onMessage(353, [this](const Message&, int) {
        return Reply::of({{.type = 354, .payload = plat::Json{{"iap", defaultProducts()}}.dump()}});
    });
    srv.onMessage(366, [](const Message&, int) {
        return Reply::of({{.type = 367, .payload = plat::Json{{"type", 1}}.dump()}});
    });
    srv.onMessage(355, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        // Kept before any check, so receipts() also shows repeated, dropped and unreadable ones.
        receipts_.push_back(m.payload);
        // The drop comes before the transaction is noted, so the same receipt sent again is still
        // credited.
        if (iapDrops_ > 0) {
            --iapDrops_;
            return Reply::dropConnection();
        }
        auto r = plat::parseJson(m.payload);
        const std::string tx = r && r->is_object() ? r->value("TransactionID", std::string()) : std::string();
        const std::string product = r && r->is_object() ? r->value("Payload", std::string()) : std::string();
        // -1 marks an unknown product, which keeps it apart from one worth 0 points.
        int64_t points = -1;
        for (const auto& p : defaultProducts())
            if (p.value("product_id", std::string()) == product) points = number(p, "point");
        // The answer names the transaction it decides on, so the client finishes that one.
        auto answer = [&](int32_t code) {
            plat::Json rep = *plat::parseJson(balanceText());
            if (!tx.empty()) rep["TransactionID"] = tx;
            return Reply::of({{.type = 356, .da1 = code, .payload = rep.dump()}});
        };
        if (tx.empty() || points < 0) return answer(kUnknown);
        // A receipt sent again after a lost line is answered without crediting it twice.
        bool seen = false;
        for (const auto& t : transactions_) seen = seen || t == tx;
        // With 100 points, a first receipt for zr.points.60 gives 160; the same transaction sent
        // again leaves 160, and both are answered with code 0.
        if (!seen) {
            transactions_.push_back(tx);
            rec_.player["point"] = number(rec_.player, "point") + points;
            rec_.player["fir_chase"] = 1;
        }
        return answer(0);
    });
    srv.onMessage(369, [](const Message&, int) {
        return Reply::of({{.type = 370, .payload = plat::Json{{"package_item", defaultPackages()}}.dump()}});
    });
    srv.onMessage(371, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        for (const auto& p : defaultPackages()) {
            if (number(p, "id") != m.da1) continue;
            if (!spend(0, number(p, "point"))) return Reply::of({{.type = 372, .da1 = kShortPoint}});
            // The second message brings the balance after the purchase.
            return Reply::of({{.type = 372}, {.type = 16, .payload = balanceText()}});
        }
        return Reply::of({{.type = 372, .da1 = kUnknown}});
    });
    srv.onMessage(361, [this](const Message& m, int) {
        std::lock_guard lk(mu_);
        // An amount of zero or less is turned away before spend sees it, with the same code as too
        // few points.
        if (m.da1 <= 0 || !spend(0, m.da1)) return Reply::of({{.type = 362, .da1 = kShortPoint}});
        // Widened before the multiplication so that large amounts do not overflow 32 bits. At the
        // default rate 3 points add 1200 cash.
        const int64_t cash = number(rec_.player, "cash") + int64_t(m.da1) * setting("pt_cash", 400);
        rec_.player["cash"] = std::to_string(cash);
        return Reply::of({{.type = 362, .payload = balanceText()}});
    });
}

}  // namespace zrtools
