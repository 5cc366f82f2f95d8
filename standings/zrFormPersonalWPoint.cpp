/*
 * Lists the items on offer, lets the player exchange points for one and shows a training item's
 * effects in a tooltip. Each row is a copy of a hidden template, stored in _WItem together with
 * its JSON entry, so a click or hold finds its item through the button's parent node. An exchange
 * runs from _On_Enter through the confirmation to _CB_Exchange, with _iSelID carrying the chosen
 * id, and ends in _Recv_Exchange. The balance is not read from a reply here: On_Action redraws it
 * from the player record when told of a change.
 */
#include "standings/zrFormPersonalWPoint.h"

#include "breeding/zrTrainData.h"
#include "breeding/zrTrainManager.h"
#include "breeding/zrTrainText.h"
#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrSetting.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "stable/zrItemManager.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"
#include "ui/zrRowCap.h"

namespace {

using plat::Node;
using J = nlohmann::json;

std::shared_ptr<const zrItemData> Item(int32_t no) {
    auto* im = zrReach::Item();
    return im ? im->Get_ItemData(no) : nullptr;
}

// Without a player record the balance is 0, so _On_Enter turns down whatever has a price above 0.
int32_t Balance() {
    auto* cm = zrReach::Char();
    return cm && cm->Get_PData() ? cm->Get_PData()->iWPoint : 0;
}

}  // namespace

void zrFormPersonalWPoint::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    plat::Handle<Node> host(Get_FormNode());
    _WI17511P = zrObjectManager::FindEx("WI_17511P", host);
    if (auto* t = _WI17511P.get()) t->setActive(false);
    _IT17502 = zrObjectManager::FindEx("IT_17502", host);
    _iSelID = 0;
    // An empty list makes the next showing ask for the items again.
    _WItem.clear();
}

void zrFormPersonalWPoint::On_Visible() {
    zrIFormBase::On_Visible();
    if (auto* w = Find_Widget(17500); w && w->node()) {
        if (auto sv = zrObjectManager::FindEx("SV_17501", plat::Handle<Node>(w->node())); sv.get()) {
            // Puts the list back at its starting place; position and clip offset are reset
            // together so that the visible part matches the moved view.
            sv->setLocalPosition({-5, -43, 0});
            if (auto* p = sv->getComponent<plat::UiPanel>()) p->vClipOffset = {0, 0};
        }
    }
    if (_WItem.empty()) zrFormSteps::Send(Common::ZRC_WPOINT_ITEM_LIST, 0, 0);
    // The field stays blank until the refresh action arrives, so an old balance is not taken for
    // the current one.
    Set_Field(17500, "");
    zrFormSteps::Send(Common::ZRC_WPOINT_VALUE, 0, 0);
}

void zrFormPersonalWPoint::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)dwDa1, (void)str;
    if (iTypeID != Common::ZRA_RF_WPOINT || zrFormSteps::Mode() != 2) return;
    Set_Field(17500, Balance());
}

bool zrFormPersonalWPoint::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                      const std::string* StrJson) {
    (void)usData;
    if (usType == Common::ZRS_WPOINT_EXCHANGE) {
        _Recv_Exchange(dwDa1);
        return true;
    }
    if (usType == Common::ZRS_WPOINT_ITEM_LIST) {
        _Recv_ItemList(StrJson);
        return true;
    }
    return false;
}

void zrFormPersonalWPoint::_Recv_ItemList(const std::string* StrJson) {
    if (!StrJson) return;
    auto j = zrPayload::Object(*StrJson, "Recv_ItemList");
    if (!j) return;  // a list that does not read keeps the rows shown
    const plat::Json* ar = zrPayload::Array(*j, "witem");
    // A readable reply without items empties the shop, unlike an unreadable one.
    if (ar && !ar->empty())
        _Refresh_WList(*ar);
    else
        _Del_WList();
}

void zrFormPersonalWPoint::_Del_WList() {
    for (auto& o : _WItem) Destroy(o.Get_Object());
    _WItem.clear();
    _iSelID = 0;
}

