/*
 * Serves the market, the store products, the packages and the cash exchange, charging and
 * crediting the player through the core's record. The market offer, the receipt log, the known
 * transactions and the count of drops live in this part under mu_. Market purchases and receipts
 * hold mu_ while they enter core_.with, so code run inside core_.with must not take mu_. Payment
 * comes before any change to the offer or the stable, so a refusal leaves both as they were.
 */
#include "tools/server/ShopPart.h"

#include <string>

namespace zrtools {

namespace {

namespace C = Common;

// A market horse with every key of a row and its 30 ancestors.
plat::Json marketHorse(int32_t id) {
    // The keys are p followed by each m/f string of one to four letters: 2 + 4 + 8 + 16 = 30.
    // Their values are numbered in this order, "Sire 3001-1" to "Sire 3001-30" for horse 3001.
    static const char* const kAncestors[] = {
        "pm",    "pf",    "pmm",   "pmf",   "pfm",   "pff",   "pmmm",  "pmmf",  "pmfm",  "pmff",
        "pfmm",  "pfmf",  "pffm",  "pfff",  "pmmmm", "pmmmf", "pmmfm", "pmmff", "pmfmm", "pmfmf",
        "pmffm", "pmfff", "pfmmm", "pfmmf", "pfmfm", "pfmff", "pffmm", "pffmf", "pfffm", "pffff"};
    // The values follow from the id alone, so a given id yields the same horse again. Id 3001 has
    // k = 1: price 150000, point 10, skin 2, age 30, distances 1400 to 2200.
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
                    {"genetic", 1 + k},
                    {"grass", 2 + k},
                    {"mud", 3},
                    {"speed", 4},
                    {"power", 2},
                    {"energy", 5},
                    {"temper", 1}};
    int n = 0;
    for (const char* a : kAncestors) h[a] = "Sire " + std::to_string(id) + "-" + std::to_string(++n);
    return WorldCore::weighed(std::move(h));
}

}  // namespace

// The 353 list and the credit in receipt both read this table, so the points offered and the
// points credited stay equal.
plat::Json ShopPart::defaultProducts() {
    return plat::Json::array({
        {{"product_id", "zr.points.60"}, {"point", 60}, {"price", "$0.99"}, {"desc", "A handful of points"}},
        {{"product_id", "zr.points.330"}, {"point", 330}, {"price", "$4.99"}, {"desc", "A bag of points"}},
        {{"product_id", "zr.points.700"}, {"point", 700}, {"price", "$9.99"}, {"desc", "A chest of points"}},
    });
}

