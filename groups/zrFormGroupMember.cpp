/*
 * Asks for the group's members, holds the reply as JSON and builds one row per member from a
 * hidden template. _Reload_Member empties the list and sends the request, _Recv_GroupMember fills
 * the list, and Refresh_List sorts it and rebuilds the rows. The shared group info carries the
 * member count, and a difference between that count and the held list triggers a new request. A
 * tap on a row's button finds the member by the row's index, so list and rows must keep the same
 * order.
 */
#include "groups/zrFormGroupMember.h"

#include <algorithm>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "groups/zrFormGroupControl.h"
#include "groups/zrGroupSteps.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTexture.h"
#include "social/zrFace.h"
#include "stable/zrStallText.h"
#include "ui/zrRowCap.h"

using namespace zrGroupSteps;
using plat::Node;

namespace {

// Added to a member's g_pos to get the message id of the title: g_pos 1 reads message 1091.
constexpr int32_t kPosName = 1090;
// Both are negative so that they cannot be mistaken for a received count, which may be 0.
constexpr int32_t kFromPage = -1, kCountOnly = -2;
// The order must match the entries of the popup list, whose index picks the key.
constexpr const char* kSortKeys[] = {"level", "updated", "sum_bo"};

// A key that yields no integer counts as 0, so incomplete member data still sorts and displays.
int64_t Num(const plat::Json& j, const char* k) {
    return zrPayload::Int64(j, k).value_or(0);
}

}  // namespace

void zrFormGroupMember::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _iCharID = 0;
    _iSortMode = 0;
    _WI11601P = zrObjectManager::FindEx("WI_11601P", plat::Handle<Node>(Get_FormNode()));
    // The template stays hidden; Refresh_List switches on each copy it makes.
    if (auto* t = _WI11601P.get()) t->setActive(false);
    _PL11601 = nullptr;
    if (auto pl = zrObjectManager::FindEx("PL_11601", plat::Handle<Node>(Get_FormNode())))
        _PL11601 = plat::Handle<plat::UiPopupList>(pl->getComponent<plat::UiPopupList>());
    // The label's change event only signals that the choice moved; _On_SortChange reads the actual
    // index from the popup list.
    if (auto* l = Find_Label(11610)) l->OnChange.Set([this](plat::UiLabel&) { _On_SortChange(); });
    _ObjList.clear();  // the rows went with the old scene
    _MemList.clear();
}

void zrFormGroupMember::On_Visible() {
    zrIFormBase::On_Visible();
    // A roster just asked for is on its way: the count is shown, not compared.
    const bool ask = _MemList.empty() || zrObjectManager::Get_Second() > _iSecond + KEEP_SECONDS;
    if (ask) _Reload_Member();
    // After a request the list is empty, so comparing it with the count here would send a second
    // request at once.
    _Refresh_Info(ask ? kCountOnly : kFromPage);
}

void zrFormGroupMember::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)dwDa1, (void)str;
    if (zrFormSteps::Mode() == 2 && Get_FormPanel() && iTypeID == Common::ZRA_RF_GROUP_INFO)
        _Refresh_Info(kFromPage);
}

// A reply's NumMember (0 included) rewrites the count; kFromPage compares the
// held list with the count and asks again when they differ; kCountOnly shows it.
void zrFormGroupMember::_Refresh_Info(int32_t NumMember) {
    auto* gm = zrReach::Group();
    plat::Json* info = gm ? gm->Get_GroupInfo() : nullptr;
    if (!info) return;
    // This writes into the group info shared with the other group forms, not into a local copy.
    if (NumMember >= 0) (*info)["num_m"] = NumMember;
    const int64_t num = Num(*info, "num_m");
    Set_Field(11601, zrStallText::Fill("{0}/{1}", {num, Num(*info, "max_m")}));
    // With 12 members held and num_m at 13, the roster is asked for again.
    if (NumMember == kFromPage && int64_t(_MemList.size()) != num) _Reload_Member();
}

