/*
 * Lists the group's members for the battle and lets the leader switch who takes part. Showing the
 * page requests the list when one is due; the reply fills _List, which pairs each member's JSON
 * with its row node, and clicks, switches and the count all work from it. A click finds its row,
 * keeps the member's id in _iSelID and sends the request, and the reply is applied to that id.
 * Switches pushed by the server bring their own id and end in the same _Switch.
 */
#include "groups/zrFormGroupBattleMember.h"

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrPayload.h"
#include "core/zrServerManager.h"
#include "groups/zrGroupSteps.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "social/zrFace.h"
#include "stable/zrStallText.h"
#include "standings/zrBattleManager.h"
#include "ui/zrRowCap.h"

using namespace zrGroupSteps;

namespace {

namespace C = Common;
using plat::Node;

constexpr int32_t kMsgNotLeader = 439;
constexpr int32_t kMsgPosition = 1090;

}  // namespace

void zrFormGroupBattleMember::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _iSelID = 0;
    // Forgetting the last request lets the next showing ask again without waiting out the
    // interval, as long as the device second is past 20.
    _iSecond = 0;
    _List.clear();
    _WI18211 = nullptr;
    if (!Get_FormNode()) return;
    auto sv = zrObjectManager::FindEx("SV_18200", plat::Handle<Node>(Get_FormNode()));
    if (sv.get()) _WI18211 = zrObjectManager::FindEx("WI_18211P", sv);
    // The template only serves as the source for copies, so it is hidden and each copy is switched
    // on by itself.
    if (auto* t = _WI18211.get()) t->setActive(false);
    Set_Field(18201, "");
    Set_Field(18202, "");
}

void zrFormGroupBattleMember::On_Visible() {
    const int32_t now = zrObjectManager::Get_Second();
    // The comparison is strict: after a request at second 100, a showing at 120 keeps the rows,
    // and one at 121 drops them and asks again.
    if (_iSecond + LIST_POLL_SEC < now) {
        _iSecond = now;
        _Del_List();
        zrFormSteps::Send(C::ZRC_GROUP_BATTLE_MEMBER, 0, 0);
    }
    // Stands outside the interval check, so the server learns of the page at every showing.
    zrFormSteps::Send(C::ZRC_MAIN_MODE, 0, uint16_t(C::ZR_FORM_GROUP_BATTLE_MEMBER));
}

void zrFormGroupBattleMember::Update() {
    if (zrFormSteps::Mode() != 2 || !Get_Active()) return;
    // Update may pass this test several times within one such second; that only writes the same
    // text again.
    if (zrObjectManager::Get_Second() % 10 == 0) _Refresh_Time();
}

void zrFormGroupBattleMember::_Del_List() {
    // The nodes go first, because the entries are what leads to them.
    for (auto& o : _List) Destroy(o.Get_Object());
    _List.clear();
}

void zrFormGroupBattleMember::_Recv_Member(const std::string* StrJson) {
    if (!StrJson) return;
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("Recv_Member error : " +
                                   (why.empty() ? std::string("not an object") : why));
        return;
    }
    // Old rows are dropped only after the payload has parsed, so a broken reply leaves the list on
    // screen, while an empty array clears it.
    _Del_List();
    const plat::Json* ar = zrPayload::Array(*j, "gb_mlist");
    if (!ar || ar->empty()) return;
    Node* tpl = _WI18211.get();
    const size_t count = zrRowCap::Rows(ar->size(), MAX_ROWS, "Recv_Member");
    for (size_t i = 0; i < count; ++i) {
        const plat::Json& e = (*ar)[i];
        const int32_t n = int32_t(i);
        if (!tpl || !e.is_object()) continue;
        // The place follows the index in the reply: 210 for the first row, 105 for the second, 0
        // for the third. A skipped entry keeps its slot, since n counts it too.
        Node* row = Duplicate(tpl, 0, 210 - 105.0f * float(n));
        if (!row) continue;
        row->setName("WI_18211");
        row->setActive(true);
        _List.emplace_back(e, row);
        _Set_Data(_List.back().Get_Json(), row);
    }
    _Refresh_Num();
}

void zrFormGroupBattleMember::_Set_Data(const nlohmann::json& j, Node* d) {
    Set_Field(18211, plat::escapeMarkup(zrPayload::Text(j, "name").value_or("")), d);
    Set_Field(18213, zrSocialSteps::Number(j, "level"), d);
    Set_Field(18215, zrSocialSteps::Number(j, "sum_bo"), d);
    const int32_t pos = zrSocialSteps::Number(j, "g_pos");
    // The position is an offset to the message number, so g_pos 2 shows message 1092; position 0
    // leaves the field blank.
    Set_Field(18212, pos != 0 ? zrFormSteps::Message(kMsgPosition + pos) : std::string(), d);
    _Set_Signup(zrSocialSteps::Number(j, "ba3_sign") != 0, d);
    zrFace::Paint(Find_Texture(18211, d), zrPayload::Text(j, "fb").value_or(""),
                  zrSocialSteps::Number(j, "pa_shirt"), 0);
    Set_Field(18214, zrStallText::Age_Text(zrPayload::Int64(j, "updated", zrPayload::NUMBER).value_or(0)), d);
}

