/*
 * Keeps three race lists, past, today and coming, and lays them out on nine fixed rows whose
 * control numbers are computed from a row's base number. Showing the form asks for the lists when
 * the server day changed or one is missing, then draws what it already holds; replies replace a
 * list and redraw its part. The number of today's races, _NumNow, is the shared pivot: it decides
 * where coming races start and which list a tapped row belongs to. Taps fill one detail panel from
 * the stored lists without asking the server.
 */
#include "competitions/zrFormMatchZrList.h"

#include <algorithm>
#include <cstdio>

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrServerManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {

namespace C = Common;

constexpr int32_t kMsgToday = 380;
constexpr int32_t kHelpTopic = 4;
constexpr int32_t kCloseMinutes = 15;

// A missing or unusable value reads as 0, so incomplete entries still draw.
int32_t I(const plat::Json& j, const char* k) {
    return zrPayload::Int<int32_t>(j, k).value_or(0);
}

// The format must take exactly two integers; results longer than 31 characters are cut.
std::string Two(const char* fmt, int32_t a, int32_t b) {
    char buf[32];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}

}  // namespace

std::string zrFormMatchZrList::Close_Time(int32_t iHour, int32_t iMinute) {
    int32_t m = iMinute - kCloseMinutes, h = iHour;
    // Borrows an hour, then wraps the day: a start at 00:10 gives minute -5, so 55, and hour -1,
    // so 23, shown as "23 : 55".
    if (m < 0) {
        m += 60;
        h -= 1;
    }
    if (h < 0) h += 24;
    return Two("%02d : %02d", h, m);
}

void zrFormMatchZrList::On_Visible() {
    zrIFormBase::On_Visible();
    auto* srv = zrReach::Server();
    // Without a server manager the day is 0, which is also the starting value of _iDay; the check
    // for missing lists then triggers the first request.
    const int32_t day = srv ? zrObjectManager::Get_DateTime(srv->Get_Second()).iDay : 0;
    if (day != _iDay) {
        // The old lists are not dropped here, so they stay on screen until the replies replace
        // them.
        _iDay = day;
        zrFormSteps::Send(C::ZRC_MATCH_ZR_LIST);
    } else if (!_ZrNow || !_ZrPrev || !_ZrNext) {
        zrFormSteps::Send(C::ZRC_MATCH_ZR_LIST);
    }
    // All rows are emptied first, because the refresh steps write just the rows they have entries
    // for.
    for (int32_t n = FIRST_ROW; n <= LAST_ROW; n += ROW_STEP) _Clear(n);
    _Clear_Select();
    _Refresh();
    Set_Active("button", 16703, false);
}

// ---------------------------------------------------------------- rows

void zrFormMatchZrList::_Clear(int32_t iFID) {
    // iFID is the row's base number. Row 16731 has texts 16731 and 16732, a button and a badge
    // 16731, a background 16732 and a selection mark 16733.
    Set_Field(iFID, "");
    Set_Field(iFID + 1, "");
    Set_Enable("button", iFID, false);
    Set_Active("sprite", iFID, false);
}

void zrFormMatchZrList::_Clear_From(int32_t iFID) {
    // With seven races today the lower rows are all taken, so none is left to clear.
    if (_NumNow > LOWER_ROWS - 1) return;
    for (int32_t n = iFID; n <= LAST_ROW; n += ROW_STEP) _Clear(n);
}

void zrFormMatchZrList::_Clear_Select() {
    for (int32_t n = FIRST_ROW; n <= LAST_ROW; n += ROW_STEP) Set_Active("sprite", n + 2, false);
    Set_Active("widget", 16701, false);
}

void zrFormMatchZrList::_Set_Data(int32_t iFID, Kind eKind, const plat::Json& d) {
    Set_Enable("button", iFID, true);
    Set_Active("sprite", iFID, true);
    if (eKind == TODAY) {
        Set_Field(iFID, zrFormSteps::Message(kMsgToday));
        Set_Sprite(iFID + 1, "schedule_table_01");
    } else {
        // A past row sets no background and keeps the picture it has.
        if (eKind == COMING) Set_Sprite(iFID + 1, "schedule_table_02");
        Set_Field(iFID, std::to_string(I(d, "year")) + "." + std::to_string(I(d, "month")) + "." +
                            std::to_string(I(d, "day")));
    }
    const int32_t sp = I(d, "sp_race");
    // The special race number picks both badge and name: 499 gives "zr" and 500 gives "zs". Four
    // numbers in a row share a name, as 8 to 11 all give message 1202.
    Set_Sprite(iFID, Badge(sp));
    Set_Field(iFID + 1, zrFormSteps::Message(Name_Message(sp)));
}

