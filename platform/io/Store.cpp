/*
 * Keeps a scripted store whose answers arrive through tasks posted to the queue, so a handler's
 * outcome comes separately from the call's own return value. A successful purchase is appended to
 * pending_, saved, and only then shown to onPurchase; complete() is the one place that takes it
 * out again. keepIn() fills pending_ and restored_ from the folder, and the task posted by
 * initialize() hands the restored ones over, so keepIn() has to run before that task does. The
 * tasks hold a bare this pointer, so the store must outlive them.
 */
#include "platform/io/Store.h"

#include <algorithm>
#include <span>
#include <utility>

#include "platform/io/Files.h"
#include "platform/io/Json.h"

namespace plat {

namespace {

// The receipt's own "TransactionID", or "" when it names none.
std::string receiptTransaction(const std::string& receipt) {
    // Text that does not parse, a non-object and an id that is not a string all give "", so
    // {"TransactionID":42} makes purchase() number the transaction itself.
    auto j = parseJson(receipt);
    if (!j || !j->is_object()) return {};
    auto it = j->find("TransactionID");
    return it != j->end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

const char* storeInitFailureName(StoreInitFailure f) {
    switch (f) {
        case StoreInitFailure::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case StoreInitFailure::NoProductsAvailable:
            return "NoProductsAvailable";
        case StoreInitFailure::AppNotKnown:
            return "AppNotKnown";
    }
    return "Unknown";
}

const char* purchaseFailureName(PurchaseFailure f) {
    switch (f) {
        case PurchaseFailure::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailure::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailure::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailure::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailure::UserCancelled:
            return "UserCancelled";
        case PurchaseFailure::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailure::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailure::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

void Store::failInit(StoreInitFailure reason, std::string message) {
    initFailure_ = std::make_pair(reason, std::move(message));
}

// Read only while an initialize() task builds the product table, so a product already in the table
// keeps its state until the next initialisation.
void Store::setUnavailable(const std::string& productId) {
    unavailable_.push_back(productId);
}

void Store::initialize(const std::vector<std::string>& productIds) {
    std::string list;
    for (const auto& id : productIds) list += (list.empty() ? "" : ",") + id;
    calls_.push_back({"initialize", list});
    if (initFailure_) {
        auto reason = initFailure_->first;
        auto message = initFailure_->second;
        // The scripted failure is used up here, before the task is posted, so the following
        // initialize() succeeds unless failInit() is called again.
        initFailure_.reset();
        queue_.post([this, reason, message] {
            if (onInitFailed) onInitFailed(reason, message);
        });
        return;
    }
    queue_.post([this, productIds] {
        for (const auto& id : productIds) {
            bool off = std::find(unavailable_.begin(), unavailable_.end(), id) != unavailable_.end();
            products_[id] = StoreProduct{id, !off, "$0.99"};
        }
        // Set before the handler runs, so onInitialized may already call purchase(). Restored
        // purchases follow it, so the game hears that the store is ready first.
        initialized_ = true;
        if (onInitialized) onInitialized();
        deliverRestored();
    });
}

void Store::keepIn(const std::filesystem::path& folder) {
    folder_ = folder;
    std::string error;
    auto bytes = Files::readAll(folder_ / kPendingFile, &error);
    if (!bytes) return;  // nothing kept yet
    auto j = parseJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &error);
    const Json* list = j && j->is_object() && j->contains("pending") ? &(*j)["pending"] : nullptr;
    // A missing "serial" becomes null through operator[] and is refused like any other
    // non-integer. Nothing has been taken over at this point, so a refused file leaves the pending
    // list and the counter as they were.
    if (!list || !list->is_array() || !(*j)["serial"].is_number_integer()) {
        calls_.push_back({"restore-error", error});
        return;
    }
    // The counter never moves back: with 2 in memory and 7 in the file, the next generated id is
    // "8". Taking the lower number could give a new purchase an id that a pending one already
    // carries.
    receipts_ = std::max(receipts_, (*j)["serial"].get<int64_t>());
    for (const Json& e : *list) {
        if (!e.is_object()) continue;
        StorePurchase p{e.value("transaction", std::string()), e.value("product", std::string()),
                        e.value("receipt", std::string())};
        if (p.transactionId.empty()) continue;
        bool known = false;
        // The search includes entries added earlier in this loop, so a repeated id in the file, or
        // a second keepIn() on the same folder, yields one pending purchase. The copy already in
        // memory wins.
        for (const auto& q : pending_) known = known || q.transactionId == p.transactionId;
        if (known) continue;
        pending_.push_back(p);
        restored_.push_back(p.transactionId);
    }
}

// Writes the whole list and the counter each time, and does nothing without a folder. A failed
// write is only recorded in calls_; the purchases in memory stay as they are.
void Store::save() {
    if (folder_.empty()) return;
    Json list = Json::array();
    for (const auto& p : pending_)
        list.push_back({{"transaction", p.transactionId}, {"product", p.productId}, {"receipt", p.receipt}});
    const std::string text = dumpJson(Json{{"serial", receipts_}, {"pending", list}});
    std::string error;
    if (!Files::writeAtomic(folder_ / kPendingFile,
                            std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), &error))
        calls_.push_back({"save-error", error});
}

void Store::deliverRestored() {
    // As a real store does after its start: every purchase left unfinished goes again.
    const std::vector<std::string> ids = std::exchange(restored_, {});
    for (const auto& id : ids) {
        auto it = std::find_if(pending_.begin(), pending_.end(),
                               [&](const StorePurchase& p) { return p.transactionId == id; });
        // An earlier handler call may have completed this purchase as well, so each id is looked
        // up afresh.
        if (it == pending_.end()) continue;
        // A copy, since the handler may call complete() and erase the element. If it then also
        // returns true, the second complete() finds nothing and changes nothing.
        const StorePurchase p = *it;
        calls_.push_back({"deliver", id});
        if (onPurchase && onPurchase(p)) complete(id);
    }
}

std::vector<std::string> Store::pending() const {
    std::vector<std::string> out;
    for (const auto& p : pending_) out.push_back(p.productId);
    return out;
}

std::optional<StoreProduct> Store::product(const std::string& id) const {
    auto it = products_.find(id);
    if (it == products_.end()) return std::nullopt;
    return it->second;
}

bool Store::purchase(const std::string& productId) {
    calls_.push_back({"purchase", productId});
    auto p = product(productId);
    // A refused call returns before the scripted outcomes are touched, so the next outcome waits
    // for the next accepted purchase. With none queued, the default Outcome is a success.
    if (!initialized_ || !p || !p->available) return false;
    Outcome o;
    if (!outcomes_.empty()) {
        o = outcomes_.front();
        outcomes_.erase(outcomes_.begin());
    }
    if (o.success) {
        // The id is settled before the receipt because a made-up receipt contains it. With a
        // default outcome and a fresh counter, buying "gem" gives id "1" and a receipt with
        // "TransactionID":"1" and "Payload":"gem"; a supplied receipt is passed on unchanged.
        if (o.transaction.empty() && !o.receipt.empty()) o.transaction = receiptTransaction(o.receipt);
        if (o.transaction.empty()) o.transaction = std::to_string(++receipts_);
        if (o.receipt.empty())
            o.receipt = R"({"Store":"local","TransactionID":")" + o.transaction + R"(","Payload":")" +
                        productId + R"("})";
    }
    queue_.post([this, productId, o] {
        if (!o.success) {
            if (onPurchaseFailed) onPurchaseFailed(productId, o.failure);
            return;
        }
        // Kept before the game sees it, so a process that ends in the handler loses nothing.
        const StorePurchase p{o.transaction, productId, o.receipt};
        pending_.push_back(p);
        save();
        if (onPurchase && onPurchase(p)) complete(p.transactionId);
    });
    return true;
}

bool Store::complete(const std::string& transactionId) {
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [&](const StorePurchase& p) { return p.transactionId == transactionId; });
    if (it == pending_.end()) return false;
    pending_.erase(it);
    // A restored purchase finished before initialisation must also leave this list, which
    // otherwise would keep an id with no purchase behind it.
    std::erase(restored_, transactionId);
    calls_.push_back({"complete", transactionId});
    save();
    return true;
}

}  // namespace plat
