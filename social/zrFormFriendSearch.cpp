/*
 * Runs two candidate lists, random and fb, through shared code: a Side picks the array, the rows
 * and the widget ids of one of them. _Recv_List keeps the received array and builds the rows in
 * the same order, so a row's position leads to its candidate. Taps go from row to character id and
 * send it; invite answers, deletions and new friends go from id back to row and swap the invite
 * button for the mark or back. The arrays outlive the rows, so ReLoad can draw again without
 * asking the server.
 */
#include "social/zrFormFriendSearch.h"

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrConvert.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrSetting.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTexture.h"
#include "social/zrFace.h"
#include "social/zrFormFriendList.h"
#include "social/zrFriendManager.h"
#include "social/zrSocialSteps.h"
#include "stable/zrCharManager.h"
#include "stable/zrStallText.h"
#include "startup/zrFBManager.h"
#include "ui/zrClipboard.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"
#include "ui/zrRowCap.h"

namespace {

using plat::Node;

// Message numbers: 152 and 153 are written on the row marks, the other three are shown through the
// message manager.
constexpr int32_t kNoUserID = 140;
constexpr int32_t kInviteSent = 142;
constexpr int32_t kRequested = 152;
constexpr int32_t kFriend = 153;
constexpr int32_t kBadUserID = 231;

// An entry that is no object, or has no readable "add", counts as not yet invited, so its row
// keeps the button.
bool Added(const plat::Json& j) {
    return j.is_object() && zrPayload::Bool(j, "add").value_or(false);
}

// Puts back both the position and the panel's clip offset, since scrolling is held in the two
// together. A view that is not found is skipped without a log entry.
void Reset_Scroll(zrIFormBase* f, const char* name, plat::Vec3 pos, plat::Vec2 clip) {
    Node* sv = zrIFormBase::Find_Object(f->Get_FormNode(), name);
    if (!sv) return;
    sv->setLocalPosition(pos);
    if (auto* p = sv->getComponent<plat::UiPanel>()) p->vClipOffset = clip;
}

std::string Own_UID() {
    auto* cm = zrReach::Char();
    return cm ? zrConvert::Convert_UID(cm->Get_UserID()) : std::string();
}

// The card opens only when the search answer arrives, so the wait display goes up before the
// request is sent. usBy is 1 for a tap on a row and 0 for a typed id.
void Ask_Card(int32_t iID, uint16_t usBy) {
    zrFormSteps::Show_Wait();
    if (auto* gui = zrReach::GUI()) gui->On_Action(Common::ZRA_RF_CHAR_MODE, 0, nullptr);
    zrFormSteps::Send(Common::ZRC_FRIEND_SEARCH, iID, usBy);
}

}  // namespace

void zrFormFriendSearch::ReLoad() {
    // Outside mode 2 even the base ReLoad is skipped, and the templates and row handles stay as
    // they were.
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    plat::Handle<Node> form(Get_FormNode());
    _WI5701P = zrObjectManager::FindEx("WI_05701P", form);
    _WI5721P = zrObjectManager::FindEx("WI_05721P", form);
    // Only the handles are dropped here; no node is destroyed. The two calls below then rebuild
    // each list from its held array, or do nothing where none has been received.
    _RnList.clear();
    _FBList.clear();
    _Recv_List(false, nullptr);
    _Recv_List(true, nullptr);
}

void zrFormFriendSearch::On_Visible() {
    zrIFormBase::On_Visible();
    auto* fl = zrReach::Form<zrFormFriendList>();
    // The requests live in the friend list form, but the marks here depend on them through
    // Refresh_List, so they are asked for here too. Each of the three requests goes out only while
    // its list is not held; showing the form again does not repeat it.
    if (fl && !fl->Get_CoArray()) zrFormSteps::Send(Common::ZRC_FRIEND_CONFIRM_LIST, 0, 0);
    if (!_RnArray) zrFormSteps::Send(Common::ZRC_FRIEND_INVITE_RAND_LIST, 0, 0);
    if (!_FBArray) zrFormSteps::Send(Common::ZRC_FB_FRIEND_INVITE_LIST, 0, 0);
    Reset_Scroll(this, "SV_05701", {-60, 65, 0}, {0, 22.61101f});
    Reset_Scroll(this, "SV_05721", {-60, 65, 0}, {0, 0});
    Set_Field(5711, Own_UID());
}