void zrFormGroupBattleMember::_Set_Signup(bool bSign, Node* d) {
    plat::UiButton* bu = Find_Button(18211, d);
    // The mark lies below the button's "Animation" child, so the sprite is looked up from there
    // and not from the row.
    Node* anim = bu ? bu->node()->findChild("Animation") : nullptr;
    if (!anim) return;
    Set_Active("sprite", 18211, bSign, anim);
}

void zrFormGroupBattleMember::_Refresh_Num() {
    const nlohmann::json* g = GBattle();
    if (!g) return;
    int64_t n = 0;
    // Counting the entries afresh keeps the number in step with the marks: three set flags and a
    // max_mem of 20 read "3/20". Members beyond the row cap are not counted.
    for (auto& o : _List)
        if (zrSocialSteps::Number(o.Get_Json(), "ba3_sign") != 0) ++n;
    Set_Field(18202, zrStallText::Fill("{0}/{1}", {n, int64_t(zrSocialSteps::Number(*g, "max_mem"))}));
}

void zrFormGroupBattleMember::_Refresh_Time() {
    const nlohmann::json* g = GBattle();
    if (!g) return;
    // Measured against the server's clock, not the device's: 150 seconds before the start show 150
    // / 60 = 2 minutes.
    const int64_t d =
        zrPayload::Int64(*g, "start_sec", zrPayload::NUMBER).value_or(0) - zrReach::Server_Second();
    Set_Field(18201, Minutes_Left(d));
}

zrJObject* zrFormGroupBattleMember::_Find_Object(int32_t iCharID) {
    // _iSelID is 0 until a member is picked, so 0 means no member and must not match an entry.
    if (iCharID == 0) return nullptr;
    for (auto& o : _List)
        if (zrSocialSteps::Number(o.Get_Json(), "char_id") == iCharID) return &o;
    return nullptr;
}

zrJObject* zrFormGroupBattleMember::_Find_Object(const Node* obj) {
    if (!obj) return nullptr;
    for (auto& o : _List)
        if (o.Get_Object() == obj) return &o;
    return nullptr;
}

void zrFormGroupBattleMember::_On_Enter(plat::UiButton* Button) {
    if (!Button) return;
    auto* cm = zrReach::Char();
    const zrCharData* me = cm ? cm->Get_PData() : nullptr;
    // Only group position 1 may switch a sign-up; a player without a record gets the same message.
    if (!me || me->iGPos != 1) {
        zrFormSteps::Show_MessageEx(0, kMsgNotLeader);
        return;
    }
    // The button must be a direct child of its row, because the entry is found by comparing the
    // button's parent with the row node.
    zrJObject* o = _Find_Object(Button->node()->parent());
    if (!o) {
        zrObjectManager::Error_Log("On_Enter j == null");
        return;
    }
    _iSelID = zrSocialSteps::Number(o->Get_Json(), "char_id");
    // Sends the flag as it stands, not the wanted one: a signed-up member goes out with 1, and
    // _Switch reads a 1 as the state to leave.
    Request(C::ZRC_GROUP_BATTLE_SELECT, _iSelID, uint16_t(zrSocialSteps::Number(o->Get_Json(), "ba3_sign")));
}

void zrFormGroupBattleMember::_Switch(zrJObject* o, uint16_t usData) {
    // The member may not be in the list, for example beyond the row cap; then only the count is
    // redrawn.
    if (o) {
        o->Get_Json()["ba3_sign"] = usData == 0 ? 1 : 0;
        _Set_Signup(usData == 0, o->Get_Object());
    }
    _Refresh_Num();
}

void zrFormGroupBattleMember::_Recv_Select(int32_t iCode, uint16_t usData) {
    // Comes before the code is checked, so a refusal ends the wait as well.
    Close_Wait();
    if (iCode != 0) {
        zrFormSteps::Show_MessageEx(0, iCode);
        return;
    }
    _Switch(_Find_Object(_iSelID), usData);
}

void zrFormGroupBattleMember::_Recv_IntSelect(int32_t iCharID, uint16_t usData) {
    if (zrFormSteps::Mode() != 2 || !Get_Active()) return;
    _Switch(_Find_Object(iCharID), usData);
}

bool zrFormGroupBattleMember::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                         const std::string* StrJson) {
    switch (usType) {
        case C::ZRS_GROUP_BATTLE_MEMBER:
            _Recv_Member(StrJson);
            return true;
        case C::ZRS_GROUP_BATTLE_SELECT:
            _Recv_Select(dwDa1, usData);
            return true;
        case C::ZRI_GROUP_BATTLE_SELECT:
            _Recv_IntSelect(dwDa1, usData);
            return true;
        default:
            return false;
    }
}

bool zrFormGroupBattleMember::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)bSound;
    switch (iFID) {
        case 18211:
            _On_Enter(Button);
            return true;
        case 18200:
            Play(false, false, true);
            Play(true, C::ZR_FORM_GROUP_BATTLE_MENU, false, true);
            zrFormSteps::Send(C::ZRC_MAIN_MODE, 0, uint16_t(C::ZR_FORM_MAIN_MAP));
            return true;
        default:
            return false;
    }
}

bool zrFormGroupBattleMember::Check_Texture(plat::UiTexture* Tex) {
    if (!Tex) return false;
    // Every row uses the id 18211 for its picture, so the texture is looked up inside each row and
    // compared by pointer.
    for (auto& o : _List)
        if (Node* row = o.Get_Object(); row && Find_Texture(18211, row) == Tex) return true;
    return false;
}
