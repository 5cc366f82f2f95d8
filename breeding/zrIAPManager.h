// Store purchases of the points store: registers the server's products with the
// platform store, starts purchases and forwards each receipt to the server (355).
// A purchase stays pending in the store until the server's 356 answers it; after a
// relogin the pending receipt goes again. At most one purchase is pending.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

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

    // The product and receipt waiting for the server's answer ("" when none).
    const std::string& Get_PendingID() const { return _stPendingID; }
    const std::string& Get_PendingReceipt() const { return _stPendingReceipt; }

    // ---- the store's listener ----
    void On_Initialized();
    void On_InitializeFailed(plat::StoreInitFailure reason, const std::string& message);
    // Sends the receipt; answers false: the purchase stays pending until 356.
    bool On_ProcessPurchase(const std::string& productId, const std::string& receipt);
    void On_PurchaseFailed(const std::string& productId, plat::PurchaseFailure reason);

private:
    void _Bind();
    void _Send_Receipt();
    void _Recv_Buy(int32_t iCode, const std::string* StrJson);

    // Set when the store reports its initialisation.
    bool _StoreController = false;
    bool _StoreExtensionProvider = false;
    std::string _stPendingID;
    std::string _stPendingReceipt;
    // Store events reach this manager only while it lives.
    std::shared_ptr<zrIAPManager*> _Self;
};