bool zrFormFriendSearch::On_Escape() {
    return zrSocialSteps::Friend_Escape(this);
}

bool zrFormFriendSearch::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    if (zrSocialSteps::Friend_CloseButton(this, iFID, 5700, bSound)) return true;
    switch (iFID) {
        case 5701:
            _On_Info(Button, false);
            return true;
        case 5721:
            _On_Info(Button, true);
            return true;
        case 5704:
            _On_Enter(Button, false);
            return true;
        case 5722:
            _On_Enter(Button, true);
            return true;
        case 5714:
            zrClipboard::Set_clipBoard(Own_UID());
            return true;
        case 5715:
            _On_Search();
            return true;
        case 5716:
            zrSocialSteps::Invite_Social();
            return true;
        default:
            return false;
    }
}

bool zrFormFriendSearch::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                    const std::string* StrJson) {
    (void)usData;
    switch (usType) {
        case Common::ZRS_FRIEND_INVITE_RAND_LIST:
            // An answer without text is still taken as handled, but leaves the held candidates and
            // their rows alone.
            if (StrJson && !StrJson->empty()) _Recv_List(false, StrJson);
            return true;
        case Common::ZRS_FB_FRIEND_INVITE_LIST:
            if (StrJson && !StrJson->empty()) _Recv_List(true, StrJson);
            return true;
        case Common::ZRS_FRIEND_SEARCH:
            // A card that does not read opens nothing.
            zrSocialSteps::Open_Card(this, dwDa1, StrJson, "Recv_Search", Common::ZRA_RF_CHAR_INFO, 0,
                                     Common::ZR_FORM_CHAR_INFO);
            return true;
        case Common::ZRS_FRIEND_INVITE_ID:
            _Recv_FriendInvite(dwDa1, StrJson);
            return true;
        case Common::ZRS_FRIEND_INVITE_DELETE:
            Ref_InviteList(dwDa1);
            return true;
        default:
            return false;
    }
}

// Compares pointers only and never reads through Tex. Rows whose node is gone are passed over, so
// a picture counts as in use only while a live row in one of the lists shows it.
bool zrFormFriendSearch::Check_Texture(plat::UiTexture* Tex) {
    if (!Tex) return false;
    for (auto& h : _RnList)
        if (Node* r = h.get(); r && Find_Texture(5701, r, true) == Tex) return true;
    for (auto& h : _FBList)
        if (Node* r = h.get(); r && Find_Texture(5721, r, true) == Tex) return true;
    return false;
}

// ---------------------------------------------------------------- lists

void zrFormFriendSearch::_Del_List(std::vector<plat::Handle<Node>>& l) {
    // A handle may outlive its node, so each is tested first. The row is hidden before the engine
    // is told to destroy it, and the emptied list then holds no stale positions.
    for (auto& h : l)
        if (Node* n = h.get()) {
            n->setActive(false);
            if (auto* e = n->engine()) e->destroy(n);
        }
    l.clear();
}

int32_t zrFormFriendSearch::_Find(const std::vector<plat::Handle<Node>>& l, const Node* row) {
    // Without this test a null row would match the empty handle that _Recv_List stores when a
    // duplicate fails.
    if (!row) return -1;
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i].get() == row) return int32_t(i);
    return -1;
}

// Gives the first entry with that id, or -1. Zero stands for no character and is never searched
// for, so an unreadable id passed on as 0 marks nobody.
int32_t zrFormFriendSearch::_Check_Array(const std::optional<plat::Json>& a, int32_t iFCharID) {
    if (iFCharID == 0 || !a) return -1;
    for (size_t i = 0; i < a->size(); ++i)
        if (zrPayload::IntOr((*a)[i], "fchar_id") == iFCharID) return int32_t(i);
    return -1;
}

