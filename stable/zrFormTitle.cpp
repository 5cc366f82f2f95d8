/*
 * Fills a scrollable list of titles from a server reply and keeps the centred one as the current
 * choice. On_Visible asks for the list, On_RecvMsg hands the reply to _Recv_TitleList, and that
 * copies a hidden template row for the entries. Centring a row runs through _CB_Center to
 * _Display_Info, which stores the choice in _iTitleNo; _On_Select sends that number and
 * _Recv_TitleSelect writes it to the character data. ReLoad has to run first, because it finds the
 * template and hooks the centring callback.
 */
#include "stable/zrFormTitle.h"

#include <cstdio>

#include "core/CommonConst.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrProfile.h"
#include "core/zrReach.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiWidget.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "stable/zrStallText.h"
#include "stable/zrTitleManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"
#include "ui/zrRowCap.h"

namespace {

using plat::Node;

constexpr int32_t kSoundCenter = 9;
// The order is tied to the form: _Display_Info writes entry i to field 6211 + i, so "grass" at
// index 3 lands in 6214. Reordering the keys moves values to other fields.
constexpr const char* kBonusKeys[] = {"temper", "speed", "energy", "grass", "mud", "power"};

void Set_Alpha(Node* n, float a) {
    if (!n) return;
    if (auto* w = n->getComponent<plat::UiWidget>()) w->alpha = a;
}

}  // namespace

// Zeroing _iSecond lets the next On_Visible ask again without waiting out the old interval. The
// template handle is dropped before the search, so a form without the scroll view keeps no stale
// one.
void zrFormTitle::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _iSecond = 0;
    _iTitleNo = 0;
    _Del_List();
    _WI6201 = nullptr;
    auto sv = zrObjectManager::FindEx("SV_06201", plat::Handle<Node>(Get_FormNode()));
    if (!sv.get()) return;
    _WI6201 = zrObjectManager::FindEx("WI_06201P", sv);
    if (auto* t = _WI6201.get()) t->setActive(false);
    if (auto* c = sv->getComponent<plat::UiCenterOnChild>())
        c->OnCenter.Set([this](Node* n) { _CB_Center(n); });
}

void zrFormTitle::_Del_List() {
    // The rows are scene nodes: clearing the vector alone would leave them on screen.
    for (auto& o : _List) Destroy(o.Get_Object());
    _List.clear();
}

void zrFormTitle::On_Visible() {
    zrIFormBase::On_Visible();
    const int32_t now = zrObjectManager::Get_Second();
    // Strictly greater, and counted from the request rather than the reply: a list asked for at
    // second 1000 is asked for again from second 1181.
    if (now > _iSecond + LIST_SECONDS) {
        _iSecond = now;
        _Del_List();
        zrFormSteps::Send(Common::ZRC_CHAR_TITLE_LIST, 0, 0);
    }
}

bool zrFormTitle::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)usData;
    if (usType == Common::ZRS_CHAR_TITLE_LIST) {
        _Recv_TitleList(StrJson);
        return true;
    }
    if (usType == Common::ZRS_CHAR_TITLE_SELECT) {
        _Recv_TitleSelect(dwDa1);
        return true;
    }
    return false;
}

void zrFormTitle::_Recv_TitleList(const std::string* StrJson) {
    if (!StrJson || StrJson->empty()) return;
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j || !j->is_object()) {
        // A list that does not read keeps the rows shown.
        zrObjectManager::Error_Log("Recv_TitleList error : " +
                                   (why.empty() ? std::string("not an object") : why));
        return;
    }
    // From here the reply replaces the rows, so one that reads but holds no titles leaves the list
    // empty.
    _Del_List();
    const plat::Json* ar = zrPayload::Array(*j, "title_list");
    if (!ar || ar->empty()) return;
    Node* tpl = _WI6201.get();
    Node* parent = tpl ? tpl->parent() : nullptr;
    int32_t first = -1;
    const size_t n = zrRowCap::Rows(ar->size(), MAX_ROWS, "Recv_TitleList");
    for (size_t i = 0; i < n; ++i) {
        const plat::Json& e = (*ar)[i];
        if (!e.is_object()) continue;
        const int32_t no = zrPayload::Int<int32_t>(e, "title_no").value_or(0);
        // Taken before the template check, so the info panel can be filled even when no row can be
        // made.
        if (first < 0) first = no;
        if (!tpl || !parent) continue;
        // The offset counts rows made, not i, so a skipped entry leaves no gap: with two rows
        // present the next one sits at -100.
        Node* row = Duplicate(tpl, 0, -ROW_STEP * float(_List.size()));
        if (!row) continue;
        row->setName("WI_06201");
        row->setActive(true);
        _List.emplace_back(no, row);
        _Set_Data(no, row);
    }
    if (first >= 0) _Display_Info(first);
    auto* om = zrObjectManager::Get_Current();
    auto* cm = om ? om->Get_CharManager() : nullptr;
    if (cm && cm->Get_PData()) _Refresh_Select(cm->Get_PData()->iTitleNo);
}