// Drops the list and its rows together, so no row is left pointing at a missing entry, then notes
// the time for the age check in On_Visible.
void zrFormGroupMember::_Reload_Member() {
    _MemList.clear();
    _Del_MemberList();
    zrFormSteps::Send(Common::ZRC_GROUP_MEMBER, 0, 0);
    _iSecond = zrObjectManager::Get_Second();
}

void zrFormGroupMember::_Del_MemberList() {
    // The nodes must be destroyed before the list is cleared, as it holds the handles used to
    // reach them.
    for (auto& o : _ObjList) Destroy(o.Get_Object());
    _ObjList.clear();
}

void zrFormGroupMember::_Sort_List() {
    // An index outside the three keys leaves the list in its present order.
    if (_iSortMode < 0 || _iSortMode > 2) return;
    const char* key = kSortKeys[_iSortMode];
    // Sorts from highest to lowest. Members with equal values may change places, because std::sort
    // does not keep their order.
    std::sort(_MemList.begin(), _MemList.end(),
              [key](const plat::Json& a, const plat::Json& b) { return Num(a, key) > Num(b, key); });
}

void zrFormGroupMember::Refresh_List() {
    if (zrFormSteps::Mode() != 2) return;
    Node* tpl = _WI11601P.get();
    if (!tpl) {
        zrObjectManager::Error_Log("Find WI_11601P == null");
        return;
    }
    _Del_MemberList();
    if (_MemList.empty()) return;
    // Sorting before the cap means that a roster above MAX_ROWS shows the members ranking highest
    // by the chosen key.
    _Sort_List();
    const size_t n = zrRowCap::Rows(_MemList.size(), MAX_ROWS, "Refresh_List members");
    for (size_t i = 0; i < n; ++i) {
        // Row 0 sits at y = -8, row 1 at -104 and row 2 at -200.
        Node* row = Duplicate(tpl, 0, -ROW_STEP * float(i) - 8);
        if (!row) continue;
        row->setName("WI_11601");
        row->setActive(true);
        _ObjList.emplace_back(int32_t(Num(_MemList[i], "id")), row);
        _Set_Data(_MemList[i], row);
    }
    if (auto* sv = Find_ScrollView(11601)) {
        sv->updatePosition();
        // Position and clip offset are reset together, so a rebuilt list does not keep the earlier
        // scroll offset.
        sv->node()->setLocalPosition({-5, -50, 0});
        if (auto* p = sv->node()->getComponent<plat::UiPanel>()) p->vClipOffset = {0, 0};
    }
}

void zrFormGroupMember::_Set_Data(const plat::Json& j, Node* d) {
    auto* cm = zrReach::Char();
    const int64_t id = Num(j, "id");
    // The player's own row gets no control button.
    Set_Active("button", 11601, !cm || id != cm->Get_CharID(), d);
    // Names are escaped so that markup characters in them show as plain text.
    Set_Field(11602, plat::escapeMarkup(zrPayload::Text(j, "name").value_or("")), d);
    const int64_t pos = Num(j, "g_pos");
    // Position 0 has no title and leaves the field blank.
    Set_Field(11603, pos != 0 ? zrFormSteps::Message(int32_t(kPosName + pos)) : std::string(), d);
    Set_Field(11604, zrStallText::Fill("{0}", {Num(j, "level")}), d);
    Set_Field(11605, zrStallText::Age_Text(Num(j, "updated")), d);
    Set_Field(11606, zrStallText::Fill("{0}", {Num(j, "sum_bo")}), d);
    zrFace::Paint(Find_Texture(11601, d), zrPayload::Text(j, "fb").value_or(""), int32_t(Num(j, "pa_shirt")));
}

void zrFormGroupMember::_On_SortChange() {
    auto* pl = _PL11601.get();
    if (!pl) return;
    const int32_t mode = pl->getIndex();
    // Choosing the current order again does not rebuild the rows.
    if (mode == _iSortMode) return;
    _iSortMode = mode;
    Refresh_List();
}

