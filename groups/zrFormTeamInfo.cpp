/*
 * Shows the player's team and carries out invite, removal, disband and leave. The page draws from
 * the record held by the team manager, and an online reply updates the points in that record and
 * sets the marks. Destructive actions pass through a confirm box whose callback sends the request;
 * the reply handlers then close the wait box through Accepted before they change anything. Slot
 * order ties it all together: id1 is the leader, and the second and third members map to fixed
 * fields, buttons and sprites.
 */
#include "groups/zrFormTeamInfo.h"

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrConvert.h"
#include "core/zrPayload.h"
#include "groups/zrGroupSteps.h"
#include "groups/zrTeamManager.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiText.h"
#include "stable/zrStallText.h"

using namespace zrGroupSteps;

namespace {

namespace C = Common;
constexpr int32_t kMsgInviteEmpty = 487, kMsgInviteBad = 488;
// In each In/Out pair, In_Season picks the first message during the season and the second outside
// it. Without a team manager the second is used.
constexpr int32_t kMsgQuitIn = 495, kMsgQuitOut = 501;
constexpr int32_t kMsgRemoveIn = 496, kMsgRemoveOut = 502;
constexpr int32_t kMsgDelete = 497, kMsgBattle = 505;
constexpr size_t kMembers = 3;

plat::Json* Team() {
    auto* tm = zrReach::Team();
    return tm ? tm->Get_TeamInfo() : nullptr;
}
int32_t My_ID() {
    auto* cm = zrReach::Char();
    return cm ? cm->Get_CharID() : 0;
}
bool In_Season() {
    auto* tm = zrReach::Team();
    return tm && tm->Check_TeamRange();
}
void Confirm_Box(const std::string& text, zrDelegate cb) {
    if (auto* m = zrReach::Message()) m->Show_Message(1, text, std::move(cb));
}
// Closes the wait box; false (with the message of a refusal) unless iCode is 0.
bool Accepted(int32_t iCode) {
    Close_Wait();
    if (iCode == 0) return true;
    zrFormSteps::Show_MessageEx(0, iCode);
    return false;
}

}  // namespace

void zrFormTeamInfo::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    Set_Sprite(22203, "dot");
    Set_Field(22206, zrFormSteps::Message(kMsgBattle));
}

void zrFormTeamInfo::On_Visible() {
    zrIFormBase::On_Visible();
    _Display_Info();
    // A request made at second 1000 blocks another at 1030 and allows one at 1031. The page has
    // already been drawn from the stored record, so skipping the request leaves the team on show.
    if (zrObjectManager::Get_Second() > _iSecond + 30) _Ask_Online();
}

void zrFormTeamInfo::_Ask_Online() {
    _iSecond = zrObjectManager::Get_Second();
    zrFormSteps::Send(C::ZRC_TEAM_ONLINE);
}

void zrFormTeamInfo::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)dwDa1, (void)str;
    if (iTypeID != C::ZRA_RF_TEAM_INFO) return;
    _Display_Info();
    // A new record may bring other members, so this request ignores the 30 second wait. It also
    // restarts that wait, which keeps On_Visible from asking again right after.
    _Ask_Online();
}

bool zrFormTeamInfo::On_Escape() {
    if (!Get_Active() || zrFormSteps::Tutorial_Runs()) return false;
    Play(false, false, true);
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    return true;
}

bool zrFormTeamInfo::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    switch (iFID) {
        case 22202:
        case 22203:
            // Button 22202 gives 0 for the second member and 22203 gives 1 for the third. The same
            // number later picks the name, goes out in the request and selects the sprite.
            _iRemove = iFID - 22202;
            _On_Remove();
            return true;
        case 22201:
            _On_Delete();
            return true;
        case 22204:
            _On_Invite();
            return true;
        case 22211:
        case 22212:
            _On_Quit();
            return true;
        default:
            return false;
    }
}

bool zrFormTeamInfo::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)usData;
    switch (usType) {
        case C::ZRS_TEAM_ONLINE:
            _Recv_TeamOnline(StrJson);
            return true;
        case C::ZRS_TEAM_INVITE:
            _Recv_TeamInvite(dwDa1);
            return true;
        case C::ZRS_TEAM_QUIT:
        case C::ZRS_TEAM_DELETE:
            _Recv_TeamLeft(dwDa1);
            return true;
        case C::ZRS_TEAM_REMOVE:
            _Recv_TeamRemove(dwDa1);
            return true;
        default:
            return false;
    }
}

