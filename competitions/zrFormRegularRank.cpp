/*
 * Shows the season ranking, the daily winners and the player's own log, each filled from its own
 * server reply. Loading the interface makes the fixed ranking rows from a template; showing the
 * form then sends whichever requests are due, and On_RecvMsg hands each reply to its parser.
 * Ranking replies write over the fixed rows, while the two dated lists are destroyed and made
 * again through one shared routine that takes the row filler as a member pointer. The player's own
 * standing does not wait for these replies: it is read from the character data at each new second.
 */
#include "competitions/zrFormRegularRank.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "competitions/zrFormRegularMenu.h"
#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrServerManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiText.h"
#include "stable/zrCharManager.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrRowCap.h"

namespace {

namespace C = Common;

constexpr int32_t kMsgLog = 286;
constexpr int32_t kMsgTaken = 236;
constexpr int32_t kMsgNotYet = 235;
constexpr int64_t kDayShift = 900;  // a dated entry belongs to the day 15 minutes before its second

// A field that is missing or cannot be read as a number becomes 0, so one bad field does not cost
// the whole entry.
int32_t I(const plat::Json& j, const char* k) {
    return zrPayload::Int<int32_t>(j, k).value_or(0);
}

std::string T(const plat::Json& j, const char* k) {
    return zrPayload::Text(j, k).value_or("");
}

// The reply's JSON object; none for no text, and none with an error line for
// text that is no JSON object.
std::optional<plat::Json> Object(const std::string* StrJson, const char* func) {
    if (!StrJson) return std::nullopt;
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (j && j->is_object()) return j;
    // The parser's reason is empty when the text is valid JSON of another kind, such as an array,
    // so that case gets its own wording.
    zrObjectManager::Error_Log(std::string(func) +
                               " error : " + (why.empty() ? std::string("not an object") : why));
    return std::nullopt;
}

}  // namespace

std::string zrFormRegularRank::Day_Text(int64_t s) {
    // With the shift, an entry stamped 00:10 on the 5th is dated the 4th, and one stamped 00:15 is
    // dated the 5th.
    const auto t = zrObjectManager::Get_DateTime(s - kDayShift);
    char buf[24];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.iYear, t.iMonth, t.iDay);
    return buf;
}

// ---------------------------------------------------------------- binding

void zrFormRegularRank::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    zrIFormBase::ReLoad();
    _Init();
}

void zrFormRegularRank::_Init() {
    // Fresh rows hold no data, so the request stamps are cleared with them. No day of the month is
    // 0, so the next showing with a server manager asks for both dated lists again.
    _iDay = 0;
    _iRankSec = 0;
    _List.clear();
    _WList.clear();
    _PList.clear();
    plat::Node* form = Get_FormNode();
    if (!form) return;
    plat::Node* tpl = zrObjectManager::FindEx("WI_02705P", plat::Handle<plat::Node>(form)).get();
    if (!tpl) return;
    // The template is only a pattern for copies and stays hidden; each copy is switched on by
    // itself below.
    tpl->setActive(false);
    for (int32_t r = 0; r < ROWS; ++r) {
        // Rows step down by 30: the first lies at 30, the second at 0 and the last of the 47 at
        // -1350.
        plat::Node* row = Duplicate(tpl, 0, 30.f - 30.f * float(r));
        if (!row) continue;
        row->setName("WI_02705");
        row->setActive(true);
        // The sprite is on for odd rows only, which gives the list its alternating bands.
        Set_Active("sprite", 2705, r % 2 == 1, row);
        // The stored number is the entry's zero-based index in the ranking reply: the first row
        // holds 3, the fourth place.
        _List.emplace_back(r + 3, row);
    }
}

// ---------------------------------------------------------------- showing

void zrFormRegularRank::On_Visible() {
    zrIFormBase::On_Visible();
    _Refresh_Info();
    const int32_t now = zrObjectManager::Get_Second();
    // The stamp is taken when the request is sent, not when the reply comes. Reopening the form
    // exactly 300 seconds later still sends nothing; 301 seconds later it asks again.
    if (now - _iRankSec > RANK_SEC) {
        _iRankSec = now;
        zrFormSteps::Send(C::ZRC_REGULAR_RANK_DATA);
    }
    auto* srv = zrReach::Server();
    // Without a server manager the day is left unstamped, so the dated lists are asked for at a
    // later showing.
    if (!srv) return;
    const int32_t day = zrObjectManager::Get_DateTime(srv->Get_Second()).iDay;
    if (day == _iDay) return;
    // Stamped before the replies arrive, so closing and reopening the form in the meantime does
    // not send the two requests twice.
    _iDay = day;
    zrFormSteps::Send(C::ZRC_REGULAR_RANK_LOG);
    zrFormSteps::Send(C::ZRC_REGULAR_RANK_WIN);
}

