/*
 * Builds two lists of rows by cloning hidden template nodes, one clone per element of the server's
 * JSON arrays. ReLoad has to find the templates before an answer arrives, because the list
 * builders log and give up without them. On_Visible sends both list requests and On_RecvMsg hands
 * the answers to the builders. Each stored row pairs the payload's id with its node, so a button
 * press can be traced back to the id that the spin request carries.
 */
#include "events/zrFormTRaceMenu.h"

#include <optional>
#include <utility>

#include "competitions/zrStandingList.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrServerManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiText.h"
#include "race/zrPathList.h"
#include "race/zrRaceManager.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"
#include "ui/zrRowCap.h"

namespace S = zrFormSteps;
namespace C = Common;
using plat::Node;

namespace {

// Row n stands n steps below the first: course rows at 216, 131, 46 and record rows at 216, 60,
// -96.
constexpr float kRaceFirstY = 216, kRaceStep = 85;
constexpr float kRecordFirstY = 216, kRecordStep = 156;
constexpr int32_t kHelpTopic = 13;

// Kept apart from zrReach::Server_Second(): without a server manager the rows
// count from the object manager's own second, not from 0.
int64_t Server_Second() {
    auto* srv = zrReach::Server();
    return srv ? srv->Get_Second() : zrObjectManager::Get_Second();
}

// The course of a row's map and way; null (logged) when the course table lacks it.
std::shared_ptr<const zrPathInfo> Path(const plat::Json& j) {
    auto* rm = zrReach::Race();
    const int32_t map = zrPayload::IntOr(j, "map_no"), way = zrPayload::IntOr(j, "way_no");
    auto p = rm ? rm->Get_PathList().Get_PathInfo(map, way) : nullptr;
    if (!p)
        zrObjectManager::Error_Log("Get_PathInfo error MapNo=" + std::to_string(map) +
                                   " WayNo=" + std::to_string(way));
    return p;
}

}  // namespace

std::string zrFormTRaceMenu::Target_Text(int64_t iMs) {
    // Both texts use integer division, so parts of a second are dropped: 60,999 ms gives 60
    // seconds, 75,400 ms gives 1 minute and 15 seconds.
    if (iMs > 60999) return zrStallText::Fill(S::Message(483), {iMs / 60000, iMs / 1000 % 60});
    return zrStallText::Fill(S::Message(482), {iMs / 1000});
}

void zrFormTRaceMenu::ReLoad() {
    if (S::Mode() != 2) return;
    zrIFormBase::ReLoad();
    // Cleared first, so a template absent from the reloaded panel leaves a null handle, which the
    // list builders test for.
    _PN19911P = {};
    _PN19921P = {};
    if (!Get_FormNode()) return;
    for (auto [name, h] : {std::pair{"PN_19911P", &_PN19911P}, std::pair{"PN_19921P", &_PN19921P}})
        if (Node* t = _Find_Transform(name)) {
            *h = plat::Handle<Node>(t);
            t->setActive(false);
        }
}

void zrFormTRaceMenu::On_Visible() {
    zrIFormBase::On_Visible();
    const int32_t m = zrObjectManager::Get_DateTime(Server_Second()).iMin;
    // The start value -1 equals no clock minute, so the first opening does send the requests;
    // another opening in the same minute keeps the rows it has.
    if (m == _iMinute) return;
    _iMinute = m;
    _Del_TRaceList();
    _Del_TRecordList();
    S::Send(C::ZRC_TRACE_LIST);
    S::Send(C::ZRC_TRACE_RECORD);
}

void zrFormTRaceMenu::_Back_To_Map() {
    Play(false, false, true);
    Play(true, C::ZR_FORM_MAIN_MAP, false, true);
    if (auto* gui = zrReach::GUI()) gui->Add_CloseList(C::ZR_FORM_MAIN_MAP);
}

