/*
 * Lists the groups held by the group manager and lets the player pick one from a row or by typing
 * a name. Rows are copies of one hidden template, so ReLoad has to resolve that template before
 * _Refresh_List can build anything. A row click and a name search both send ZRC_GROUP_SEARCH, one
 * with a group id and the other with text, and a successful reply opens the zrFormGroupInvite
 * card. _GroupList ties each row node to its group id, which is how a click is traced back to a
 * group.
 */
#include "groups/zrFormGroupSearch.h"

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "groups/zrFormGroupInvite.h"
#include "groups/zrGroupSteps.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiText.h"
#include "stable/zrStallText.h"
#include "ui/zrEmojiManager.h"
#include "ui/zrRowCap.h"

using namespace zrGroupSteps;
using plat::Node;

namespace {

constexpr int32_t kNameEmpty = 309, kNameLength = 310, kApplied = 332;

}  // namespace

void zrFormGroupSearch::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _WI12701P = zrObjectManager::FindEx("WI_12701P", plat::Handle<Node>(Get_FormNode()));
    if (auto* t = _WI12701P.get()) t->setActive(false);
    _GroupList.clear();  // the rows went with the old scene
    if (auto* gm = zrReach::Group(); gm && gm->Get_GroupList()) _Refresh_List();
}

void zrFormGroupSearch::On_Visible() {
    zrIFormBase::On_Visible();
    auto* gm = zrReach::Group();
    if (gm && gm->Get_GroupList()) return;
    // Rows of an earlier list go before the request, so nothing stale stays on show while the
    // answer is awaited. The new rows are built later, when On_Action gets ZRA_RF_GROUP_LIST.
    _Del_GroupList();
    zrFormSteps::Send(Common::ZRC_GROUP_LIST, 0, 0);
}

void zrFormGroupSearch::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)dwDa1, (void)str;
    if (iTypeID == Common::ZRA_RF_GROUP_LIST && zrFormSteps::Mode() == 2 && Get_FormPanel()) _Refresh_List();
}

void zrFormGroupSearch::_Del_GroupList() {
    for (auto& o : _GroupList) Destroy(o.Get_Object());
    _GroupList.clear();
}

void zrFormGroupSearch::_Refresh_List() {
    if (zrFormSteps::Mode() != 2) return;
    Node* tpl = _WI12701P.get();
    if (!tpl) {
        zrObjectManager::Error_Log("Find WI_12701P == null");
        return;
    }
    // The old rows are dropped before the list is examined, so a null, non-array or empty list
    // leaves the page empty instead of keeping outdated groups.
    _Del_GroupList();
    auto* gm = zrReach::Group();
    const plat::Json* list = gm ? gm->Get_GroupList() : nullptr;
    if (!list || !list->is_array() || list->empty()) return;
    const size_t n = zrRowCap::Rows(list->size(), MAX_ROWS, "Refresh_List groups");
    for (size_t i = 0; i < n; ++i) {
        const plat::Json& e = (*list)[i];
        // The position follows the entry's index, not the number of rows made: entry 0 sits at -8
        // and entry 2 at -200. A skipped entry therefore leaves a gap of one step.
        const float y = -ROW_STEP * float(i) - 8;
        if (!e.is_object()) continue;
        Node* row = Duplicate(tpl, 0, y);
        if (!row) continue;
        row->setName("WI_12701");
        row->setActive(true);
        _GroupList.emplace_back(zrPayload::Int<int32_t>(e, "id").value_or(0), row);
        _Set_Data(row, e);
    }
    if (auto* sv = Find_ScrollView(12701)) sv->resetPosition();
}

