/*
 * Shows friends and incoming friend requests as rows copied from two templates, and runs the
 * giving of friend points. Rows are matched by index between _FrList and the friend manager's
 * list, and between _CoList and _CoArray; removed or answered entries are therefore flagged and
 * hidden, not erased, and the rows below move up. Clicks find their row and then send a request or
 * open another form, and answers return through On_RecvMsg. ReLoad has to fetch the templates
 * before a row can be made. Points are asked for on showing and turned into a gift when the goal
 * is reached.
 */
#include "social/zrFormFriendList.h"

#include <chrono>

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrServerManager.h"
#include "core/zrSetting.h"
#include "core/zrSocketManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTexture.h"
#include "social/zrFace.h"
#include "social/zrFormFriendSearch.h"
#include "social/zrFriendManager.h"
#include "social/zrSocialSteps.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "stable/zrCreateManager.h"
#include "stable/zrLevelManager.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"
#include "ui/zrRowCap.h"

namespace {

using plat::Node;

constexpr int32_t kAskDecline = 155;
constexpr int32_t kMaxGives = 158;
constexpr int32_t kAskGive = 159;

// The flag is set on the held list by this form when a request is answered; a missing one counts
// as not hidden.
bool Hidden(const plat::Json& j) {
    return zrPayload::Bool(j, "hide").value_or(false);
}

float Row_Y(size_t slot) {
    // Slots grow downwards: slot 0 sits at ROW_TOP, slot 2 two ROW_STEP below it.
    return -zrFormFriendList::ROW_STEP * float(slot) + zrFormFriendList::ROW_TOP;
}

// A row at its slot, shown or kept hidden.
Node* Make_Row(Node* tpl, const char* name, size_t slot, bool bShow) {
    Node* row = zrIFormBase::Duplicate(tpl, 0, Row_Y(slot));
    if (!row) return nullptr;
    row->setName(name);
    row->setActive(bShow);
    return row;
}

// The row a row's button sits on (the button's own node for a row click).
Node* Row_Of(plat::UiButton* b, bool bSelf) {
    Node* n = b ? b->node() : nullptr;
    return bSelf || !n ? n : n->parent();
}

void Reset_Scroll(zrIFormBase* f, const char* name, plat::Vec3 pos, plat::Vec2 clip) {
    Node* sv = zrIFormBase::Find_Object(f->Get_FormNode(), name);
    if (!sv) return;
    // Both parts of the scroll state are put back, so the list opens at a fixed place and not
    // where the last visit left it.
    sv->setLocalPosition(pos);
    if (auto* p = sv->getComponent<plat::UiPanel>()) p->vClipOffset = clip;
}

std::string Badge_Name(int32_t iSprite) {
    return plat::uiName("PN_", iSprite);
}

// Shows the badge sprite and count of a form when the form has them.
void Badge(int32_t iFormID, int32_t iSprite, int32_t iLabel, int32_t iCount) {
    auto* gui = zrReach::GUI();
    zrIFormBase* f = gui ? gui->Get_Form(iFormID) : nullptr;
    if (!f || !zrObjectManager::FindEx(Badge_Name(iSprite), plat::Handle<Node>(f->Get_FormNode())).get())
        return;
    f->Set_Active("sprite", iSprite, iCount > 0);
    if (iCount > 0) f->Set_Field(iLabel, iCount);
}

}  // namespace

void zrFormFriendList::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    plat::Handle<Node> form(Get_FormNode());
    _WI5801P = zrObjectManager::FindEx("WI_05801P", form);
    _WI5812P = zrObjectManager::FindEx("WI_05812P", form);
    _CoList.clear();
    // Null rebuilds the rows from the requests already held, without asking the server.
    _Recv_FriendConfirmList(nullptr);
    _FrList.clear();
    Refresh_FrList();
    // Needs the rows Refresh_FrList has just made, whose point buttons start hidden.
    _Ref_FrPointButton();
}

void zrFormFriendList::On_Visible() {
    zrIFormBase::On_Visible();
    // Asked only while no list is held; after that, ZRS_FRIEND_REFRESH_CONFLIST makes the form ask
    // again.
    if (!_CoArray) zrFormSteps::Send(Common::ZRC_FRIEND_CONFIRM_LIST, 0, 0);
    Reset_Scroll(this, "SV_05801", {-60, 94, 0}, {0, -22});
    Reset_Scroll(this, "SV_05802", {-60, 65, 0}, {0, 22.61101f});
    _Ref_FrCount();
    _Ask_FrPoint();
    _Ref_FrPoint();
}