bool zrFormTRaceMenu::On_Escape() {
    if (!Get_Active() || S::Tutorial_Runs()) return false;
    _Back_To_Map();
    return true;
}

bool zrFormTRaceMenu::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    switch (iFID) {
        case 19911:
            _On_Roulete(Button);
            return true;
        case 19901: {
            if (auto* gui = zrReach::GUI()) gui->On_Action(C::ZRA_RF_HELP_MODE, kHelpTopic, nullptr);
            Play(true, C::ZR_FORM_HELP, false, true);
            return true;
        }
        case 19900:
            bSound = true;
            S::Play_Sound(1);
            _Back_To_Map();
            return true;
        default:
            return false;
    }
}

bool zrFormTRaceMenu::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                 const std::string* StrJson) {
    (void)usData;
    switch (usType) {
        case C::ZRS_TRACE_LIST:
            _Recv_TRaceList(dwDa1, StrJson);
            return true;
        case C::ZRS_TRACE_RECORD:
            _Recv_TRecordList(StrJson);
            return true;
        case C::ZRS_TRACE_ROULETTE:
            _Recv_Roulette(dwDa1);
            return true;
        default:
            return false;
    }
}

void zrFormTRaceMenu::_Del_TRaceList() {
    Destroy(_TRaceList);
}

void zrFormTRaceMenu::_Del_TRecordList() {
    Destroy(_TRecordList);
}

// A payload that does not parse leaves the current rows in place, while a parsed one without
// tr_list leaves the list empty, because the rows are dropped between the two checks. The date
// labels follow dwDa1 before either check.
void zrFormTRaceMenu::_Recv_TRaceList(int32_t dwDa1, const std::string* StrJson) {
    if (!StrJson) return;
    Node* tpl = _PN19911P.get();
    if (!tpl) {
        zrObjectManager::Error_Log("Refresh_List PN19911P == null");
        return;
    }
    Set_Active("label", 19901, dwDa1 != 0);
    Set_Active("label", 19902, dwDa1 != 0);
    if (dwDa1 != 0) {
        const auto dt = zrObjectManager::Get_DateTime(Server_Second());
        Set_Field(19901, zrStallText::Fill("{0} / {1}", {dt.iDay, dt.iMonth}));
    }
    auto j = zrPayload::Object(*StrJson, "Recv_TRaceList");
    if (!j) return;
    _Del_TRaceList();
    const plat::Json* ar = zrPayload::Array(*j, "tr_list");
    if (!ar) return;
    const size_t count = zrRowCap::Rows(ar->size(), MAX_COURSES, "Recv_TRaceList");
    for (size_t i = 0; i < count; ++i) {
        const plat::Json& e = (*ar)[i];
        const int32_t n = int32_t(i);
        // Number and height come from the array index, so a skipped element leaves a gap: if the
        // second of three is no object, the others are numbered 1 and 3 and stand at 216 and 46.
        if (!e.is_object()) continue;
        Node* row = Duplicate(tpl, 0, kRaceFirstY - kRaceStep * float(n));
        if (!row) continue;
        row->setName("PN_19911");
        row->setActive(true);
        // Stored before it is filled, so a row whose course is unknown is still removed with the
        // list.
        _TRaceList.emplace_back(zrPayload::IntOr(e, "id"), row);
        _Set_Data(n + 1, e, row);
    }
}

void zrFormTRaceMenu::_Set_Data(int32_t iNo, const plat::Json& j, Node* d) {
    auto p = Path(j);
    if (!p) return;
    Set_Field(19911, std::to_string(iNo), d);
    Set_Field(19912, std::to_string(p->iTotalDistance) + "m", d);
    // The name is the message numbered 40 above the map: map 3 reads message 43.
    Set_Field(19913, S::Message(zrPayload::IntOr(j, "map_no") + 40), d);
    Set_Field(19914, Target_Text(zrPayload::Int64(j, "ne_time").value_or(0)), d);
    // A missing re_time counts as 0 and disables the button, just as a sent 0 does.
    Set_Enable("button", 19911, zrPayload::Int64(j, "re_time").value_or(0) != 0, d);
}

