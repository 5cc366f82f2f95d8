// Store purchases of consumable products, recorded and scriptable. initialize() and
// purchase() answer through the handlers on the main queue; a processed purchase carries
// its transaction id and its receipt text exactly as the store gives it. A purchase the
// game leaves unfinished stays pending; with a folder to keep them in (keepIn) the pending
// ones outlive the process and are handed to onPurchase again after the next start's
// initialisation, until the game finishes them.
#pragma once

#include <filesystem>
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

// One paid transaction as the store hands it to the game.
struct StorePurchase {
    std::string transactionId;
    std::string productId;
    std::string receipt;
    bool operator==(const StorePurchase&) const = default;
};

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
        std::string receipt{};  // empty: a made-up receipt naming the product and a new id
        // Empty: the receipt's "TransactionID" when it names one, else a new id.
        std::string transaction{};
    };

    // The file in the folder of keepIn() that holds the pending purchases.
    static constexpr const char* kPendingFile = "store_pending.json";

    explicit Store(MainQueue& queue) : queue_(queue) {}

    // Platform set-up: keeps the pending purchases (and the id counter) in this folder,
    // written whole on every change; what the folder already holds is taken up now and
    // delivered after the next successful initialize().
    void keepIn(const std::filesystem::path& folder);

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
    std::function<bool(const StorePurchase& purchase)> onPurchase;
    // Finishes the pending purchase with this transaction id; false when none is pending.
    bool complete(const std::string& transactionId);
    std::function<void(const std::string& productId, PurchaseFailure reason)> onPurchaseFailed;

    // Test side.
    void failInit(StoreInitFailure reason, std::string message = {});  // for the next initialize
    void setUnavailable(const std::string& productId);
    void queueOutcome(Outcome o) { outcomes_.push_back(std::move(o)); }  // next purchases, in order
    std::vector<std::string> pending() const;  // products of the purchases not completed
    const std::vector<StorePurchase>& pendingPurchases() const { return pending_; }
    // "initialize", "purchase" (product), "complete" (transaction id), "deliver" (a pending
    // purchase handed over again, transaction id), "restore-error" (the file did not read).
    const std::vector<ServiceCall>& calls() const { return calls_; }

private:
    MainQueue& queue_;
    bool initialized_ = false;
    std::optional<std::pair<StoreInitFailure, std::string>> initFailure_;
    std::map<std::string, StoreProduct> products_;
    std::vector<std::string> unavailable_;
    std::vector<Outcome> outcomes_;
    void save();
    void deliverRestored();

    std::vector<StorePurchase> pending_;
    // Taken up from the folder at keepIn() and not yet handed over in this run.
    std::vector<std::string> restored_;
    std::vector<ServiceCall> calls_;
    int64_t receipts_ = 0;
    std::filesystem::path folder_;
};

}  // namespace plat
