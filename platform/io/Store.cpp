#include "platform/io/Store.h"

#include <algorithm>

namespace plat {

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
        initialized_ = true;
        if (onInitialized) onInitialized();
    });
}

std::optional<StoreProduct> Store::product(const std::string& id) const {
    auto it = products_.find(id);
    if (it == products_.end()) return std::nullopt;
    return it->second;
}

bool Store::purchase(const std::string& productId) {
    calls_.push_back({"purchase", productId});
    auto p = product(productId);
    if (!initialized_ || !p || !p->available) return false;
    Outcome o;
    if (!outcomes_.empty()) {
        o = outcomes_.front();
        outcomes_.erase(outcomes_.begin());
    }
    if (o.success && o.receipt.empty())
        o.receipt = R"({"Store":"local","TransactionID":")" + std::to_string(++receipts_) +
                    R"(","Payload":")" + productId + R"("})";
    queue_.post([this, productId, o] {
        if (!o.success) {
            if (onPurchaseFailed) onPurchaseFailed(productId, o.failure);
            return;
        }
        bool complete = onPurchase ? onPurchase(productId, o.receipt) : false;
        if (complete)
            calls_.push_back({"complete", productId});
        else
            pending_.push_back(productId);
    });
    return true;
}

bool Store::complete(const std::string& productId) {
    auto it = std::find(pending_.begin(), pending_.end(), productId);
    if (it == pending_.end()) return false;
    pending_.erase(it);
    calls_.push_back({"complete", productId});
    return true;
}

}  // namespace plat
