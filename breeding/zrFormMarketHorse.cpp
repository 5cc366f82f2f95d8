#include "breeding/zrFormMarketHorse.h"

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrConvert.h"
#include "core/zrHorseData.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrSocketManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "stable/zrCharManager.h"
#include "stable/zrFormHorseName.h"
#include "stable/zrFormLineage.h"
#include "stable/zrHorseDisplay.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"
#include "ui/zrRowCap.h"

namespace {

namespace C = Common;
using plat::Node;

}  // namespace

int32_t zrFormMarketHorse::Cash_Mode(int64_t iPaidCash, int64_t iFreeCash) {
    if (iPaidCash == 0) return 2;
    return iFreeCash != 0 ? 3 : 1;
}

void zrFormMarketHorse::ReLoad() {
    zrIFormBase::ReLoad();
    Node* form = Get_FormNode();
    _WI3301P = form ? zrObjectManager::FindEx("WI_03301P", plat::Handle<Node>(form)) : plat::Handle<Node>();
    if (Node* t = _WI3301P.get()) t->setActive(false);
    _Array.reset();
    _TList.clear();
}

void zrFormMarketHorse::On_Visible() {
    zrIFormBase::On_Visible();
    if (!_Array) zrFormSteps::Send(C::ZRC_MARKET_LIST, 0, 0);
    if (auto* sv = _Find_ScrollView("SV_03300")) {
        sv->node()->setLocalPosition({0, -32.38212f, 0});
        if (auto* p = sv->node()->getComponent<plat::UiPanel>()) p->vClipOffset = {0, 2.382117f};
    }
}

bool zrFormMarketHorse::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                   const std::string* StrJson) {
    switch (usType) {
        case C::ZRS_MARKET_LIST:
            _Recv_List(StrJson);
            return true;
        case C::ZRS_MARKET_REFRESH:
            _Recv_Refresh(dwDa1, StrJson);
            return true;
        case C::ZRS_MARKET_HORSE_NAME:
            _Recv_Name(dwDa1, usData);
            return true;
        case C::ZRS_MARKET_REPLACE_HORSE:
            _Recv_Replace(dwDa1, StrJson);
            return true;
        default:
            return false;
    }
}

void zrFormMarketHorse::_Recv_List(const std::string* StrJson) {
    if (zrFormSteps::Mode() != 2 || !StrJson) return;
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j) {
        // An offer that does not read keeps the rows and the cache.
        zrObjectManager::Error_Log("Recv_MarketList json error: " + why);
        return;
    }
    Node* tpl = _WI3301P.get();
    if (!tpl) {
        zrObjectManager::Error_Log("Find WI_03301P == null");
        return;
    }
    Drop_Rows(_TList);
    const plat::Json* ar = zrPayload::Array(*j, "market");
    if (!ar) {
        _Array.reset();  // no cache: the next showing asks again
        return;
    }
    _Array = *ar;
    const size_t n = zrRowCap::Rows(_Array->size(), MAX_ROWS, "Recv_MarketList");
    for (size_t i = 0; i < n; ++i) {
        Node* row = Duplicate(tpl, ROW_X, -ROW_STEP * float(i) + ROW_Y);
        if (!row) continue;
        row->setName("WI_03301");
        row->setActive(true);
        _TList.emplace_back(row);
        _Set_Row(row, (*_Array)[i]);
    }
}

void zrFormMarketHorse::_Set_Row(Node* row, const plat::Json& e) {
    zrHorseData d;
    d.Set_Data(e);
    using zrStallText::Fill;
    Set_Field(3301, Fill(zrFormSteps::Message(138), zrPayload::TextOr(e, "pm")), row);
    Set_Sprite(3301, zrHorseDisplay::Icon(d), row);
    Set_Field(3302, Fill(zrFormSteps::Message(136), {d.iAge / 12}), row);
    Set_Sprite(3303, zrHorseDisplay::Sex_Sprite(d.iSex), row);
    zrHorseDisplay::Set_Style(*this, 3304, d.iRunType, row);
    Set_Field(3303, zrHorseDisplay::Growth(d), row);
    Set_Field(3305, zrHorseDisplay::Distance(d), row);
    Set_Field(3304, int32_t(d.iWeight), row);
    Set_Field(3313, zrConvert::Get_NumStr(zrPayload::Int64(e, "price").value_or(0)), row);
    Set_Field(3314, zrPayload::IntOr(e, "point"), row);
    const int16_t grades[] = {d.iLvGenetic, d.iLvGrass,  d.iLvMud,   d.iLvSpeed,
                              d.iLvPower,   d.iLvEnergy, d.iLvTemper};
    for (int k = 0; k < 7; ++k) Set_Field(3306 + k, zrHorseDisplay::Grade(grades[k]), row);
}