bool zrFormFriendList::On_Escape() {
    return zrSocialSteps::Friend_Escape(this);
}

bool zrFormFriendList::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    if (zrSocialSteps::Friend_CloseButton(this, iFID, 5800, bSound)) return true;
    // 5801 and 5812 are buttons on the row itself, the other four sit one level below it. Row_Of
    // has to follow that, or the searches by row end at -1.
    switch (iFID) {
        case 5801:
            _On_FriendInfo(Row_Of(Button, true));
            return true;
        case 5803:
            _On_FrPoint(Button);
            return true;
        case 5804:
            _On_Control(Row_Of(Button, false));
            return true;
        case 5812:
            _On_Info(Row_Of(Button, true));
            return true;
        case 5826:
            _On_Confirm(Row_Of(Button, false));
            return true;
        case 5827:
            _On_InviteDel(Row_Of(Button, false));
            return true;
        default:
            return false;
    }
}

bool zrFormFriendList::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                  const std::string* StrJson) {
    switch (usType) {
        case Common::ZRS_FRIEND_CONFIRM_LIST:
            // A null text would mean a rebuild from the held list, so an answer without content is
            // dropped here.
            if (StrJson && !StrJson->empty()) _Recv_FriendConfirmList(StrJson);
            return true;
        case Common::ZRS_FRIEND_CONFIRM_ADD:
            // Ends the wait _On_Confirm began; a value other than 0 is the number of a message to
            // show.
            if (auto* mm = zrReach::Message()) {
                mm->Close_Wait();
                if (dwDa1 != 0) mm->Show_Message(0, dwDa1, false);
            }
            return true;
        case Common::ZRS_FRIEND_REFRESH_CONFLIST:
            zrFormSteps::Send(Common::ZRC_FRIEND_CONFIRM_LIST, 0, 0);
            return true;
        case Common::ZRS_FRIEND_TARGET_DEL:
            _iDelCharID = dwDa1;
            if (_Find_Friend(dwDa1) >= 0) {
                // The server reports this removal, so it is carried out without being sent back.
                _bSendDel = false;
                _Del_Friend();
            }
            return true;
        case Common::ZRS_FRIEND_INFO:
            // A profile that does not read opens nothing.
            zrSocialSteps::Open_Card(this, dwDa1, StrJson, "Recv_FriendInfo", Common::ZRA_RF_FRIEND_INFO,
                                     usData, Common::ZR_FORM_FRIEND_INFO);
            return true;
        case Common::ZRS_FRIEND_POINT:
            _Recv_FriendPoint(dwDa1, StrJson);
            return true;
        case Common::ZRS_FRIEND_POINT_ADD:
            _iFrPoint = dwDa1;
            _Ref_FrPoint();
            return true;
        case Common::ZRS_FRIEND_POINT_GIFT:
            _Recv_FriendItem(dwDa1);
            return true;
        default:
            return false;
    }
}

void zrFormFriendList::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)dwDa1, (void)str;
    if (iTypeID == Common::ZRA_RF_FRIEND_DEL) {
        // The player's own removal, which the server still has to hear of; the friend is the one
        // in _iDelCharID.
        _bSendDel = true;
        _Del_Friend();
    }
    if (iTypeID == Common::ZRA_RF_FRPOINT_ENTER) {
        // Repeats the press on the button _On_FrPoint remembered; with the flag set, it gives the
        // point instead of opening the question. If the button is gone, _On_FrPoint gets null and
        // does nothing.
        _bFrPoint = true;
        Node* b = _FrButton.get();
        _On_FrPoint(b ? b->getComponent<plat::UiButton>() : nullptr);
    }
}

bool zrFormFriendList::Check_Texture(plat::UiTexture* Tex) {
    // A null texture is turned away first, for a row without one would otherwise match it.
    if (!Tex) return false;
    for (auto& o : _FrList)
        if (Node* r = o.Get_Object(); r && Find_Texture(5801, r) == Tex) return true;
    for (auto& h : _CoList)
        if (Node* r = h.get(); r && Find_Texture(5811, r) == Tex) return true;
    return false;
}

void zrFormFriendList::_Del_FrRows() {
    for (auto& o : _FrList) Destroy(o.Get_Object());
    _FrList.clear();
}