void zrFormRegularRank::Update() {
    if (zrFormSteps::Mode() != 2) return;
    const int32_t now = zrObjectManager::Get_Second();
    if (now == _iSecond) return;
    _iSecond = now;
    _Refresh_Info();
}

void zrFormRegularRank::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)dwDa1, (void)str;
    if (iTypeID == C::ZRA_RF_REGULAR_DATA) _Refresh_Info();
}

void zrFormRegularRank::_Refresh_Info() {
    if (!Get_FormNode()) return;
    auto* cm = zrReach::Char();
    const zrCharData* pd = cm ? cm->Get_PData() : nullptr;
    if (!pd) return;
    // A player without bonus points has no place to show, so dashes stand in for the rank.
    if (pd->iBonus != 0)
        Set_Field(2701, pd->iRank);
    else
        Set_Field(2701, "---");
    Set_Field(2702, pd->iBonus);
    Set_Field(2703, pd->NumReRace);
    auto* srv = zrReach::Server();
    if (!srv) return;
    // Uses the season menu's formatter so that both forms show the same countdown text.
    Set_Field(2704, zrFormRegularMenu::Time_Left(int64_t(srv->Get_Setting().iReEndSec) - srv->Get_Second()));
}

// ---------------------------------------------------------------- replies

bool zrFormRegularRank::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                   const std::string* StrJson) {
    (void)dwDa1, (void)usData;
    // A reply of these three types counts as handled even when its content is rejected; false is
    // kept for types that belong elsewhere.
    switch (usType) {
        case C::ZRS_REGULAR_RANK_LOG:
            _Recv_RankLog(StrJson);
            return true;
        case C::ZRS_REGULAR_RANK_WIN:
            _Recv_RankWin(StrJson);
            return true;
        case C::ZRS_REGULAR_RANK_DATA:
            _Recv_RankData(StrJson);
            return true;
        default:
            return false;
    }
}

void zrFormRegularRank::_Recv_RankData(const std::string* StrJson) {
    auto j = Object(StrJson, "Recv_RankData");
    if (!j) return;
    const plat::Json* list = zrPayload::Array(*j, "re_list");
    if (!list) return;
    // At most 50 entries are used. A short list, or an entry that is no object, leaves the earlier
    // text in its place, and the entries after it keep their own positions.
    for (size_t i = 0; i < list->size() && i < size_t(ROWS + 3); ++i)
        if ((*list)[i].is_object()) _Set_Rank(i, (*list)[i]);
}

void zrFormRegularRank::_Set_Rank(size_t index, const plat::Json& j) {
    static constexpr int32_t kName[] = {2706, 2709, 2711};
    static constexpr int32_t kPoint[] = {2707, 2710, 2712};
    // The first three places have fixed fields on the form itself, so no row is passed for them.
    if (index < 3) {
        Set_Field(kName[index], plat::escapeMarkup(T(j, "n")));
        Set_Field(kPoint[index], I(j, "b"));
        return;
    }
    // Entry 3 goes to the first row and entry 49 to the last; an index without a row is ignored.
    const size_t k = index - 3;
    plat::Node* row = k < _List.size() ? _List[k].Get_Object() : nullptr;
    if (!row) return;
    Set_Field(2713, std::to_string(index + 1) + "th", row);
    Set_Field(2714, plat::escapeMarkup(T(j, "n")), row);
    Set_Field(2715, I(j, "b"), row);
}

void zrFormRegularRank::_Del(std::vector<zrObject>& rows) {
    for (auto& o : rows)
        if (plat::Node* n = o.Get_Object()) {
            // Hidden first, so a row whose node has no engine to destroy it still disappears from
            // view.
            n->setActive(false);
            if (auto* e = n->engine()) e->destroy(n);
        }
    rows.clear();
}