// A purchase finds its row by "id" and charges its "point", so ids must differ between rows.
plat::Json ShopPart::defaultPackages() {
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

std::vector<std::string> ShopPart::receipts() const {
    std::lock_guard lk(mu_);
    return receipts_;
}

void ShopPart::dropBeforeIapAnswer(int times) {
    std::lock_guard lk(mu_);
    // Replaces the number still pending instead of adding to it; 0 cancels the drops.
    iapDrops_ = times;
}

Message ShopPart::marketList() {
    std::lock_guard lk(mu_);
    // Filled only when empty, so repeated requests show the same horses. The serial is raised
    // before use, which makes the first offer 3001 to 3005.
    if (market_.empty())
        for (int32_t i = 0; i < 5; ++i) market_.push_back(marketHorse(++marketSerial_));
    plat::Json rows = plat::Json::array();
    for (const auto& h : market_) rows.push_back(h);
    return {.type = C::ZRS_MARKET_LIST, .payload = plat::Json{{"market", rows}}.dump()};
}

std::vector<Message> ShopPart::marketRefresh() {
    const int64_t price = core_.setting("m_refresh", 2);
    std::string totals;
    {
        // The lock covers both the payment and the clearing, so no purchase from the old offer can
        // slip in between. It must end before marketList, which locks the same non-recursive
        // mutex.
        std::lock_guard lk(mu_);
        // Empty when short: a total's text is never empty.
        totals = core_.with([&](Record& r) { return r.spend(0, price) ? r.totalsText() : std::string(); });
        if (totals.empty()) return {{.type = C::ZRS_MARKET_REFRESH, .da1 = kShortPoint}};
        market_.clear();
    }
    // The client empties its rows on 704 and waits for the new offer unasked.
    return {{.type = C::ZRS_MARKET_REFRESH, .payload = std::move(totals)}, marketList()};
}

std::vector<Message> ShopPart::marketBuy(const Message& m) {
    std::lock_guard lk(mu_);
    // The list size stands for "not found", as no valid index can equal it.
    size_t index = market_.size();
    for (size_t i = 0; i < market_.size(); ++i)
        if (Record::decimal(market_[i], "id") == m.da1) index = i;
    if (index == market_.size() || m.data < 1 || m.data > 3)
        return {{.type = C::ZRS_MARKET_HORSE_NAME, .data = 1, .da1 = kUnknown}};
    const plat::Json& h = market_[index];
    plat::Json rep;
    // The name is tested before the payment and the payment before the horse is added, so each
    // early return leaves the record unchanged. The totals are taken in the same call and
    // therefore show this purchase.
    const int32_t code = core_.with([&](Record& r) {
        for (const auto& t : r.taken)
            if (t == m.payload) return kNameTaken;
        if (!r.spend(Record::decimal(h, "price"), Record::decimal(h, "point"))) return kShortCash;
        plat::Json bought = h;
        bought["name"] = m.payload;
        r.rhorse.push_back(std::move(bought));
        rep = r.totals();
        return int32_t(0);
    });
    if (code == kNameTaken) return {{.type = C::ZRS_MARKET_HORSE_NAME, .data = 0, .da1 = kNameTaken}};
    if (code != 0) return {{.type = C::ZRS_MARKET_HORSE_NAME, .data = 1, .da1 = code}};
    // h refers to this element, so it may be overwritten only after the sale has copied it. The
    // offer keeps its size and order: buying 3002 from 3001 to 3005 puts 3006 at index 1.
    market_[index] = marketHorse(++marketSerial_);
    rep["rep_market_horse"] = plat::Json::array({market_[index]});
    return {{.type = C::ZRS_MARKET_HORSE_NAME},
            {.type = C::ZRS_MARKET_REPLACE_HORSE, .da1 = static_cast<int32_t>(index), .payload = rep.dump()}};
}

Reply ShopPart::receipt(const Message& m) {
    std::lock_guard lk(mu_);
    // Logged before anything is decided, so dropped, repeated and unreadable receipts appear too.
    receipts_.push_back(m.payload);
    // Leaves before the transaction is noted, so the same receipt sent again is still credited as
    // new.
    if (iapDrops_ > 0) {
        --iapDrops_;
        return Reply::dropConnection();
    }
    auto r = plat::parseJson(m.payload);
    const std::string tx = r && r->is_object() ? r->value("TransactionID", std::string()) : std::string();
    const std::string product = r && r->is_object() ? r->value("Payload", std::string()) : std::string();
    // -1 marks a product that is not in the table, which keeps it apart from one worth 0 points.
    int64_t points = -1;
    for (const auto& p : defaultProducts())
        if (p.value("product_id", std::string()) == product) points = Record::decimal(p, "point");
    // A receipt sent again after a lost line is answered without crediting it twice.
    bool seen = false;
    for (const auto& t : transactions_) seen = seen || t == tx;
    // Without a transaction id a repeat could not be recognised, so even a known product is
    // refused then.
    const bool known = !tx.empty() && points >= 0;
    // mu_ stays held from the search to the credit, so two copies of a receipt on two threads
    // cannot both count as new.
    if (known && !seen) transactions_.push_back(tx);
    plat::Json rep = core_.with([&](Record& rec) {
        if (known && !seen) {
            rec.credit(0, points);
            rec.player["fir_chase"] = 1;
        }
        return rec.totals();
    });
    // The answer names the transaction it decides on, so the client finishes that one.
    if (!tx.empty()) rep["TransactionID"] = tx;
    // A repeat of a known transaction is also answered 0, with the totals as they stand now.
    return Reply::of({{.type = C::ZRS_IAP_BUY, .da1 = known ? 0 : kUnknown, .payload = rep.dump()}});
}

void ShopPart::attach(GameServer& srv) {
    // The handlers keep this pointer, so the part must outlive their use by the server.
    srv.onMessage(C::ZRC_MARKET_LIST, [this](const Message&, int) { return Reply::of({marketList()}); });
    srv.onMessage(C::ZRC_MARKET_REFRESH, [this](const Message&, int) { return Reply::of(marketRefresh()); });
    srv.onMessage(C::ZRC_MARKET_HORSE_NAME,
                  [this](const Message& m, int) { return Reply::of(marketBuy(m)); });
    srv.onMessage(C::ZRC_PRODUCT_DATA, [](const Message&, int) {
        return Reply::of(
            {{.type = C::ZRS_PRODUCT_DATA, .payload = plat::Json{{"iap", defaultProducts()}}.dump()}});
    });
    srv.onMessage(C::ZRC_IAP_EVENT, [](const Message&, int) {
        return Reply::of({{.type = C::ZRS_IAP_EVENT, .payload = plat::Json{{"type", 1}}.dump()}});
    });
    srv.onMessage(C::ZRC_IAP_BUY, [this](const Message& m, int) { return receipt(m); });
    srv.onMessage(C::ZRC_PACKAGE_ITEM_LIST, [](const Message&, int) {
        return Reply::of({{.type = C::ZRS_PACKAGE_ITEM_LIST,
                           .payload = plat::Json{{"package_item", defaultPackages()}}.dump()}});
    });
    srv.onMessage(C::ZRC_PACKAGE_ITEM_BUY, [this](const Message& m, int) {
        for (const auto& p : defaultPackages()) {
            if (Record::decimal(p, "id") != m.da1) continue;
            const std::string totals = core_.with([&](Record& r) {
                return r.spend(0, Record::decimal(p, "point")) ? r.totalsText() : std::string();
            });
            // The empty text is the lambda's sign that spend refused.
            if (totals.empty()) return Reply::of({{.type = C::ZRS_PACKAGE_ITEM_BUY, .da1 = kShortPoint}});
            return Reply::of(
                {{.type = C::ZRS_PACKAGE_ITEM_BUY}, {.type = C::ZRS_CHAR_CASH_POINT, .payload = totals}});
        }
        return Reply::of({{.type = C::ZRS_PACKAGE_ITEM_BUY, .da1 = kUnknown}});
    });
    srv.onMessage(C::ZRC_CASH_EXCHANGE, [this](const Message& m, int) {
        const int64_t rate = core_.setting("pt_cash", 400);
        return core_.with([&](Record& r) {
            // The sign is tested first, so a zero or negative amount never reaches spend; it gets
            // the same code as a lack of points.
            if (m.da1 <= 0 || !r.spend(0, m.da1))
                return Reply::of({{.type = C::ZRS_CASH_EXCHANGE, .da1 = kShortPoint}});
            // At the default rate 5 points become 2000 cash. Spending and crediting share one
            // core_.with call, so the totals sent show both.
            r.credit(int64_t(m.da1) * rate, 0);
            return Reply::of({{.type = C::ZRS_CASH_EXCHANGE, .payload = r.totalsText()}});
        });
    });
}

}  // namespace zrtools
