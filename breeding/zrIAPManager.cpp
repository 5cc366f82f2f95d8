/*
 * Carries a purchase from the platform store to the game server and back. Init binds the store's
 * callbacks and starts its setup, Purchase starts a buy, and the store then hands the receipt to
 * On_ProcessPurchase, which keeps it in _Pending and sends it. The server's reply comes in through
 * On_RecvMsg and lets _Finish complete the purchase in the store and drop the entry. Until then
 * the entry stays in _Pending, from which On_ReLogin sends it again.
 */
#include "breeding/zrIAPManager.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrSocketManager.h"
#include "platform/io/Services.h"
#include "stable/zrCharManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

}  // namespace

// The shared cell holds this manager's address. The store's callbacks keep a weak pointer to the
// cell, so they neither capture this nor keep the cell alive.
zrIAPManager::zrIAPManager() : _Self(std::make_shared<zrIAPManager*>(this)) {}

// Nulling the cell makes target() answer null even if something still holds a locked copy of it.
zrIAPManager::~zrIAPManager() {
    *_Self = nullptr;
}

void zrIAPManager::_Bind() {
    auto& store = plat::Services::get().store;
    std::weak_ptr<zrIAPManager*> self = _Self;
    auto target = [self]() -> zrIAPManager* {
        auto s = self.lock();
        return s ? *s : nullptr;
    };
    store.onInitialized = [target] {
        if (auto* t = target()) t->On_Initialized();
    };
    store.onInitFailed = [target](plat::StoreInitFailure reason, const std::string& message) {
        if (auto* t = target()) t->On_InitializeFailed(reason, message);
    };
    store.onPurchase = [target](const plat::StorePurchase& p) {
        auto* t = target();
        return t ? t->On_ProcessPurchase(p) : false;
    };
    store.onPurchaseFailed = [target](const std::string& id, plat::PurchaseFailure reason) {
        if (auto* t = target()) t->On_PurchaseFailed(id, reason);
    };
}

void zrIAPManager::Init(const plat::Json& Ary) {
    std::vector<std::string> ids;
    if (Ary.is_array())
        for (const plat::Json& e : Ary)
            if (auto id = zrPayload::Text(e, "product_id")) ids.push_back(*id);
    // The callbacks are set before initialize, so a result reported during that call already finds
    // its listener.
    _Bind();
    plat::Services::get().store.initialize(ids);
}

bool zrIAPManager::Purchase(const std::string& stProdID) {
    if (stProdID.empty()) return false;
    if (!Get_Init()) {
        zrObjectManager::Log("Purchase init error");
        return false;
    }
    auto& store = plat::Services::get().store;
    // The store may not know the id, so the log line falls back to the requested one when there is
    // no product.
    auto product = store.product(stProdID);
    if (!product || !product->available) {
        zrObjectManager::Log("Purchase error " + (product ? product->id : stProdID));
        return false;
    }
    return store.purchase(stProdID);
}

void zrIAPManager::On_Initialized() {
    _StoreController = true;
    _StoreExtensionProvider = true;
}

void zrIAPManager::On_InitializeFailed(plat::StoreInitFailure reason, const std::string& message) {
    std::string line = std::string("IAP init error ") + plat::storeInitFailureName(reason);
    if (!message.empty()) line += " " + message;
    zrObjectManager::Log(line);
}

bool zrIAPManager::On_ProcessPurchase(const plat::StorePurchase& Purchase) {
    if (Purchase.transactionId.empty()) {
        // Nothing could ever name it in an answer: it goes to the server and stays unfinished.
        zrObjectManager::Error_Log("On_ProcessPurchase error transaction= product=" + Purchase.productId);
        _Send_Receipt(Purchase);
        return false;
    }
    auto it = std::find_if(_Pending.begin(), _Pending.end(), [&](const plat::StorePurchase& p) {
        return p.transactionId == Purchase.transactionId;
    });
    // One entry per transaction: with A and B pending, a second delivery of A replaces A in its
    // place and the list stays at two. A duplicate would survive the answer, since _Finish erases
    // a single entry.
    if (it == _Pending.end())
        _Pending.push_back(Purchase);
    else
        *it = Purchase;
    _Send_Receipt(Purchase);
    return false;
}