void zrFormFriendList::_Del_CoRows() {
    for (auto& h : _CoList) Destroy(h.get());
    _CoList.clear();
}

void zrFormFriendList::_Move_Up(std::vector<Node*> rows, size_t index) {
    // A row's y falls by ROW_STEP per slot, so adding it lifts a row one place. Taking out index 1
    // of four rows moves 2 and 3; hidden rows among them move too, which does not show.
    for (size_t i = index + 1; i < rows.size(); ++i) {
        if (!rows[i]) continue;
        auto p = rows[i]->localPosition();
        p.y += ROW_STEP;
        rows[i]->setLocalPosition(p);
    }
}

void zrFormFriendList::Refresh_FrList() {
    if (zrFormSteps::Mode() != 2) return;
    Node* tpl = _WI5801P.get();
    if (!tpl) {
        zrObjectManager::Error_Log("Find WI_05801P == null");
        return;
    }
    tpl->setActive(false);
    // Copies take over the hidden point button and stay without it until _Ref_FrPointButton
    // decides.
    if (Node* b = Find_Object(tpl, "BU_05803")) b->setActive(false);
    _Del_FrRows();
    auto* fm = zrReach::Friend();
    if (!fm) return;
    size_t slot = 0;
    const auto& friends = fm->Get_FriendList();
    const size_t n = zrRowCap::Rows(friends.size(), MAX_ROWS, "Refresh_FrList");
    for (size_t i = 0; i < n; ++i) {
        const zrFriend& f = friends[i];
        // A removed friend keeps its hidden row; the shown rows close up.
        Node* row = Make_Row(tpl, "WI_05801", slot, !f.bDel);
        // Only shown friends use up a slot. With A, a removed B and C, the slots are 0, 1 and 1: C
        // takes the place where B's hidden row lies.
        if (!f.bDel) ++slot;
        // Entered even when the copy failed, with a null row, as skipping it would shift each
        // later row against the manager's list.
        _FrList.emplace_back(f.iFCharID, row);
    }
    for (size_t i = 0; i < _FrList.size(); ++i)
        if (Node* r = _FrList[i].Get_Object()) _Set_FrData(fm->Get_FriendList()[i], r);
    _Ref_FrCount();
}

// Adds one row without rebuilding the rest. The manager must already hold the friend, as its last
// entry and in its count: the row's index has to match, and the slot comes from the count, so with
// five friends the new row goes to slot 4.
void zrFormFriendList::Add_Friend(const zrFriend* f) {
    if (!f || zrFormSteps::Mode() != 2) return;
    Node* tpl = _WI5801P.get();
    if (!tpl) {
        zrObjectManager::Error_Log("Find WI_05801P == null");
        return;
    }
    if (zrRowCap::Rows(_FrList.size() + 1, MAX_ROWS, "Add_Friend") <= _FrList.size()) return;
    auto* fm = zrReach::Friend();
    const int32_t n = fm ? fm->Get_NumFriend() : 1;
    Node* row = Make_Row(tpl, "WI_05801", size_t(n > 0 ? n - 1 : 0), true);
    _FrList.emplace_back(f->iFCharID, row);
    if (row) _Set_FrData(*f, row);
    _Ref_FrCount();
    // The new copy's point button is hidden; this shows it unless the friend is in the list of
    // those given a point.
    _Ref_FrPointButton();
}

void zrFormFriendList::_Set_FrData(const zrFriend& f, Node* row) {
    zrFace::Paint_Row(*this, row, 5803, Find_Texture(5801, row),
                      {f.stFName, f.iTitleNo, int32_t(f.iFLevel), f.stFFB, f.iFPaShirt, f.iFUpdated});
}

void zrFormFriendList::_Ref_FrCount() {
    auto* fm = zrReach::Friend();
    auto* cm = zrReach::Char();
    auto* lm = zrReach::Level();
    const zrCharData* d = cm ? cm->Get_PData() : nullptr;
    if (!fm || !lm || !d) return;
    int32_t level = d->iLevel;
    if (level == 0 && zrCreateManager::Get_MainMode() == 1) level = 1;
    if (level == 0) return;  // no player record yet: nothing to count against
    auto row = lm->Get_LevelData(level);
    if (!row) {
        zrObjectManager::Error_Log("Get_LevelData2 error " + std::to_string(level));
        return;
    }
    Set_Field(5801, zrStallText::Fill("{0}/{1}", {fm->Get_NumFriend(), row->iMaxFriend}));
}