void zrFormRegularRank::_Rebuild(std::vector<zrObject>& rows, const char* stTemplate, float y0,
                                 const plat::Json& list, Fill fill) {
    // The old rows go before the template is looked up, so a missing template leaves the list
    // empty rather than outdated.
    _Del(rows);
    plat::Node* tpl = zrObjectManager::FindEx(stTemplate, plat::Handle<plat::Node>(Get_FormNode())).get();
    if (!tpl) {
        zrObjectManager::Error_Log(std::string("Find ") + stTemplate + " == null");
        return;
    }
    tpl->setActive(false);
    std::string name(stTemplate);
    // Copies take the template's name without its last letter, "WI_02772P" giving "WI_02772", so
    // the next search for the template cannot find a row instead.
    name.pop_back();
    const size_t n = zrRowCap::Rows(list.size(), MAX_ROWS, std::string("Rebuild ") + stTemplate);
    for (size_t i = 0; i < n; ++i) {
        const plat::Json& e = list[i];
        if (!e.is_object()) continue;
        // Placed by position in the reply, not by rows made so far: with y0 at 150, entry 2 lies
        // at 90 even if entry 1 was skipped, which leaves a gap.
        plat::Node* row = Duplicate(tpl, 0, y0 - 30.f * float(i));
        if (!row) continue;
        row->setName(name);
        row->setActive(true);
        rows.emplace_back(I(e, "id"), row);
        (this->*fill)(e, row);
    }
}

void zrFormRegularRank::_Recv_RankWin(const std::string* StrJson) {
    auto j = Object(StrJson, "Recv_RankWin");
    if (!j) return;
    const plat::Json* list = zrPayload::Array(*j, "re_win");
    // An empty list returns before the rebuild, so the rows already shown stay.
    if (!list || list->empty() || !Get_FormNode()) return;
    _Rebuild(_WList, "WI_02772P", 150, *list, &zrFormRegularRank::_Set_Win);
}

void zrFormRegularRank::_Set_Win(const plat::Json& j, plat::Node* p) {
    Set_Field(2731, Day_Text(zrPayload::Int64(j, "s").value_or(0)), p);
    Set_Field(2732, plat::escapeMarkup(T(j, "n")), p);
    Set_Field(2733, I(j, "b"), p);
}

void zrFormRegularRank::_Recv_RankLog(const std::string* StrJson) {
    auto j = Object(StrJson, "Recv_RankLog");
    if (!j) return;
    const plat::Json* list = zrPayload::Array(*j, "re_log");
    if (!list || list->empty() || !Get_FormNode()) return;
    _Rebuild(_PList, "WI_02732P", -150, *list, &zrFormRegularRank::_Set_Log);
}

void zrFormRegularRank::_Set_Log(const plat::Json& j, plat::Node* p) {
    Set_Field(2721, Day_Text(zrPayload::Int64(j, "s").value_or(0)), p);
    const int32_t r = I(j, "r");
    // Value 0 keeps the sprite that the copied row came with, 1 and 2 replace it, and from 3 on
    // the number is written in the label instead.
    if (r < 3) {
        Set_Active("sprite", 2721, true, p);
        Set_Active("label", 2722, false, p);
        if (r == 1) Set_Sprite(2721, "CO_0046", p);
        if (r == 2) Set_Sprite(2721, "CO_0047", p);
    } else {
        Set_Active("sprite", 2721, false, p);
        Set_Active("label", 2722, true, p);
        Set_Field(2722, r, p);
    }
    const int64_t w1 = I(j, "w1"), w2 = I(j, "w2"), w3 = I(j, "w3");
    // The remainder after the three counts: nr 10 with 2, 1 and 3 leaves 4. If the counts add up
    // to more than nr, it is held at 0, and the 64-bit sum cannot overflow.
    const int64_t rest = std::max<int64_t>(0, int64_t(I(j, "nr")) - w1 - w2 - w3);
    Set_Field(2723, zrStallText::Fill(zrFormSteps::Message(kMsgLog), {w1, w2, w3, rest}), p);
    Set_Field(2724, I(j, "b"), p);
}

// ---------------------------------------------------------------- buttons and leaving

void zrFormRegularRank::_Back() {
    Play(false, false, true);
    Play(true, C::ZR_FORM_REGULAR_MENU, false, true);
    if (auto* gui = zrReach::GUI()) gui->Add_CloseList(C::ZR_FORM_REGULAR_MENU);
}

bool zrFormRegularRank::On_Escape() {
    return Escape_Close(true, [this] { _Back(); });
}

bool zrFormRegularRank::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    switch (iFID) {
        case 2700:
            _Back();
            return true;
        case 2701:
        case 2702:
            // The help mode is delivered before the help form is played in: 1 for button 2701, 0
            // for button 2702.
            if (auto* gui = zrReach::GUI())
                gui->On_Action(C::ZRA_RF_HELP_MODE, iFID == 2701 ? 1 : 0, nullptr);
            Play(true, C::ZR_FORM_HELP, false, true);
            return true;
        case 2703:
            // This button and the next two send no request; they only write a fixed message in
            // field 2708.
            Set_Field(2708, zrFormSteps::Message(kMsgTaken));
            return true;
        case 2704:
        case 2705:
            Set_Field(2708, zrFormSteps::Message(kMsgNotYet));
            return true;
        default:
            return false;
    }
}