// With text the held array is replaced; with null the rows are redrawn from it. The checks that
// can refuse the call come before _Del_List, so rows and array still match after an early return.
void zrFormFriendSearch::_Recv_List(bool bFB, const std::string* StrJson) {
    const Side s = bFB ? _FB() : _Rn();
    const char* key = bFB ? "fb_list" : "rand_list";
    if (!StrJson && !*s.Array) return;
    if (zrFormSteps::Mode() != 2) return;  // a list outside the main map is dropped
    Node* tpl = (bFB ? _WI5721P : _WI5701P).get();
    if (!tpl) {
        zrObjectManager::Error_Log(bFB ? "Find WI_05721P == null" : "Find WI_05701P == null");
        return;
    }
    std::optional<plat::Json> parsed;
    if (StrJson) {
        std::string why;
        auto j = zrPayload::Parse(*StrJson, &why);
        if (!j || !j->is_object()) {
            // A list that does not read keeps the rows and the candidates held.
            zrObjectManager::Error_Log(std::string("Recv ") + key +
                                       " error : " + (why.empty() ? std::string("not an object") : why));
            return;
        }
        parsed = std::move(j);
    }
    tpl->setActive(false);
    _Del_List(*s.List);
    if (parsed) {
        // An answer lacking the array under key drops the held one, and On_Visible will then ask
        // again. An empty array stays held and is not asked for again.
        const plat::Json* a = zrPayload::Array(*parsed, key);
        if (a)
            *s.Array = *a;
        else
            s.Array->reset();
    }
    const bool none = !*s.Array || (*s.Array)->empty();
    // The social invite button appears only while there is no fb candidate to list. The random
    // list has no such button.
    if (bFB) Set_Active("button", 5716, none);
    if (none) return;
    const plat::Json& arr = **s.Array;
    // MAX_ROWS limits the rows but not the array. Entries past the limit stay in the array without
    // a row, so an index found there must be checked against the row list before use.
    const size_t n = zrRowCap::Rows(arr.size(), MAX_ROWS, bFB ? "Recv_FBList" : "Recv_SearchList");
    for (size_t i = 0; i < n; ++i) {
        Node* row = Duplicate(tpl, 0, -ROW_STEP * float(i) + ROW_TOP);
        if (row) {
            row->setName(bFB ? "WI_05721" : "WI_05701");
            row->setActive(true);
        }
        // Stored even when Duplicate failed: skipping the entry would shift each later row against
        // its candidate. The empty handle is passed over when the rows are filled.
        s.List->emplace_back(row);
    }
    for (size_t i = 0; i < n; ++i)
        if (Node* row = (*s.List)[i].get()) bFB ? _Set_DataFB(row, arr[i]) : _Set_Data(row, arr[i]);
    // Fresh rows know only their own "add" flag, so the held friend requests are laid over them
    // last.
    Refresh_List();
}

// Button and mark exclude each other: bMark true shows the mark and hides the button, false does
// the reverse. With iText 0 the label keeps its text.
void zrFormFriendSearch::_Mark(Node* row, const Side& s, bool bMark, int32_t iText) {
    if (!row) return;
    Set_Active("sprite", s.iSprite, bMark, row);
    // The mark's label sits on the mark.
    plat::UiSprite* mark = Find_Sprite(s.iSprite, row);
    if (iText && mark) Set_Field(s.iLabel, zrFormSteps::Message(iText), mark->node());
    Set_Active("button", s.iButton, !bMark, row);
}

void zrFormFriendSearch::_Set_Data(Node* row, const plat::Json& j) {
    zrFace::Paint_Row(*this, row, 5701, Find_Texture(5701, row, true), zrFace::Read_Row(j));
    _Mark(row, _Rn(), Added(j), Added(j) ? kRequested : 0);
}