void zrFormMarketHorse::_Buy(plat::UiButton* Button) {
    const int index = Row_Index(Button, _TList, _Array, "On_Buy");
    if (index < 0) return;
    const plat::Json& e = (*_Array)[size_t(index)];
    zrCharManager* ch = zrReach::Char();
    if (!ch) return;
    if (ch->Get_Cash() < zrPayload::Int64(e, "price").value_or(0)) {
        zrFormSteps::Show_MessageEx(0, 166);
        return;
    }
    if (ch->Get_Point() < zrPayload::Int64(e, "point").value_or(0)) {
        zrFormSteps::Show_MessageEx(0, 139);
        return;
    }
    _iMarketID = zrPayload::IntOr(e, "id");
    zrGUIManager* gui = zrReach::GUI();
    if (gui) gui->On_Action(C::ZRA_RF_NAME_TITLE, 0, nullptr);
    const zrCharData* pd = ch->Get_PData();
    _iCashMode = Cash_Mode(pd->iCash64, pd->iFreeCash);
    auto* name = gui ? gui->Get_Form<zrFormHorseName>() : nullptr;
    if (!name) return;
    name->Set_CallBack([this](const std::string& str) { _On_Name(str); });
    Play(true, C::ZR_FORM_HORSE_NAME, false, true);
}

void zrFormMarketHorse::_On_Name(const std::string& stName) {
    if (auto* m = zrReach::Message()) m->Show_Wait(103);
    if (auto* sock = zrReach::Socket())
        sock->Send(C::ZRC_MARKET_HORSE_NAME, _iMarketID, uint16_t(_iCashMode), stName);
}

void zrFormMarketHorse::_Recv_Name(int32_t iCode, uint16_t usData) {
    if (auto* m = zrReach::Message()) m->Close_Wait();
    if (iCode == 0) {
        Play(false, C::ZR_FORM_HORSE_NAME, false, true);
        zrFormSteps::Show_MessageEx(0, 171);
        return;
    }
    zrFormSteps::Show_MessageEx(0, iCode);
    if (usData != 0) Play(false, C::ZR_FORM_HORSE_NAME, false, true);
}

void zrFormMarketHorse::_Recv_Replace(int32_t iIndex, const std::string* StrJson) {
    if (!StrJson) {
        zrObjectManager::Error_Log("Recv_MarketReplace StrJson == null");
        return;
    }
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j) {
        zrObjectManager::Error_Log("Recv_MarketReplace json error: " + why);
        return;
    }
    if (iIndex < 0 || !_Array || size_t(iIndex) >= _Array->size()) {
        zrObjectManager::Error_Log("Recv_MarketReplace index=" + std::to_string(iIndex) + " error");
        return;
    }
    const plat::Json* rep = zrPayload::Array(*j, "rep_market_horse");
    if (!rep || rep->empty()) return;
    if (zrCharManager* ch = zrReach::Char()) {
        if (auto v = zrPayload::Int64(*j, "cash", zrPayload::ANY)) ch->Set_Cash(*v, false);
        if (auto v = zrPayload::Int<int32_t>(*j, "free_cash")) ch->Set_FreeCash(*v, false);
        if (auto v = zrPayload::Int<int32_t>(*j, "point")) ch->Set_Point(*v, false);
        if (auto v = zrPayload::Int<int32_t>(*j, "free_point")) ch->Set_FreePoint(*v, true);
    }
    (*_Array)[size_t(iIndex)] = (*rep)[0];
    if (size_t(iIndex) < _TList.size())
        if (Node* row = _TList[size_t(iIndex)].get()) _Set_Row(row, (*_Array)[size_t(iIndex)]);
}

void zrFormMarketHorse::_Recv_Refresh(int32_t iCode, const std::string* StrJson) {
    auto* m = zrReach::Message();
    if (m) m->Close_Wait();
    if (iCode == 4) {
        if (m) m->Show_Message(0, 4, false);
        return;
    }
    if (StrJson) {
        std::string why;
        auto j = zrPayload::Parse(*StrJson, &why);
        if (!j) {
            zrObjectManager::Error_Log("Recv_MarketRefresh json error: " + why);
            return;
        }
        if (zrCharManager* ch = zrReach::Char()) {
            if (auto v = zrPayload::Int<int32_t>(*j, "point")) ch->Set_Point(*v, false);
            if (auto v = zrPayload::Int<int32_t>(*j, "free_point")) ch->Set_FreePoint(*v, true);
        }
    }
    if (iCode == 0) {
        Drop_Rows(_TList);  // the cache stays until the new offer arrives
        return;
    }
    if (m) m->Show_Message(0, iCode, false);
}

void zrFormMarketHorse::_Lineage(plat::UiButton* Button) {
    const int index = Row_Index(Button, _TList, _Array, "On_Lineage");
    if (index < 0) return;
    auto* lineage = zrReach::Form<zrFormLineage>();
    if (!lineage) return;
    lineage->Set_Josn((*_Array)[size_t(index)]);
    Play(true, C::ZR_FORM_LINEAGE, false, true);
}

bool zrFormMarketHorse::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    switch (iFID) {
        case 3302:
            _Buy(Button);
            return true;
        case 3303:
            _Lineage(Button);
            return true;
        case 3301:
            Play(true, C::ZR_FORM_MARKET_REFRESH, false, true);
            return true;
        case 3300:
            bSound = true;
            Back();
            return true;
        default:
            return false;
    }
}