void zrFormTRaceMenu::_Recv_TRecordList(const std::string* StrJson) {
    if (!StrJson) return;
    Node* tpl = _PN19921P.get();
    if (!tpl) {
        zrObjectManager::Error_Log("Refresh_List PN19921P == null");
        return;
    }
    auto j = zrPayload::Object(*StrJson, "Recv_TRecordList");
    if (!j) return;
    _Del_TRecordList();
    const plat::Json* ar = zrPayload::Array(*j, "tr_record");
    if (!ar) return;
    const size_t count = zrRowCap::Rows(ar->size(), MAX_RECORDS, "Recv_TRecordList");
    for (size_t i = 0; i < count; ++i) {
        const plat::Json& e = (*ar)[i];
        const int32_t n = int32_t(i);
        if (!e.is_object()) continue;
        Node* row = Duplicate(tpl, 0, kRecordFirstY - kRecordStep * float(n));
        if (!row) continue;
        row->setName("PN_19921");
        row->setActive(true);
        _TRecordList.emplace_back(zrPayload::IntOr(e, "id"), row);
        _Set_RecordData(e, row);
    }
}

void zrFormTRaceMenu::_Set_RecordData(const plat::Json& j, Node* d) {
    auto p = Path(j);
    if (!p) return;
    Set_Field(19922, std::to_string(p->iTotalDistance) + "m", d);
    Set_Field(19921, S::Message(zrPayload::IntOr(j, "map_no") + 40), d);
    Set_Field(19924, plat::escapeMarkup(zrPayload::Text(j, "h_name").value_or("")), d);
    // The payload's rank counts from 0, so rank 0 shows as 1; widening to 64 bits first keeps the
    // largest 32-bit rank from overflowing.
    Set_Field(19926, std::to_string(int64_t(zrPayload::IntOr(j, "rank")) + 1), d);
    Set_Sprite(19922, "icon_" + std::to_string(zrPayload::IntOr(j, "skin")), d);
    Set_Field(19923, zrFormStandingList::Date_Text(zrPayload::Text(j, "created_at").value_or("")), d);
    Set_Field(19925, zrStallText::Age(zrPayload::IntOr(j, "age")), d);
    Set_Field(19927, zrFormStandingList::Race_Time(zrPayload::Int64(j, "re_time").value_or(0)), d);
}

// Gives 0 for a null node and for an unlisted one, so a row whose payload id is 0 also counts as
// not found.
int32_t zrFormTRaceMenu::_Find_ID(Node* obj) const {
    for (const auto& r : _TRaceList)
        if (obj && r.Get_Object() == obj) return r.Get_ID();
    return 0;
}

void zrFormTRaceMenu::_On_Roulete(plat::UiButton* Button) {
    // The button must be a direct child of the row, since its parent is the node the search
    // compares.
    const int32_t id = _Find_ID(Button && Button->node() ? Button->node()->parent() : nullptr);
    if (id == 0) {
        zrObjectManager::Error_Log("On_Roulete id == 0");
        return;
    }
    // The wait notice stays up until _Recv_Roulette closes it, which happens before the answer's
    // code is looked at.
    if (auto* mm = zrReach::Message()) mm->Show_Wait(103);
    S::Send(C::ZRC_TRACE_ROULETTE, id);
}

void zrFormTRaceMenu::_Recv_Roulette(int32_t iCode) {
    if (auto* mm = zrReach::Message()) mm->Close_Wait();
    if (iCode != 0) {
        S::Show_MessageEx(0, iCode);
        return;
    }
    // Resetting the minute makes the next opening request both lists again, even within the minute
    // of the last request.
    _iMinute = -1;
    _Back_To_Map();
}