// Takes a new request list, or with null makes the rows again from the held one. The old rows are
// destroyed and the array replaced in the same step, so that row i and entry i stay a pair.
void zrFormFriendList::_Recv_FriendConfirmList(const std::string* StrJson) {
    if (zrFormSteps::Mode() != 2) return;
    Node* tpl = _WI5812P.get();
    if (!tpl) {
        zrObjectManager::Error_Log("Find WI_05812P == null");
        return;
    }
    tpl->setActive(false);
    if (StrJson) {
        std::string why;
        auto j = zrPayload::Parse(*StrJson, &why);
        if (!j || !j->is_object()) {
            // A list that does not read keeps the rows and the requests held.
            zrObjectManager::Error_Log("Recv_FriendConfirmList error : " +
                                       (why.empty() ? std::string("not an object") : why));
            return;
        }
        _Del_CoRows();
        const plat::Json* ar = zrPayload::Array(*j, "confirm_list");
        // A payload without a confirm_list leaves no list held, rather than an empty one, so the
        // next On_Visible asks again.
        if (ar)
            _CoArray = *ar;
        else
            _CoArray.reset();
    } else {
        if (!_CoArray) return;
        _Del_CoRows();
    }
    if (!_CoArray || _CoArray->empty()) return;
    if (auto* gui = zrReach::GUI()) gui->Ref_ConfCount();
    size_t slot = 0;
    const size_t n = zrRowCap::Rows(_CoArray->size(), MAX_ROWS, "Recv_FriendConfirmList");
    for (size_t i = 0; i < n; ++i) {
        const plat::Json& e = (*_CoArray)[i];
        // An entry that is no object still gets a row, hidden, to keep the indices paired.
        const bool shown = e.is_object() && !Hidden(e);
        _CoList.emplace_back(Make_Row(tpl, "WI_05812", slot, shown));
        if (shown) ++slot;
    }
    for (size_t i = 0; i < _CoList.size(); ++i) {
        Node* row = _CoList[i].get();
        const plat::Json& e = (*_CoArray)[i];
        if (!row || !e.is_object()) continue;
        zrFace::Paint_Row(*this, row, 5843, Find_Texture(5811, row), zrFace::Read_Row(e));
    }
    if (auto* fs = zrReach::Form<zrFormFriendSearch>()) fs->Refresh_List();
}

int32_t zrFormFriendList::_Find_Conf(const Node* row) const {
    // Rows that could not be made are held as null, so a null search would match one of them.
    if (!row) return -1;
    for (size_t i = 0; i < _CoList.size(); ++i)
        if (_CoList[i].get() == row) return int32_t(i);
    return -1;
}

int32_t zrFormFriendList::_Find_Row(const Node* row) const {
    if (!row) return -1;
    for (size_t i = 0; i < _FrList.size(); ++i)
        if (_FrList[i].Get_Object() == row) return int32_t(i);
    return -1;
}

int32_t zrFormFriendList::_Find_Friend(int32_t iFCharID) const {
    // _Ref_FrPointButton passes 0 for an entry that is no whole number; it must not match a row.
    if (iFCharID == 0) return -1;
    for (size_t i = 0; i < _FrList.size(); ++i)
        if (_FrList[i].Get_ID() == iFCharID) return int32_t(i);
    return -1;
}

// Keeps a null for a missing row, since _Move_Up counts by index.
static std::vector<plat::Node*> Nodes(const std::vector<plat::Handle<plat::Node>>& l) {
    std::vector<plat::Node*> out;
    for (auto& h : l) out.push_back(h.get());
    return out;
}

static std::vector<plat::Node*> Nodes(const std::vector<zrObject>& l) {
    std::vector<plat::Node*> out;
    for (auto& o : l) out.push_back(o.Get_Object());
    return out;
}