int32_t zrFormTeamInfo::_Get_Index(int32_t iCharID) const {
    const plat::Json* t = Team();
    // An id of 0 marks an empty slot, so it must be turned away first; otherwise it would match
    // the first vacant place in the team.
    if (iCharID == 0 || !t) return -1;
    if (iCharID == zrSocialSteps::Number(*t, "id1")) return 0;
    if (iCharID == zrSocialSteps::Number(*t, "id2")) return 1;
    if (iCharID == zrSocialSteps::Number(*t, "id3")) return 2;
    return -1;
}

void zrFormTeamInfo::_Display_Info() {
    const plat::Json* t = Team();
    if (!t) return;
    Set_Field(22201, plat::escapeMarkup(zrPayload::TextOr(*t, "team_name")));
    Set_Field(22202, zrSocialSteps::Number(*t, "p1") + zrSocialSteps::Number(*t, "p2") +
                         zrSocialSteps::Number(*t, "p3"));
    Set_Field(22203, zrPayload::TextOr(*t, "m1"));
    Set_Field(22204, zrPayload::TextOr(*t, "m2"));
    Set_Field(22205, zrPayload::TextOr(*t, "m3"));
    if (zrPayload::TextOr(*t, "m2").empty()) Set_Sprite(22204, "dot");
    if (zrPayload::TextOr(*t, "m3").empty()) Set_Sprite(22205, "dot");
    const int32_t me = My_ID();
    // The leader is whoever stands in id1. That choice switches between two widgets, and the
    // buttons below are set only for the widget in use.
    const bool leader = zrSocialSteps::Number(*t, "id1") == me;
    Set_Active("widget", 22200, leader);
    Set_Active("widget", 22210, !leader);
    if (leader) {
        // A removal button shows only while its slot holds a member, so the leader cannot pick an
        // empty place.
        Set_Active("button", 22202, zrSocialSteps::Number(*t, "id2") != 0);
        Set_Active("button", 22203, zrSocialSteps::Number(*t, "id3") != 0);
    } else {
        const bool second = zrSocialSteps::Number(*t, "id2") == me;
        Set_Active("button", 22211, second);
        Set_Active("button", 22212, !second);
    }
    // The team menu listens for this and shows or hides its out-of-season notice, so each redraw
    // of the page refreshes the notice too.
    Broadcast(C::ZRA_RF_TEAM_STATE, 0);
}

void zrFormTeamInfo::_Recv_TeamOnline(const std::string* StrJson) {
    if (zrFormSteps::Mode() != 2 || !StrJson) return;
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("Recv_TeamOnline error : " + (j ? std::string("not an object") : why));
        return;
    }
    const int32_t p1 = zrSocialSteps::Number(*j, "p1"), p2 = zrSocialSteps::Number(*j, "p2"),
                  p3 = zrSocialSteps::Number(*j, "p3");
    // The new points are written back into the record, so a later _Display_Info shows the same
    // total instead of the older one.
    if (plat::Json* t = Team()) {
        (*t)["p1"] = p1;
        (*t)["p2"] = p2;
        (*t)["p3"] = p3;
    }
    Set_Field(22202, p1 + p2 + p3);
    const plat::Json* ary = zrPayload::Array(*j, "ary");
    // The points are already stored and shown here, so a reply without the array still updates the
    // total and leaves the marks alone.
    if (!ary) return;
    if (ary->size() > kMembers)
        zrObjectManager::Error_Log("Recv_TeamOnline ary count = " + std::to_string(ary->size()) + " > 3");
    const int32_t me = My_ID();
    const int64_t now = zrObjectManager::Get_Second();
    for (size_t i = 0; i < ary->size() && i < kMembers; ++i) {
        const plat::Json& e = (*ary)[i];
        const int32_t id = zrSocialSteps::Number(e, "char_id");
        const int32_t s = _Get_Index(id);
        if (s < 0) {
            Set_Sprite(22203 + int32_t(i), "dot");
            continue;
        }
        const int64_t ltime = zrPayload::Int64(e, "ltime", zrPayload::NUMBER).value_or(0);
        // The player's own entry counts as online whatever its time says. For the others, 89
        // seconds since ltime is online and 90 is not; a missing ltime is read as 0.
        const bool on = id == me || now - ltime < kOnlineSecs;
        Set_Sprite(22203 + s, on ? "green_dot" : "dot");
    }
}