void zrFormFriendSearch::_Set_DataFB(Node* row, const plat::Json& j) {
    Set_Field(5721, plat::escapeMarkup(zrPayload::TextOr(j, "fname")), row);
    Set_Field(5722, zrPayload::IntOr(j, "flevel"), row);
    Set_Field(5723, plat::escapeMarkup(zrPayload::TextOr(j, "ffb_name")), row);
    if (auto* tex = Find_Texture(5721, row, true)) {
        // Emptied first, so the row does not keep the template's picture when icons are switched
        // off or a manager is missing.
        tex->setMainTexture(nullptr);
        const zrSetting* st = zrReach::Setting();
        if (auto* fbm = zrReach::FB(); fbm && st && st->bFBIcon)
            fbm->Add_IconList(zrPayload::TextOr(j, "ffb"), tex);
    }
    if (!Added(j)) {
        _Mark(row, _FB(), false, 0);
        return;
    }
    auto* fm = zrReach::Friend();
    // An added candidate may have become a friend since. Index 3 in the friend manager gives label
    // 153, index -1 gives 152; without a friend manager it is also 152.
    const bool isFriend = fm && fm->Get_FriendIndex(zrPayload::IntOr(j, "fchar_id")) != -1;
    _Mark(row, _FB(), true, isFriend ? kFriend : kRequested);
}

// Marks candidates who also appear in the friend list form's requests. It only ever sets marks, so
// a request that has gone away is not undone here but in Ref_InviteList.
void zrFormFriendSearch::Refresh_List() {
    auto* fl = zrReach::Form<zrFormFriendList>();
    const plat::Json* co = fl ? fl->Get_CoArray() : nullptr;
    if (!co || co->empty()) return;
    for (bool bFB : {true, false}) {
        const Side s = bFB ? _FB() : _Rn();
        if (s.List->empty()) continue;
        for (const plat::Json& e : *co) {
            const int32_t i = _Check_Array(*s.Array, zrPayload::IntOr(e, "fchar_id"));
            if (i < 0) continue;
            if (size_t(i) >= s.List->size()) {
                zrObjectManager::Error_Log(zrStallText::Fill(
                    bFB ? "FBList count={0}  index={1} error" : "RnList count={0}  index={1} error",
                    {int64_t(s.List->size()), i}));
                continue;
            }
            _Mark((*s.List)[size_t(i)].get(), s, true, kRequested);
        }
    }
}

// Relabels the new friend's row from requested to friend. The array's "add" flag is not touched; a
// list not yet received is skipped.
void zrFormFriendSearch::Refresh_List(const zrFriend* f) {
    if (!f) return;
    for (bool bFB : {true, false}) {
        const Side s = bFB ? _FB() : _Rn();
        if (!*s.Array) continue;
        const plat::Json& arr = **s.Array;
        if (arr.size() != s.List->size()) {
            // Rows and candidates out of step: nothing further is marked.
            zrObjectManager::Error_Log(zrStallText::Fill(bFB ? "FBArray count={0}  FBList count={1} error"
                                                             : "RnArray count={0}  RnList count={1} error",
                                                         {int64_t(arr.size()), int64_t(s.List->size())}));
            return;
        }
        for (size_t i = 0; i < arr.size(); ++i)
            if (zrPayload::IntOr(arr[i], "fchar_id") == f->iFCharID)
                _Mark((*s.List)[i].get(), s, true, kFriend);
    }
}

void zrFormFriendSearch::Ref_InviteList(int32_t iFCharID) {
    if (iFCharID == 0) return;
    for (bool bFB : {true, false}) {
        const Side s = bFB ? _FB() : _Rn();
        if (!*s.Array) continue;
        plat::Json& arr = **s.Array;
        for (size_t i = 0; i < arr.size(); ++i) {
            if (!arr[i].is_object() || zrPayload::IntOr(arr[i], "fchar_id") != iFCharID) continue;
            // The flag is cleared in the held array as well as on the row, otherwise the next
            // rebuild would bring the mark back. This also reaches entries past the row limit,
            // which have no row to change.
            arr[i]["add"] = false;
            if (i < s.List->size()) _Mark((*s.List)[i].get(), s, false, kRequested);
        }
    }
}

// ---------------------------------------------------------------- taps