void zrFormGroupSearch::_Set_Data(Node* row, const plat::Json& j) {
    auto num = [&](const char* k) { return zrPayload::Int<int32_t>(j, k).value_or(0); };
    zrGroupManager::Set_Logo(Find_Sprite(12701, row), num("icon"));
    Set_Field(12701, plat::escapeMarkup(zrPayload::Text(j, "group_name").value_or("")), row);
    Set_Field(12702, zrStallText::Fill("Lv {0}", {num("level")}), row);
    Set_Field(12703, zrStallText::Fill("{0:00}/{1:00}", {num("num_m"), num("max_m")}), row);
    // The aim has its line breaks converted first and its markup escaped last, so the escape
    // covers the final text.
    Set_Field(12704, plat::escapeMarkup(zrStallText::Line_Breaks(zrPayload::Text(j, "aim").value_or(""))),
              row);
}

// Matches by node address, so a click is found only when the button's own node is the row stored
// in _GroupList, not a child of it. A null node gives -1.
int32_t zrFormGroupSearch::_Find_Index(const Node* obj) const {
    for (size_t i = 0; i < _GroupList.size(); ++i)
        if (obj && _GroupList[i].Get_Object() == obj) return int32_t(i);
    return -1;
}

bool zrFormGroupSearch::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    switch (iFID) {
        case 12702:
            _On_Search();
            return true;
        case 12701:
            _On_Apply(Button);
            return true;
        case 12700:
            return Back_To_GroupMenu(this, bSound);
        default:
            return false;
    }
}

void zrFormGroupSearch::_On_Apply(plat::UiButton* Button) {
    if (!Button || _GroupList.empty()) return;
    const int32_t i = _Find_Index(Button->node());
    if (i < 0) {
        zrObjectManager::Error_Log("On_Apply index = -1");
        return;
    }
    Node* row = _GroupList[size_t(i)].Get_Object();
    if (!Find_Object(row, "LA_12701")) return;
    // The id goes in the first number and no text is sent; _On_Search does the reverse, with id 0
    // and the name as text.
    Request(Common::ZRC_GROUP_SEARCH, _GroupList[size_t(i)].Get_ID(), 0);
}

void zrFormGroupSearch::_On_Search() {
    auto* ed = Find_Edit(12701);
    if (!ed) {
        zrObjectManager::Error_Log("Find Edit 12701 error");
        return;
    }
    const std::string& name = ed->getValue();
    if (name.empty()) {
        zrFormSteps::Show_MessageEx(0, kNameEmpty);
        return;
    }
    // The length is counted in UTF-16 units, not in bytes of the input. Two to twelve pass, and a
    // character outside the basic plane counts as two, so a single emoji of that kind is long
    // enough.
    const size_t n = zrEmojiManager::To_Utf16(name).size();
    if (n < 2 || n > 12) {
        zrFormSteps::Show_MessageEx(0, kNameLength);
        return;
    }
    Request(Common::ZRC_GROUP_SEARCH, 0, 0, &name);
}

bool zrFormGroupSearch::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                   const std::string* StrJson) {
    (void)usData;
    if (usType == Common::ZRS_GROUP_SEARCH) {
        _Recv_GroupSearch(dwDa1, StrJson);
        return true;
    }
    if (usType == Common::ZRS_GROUP_APPLY) {
        _Recv_GroupApply(dwDa1);
        return true;
    }
    return false;
}

void zrFormGroupSearch::_Recv_GroupSearch(int32_t iCode, const std::string* StrJson) {
    Close_Wait();
    if (iCode != 0) {
        if (auto* m = zrReach::Message()) m->Show_Message(0, iCode, false);
        return;
    }
    // The card's mode is broadcast before the card is fetched and opened, and the data is handed
    // over last, once the card is showing.
    Broadcast(Common::ZRA_RF_INVITE_MODE, 1);
    auto* card = zrReach::Form<zrFormGroupInvite>();
    if (!card) return;
    Play(true, card, false);
    card->Refresh_Data(StrJson);
}

// Code 0 is replaced by the kApplied message, so the player gets a message for success as well as
// for a refusal.
void zrFormGroupSearch::_Recv_GroupApply(int32_t iCode) {
    Close_Wait();
    if (auto* m = zrReach::Message()) m->Show_Message(0, iCode == 0 ? kApplied : iCode, false);
}