// Text that yields no number counts as 0 and gets the same message as empty text. A valid id needs
// at least six characters and the approval of Check_UID; what is sent drops the last two digits,
// so 1234567 would go out as 12345. pSend may be null and is written only on success.
int32_t zrFormTeamInfo::Invite_Rule(const std::string& text, int32_t* pSend) {
    const int32_t n = zrPayload::Decimal<int32_t>(text).value_or(0);
    if (text.empty() || n == 0) return kMsgInviteEmpty;
    if (text.size() > 5 && zrConvert::Check_UID(text)) {
        if (pSend) *pSend = n / 100;
        return 0;
    }
    return kMsgInviteBad;
}

void zrFormTeamInfo::_On_Invite() {
    auto* edit = Find_Edit(22201);
    if (!edit) return;
    int32_t send = 0;
    if (int32_t c = Invite_Rule(edit->getValue(), &send)) {
        if (auto* m = zrReach::Message()) m->Show_Message(0, c, false);
        return;
    }
    Request(C::ZRC_TEAM_INVITE, send, 0);
}

// Success shows no message; the wait box simply closes.
void zrFormTeamInfo::_Recv_TeamInvite(int32_t iCode) {
    Accepted(iCode);
}

void zrFormTeamInfo::_On_Remove() {
    const plat::Json* t = Team();
    if (!t) return;
    const int32_t msg = In_Season() ? kMsgRemoveIn : kMsgRemoveOut;
    const std::string name = zrPayload::TextOr(*t, _iRemove == 0 ? "m2" : "m3");
    Confirm_Box(zrStallText::Fill(zrFormSteps::Message(msg), plat::escapeMarkup(name)),
                [this] { Request(C::ZRC_TEAM_REMOVE, _iRemove, 0); });
}

void zrFormTeamInfo::_On_Delete() {
    const plat::Json* t = Team();
    if (!t) return;
    Confirm_Box(zrStallText::Fill(zrFormSteps::Message(kMsgDelete),
                                  plat::escapeMarkup(zrPayload::TextOr(*t, "team_name"))),
                [] { Request(C::ZRC_TEAM_DELETE, 0, 0); });
}

void zrFormTeamInfo::_On_Quit() {
    const plat::Json* t = Team();
    if (!t) return;
    const int32_t msg = In_Season() ? kMsgQuitIn : kMsgQuitOut;
    Confirm_Box(
        zrStallText::Fill(zrFormSteps::Message(msg), plat::escapeMarkup(zrPayload::TextOr(*t, "team_name"))),
        [] { Request(C::ZRC_TEAM_QUIT, 0, 0); });
}

// Leaving and disbanding end the same way: the local record is cleared, then the menu and its four
// pages are closed and the main map is requested. A refusal returns earlier and keeps both the
// record and the open pages.
void zrFormTeamInfo::_Recv_TeamLeft(int32_t iCode) {
    if (!Accepted(iCode)) return;
    if (auto* tm = zrReach::Team()) tm->Clear();
    Play(false, C::ZR_FORM_TEAM_MENU, false, true);
    for (int32_t id :
         {C::ZR_FORM_TEAM_INFO, C::ZR_FORM_TEAM_LIST, C::ZR_FORM_TEAM_RANK, C::ZR_FORM_TEAM_REWARD})
        Play(false, id, false, true);
    if (auto* gui = zrReach::GUI()) gui->Add_CloseList(C::ZR_FORM_MAIN_MAP);
}

void zrFormTeamInfo::_Recv_TeamRemove(int32_t iCode) {
    if (!Accepted(iCode)) return;
    _Display_Info();
    // _iRemove 0 gives sprite 22204 and 1 gives 22205, the marks of the second and third members.
    // This comes after the redraw, which resets a mark only where the name is empty.
    Set_Sprite(22204 + _iRemove, "dot");
}