void zrFormFriendList::_On_Confirm(Node* row) {
    const int32_t i = _Find_Conf(row);
    if (i < 0) {
        zrObjectManager::Error_Log("On_Confirm index = -1");
        return;
    }
    if (!_CoArray || size_t(i) >= _CoArray->size()) {
        zrObjectManager::Error_Log("On_Confirm index > CoArray.Count");
        return;
    }
    plat::Json& e = (*_CoArray)[size_t(i)];
    if (!e.is_object() || Hidden(e)) return;  // answered already
    // Flagged before the request goes out: a second press returns at the check above, and
    // Ref_ConfCont no longer counts the entry.
    e["hide"] = true;
    row->setActive(false);
    zrFormSteps::Show_Wait();
    zrFormSteps::Send(Common::ZRC_FRIEND_CONFIRM_ADD, zrPayload::IntOr(e, "fchar_id"), 0);
    _Move_Up(Nodes(_CoList), size_t(i));
    if (auto* gui = zrReach::GUI()) gui->Ref_ConfCount();
}

void zrFormFriendList::_On_InviteDel(Node* row) {
    const int32_t i = _Find_Conf(row);
    if (i < 0) {
        zrObjectManager::Error_Log("On_Delete index = -1");
        return;
    }
    if (!_CoArray || size_t(i) >= _CoArray->size()) {
        zrObjectManager::Error_Log("On_Delete index > CoArray.Count");
        return;
    }
    const plat::Json& e = (*_CoArray)[size_t(i)];
    if (!e.is_object() || Hidden(e)) return;
    // The id is kept and not the index, because a new list may replace the rows while the question
    // is open.
    _iDelConfID = zrPayload::IntOr(e, "fchar_id");
    if (auto* mm = zrReach::Message())
        mm->Show_MessageEx(1,
                           zrStallText::Fill(zrFormSteps::Message(kAskDecline),
                                             plat::escapeMarkup(zrPayload::TextOr(e, "fname"))),
                           [this] { _CB_InviteConf(); });
}

void zrFormFriendList::_CB_InviteConf() {
    if (_iDelConfID == -1 || !_CoArray) return;
    int32_t found = -1;
    // Looks the request up again by id in the list as it now stands. It may be gone or answered by
    // now, and then nothing is sent.
    for (size_t i = 0; i < _CoArray->size(); ++i) {
        const plat::Json& e = (*_CoArray)[i];
        if (e.is_object() && zrPayload::IntOr(e, "fchar_id") == _iDelConfID) found = int32_t(i);
    }
    if (found < 0 || size_t(found) >= _CoList.size() || !_CoList[size_t(found)].get()) return;
    plat::Json& e = (*_CoArray)[size_t(found)];
    if (Hidden(e)) return;
    e["hide"] = true;
    _CoList[size_t(found)]->setActive(false);
    zrFormSteps::Send(Common::ZRC_FRIEND_INVITE_DELETE, zrPayload::IntOr(e, "fchar_id"), 0);
    _Move_Up(Nodes(_CoList), size_t(found));
    if (auto* gui = zrReach::GUI()) gui->Ref_ConfCount();
}

void zrFormFriendList::_On_Info(Node* row) {
    const int32_t i = _Find_Conf(row);
    if (i < 0) {
        zrObjectManager::Error_Log("On_Info index = -1");
        return;
    }
    if (!_CoArray || size_t(i) >= _CoArray->size()) {
        zrObjectManager::Error_Log("On_Info index > CoArray.Count");
        return;
    }
    const plat::Json& e = (*_CoArray)[size_t(i)];
    zrFormSteps::Show_Wait();
    // The mode goes out before the request, so that it is set whenever the answer comes.
    if (auto* gui = zrReach::GUI()) gui->On_Action(Common::ZRA_RF_CHAR_MODE, 1, nullptr);
    zrFormSteps::Send(Common::ZRC_FRIEND_SEARCH, e.is_object() ? zrPayload::IntOr(e, "fchar_id") : 0, 1);
}

void zrFormFriendList::_On_FriendInfo(Node* row) {
    // The row's index is used directly on the friend manager's list, which is why removed friends
    // keep their hidden rows.
    const int32_t i = _Find_Row(row);
    if (i < 0) {
        zrObjectManager::Error_Log("On_FriendInfo index = -1");
        return;
    }
    auto* fm = zrReach::Friend();
    const zrFriend* f = fm ? fm->Get_Friend(i) : nullptr;
    if (!f) {
        zrObjectManager::Error_Log("On_FriendInfo index > f.Count");
        return;
    }
    zrFormSteps::Show_Wait();
    zrFormSteps::Send(Common::ZRC_FRIEND_INFO, f->iFCharID, 0);
}

