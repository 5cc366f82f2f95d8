// Store purchases of consumable products, recorded and scriptable. initialize() and
// purchase() answer through the handlers on the main queue; a processed purchase carries
// its receipt text exactly as the store gives it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/MainQueue.h"

namespace plat {

enum class StoreInitFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailure {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
const char* storeInitFailureName(StoreInitFailure f);
const char* purchaseFailureName(PurchaseFailure f);

struct StoreProduct {
    std::string id;
    bool available = true;
    std::string price;
};

class Store {
public:
    struct Outcome {
        bool success = true;
        PurchaseFailure failure = PurchaseFailure::Unknown;
        std::string receipt{};  // empty: a made-up receipt naming the product
    };

    explicit Store(MainQueue& queue) : queue_(queue) {}

    // Game side.
    void initialize(const std::vector<std::string>& productIds);
    bool initialized() const { return initialized_; }
    std::optional<StoreProduct> product(const std::string& id) const;
    // False when not initialised or the product is unknown or unavailable; else the outcome
    // follows through the handlers.
    bool purchase(const std::string& productId);
    std::function<void()> onInitialized;
    std::function<void(StoreInitFailure reason, const std::string& message)> onInitFailed;
    // Return true when the purchase is processed (nothing stays pending); false leaves it
    // pending until complete() names it.
    std::function<bool(const std::string& productId, const std::string& receipt)> onPurchase;
    // Completes a pending purchase of the product (its first one); false when none is pending.
    bool complete(const std::string& productId);
    std::function<void(const std::string& productId, PurchaseFailure reason)> onPurchaseFailed;

    // Test side.
    void failInit(StoreInitFailure reason, std::string message = {});  // for the next initialize
    void setUnavailable(const std::string& productId);
    void queueOutcome(Outcome o) { outcomes_.push_back(std::move(o)); }   // next purchases, in order
    const std::vector<std::string>& pending() const { return pending_; }  // purchases not completed
    const std::vector<ServiceCall>& calls() const { return calls_; }

private:
    MainQueue& queue_;
    bool initialized_ = false;
    std::optional<std::pair<StoreInitFailure, std::string>> initFailure_;
    std::map<std::string, StoreProduct> products_;
    std::vector<std::string> unavailable_;
    std::vector<Outcome> outcomes_;
    std::vector<std::string> pending_;
    std::vector<ServiceCall> calls_;
    int receipts_ = 0;
};

}  // namespace plat