void zrFormPersonalWPoint::_Refresh_WList(const J& Array) {
    for (auto& o : _WItem) Destroy(o.Get_Object());
    _WItem.clear();
    Node* tpl = _WI17511P.get();
    int32_t i = 0;
    const size_t n = zrRowCap::Rows(Array.size(), MAX_ROWS, "Refresh_WList");
    for (size_t k = 0; k < n; ++k) {
        const J& e = Array[k];
        if (!tpl || !e.is_object()) continue;
        // i counts copies and not entries, so an entry that is no object leaves no gap: rows stand
        // at -8, -104, -200 and so on.
        Node* row = Duplicate(tpl, 0, -8 - 96.0f * float(i++));
        if (!row) continue;
        row->setName("WI_17511");
        row->setActive(true);
        _Set_Data(e, row);
        // The entry is stored even when _Set_Data did not know the item; _On_Enter looks the item
        // up again and refuses it there.
        _WItem.emplace_back(e, row);
    }
}

void zrFormPersonalWPoint::_Set_Data(const J& j, Node* p) {
    const int32_t no = zrPayload::IntOr(j, "item_no");
    auto data = Item(no);
    if (!data) {
        zrObjectManager::Error_Log(zrStallText::Fill("Get_ItemData iItemNo={0} error", {no}));
        return;
    }
    if (auto* im = zrReach::Item()) im->Set_ItemIcon(_Find_Sprite("BU_17513", p), no, 0);
    const int32_t cnt = zrPayload::IntOr(j, "cnt");
    Set_Field(
        17512,
        cnt == 255 ? data->stName : zrStallText::Fill_Text("{0} x {1}", {data->stName, std::to_string(cnt)}),
        p);
    Set_Field(17513, zrPayload::IntOr(j, "wpoint"), p);
    Set_Field(17514, zrStallText::Line_Breaks(zrPayload::Text(j, "desc").value_or("")), p);
}

// A null obj matches nothing. The result points into _WItem, so it must not be used after the list
// has been rebuilt or cleared.
const zrJObject* zrFormPersonalWPoint::_Find_WItem(const Node* obj) const {
    for (auto& o : _WItem)
        if (obj && o.Get_Object() == obj) return &o;
    return nullptr;
}

void zrFormPersonalWPoint::_On_Enter(plat::UiButton* Button) {
    // The button has to sit directly under the row copy, as its parent is what gets compared with
    // the stored rows.
    Node* row = Button && Button->node() ? Button->node()->parent() : nullptr;
    const zrJObject* h = _Find_WItem(row);
    if (!h) {
        zrObjectManager::Error_Log("On_Enter j == null");
        return;
    }
    const J& j = h->Get_Json();
    const int32_t no = zrPayload::IntOr(j, "item_no");
    auto data = Item(no);
    if (!data) {
        zrObjectManager::Error_Log(zrStallText::Fill("On_Enter iItemNo={0} error", {no}));
        return;
    }
    // Kept in a member because the confirmation callback receives no arguments. This is the
    // offer's own id, not the item number.
    _iSelID = zrPayload::IntOr(j, "id");
    const int32_t price = zrPayload::IntOr(j, "wpoint"), cnt = zrPayload::IntOr(j, "cnt");
    auto* mm = zrReach::Message();
    if (!mm) return;
    // A balance equal to the price passes: at a price of 500, 500 points lead to the question and
    // 499 to message 415. The server can still refuse, which _Recv_Exchange reports.
    if (Balance() < price) {
        mm->Show_Message(0, 415, false);
        return;
    }
    // Message 445 is filled with price and name, message 413 with price, name and count, so their
    // placeholders must keep this order.
    const std::string text =
        cnt == 255 ? zrStallText::Fill_Text(zrFormSteps::Message(445), {std::to_string(price), data->stName})
                   : zrStallText::Fill_Text(zrFormSteps::Message(413),
                                            {std::to_string(price), data->stName, std::to_string(cnt)});
    // The callback holds a plain pointer to this form, which must outlive the message box.
    mm->Show_Message(1, text, zrDelegate([this] { _CB_Exchange(); }));
}

void zrFormPersonalWPoint::_CB_Exchange() {
    // The wait display raised here is taken down by _Recv_Exchange, whatever the result code.
    zrFormSteps::Show_Wait();
    zrFormSteps::Send(Common::ZRC_WPOINT_EXCHANGE, _iSelID, 0);
}

void zrFormPersonalWPoint::_Recv_Exchange(int32_t iCode) {
    auto* mm = zrReach::Message();
    if (mm) mm->Close_Wait();
    if (iCode != 0 && mm) mm->Show_Message(0, iCode, false);
}