void zrFormFriendList::_On_Control(Node* row) {
    const int32_t i = _Find_Row(row);
    if (i < 0) {
        zrObjectManager::Error_Log("On_Control index = -1");
        return;
    }
    auto* fm = zrReach::Friend();
    const zrFriend* f = fm ? fm->Get_Friend(i) : nullptr;
    if (!f) {
        zrObjectManager::Error_Log("On_Control index > f.Count");
        return;
    }
    // Remembered for the popup's delete button, whose action brings no id.
    _iDelCharID = f->iFCharID;
    if (auto* gui = zrReach::GUI()) {
        const std::string name = f->stFName;
        // Name first, then mode: the name code resets the popup's mode to 0. Both have to arrive
        // before the popup is shown, as its On_Visible reads the mode.
        gui->On_Action(Common::ZRA_RF_FRIEND_NAME, f->iFCharID, &name);
        gui->On_Action(Common::ZRA_RF_FRIEND_MODE, f->iFGID != 0 ? 1 : 0, nullptr);
    }
    Play(true, Common::ZR_FORM_FRIEND_CONTROL, false, true);
}

// Removes the friend _iDelCharID names, for both ways in: the player's own removal, which is sent
// on, and the server's notice, which is not. The manager's entry and the row must both exist, or
// nothing changes.
void zrFormFriendList::_Del_Friend() {
    auto* fm = zrReach::Friend();
    if (_iDelCharID == -1 || !fm) return;
    const int32_t i = fm->Get_FriendIndex(_iDelCharID);
    if (i < 0 || size_t(i) >= fm->Get_FriendList().size() || size_t(i) >= _FrList.size()) return;
    Node* row = _FrList[size_t(i)].Get_Object();
    if (!row) return;
    zrFriend& f = fm->Get_FriendList()[size_t(i)];
    // The entry stays in the manager's list, flagged, so the indices after it hold.
    f.bDel = true;
    row->setActive(false);
    if (_bSendDel) zrFormSteps::Send(Common::ZRC_FRIEND_DEL, f.iFCharID, 0);
    _Move_Up(Nodes(_FrList), size_t(i));
    if (auto* fs = zrReach::Form<zrFormFriendSearch>()) fs->Ref_InviteList(f.iFCharID);
    _Ref_FrCount();
}

int32_t zrFormFriendList::Ref_ConfCont() {
    if (!_CoArray) {
        Badge(Common::ZR_FORM_FRIEND_LIST, 5800, 5802, 0);
        return 0;
    }
    // Counts the requests still open: of three with one answered, the badges show 2.
    int32_t n = 0;
    for (const plat::Json& e : *_CoArray)
        if (e.is_object() && !Hidden(e)) ++n;
    Badge(Common::ZR_FORM_FRIEND_LIST, 5800, 5802, n);
    Badge(Common::ZR_FORM_PERSONAL_MENU, 5001, 5001, n);
    Badge(Common::ZR_FORM_FRIEND_MENU, 5601, 5601, n);
    return n;
}

// ---------------------------------------------------------------- friend points

void zrFormFriendList::_Ask_FrPoint() {
    auto* sm = zrReach::Server();
    if (!sm) return;
    const auto day = std::chrono::floor<std::chrono::days>(sm->Get_DateTime());
    const int32_t mday = int32_t(unsigned(std::chrono::year_month_day(day).day()));
    // Asks once a day by the server's clock: a second visit on the 14th sends nothing, one on the
    // 15th does. While no answer has filled the list, each visit asks again.
    if (_FrPointArray && mday == _iDay) return;
    _iDay = mday;
    zrFormSteps::Send(Common::ZRC_FRIEND_POINT, 0, 0);
}

void zrFormFriendList::_Recv_FriendPoint(int32_t iPoint, const std::string* StrJson) {
    // Starts as an empty list and not as none: after an answer without a payload nobody counts as
    // given to, and _On_FrPoint starts to take presses.
    std::optional<plat::Json> list = plat::Json::array();
    if (StrJson && !StrJson->empty()) {
        std::string why;
        auto j = zrPayload::Parse(*StrJson, &why);
        if (!j || !j->is_object()) {
            // Points that do not read change nothing.
            zrObjectManager::Error_Log("Recv_FriendPoint error : " +
                                       (why.empty() ? std::string("not an object") : why));
            return;
        }
        if (const plat::Json* a = zrPayload::Array(*j, "frpoint_list")) list = *a;
    }
    _iFrPoint = iPoint;
    _Ref_FrPoint();
    _FrPointArray = std::move(list);
    _Ref_FrPointButton();
}

