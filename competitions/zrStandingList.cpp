/*
 * Requests a list when the form is shown and turns the reply into rows copied from a hidden
 * template. ReLoad finds the template and resets the throttle, On_Visible sends the request, and
 * On_RecvMsg passes the matching reply to _Recv_List, which rebuilds _List. The derived form fills
 * each row through _Set_Data. _List pairs each row node with its entry's id, which row taps and
 * picture checks rely on later.
 */
#include "competitions/zrStandingList.h"

#include <cstdio>

#include "competitions/zrCompetitionsFaces.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrFaces.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrSetting.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiTexture.h"
#include "startup/zrFBManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"
#include "ui/zrRowCap.h"

namespace {

using plat::Node;

}  // namespace

// Reading stops after the third number, so the time of day is ignored: "2023-04-05 10:00:00"
// becomes "2023-4-5". The numbers are not checked for range.
std::string zrFormStandingList::Date_Text(const std::string& stCreated) {
    int y = 0, m = 0, d = 0;
    if (std::sscanf(stCreated.c_str(), "%d-%d-%d", &y, &m, &d) != 3) return {};
    return std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d);
}

std::string zrFormStandingList::Rank_Sprite(int32_t iRank) {
    return iRank >= 1 && iRank <= 3 ? "p_" + std::to_string(iRank) : std::string("p_0");
}

// Hundredths are cut off, not rounded: 83456 ms gives "01:23:45". Minutes run on past 59, since
// there is no hour field.
std::string zrFormStandingList::Race_Time(int64_t iMs) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", (long long)(iMs / 60000),
                  (long long)(iMs % 60000 / 1000), (long long)(iMs % 1000 / 10));
    return buf;
}

bool zrFormStandingList::Social_Picture(const std::string& stFB, bool bFBIcon) {
    return !stFB.empty() && stFB != "0" && bFBIcon;
}

const nlohmann::json* zrFormStandingList::_Battle() const {
    auto* bm = zrReach::Face<zrCompetitionsBattle>();
    return bm ? bm->Get_Battle() : nullptr;
}

void zrFormStandingList::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _iSecond = 0;
    _Del_List();
    // Cleared first, so that if the scroll node is missing a later reply draws no rows instead of
    // using an old template.
    _WI = nullptr;
    plat::Handle<Node> host(Get_FormNode());
    if (_D.stScroll) {
        host = zrObjectManager::FindEx(_D.stScroll, plat::Handle<Node>(Get_FormNode()));
        if (!host.get()) return;
    }
    _WI = zrObjectManager::FindEx(_D.stTemplate, host);
    if (auto* t = _WI.get()) t->setActive(false);
}

void zrFormStandingList::_Del_List() {
    for (auto& o : _List) Destroy(o.Get_Object());
    _List.clear();
}

void zrFormStandingList::On_Visible() {
    const nlohmann::json* b = _Battle();
    if (_D.eWhen == zrStandingDesc::When::Battle && !b) return;
    if (_D.eWhen == zrStandingDesc::When::CrownRaces) {
        auto* cm = zrReach::Face<zrCompetitionsCrown>();
        if (!cm || cm->Get_CrownList().empty()) return;
    }
    // Runs before the throttle test, so the widgets are updated even when no request goes out.
    _On_Shown(b);
    const int32_t now = zrObjectManager::Get_Second();
    // With a throttle of 60, a request at second 100 allows the next at 161, not at 160. The time
    // counts from sending, whether or not a reply comes.
    if (Due(_iSecond, now, _D.iThrottle)) {
        _iSecond = now;
        _Del_List();
        zrFormSteps::Send(_D.usRequest, _Request_Da1(b), 0);
    }
}

bool zrFormStandingList::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                    const std::string* StrJson) {
    (void)dwDa1, (void)usData;
    if (usType != _D.usReply) return false;
    _Recv_List(StrJson);
    return true;
}