void zrFormPersonalWPoint::_On_Hold(plat::UiButton* Button) {
    Node* row = Button && Button->node() ? Button->node()->parent() : nullptr;
    const zrJObject* h = _Find_WItem(row);
    if (!h) {
        zrObjectManager::Error_Log("On_Enter j == null");
        return;
    }
    auto* tm = zrReach::Train();
    const zrTrainData* t = tm ? tm->Get_TrainData(zrPayload::IntOr(h->Get_Json(), "item_no")) : nullptr;
    // An item without a training record simply gets no tooltip.
    if (!t) return;
    float y = 0;
    if (auto sv = zrObjectManager::FindEx("SV_17501", plat::Handle<Node>(Get_FormNode())); sv.get())
        y = sv->localPosition().y;
    _Set_TrainData(*t);
    Node* tip = _IT17502.get();
    if (!tip) return;
    // Adding the view's own y takes its movement into account: with the view at -43 and the second
    // row at -104, the tooltip goes to -147. The row is not null here, since _Find_WItem would
    // have found nothing.
    tip->setLocalPosition({0, y + row->localPosition().y, 0});
    tip->setActive(true);
    Play_Object(tip, true, true);
}

void zrFormPersonalWPoint::_On_HoldButton() {
    if (Node* tip = _IT17502.get()) Play_Object(tip, false, true);
}

void zrFormPersonalWPoint::_Set_TrainData(const zrTrainData& t) {
    Set_Field(17509, t.iPrice);
    // The eight fields are four pairs, odd numbers for labels and even ones for values. They are
    // emptied first, or an item with fewer effects would keep lines of the one before.
    for (int32_t id = 17501; id <= 17508; ++id) Set_Field(id, "");
    using E = zrTrainText::Effect;
    // The order decides which effects are shown when there are more than MAX_LINES. An item with
    // just speed and power uses 17501 and 17502, then 17503 and 17504.
    const struct {
        E e;
        int32_t msg;
    } order[] = {{E::Speed, 61}, {E::Energy, 62}, {E::Power, 63},  {E::Temper, 64},
                 {E::Grass, 65}, {E::Mud, 66},    {E::Weight, 68}, {E::Fatigue, 69}};
    const zrSetting* st = zrReach::Setting();
    int32_t k = 0;
    for (const auto& o : order) {
        const float v = zrTrainText::Value(t, o.e);
        if (v == 0) continue;
        auto shown = zrTrainText::Shown(o.e, v, st);
        // An effect with no value to show takes up no line, because k grows only further down.
        if (!shown) continue;
        if (k < MAX_LINES) Set_Field(17501 + 2 * k, zrFormSteps::Message(o.msg));
        _Set_Value(k++, *shown);
    }
}

void zrFormPersonalWPoint::_Set_Value(int32_t index, float fValue) {
    // Index 3 writes the last value field, 17508; index 4 would already reach 17510, outside the
    // tooltip's lines.
    if (index >= MAX_LINES) return;
    Set_Field(17502 + 2 * index, zrTrainText::Text(fValue));
}

// Shared by the close button and Escape, so both leave with the same sound and the same way back.
void zrFormPersonalWPoint::_Close() {
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    zrFormSteps::Back_To_Menu(this);
}

bool zrFormPersonalWPoint::On_Escape() {
    return Escape_Close(false, [this] { _Close(); });
}

bool zrFormPersonalWPoint::On_ButtonHold(plat::UiButton* Button, int32_t iFID) {
    // Only the icon button reacts to holding; other numbers are reported as not handled.
    if (iFID != 17513) return false;
    _On_Hold(Button);
    return true;
}

bool zrFormPersonalWPoint::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    switch (iFID) {
        case 17500:
            bSound = true;
            _Close();
            return true;
        case 17501: {
            // The topic is handed over before the help form is opened.
            if (auto* gui = zrReach::GUI()) gui->On_Action(Common::ZRA_RF_HELP_MODE, HELP_TOPIC, nullptr);
            Play(true, Common::ZR_FORM_HELP, false, true);
            return true;
        }
        case 17502:
            _On_HoldButton();
            return true;
        case 17512:
            _On_Enter(Button);
            return true;
        default:
            return false;
    }
}