// Shows the points against the goal and asks for the gift once it is reached. With a goal of 100,
// 30 points fill the slider to 0.3; 120 fill it to 1 and send the request. The wait shown then
// ends in _Recv_FriendItem.
void zrFormFriendList::_Ref_FrPoint() {
    const zrSetting* st = zrReach::Setting();
    const int32_t need = st ? st->iFrPoint : 100;
    Set_Field(5800, zrStallText::Fill("{0}/{1}", {_iFrPoint, need}));
    const float frac = need > 0 ? float(_iFrPoint) / float(need) : 1.f;
    Set_Slider(5801, frac > 1.f ? 1.f : (frac < 0.f ? 0.f : frac));
    if (_iFrPoint < need) return;
    zrFormSteps::Show_Wait();
    zrFormSteps::Send(Common::ZRC_FRIEND_POINT_GIFT, 0, 0);
}

void zrFormFriendList::_Ref_FrPointButton() {
    // First the rows show their buttons, then those of friends in the list lose them. Without a
    // list they all stay shown, and _On_FrPoint ignores presses until one has come.
    for (auto& o : _FrList)
        if (Node* r = o.Get_Object()) Set_Active("button", 5803, true, r);
    if (!_FrPointArray) return;
    for (const plat::Json& e : *_FrPointArray) {
        const int32_t id = e.is_number_integer() ? e.get<int32_t>() : 0;
        const int32_t i = _Find_Friend(id);
        if (i < 0) continue;
        if (Node* r = _FrList[size_t(i)].Get_Object()) Set_Active("button", 5803, false, r);
    }
}

void zrFormFriendList::_On_FrPoint(plat::UiButton* Button) {
    if (!Button || !_FrPointArray) return;
    const zrSetting* st = zrReach::Setting();
    const int32_t most = st ? st->iFrMaxCount : 10;
    // The list holds the friends given to, so its size is the number of gives so far: with a limit
    // of 10, the eleventh press gets the notice.
    if (int64_t(_FrPointArray->size()) >= most) {
        if (auto* mm = zrReach::Message())
            mm->Show_MessageEx(0, zrStallText::Fill(zrFormSteps::Message(kMaxGives), {most}));
        return;
    }
    const int32_t i = _Find_Row(Row_Of(Button, false));
    if (i < 0) {
        zrObjectManager::Error_Log("On_FrPoint index = -1");
        return;
    }
    auto* fm = zrReach::Friend();
    const zrFriend* f = fm ? fm->Get_Friend(i) : nullptr;
    if (!f) {
        zrObjectManager::Error_Log("On_FrPoint f == null");
        return;
    }
    // Remembered for ZRA_RF_FRPOINT_ENTER, which runs this method again with the same button.
    _FrButton = plat::Handle<Node>(Button->node());
    if (!_bFrPoint) {
        const std::string ask =
            zrStallText::Fill(zrFormSteps::Message(kAskGive), plat::escapeMarkup(f->stFName));
        if (auto* gui = zrReach::GUI()) gui->On_Action(Common::ZRA_RF_FRPOINT_NAME, 0, &ask);
        Play(true, Common::ZR_FORM_FRIEND_POINT, false, true);
        return;
    }
    if (Node* n = Button->node()) n->setActive(false);
    // Entered without waiting for the answer, so the limit and later button refreshes already
    // count it; ZRS_FRIEND_POINT_ADD then brings only the new points.
    _FrPointArray->push_back(f->iFCharID);
    zrFormSteps::Send(Common::ZRC_FRIEND_POINT_ADD, f->iFCharID, 0);
}

void zrFormFriendList::_Recv_FriendItem(int32_t iItemNo) {
    if (auto* mm = zrReach::Message()) mm->Close_Wait();
    if (iItemNo == 0) return;
    const std::string no = std::to_string(iItemNo);
    // The number carries the mode, so the item goes as text: item 1234 is sent as "1234". This has
    // to come before the popup is shown, since it fills itself in On_Visible.
    if (auto* gui = zrReach::GUI()) gui->On_Action(Common::ZRA_RF_GIFT_MODE, 2, &no);
    Play(true, Common::ZR_FORM_FRIEND_GIFT, false, true);
}