void zrFormStandingList::_Recv_List(const std::string* StrJson) {
    if (!StrJson) return;
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j || !j->is_object()) {
        // A reply that does not read keeps the rows shown.
        zrObjectManager::Error_Log(std::string("Recv ") + _D.stArray +
                                   " error : " + (why.empty() ? std::string("not an object") : why));
        return;
    }
    // Any readable object replaces the rows, so a missing or empty array leaves an empty list.
    _Del_List();
    const plat::Json* ar = zrPayload::Array(*j, _D.stArray);
    if (!ar || ar->empty()) return;
    // Called before the copying so that changes made to the template carry over into every row.
    _Before_Rows();
    Node* tpl = _WI.get();
    const std::string name = std::string(_D.stTemplate).substr(0, std::string(_D.stTemplate).size() - 1);
    const size_t count = zrRowCap::Rows(ar->size(), MAX_ROWS, std::string("Recv ") + _D.stArray);
    for (size_t i = 0; i < count; ++i) {
        const plat::Json& e = (*ar)[i];
        const int32_t n = int32_t(i);
        if (!tpl || !e.is_object()) continue;
        // The place follows the array index: with the default 210 and 90, the third entry lies at
        // 30. A skipped entry leaves its gap, and the ranks after it still match the array.
        Node* row = Duplicate(tpl, 0, _D.fFirstY - _D.fStep * float(n));
        if (!row) continue;
        row->setName(name);
        row->setActive(true);
        // Listed before it is filled, so Check_Texture already recognises the row's picture while
        // _Set_Data requests it.
        _List.emplace_back(zrPayload::Int<int32_t>(e, _D.stID).value_or(0), row);
        _Set_Data(n + 1, e, row);
    }
}

void zrFormStandingList::_Set_Picture(const nlohmann::json& j, Node* d) {
    auto* om = zrObjectManager::Get_Current();
    auto* tex = Find_Texture(_D.iPicture, d);
    if (!tex || !om) return;
    const std::string fb = zrPayload::Text(j, "fb").value_or("");
    const zrSetting* st = om->Get_Setting();
    if (Social_Picture(fb, st ? st->bFBIcon : true)) {
        // Emptied so that a picture carried over from the template is not taken for this owner's.
        tex->setMainTexture(nullptr);
        if (auto* fbm = om->Get_FBManager()) fbm->Add_IconList(fb, tex);
    } else if (auto* fm = zrReach::Face<zrCompetitionsFriend>()) {
        fm->Set_FriendIcon(zrPayload::Int<int32_t>(j, "pa_shirt").value_or(0), tex, 0);
    }
}

bool zrFormStandingList::Check_Texture(plat::UiTexture* Tex) {
    if (!Tex || _D.iPicture == 0) return false;
    for (auto& o : _List)
        if (Node* row = o.Get_Object(); row && Find_Texture(_D.iPicture, row) == Tex) return true;
    return false;
}

const zrObject* zrFormStandingList::_Find_Object(const Node* obj) const {
    for (auto& o : _List)
        if (obj && o.Get_Object() == obj) return &o;
    return nullptr;
}

void zrFormStandingList::_On_Info(plat::UiButton* Button) {
    // The button has to sit on the row node itself; a button on a child node finds no entry and
    // nothing is sent.
    const zrObject* h = _Find_Object(Button ? Button->node() : nullptr);
    if (!h) return;
    zrFormSteps::Show_Wait();
    zrFormSteps::Broadcast(Common::ZRA_RF_CHAR_MODE);
    zrFormSteps::Send(Common::ZRC_FRIEND_SEARCH, h->Get_ID(), 1);
}

bool zrFormStandingList::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)bSound;
    // The test for 0 keeps a form without row buttons from claiming button id 0. A row tap counts
    // as handled even when its row is not found.
    if (_D.iRowTap != 0 && iFID == _D.iRowTap) {
        _On_Info(Button);
        return true;
    }
    if (iFID != Get_FormID()) return false;
    Play(false, false, true);
    Play(true, _D.iMenu, false, true);
    return true;
}
