/*
 * Fills the points store from two replies and turns a click on a row into a store purchase.
 * On_Visible asks for the products when none are held or the list has aged, and for the event each
 * time. _Recv_Product keeps the capped list in _Array and draws its entries as rows in _TList, and
 * _Recv_Event rewrites those rows. A click is traced from the button to its row, and from there to
 * the _Array entry at the same index.
 */
#include "breeding/zrFormMarketProduct.h"

#include "breeding/zrIAPManager.h"
#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrServerManager.h"
#include "core/zrSetting.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "stable/zrCharManager.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"
#include "ui/zrRowCap.h"

namespace {

namespace C = Common;
using plat::Node;

// The first-purchase mark shows while the setting allows it and no purchase was made.
bool First_Mark() {
    // Without a settings record the mark stays hidden; without a character the purchase flag reads
    // as 0, so the setting alone decides.
    const zrSetting* set = zrReach::Setting();
    auto* ch = zrReach::Char();
    const int16_t fir = ch ? ch->Get_PData()->iFirChase : 0;
    return set && set->iEnChase != 0 && fir != 1;
}

}  // namespace

void zrFormMarketProduct::ReLoad() {
    zrIFormBase::ReLoad();
    // With no list held, the next showing asks for one whatever the time.
    _Array.reset();
    _TList.clear();
    _WI3201 = {};
    plat::Handle<Node> sv = zrObjectManager::Find("SV_03201");
    if (sv.get()) _WI3201 = zrObjectManager::FindEx("WI_03201P", sv);
    // The template itself stays hidden; each copy is switched on when it becomes a row.
    if (Node* t = _WI3201.get()) t->setActive(false);
}

void zrFormMarketProduct::On_Visible() {
    zrIFormBase::On_Visible();
    const int64_t now = zrObjectManager::Get_Second();
    // A list asked for at second 1000 is reused through 1300 and asked for again from 1301. The
    // time is noted at sending, not at the reply.
    if (!_Array || _iSecond + LIST_SECONDS < now) {
        _iSecond = now;
        zrFormSteps::Send(C::ZRC_PRODUCT_DATA, 0, 0);
    }
    // The event reply changes rows already drawn, so it is asked for after the products.
    zrFormSteps::Send(C::ZRC_IAP_EVENT, 0, 0);
}

bool zrFormMarketProduct::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                     const std::string* StrJson) {
    (void)dwDa1, (void)usData;
    if (usType == C::ZRS_PRODUCT_DATA) {
        _Recv_Product(StrJson);
        return true;
    }
    if (usType == C::ZRS_IAP_EVENT) {
        _Recv_Event(StrJson);
        return true;
    }
    return false;
}

void zrFormMarketProduct::_Recv_Product(const std::string* StrJson) {
    Node* tpl = _WI3201.get();
    if (!StrJson || !tpl || zrFormSteps::Mode() != 2) return;
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j) {
        // A list that does not read keeps the rows and the list held.
        zrObjectManager::Error_Log("Recv_Product json error: " + why);
        return;
    }
    Drop_Rows(_TList);
    const plat::Json* ar = zrPayload::Array(*j, "iap");
    // An empty array, unlike no array, counts as a held list, so an empty offer also waits out
    // LIST_SECONDS.
    _Array = plat::Json::array();
    // The products past the cap get neither a row nor a place in the store.
    const size_t n = ar ? zrRowCap::Rows(ar->size(), MAX_ROWS, "Recv_Product") : 0;
    for (size_t i = 0; i < n; ++i) _Array->push_back((*ar)[i]);
    if (_Array->empty()) return;
    const bool mark = First_Mark();
    for (size_t i = 0; i < _Array->size(); ++i) {
        const plat::Json& e = (*_Array)[i];
        // Rows run downward: the third, i = 2, sits at 260 - 94 * 2 = 72.
        Node* row = Duplicate(tpl, ROW_X, ROW_Y - ROW_STEP * float(i));
        if (!row) continue;
        row->setName("WI_03201");
        row->setActive(true);
        const int32_t point = zrPayload::IntOr(e, "point");
        Set_Active("sprite", 3203, mark, row);
        Set_Field(3201, zrStallText::Fill(zrFormSteps::Message(125), {point}), row);
        Set_Field(3202, zrStallText::Fill(zrFormSteps::Message(126), zrPayload::TextOr(e, "price")), row);
        Set_Field(3203, zrPayload::TextOr(e, "desc"), row);
        // The points serve as the row's id, from which _Recv_Event refills the text without
        // reading the offer.
        _TList.emplace_back(point, row);
    }
    // A list sets up the purchases only until Get_Init reports them ready; after that a new list
    // just changes the rows.
    if (auto* iap = zrReach::IAP(); iap && !iap->Get_Init()) iap->Init(*_Array);
}

void zrFormMarketProduct::_Recv_Event(const std::string* StrJson) {
    if (!StrJson || zrFormSteps::Mode() != 2) return;
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j) {
        zrObjectManager::Error_Log("Recv_Event json error: " + why);
        return;
    }
    if (zrPayload::IntOr(*j, "type") != 1) return;
    for (auto& o : _TList) {
        Node* row = o.Get_Object();
        if (!row) continue;
        Set_Field(3201, zrStallText::Fill(zrFormSteps::Message(446), {o.Get_ID()}), row);
        Set_Active("sprite", 3202, true, row);
    }
}

void zrFormMarketProduct::_Refresh_Marks() {
    const bool mark = First_Mark();
    for (auto& o : _TList)
        if (Node* row = o.Get_Object()) Set_Active("sprite", 3203, mark, row);
}

void zrFormMarketProduct::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)str;
    if (iTypeID == C::ZRA_RF_REFRESH_PROD) _Refresh_Marks();
    if (iTypeID == C::ZRA_RF_PRODUCT_MODE) _iMode = dwDa1;
}

void zrFormMarketProduct::_Buy(plat::UiButton* Button) {
    const int index = Row_Index(Button, _TList, _Array, "On_Click");
    if (index < 0) return;
    auto* iap = zrReach::IAP();
    auto* m = zrReach::Message();
    if (!iap || !iap->Get_Init()) {
        zrFormSteps::Show_MessageEx(0, 253);
        return;
    }
    if (m) m->Show_Wait(103);
    // The wait is already up when the purchase starts, so a start that fails has to take it down
    // before message 129 shows.
    if (!iap->Purchase(zrPayload::TextOr((*_Array)[size_t(index)], "product_id"))) {
        if (m) m->Close_Wait();
        if (m) m->Show_Message(0, 129, false);
    }
}

int32_t zrFormMarketProduct::Back_Target() const {
    return _iMode == 0 ? C::ZR_FORM_MARKET_MENU : C::ZR_FORM_ITEM_WAKE;
}

bool zrFormMarketProduct::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    if (iFID == 3201) {
        _Buy(Button);
        return true;
    }
    if (iFID == 3200) {
        bSound = true;
        Back();
        return true;
    }
    return false;
}