// Returns the index of the row with this node, or -1 for null or an unknown node.
int32_t zrFormGroupMember::_Find_Index(const Node* obj) const {
    for (size_t i = 0; i < _ObjList.size(); ++i)
        if (obj && _ObjList[i].Get_Object() == obj) return int32_t(i);
    return -1;
}

bool zrFormGroupMember::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)bSound;
    if (iFID != 11601) return false;
    _On_Control(Button);
    return true;
}

void zrFormGroupMember::_On_Control(plat::UiButton* Button) {
    // The button has to be a direct child of the row, since only its parent is looked up.
    const int32_t i = _Find_Index(Button && Button->node() ? Button->node()->parent() : nullptr);
    if (i == -1) {
        zrObjectManager::Error_Log("On_Control index = -1");
        return;
    }
    if (size_t(i) >= _MemList.size()) {
        zrObjectManager::Error_Log("On_Control index > MemList.Count");
        return;
    }
    const plat::Json& m = _MemList[size_t(i)];
    _iCharID = int32_t(Num(m, "id"));
    const std::string name = zrPayload::Text(m, "name").value_or("");
    if (auto* gui = zrReach::GUI()) gui->On_Action(Common::ZRA_RF_FRIEND_NAME, _iCharID, &name);
    if (auto* f = zrReach::Form<zrFormGroupControl>()) {
        // The popup gets its member before it is opened.
        f->Set_Data(&m);
        Play(true, f, false);
    }
}

bool zrFormGroupMember::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                   const std::string* StrJson) {
    (void)usData;
    switch (usType) {
        case Common::ZRS_GROUP_MEMBER:
            _Recv_GroupMember(StrJson);
            return true;
        case Common::ZRS_GROUP_MEMBER_RELOAD:
            _Reload_Member();
            return true;
        case Common::ZRS_GROUP_DELETE:
            _Recv_GroupDelete(dwDa1);
            return true;
        case Common::ZRS_GROUP_CHANGE:
            _Recv_GroupChange(dwDa1);
            return true;
        default:
            return false;
    }
}

// The received count becomes num_m, 0 included, and the reply never asks
// again: an empty list against a non-zero count would otherwise loop.
void zrFormGroupMember::_Recv_GroupMember(const std::string* StrJson) {
    std::string why;
    auto j = StrJson ? zrPayload::Parse(*StrJson, &why) : std::nullopt;
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("Recv_GroupMember error : " + (j ? std::string("not an object") : why));
        return;
    }
    // A reply that fails to parse has already returned above, leaving the list as it was. From
    // here on the new reply replaces it, and a reply without member entries leaves it empty.
    _MemList.clear();
    if (const plat::Json* a = zrPayload::Array(*j, "member_list"))
        for (const plat::Json& e : *a)
            if (e.is_object()) _MemList.push_back(e);
    Refresh_List();
    // Entries that are not objects were skipped, so the count written is that of the members kept.
    _Refresh_Info(int32_t(_MemList.size()));
}

void zrFormGroupMember::_Recv_GroupDelete(int32_t iCode) {
    Close_Wait();
    if (iCode != 0) {
        if (auto* m = zrReach::Message()) m->Show_Message(0, iCode, false);
        return;
    }
    // Code 0 means the removal went through: the old roster is dropped and a fresh one requested.
    _MemList.clear();
    _Del_MemberList();
    zrFormSteps::Send(Common::ZRC_GROUP_MEMBER, 0, 0);
}

void zrFormGroupMember::_Recv_GroupChange(int32_t iCode) {
    Close_Wait();
    // Only a non-zero code shows a message; this method does not touch the roster itself.
    if (iCode != 0)
        if (auto* m = zrReach::Message()) m->Show_Message(0, iCode, false);
}

// Tells whether the texture is the face picture of one of the current rows.
bool zrFormGroupMember::Check_Texture(plat::UiTexture* Tex) {
    if (!Tex) return false;
    for (const auto& o : _ObjList)
        if (Node* row = o.Get_Object(); row && Find_Texture(11601, row) == Tex) return true;
    return false;
}