void zrFormMatchZrList::_Refresh_Now() {
    // _NumNow keeps its value without a list. It starts at 1, so one row stays reserved for today
    // and coming races begin at 16741.
    if (!_ZrNow) return;
    // Kept within 0 to 7, which the row arithmetic of the coming list depends on. An empty list
    // gives 0 and lets coming races start at 16731.
    _NumNow = int32_t(std::min(_ZrNow->size(), size_t(LOWER_ROWS)));
    for (int32_t i = 0; i < _NumNow; ++i) _Set_Data(TODAY_ROW + ROW_STEP * i, TODAY, (*_ZrNow)[size_t(i)]);
}

void zrFormMatchZrList::_Refresh_Prev() {
    if (!_ZrPrev) return;
    const size_t n = std::min(_ZrPrev->size(), size_t(2));
    // Filled upwards from today: entry 0 goes to 16721 and entry 1 to 16711. _On_Prev has to
    // reverse the same order.
    for (size_t i = 0; i < n; ++i) _Set_Data(TODAY_ROW - ROW_STEP * (1 + int32_t(i)), PAST, (*_ZrPrev)[i]);
}

void zrFormMatchZrList::_Refresh_Next() {
    if (!_ZrNext) return;
    // Coming races get the rows today left over: with two races today up to five fit, from 16751
    // to 16791. The difference cannot go negative, as _NumNow is at most 7.
    const size_t n = std::min(_ZrNext->size(), size_t(LOWER_ROWS - _NumNow));
    for (size_t i = 0; i < n; ++i)
        _Set_Data(TODAY_ROW + ROW_STEP * (_NumNow + int32_t(i)), COMING, (*_ZrNext)[i]);
}

void zrFormMatchZrList::_Refresh() {
    // Today's list goes first because it sets _NumNow, from which the coming rows are placed or
    // cleared below.
    if (_ZrNow)
        _Refresh_Now();
    else
        _Clear(TODAY_ROW);
    if (_ZrPrev) {
        _Refresh_Prev();
    } else {
        _Clear(FIRST_ROW);
        _Clear(FIRST_ROW + ROW_STEP);
    }
    if (_ZrNext)
        _Refresh_Next();
    else
        _Clear_From(TODAY_ROW + ROW_STEP * _NumNow);
}

// ---------------------------------------------------------------- replies

void zrFormMatchZrList::_Recv(std::optional<plat::Json>& into, const char* key, const std::string* StrJson) {
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log(std::string("Recv_MatchZrList ") + key +
                                   " error : " + (why.empty() ? std::string("not an object") : why));
        return;
    }
    const plat::Json* a = zrPayload::Array(*j, key);
    // Copied, because the parsed document ends with this call.
    into = a ? std::optional<plat::Json>(*a) : std::nullopt;
}

bool zrFormMatchZrList::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                   const std::string* StrJson) {
    (void)dwDa1, (void)usData;
    switch (usType) {
        case C::ZRS_MATCH_ZR_LIST_NOW:
            // A reply without text is taken but changes nothing.
            if (!StrJson) return true;
            _Recv(_ZrNow, "zr_now", StrJson);
            _Refresh_Now();
            return true;
        case C::ZRS_MATCH_ZR_LIST_PREV:
            if (!StrJson) return true;
            _Recv(_ZrPrev, "zr_prev", StrJson);
            _Refresh_Prev();
            return true;
        case C::ZRS_MATCH_ZR_LIST_NEXT:
            if (!StrJson) return true;
            // Cleared before the new list is drawn, so a shorter one leaves no old rows at the
            // end. If the reply is bad, the list kept is drawn again.
            _Clear_From(TODAY_ROW + ROW_STEP * _NumNow);
            _Recv(_ZrNext, "zr_next", StrJson);
            _Refresh_Next();
            return true;
        default:
            return false;
    }
}