void zrIAPManager::On_PurchaseFailed(const std::string& productId, plat::PurchaseFailure reason) {
    (void)productId;
    auto* m = zrReach::Message();
    if (reason == plat::PurchaseFailure::UserCancelled) {
        if (m) m->Close_Wait();
        if (m) m->Show_Message(0, 128, false);
        return;
    }
    zrObjectManager::Log(std::string("Purchase failed error = ") + plat::purchaseFailureName(reason));
    if (m) m->Close_Wait();
    if (m) m->Show_Message(0, 129, false);
}

void zrIAPManager::_Send_Receipt() {
    for (const auto& p : _Pending) _Send_Receipt(p);
}

void zrIAPManager::_Send_Receipt(const plat::StorePurchase& Purchase) {
    // Without a socket nothing goes out, but a purchase held in _Pending gets another try from
    // On_ReLogin.
    if (auto* sock = zrReach::Socket()) sock->Send(C::ZRC_IAP_BUY, 0, 1, Purchase.receipt);
}

void zrIAPManager::On_ReLogin() {
    auto* sock = zrReach::Socket();
    if (!_Pending.empty() && sock && sock->Get_InFlight().Given_Up(C::ZRC_IAP_BUY)) {
        // The server never answered them: the store keeps the purchases and
        // delivers them again at the next start.
        for (const auto& p : _Pending) zrObjectManager::Log("Purchase no answer " + p.productId);
        return;
    }
    _Send_Receipt();
}

bool zrIAPManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)usData;
    if (usType != C::ZRS_IAP_BUY) return false;
    _Recv_Buy(dwDa1, StrJson);
    return true;
}

void zrIAPManager::_Finish(const std::string* StrJson) {
    // The server has decided on that receipt, whatever its code: the purchase is done.
    std::optional<std::string> tx;
    if (StrJson)
        if (auto j = zrPayload::Parse(*StrJson)) tx = zrPayload::Text(*j, "TransactionID");
    // end() stands for "no match". With A and B pending, an answer naming B finishes B, while one
    // without an id finishes neither and is logged. An answer without an id while nothing is
    // pending is dropped silently.
    auto it = _Pending.end();
    if (tx)
        it = std::find_if(_Pending.begin(), _Pending.end(),
                          [&](const plat::StorePurchase& p) { return p.transactionId == *tx; });
    else if (_Pending.size() == 1)
        it = _Pending.begin();
    if (it == _Pending.end()) {
        if (tx || !_Pending.empty())
            zrObjectManager::Error_Log("Recv_Buy error transaction=" + tx.value_or("(none)") +
                                       " pending=" + std::to_string(_Pending.size()));
        return;
    }
    // complete reads the id from the entry, so the erase has to come after it.
    plat::Services::get().store.complete(it->transactionId);
    _Pending.erase(it);
}

void zrIAPManager::_Recv_Buy(int32_t iCode, const std::string* StrJson) {
    // Runs before the code is looked at, so a refused receipt leaves _Pending too and is not sent
    // again.
    _Finish(StrJson);
    auto* m = zrReach::Message();
    if (m) m->Close_Wait();
    auto* ch = zrReach::Char();
    if (StrJson && ch) ch->Set_CPJson(StrJson);
    if (iCode != 0) {
        if (m) m->Show_Message(0, iCode, false);
        return;
    }
    if (m) m->Show_Message(0, 127, false);
    if (ch) ch->Get_PData()->iFirChase = 1;
    // Sent last, after Set_CPJson and the flag, so a form that redraws on it reads the updated
    // data.
    if (auto* gui = zrReach::GUI()) gui->On_Action(C::ZRA_RF_REFRESH_PROD, 0, nullptr);
}