const plat::Json* zrFormFriendSearch::_Candidate(plat::UiButton* Button, bool bSelf, const Side& s,
                                                 const char* stWhat) {
    // bSelf says where the tapped button sits: on the row itself for the info tap, on a child of
    // the row for the invite tap. A null button gives a null row and ends in the -1 case.
    Node* n = Button ? Button->node() : nullptr;
    Node* row = bSelf || !n ? n : n->parent();
    const int32_t i = _Find(*s.List, row);
    if (i < 0) {
        zrObjectManager::Error_Log(std::string(stWhat) + " index = -1");
        return nullptr;
    }
    if (!*s.Array || size_t(i) >= (*s.Array)->size()) {
        zrObjectManager::Error_Log(std::string(stWhat) +
                                   (s.iSprite == 5701 ? " index > RnArray.Count" : " index > FBArray.Count"));
        return nullptr;
    }
    // Points into the held array, so it is valid only until the next list replaces that array.
    // Callers use it at once and do not keep it.
    return &(**s.Array)[size_t(i)];
}

void zrFormFriendSearch::_On_Info(plat::UiButton* Button, bool bFB) {
    const plat::Json* c = _Candidate(Button, true, bFB ? _FB() : _Rn(), bFB ? "On_FBInfo" : "On_Info");
    if (c) Ask_Card(zrPayload::IntOr(*c, "fchar_id"), 1);
}

void zrFormFriendSearch::_On_Enter(plat::UiButton* Button, bool bFB) {
    const Side s = bFB ? _FB() : _Rn();
    const plat::Json* c = _Candidate(Button, false, s, bFB ? "On_FBEnter" : "On_RandList");
    if (!c) return;
    zrFormSteps::Send(Common::ZRC_FRIEND_INVITE_NAME, zrPayload::IntOr(*c, "fchar_id"), 0);
    // A candidate was found, so Button, its node and the parent row are known to exist. The row
    // changes without waiting for the server's answer, which takes the button away from a second
    // tap.
    Node* row = Button->node()->parent();
    Set_Active("button", s.iButton, false, row);
    Set_Active("sprite", s.iSprite, true, row);
}

void zrFormFriendSearch::_On_Search() {
    plat::UiInput* in = Find_Edit(5711);
    if (!in) return;
    const std::string text = in->getValue();
    // Text that does not read as a 32-bit decimal number becomes 0 and gets the same message as an
    // empty field.
    const int32_t n = zrPayload::Decimal<int32_t>(text).value_or(0);
    auto* mm = zrReach::Message();
    if (text.empty() || n == 0) {
        if (mm) mm->Show_Message(0, kNoUserID, false);
        return;
    }
    // The length is taken from the text as typed: 12345 is refused before Check_UID is called, and
    // 123456 goes on to it.
    if (text.size() <= 5 || !zrConvert::Check_UID(text)) {
        if (mm) mm->Show_Message(0, kBadUserID, false);
        return;
    }
    // The integer division drops the last two digits, so an accepted 1234567 asks for character
    // 12345.
    Ask_Card(n / 100, 0);
}

// ---------------------------------------------------------------- answers

void zrFormFriendSearch::_Recv_FriendInvite(int32_t iCode, const std::string* StrJson) {
    auto* mm = zrReach::Message();
    if (mm) mm->Close_Wait();
    // The card is closed for success and failure alike, before the outcome is shown.
    if (auto* card = Find_FormByMode(Common::ZR_FORM_CHAR_INFO); card && card->Get_Active())
        card->Play(false, false, true);
    // A code other than 0 is itself the number of the message to show. The typed id then stays in
    // the field, and no row changes.
    if (iCode != 0) {
        if (mm) mm->Show_Message(0, iCode, false);
        return;
    }
    if (auto* in = Find_Edit(5711)) in->setValue("");
    // A payload that is no character id marks nothing.
    const int32_t id = StrJson ? zrPayload::Decimal<int32_t>(*StrJson).value_or(0) : 0;
    // The same character can stand in both lists, so both are searched. This covers invites sent
    // from the card, where no row was tapped; for a tapped row it repeats what _On_Enter has done.
    for (bool bFB : {false, true}) {
        const Side s = bFB ? _FB() : _Rn();
        const int32_t i = _Check_Array(*s.Array, id);
        if (i < 0 || size_t(i) >= s.List->size()) continue;
        Node* row = (*s.List)[size_t(i)].get();
        Set_Active("button", s.iButton, false, row);
        Set_Active("sprite", s.iSprite, true, row);
    }
    if (mm) mm->Show_MessageEx(0, kInviteSent);
}
