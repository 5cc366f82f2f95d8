// Store purchases of the points store: registers the server's products with the
// platform store, starts purchases and forwards each receipt to the server (355).
// Every purchase stays pending in the store, kept by its transaction id, until the
// server's 356 for that transaction answers it; after a relogin every pending receipt
// goes again, and the store hands unfinished ones over again after a restart.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/zrIManager.h"
#include "platform/io/Json.h"
#include "platform/io/Store.h"

class zrIAPManager : public zrIManager {
public:
    zrIAPManager();
    ~zrIAPManager() override;

    // True once the store reported its initialisation.
    bool Get_Init() const { return _StoreController && _StoreExtensionProvider; }
    // Registers every "product_id" of the product array as a consumable and starts the
    // store's initialisation with this manager as its listener.
    void Init(const plat::Json& Ary);
    // True when the store started the purchase.
    bool Purchase(const std::string& stProdID);

    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    using zrIManager::On_RecvMsg;
    // The pending receipt goes again on the new line, unless the server left
    // it unanswered at every bound: then it waits for the next start.
    void On_ReLogin() override;

    // The purchases waiting for the server's answer, in the order they came.
    const std::vector<plat::StorePurchase>& Get_Pending() const { return _Pending; }

    // ---- the store's listener ----
    void On_Initialized();
    void On_InitializeFailed(plat::StoreInitFailure reason, const std::string& message);
    // Sends the receipt; answers false: the purchase stays pending until its 356.
    bool On_ProcessPurchase(const plat::StorePurchase& Purchase);
    void On_PurchaseFailed(const std::string& productId, plat::PurchaseFailure reason);

private:
    void _Bind();
    // Every pending receipt, in order.
    void _Send_Receipt();
    void _Send_Receipt(const plat::StorePurchase& Purchase);
    void _Recv_Buy(int32_t iCode, const std::string* StrJson);
    // Finishes the purchase the answer names (its "TransactionID"); an answer naming
    // none finishes the only pending purchase, never one of several.
    void _Finish(const std::string* StrJson);

    // Set when the store reports its initialisation.
    bool _StoreController = false;
    bool _StoreExtensionProvider = false;
    std::vector<plat::StorePurchase> _Pending;
    // Store events reach this manager only while it lives.
    std::shared_ptr<zrIAPManager*> _Self;
};