// ---------------------------------------------------------------- selection

void zrFormMatchZrList::_On_Enter(int32_t iFID) {
    // Comes before the range check, so tapping a row with no entry closes the open detail panel.
    _Clear_Select();
    const int32_t i = (iFID - TODAY_ROW) / ROW_STEP;
    // Lower rows count through today's races first and then the coming ones. With one race today,
    // 16751 is index 2, which is entry 1 of the coming list.
    const std::optional<plat::Json>& a = i < _NumNow ? _ZrNow : _ZrNext;
    const size_t k = size_t(i < _NumNow ? i : i - _NumNow);
    if (!a || k >= a->size()) return;
    _Display_Data((*a)[k]);
    Set_Active("widget", 16701, true);
    Set_Active("sprite", iFID + 2, true);
}

void zrFormMatchZrList::_On_Prev(int32_t iFID) {
    if (!_ZrPrev) return;
    const int32_t row = (iFID - FIRST_ROW) / ROW_STEP;  // 0 for 16711, 1 for 16721
    // The upper row holds the older position in the list, so 16711 reads entry 1 and 16721 entry
    // 0. The result is 0 or 1 because the button handler passes just these two rows.
    const size_t k = size_t(1 - row);
    // A missing entry is logged and the current selection stays as it is.
    if (k >= _ZrPrev->size()) {
        zrObjectManager::Error_Log("On_Prev error " + std::to_string(row) + ", " +
                                   std::to_string(_ZrPrev->size()));
        return;
    }
    _Clear_Select();
    _Display_Data((*_ZrPrev)[k]);
    Set_Active("widget", 16701, true);
    Set_Active("sprite", iFID + 2, true);
}

void zrFormMatchZrList::_Display_Data(const plat::Json& d) {
    // An entry that is no object leaves the panel's earlier contents in place.
    if (!d.is_object()) return;
    Set_Sprite(16701, "path" + std::to_string(I(d, "map_no")) + "_" + std::to_string(I(d, "way_no")));
    Set_Field(16701, std::to_string(I(d, "sign_max")));
    char date[40];
    std::snprintf(date, sizeof date, "%04d/%02d/%02d", I(d, "year"), I(d, "month"), I(d, "day"));
    Set_Field(16702, date);
    // The close time is worked out from the start time and is not part of the entry.
    Set_Field(16703, Close_Time(I(d, "hour"), I(d, "minute")));
    Set_Field(16704, Two("%02d : %02d", I(d, "hour"), I(d, "minute")));
    Set_Field(16705, std::to_string(I(d, "fee")));
    Set_Sprite(16702, I(d, "control") != 0 ? "manual" : "auto");
    Set_Sprite(16703, I(d, "weather") != 0 ? "weather02" : "weather01");
}

// ---------------------------------------------------------------- buttons

void zrFormMatchZrList::_Hide(bool bSound) {
    Play(false, false, true);
    if (bSound) zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
}

bool zrFormMatchZrList::On_Escape() {
    return Escape_Close(false, [this] { _Hide(true); });
}

bool zrFormMatchZrList::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    if (iFID == 16701) {
        bSound = true;
        _Hide(true);
        return true;
    }
    if (iFID == 16702) {
        // The topic is handed over before the help form is opened.
        if (auto* gui = zrReach::GUI()) gui->On_Action(C::ZRA_RF_HELP_MODE, kHelpTopic, nullptr);
        Play(true, C::ZR_FORM_HELP, false, true);
        return true;
    }
    if (iFID == FIRST_ROW || iFID == FIRST_ROW + ROW_STEP) {
        _On_Prev(iFID);
        return true;
    }
    // The remainder test lets through row bases such as 16731 or 16741 and rejects numbers in
    // between, which _On_Enter would otherwise round down to a row.
    if (iFID >= TODAY_ROW && iFID <= LAST_ROW && (iFID - TODAY_ROW) % ROW_STEP == 0) {
        _On_Enter(iFID);
        return true;
    }
    return false;
}