void zrFormTitle::_Set_Data(int32_t iTitleNo, Node* d) {
    if (iTitleNo == 0) {
        zrObjectManager::Error_Log("Set_Data title_no=" + std::to_string(iTitleNo) + " error");
        return;
    }
    auto* tm = zrReach::Title();
    const plat::Json* t = tm ? tm->Get_Title(iTitleNo) : nullptr;
    if (!t) return;
    const char* key = zrProfile::Get_Region() != 0 ? "title_en" : "title_tw";
    Set_Field(6201, zrPayload::Text(*t, key).value_or(""), d);
    char pic[16];
    // Pads to four digits: title 7 uses sprite n0007.
    std::snprintf(pic, sizeof pic, "n%04d", iTitleNo);
    Set_Sprite(6201, pic, d);
}

void zrFormTitle::_Display_Info(int32_t iTitleNo) {
    if (iTitleNo == 0) return;
    auto* tm = zrReach::Title();
    const plat::Json* t = tm ? tm->Get_Title(iTitleNo) : nullptr;
    if (!t) return;
    // Stored only once the title table knows the number; an unknown one leaves the previous choice
    // and its panel as they were.
    _iTitleNo = iTitleNo;
    for (int32_t i = 0; i < 6; ++i)
        Set_Field(6211 + i, Bonus(zrPayload::Int<int32_t>(*t, kBonusKeys[i]).value_or(0)));
    const char* key = zrProfile::Get_Region() != 0 ? "desc_en" : "desc_tw";
    Set_Field(6217, zrStallText::Line_Breaks(zrPayload::Text(*t, key).value_or("")));
    for (auto& o : _List) Set_Alpha(o.Get_Object(), o.Get_ID() == iTitleNo ? 1.0f : 0.5f);
}

int32_t zrFormTitle::_Find_TitleNo(const Node* obj) const {
    for (auto& o : _List)
        if (obj && o.Get_Object() == obj) return o.Get_ID();
    return 0;
}

void zrFormTitle::_CB_Center(Node* obj) {
    if (!obj) return;
    zrFormSteps::Play_Sound(kSoundCenter);
    // A node that is not one of the rows gives 0, which _Display_Info ignores.
    _Display_Info(_Find_TitleNo(obj));
}

void zrFormTitle::_Refresh_Select(int32_t id) {
    for (auto& o : _List) Set_Active("sprite", 6202, o.Get_ID() == id, o.Get_Object());
}

void zrFormTitle::_On_Select() {
    if (_iTitleNo == 0) return;
    auto* om = zrObjectManager::Get_Current();
    if (auto* mm = om ? om->Get_MessageManager() : nullptr) mm->Show_Wait(103);
    zrFormSteps::Send(Common::ZRC_CHAR_TITLE_SELECT, _iTitleNo, 0);
}

void zrFormTitle::_Recv_TitleSelect(int32_t iCode) {
    auto* om = zrObjectManager::Get_Current();
    auto* mm = om ? om->Get_MessageManager() : nullptr;
    // Closed before the code is looked at, so a refusal also ends the wait that _On_Select began.
    if (mm) mm->Close_Wait();
    if (iCode != 0) {
        if (mm) mm->Show_Message(0, iCode, zrDelegate());
        return;
    }
    auto* cm = om ? om->Get_CharManager() : nullptr;
    if (cm && cm->Get_PData()) cm->Get_PData()->iTitleNo = _iTitleNo;
    _Refresh_Select(_iTitleNo);
    // Sent after the character data holds the new number, so a form that refreshes on it reads the
    // new title.
    if (auto* gui = om ? om->Get_GUIManager() : nullptr) gui->On_Action(Common::ZRA_RF_TITLE, 0, nullptr);
}

bool zrFormTitle::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    if (iFID == 6200) {
        bSound = true;
        zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
        zrFormSteps::Back_To_Menu(this);
        return true;
    }
    if (iFID == 6201) {
        _On_Select();
        return true;
    }
    return false;
}

bool zrFormTitle::On_Escape() {
    return Escape_Close(true, [this] { zrFormSteps::Back_To_Menu(this); });
}
