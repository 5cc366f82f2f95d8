/*
 * Shows a horse's career totals at once and its past races as replies come in. Set_Horse stores
 * the record and the return form, ReLoad builds the empty rows, and On_Visible blanks them, fills
 * the totals and sends the request. Each reply passes through On_RecvMsg to _Recv_History, which
 * checks that it belongs to the stored horse, keeps the parsed JSON by kind and has _Refresh_List
 * write the rows of the matching group. Leaving closes this form and reopens the one whose id
 * Set_Horse was given.
 */
#include "stable/zrFormHorseHistory.h"

#include <cstdio>
#include <optional>

#include "core/CommonConst.h"
#include "core/CommonMessages.h"
#include "core/zrFaces.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "platform/engine/Node.h"
#include "stable/zrHorse.h"
#include "stable/zrStableRace.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {

constexpr int32_t kBackButton = 9000;

// Each group owns a block of ten ids: group 1 starts at 9010, group 4 at 9040. Fields and sprites
// inside a row are offsets from this base.
int32_t Base(int32_t iGroup) {
    return 9000 + 10 * iGroup;
}

std::string Two(int64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(v));
    return buf;
}

}  // namespace

void zrFormHorseHistory::Set_Horse(int32_t iBackID, const zrHorse* h) {
    _iBackID = iBackID;
    if (h)
        _Horse = *h->Get_HorseData();
    else
        _Horse.reset();
}

// Minutes, seconds and hundredths, each cut rather than rounded: 83456 ms gives 1, 23 and 45, so
// "01:23:45". A negative time counts as 0, and minutes run on past 59 because there is no hour
// part.
std::string zrFormHorseHistory::Race_Time(int64_t iMs) {
    if (iMs < 0) iMs = 0;
    return Two(iMs / 60000) + ":" + Two(iMs % 60000 / 1000) + ":" + Two(iMs % 1000 / 10);
}

// Reads three digit groups by hand and writes them back zero-padded, so "2024/3/5 10:00" becomes
// "2024-03-05". The time part is not checked.
std::string zrFormHorseHistory::Race_Date(const std::string& str) {
    // Year, month and day, separated by '-' or '/', then optionally a time.
    int32_t part[3] = {0, 0, 0};
    size_t p = 0;
    for (int32_t k = 0; k < 3; ++k) {
        // A part takes at most four digits. A fifth one is then met where a separator or the end
        // is expected, and the text is refused.
        const size_t start = p;
        while (p < str.size() && p - start < 4 && str[p] >= '0' && str[p] <= '9') ++p;
        if (p == start) return {};
        auto v = zrPayload::Decimal<int32_t>(std::string_view(str).substr(start, p - start));
        if (!v) return {};
        part[k] = *v;
        if (k < 2) {
            if (p >= str.size() || (str[p] != '-' && str[p] != '/')) return {};
            ++p;
        }
    }
    if (p < str.size() && str[p] != ' ' && str[p] != 'T') return {};
    static constexpr int32_t kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int32_t y = part[0], m = part[1], d = part[2];
    // The month range is tested before kDays is indexed with m - 1, so the order of these tests
    // matters. February passes with 29 here and is settled by the leap test below: 2000-02-29
    // stands, 1900-02-29 does not.
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > kDays[m - 1]) return {};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (m == 2 && d == 29 && !leap) return {};
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    return buf;
}

int32_t zrFormHorseHistory::Win_Rate(int32_t iWins, int32_t iRaces) {
    if (iRaces == 0) return 0;
    // 2 wins in 3 races give 66.67, cut to 66.
    return static_cast<int32_t>(static_cast<float>(iWins) / static_cast<float>(iRaces) * 100.0f);
}

std::string zrFormHorseHistory::Course_Name(int32_t iMapNo, int32_t iWayNo) {
    std::string name = zrFormSteps::Message(30 + iMapNo);
    auto* rm = zrReach::Face<zrStableRace>();
    if (!rm) return name;
    if (std::optional<int32_t> iDistance = rm->Get_Distance(iMapNo, iWayNo))
        return zrStallText::Fill_Text("{0} {1}M", {name, std::to_string(*iDistance)});
    return name;
}

// ---------------------------------------------------------------- binding

void zrFormHorseHistory::ReLoad() {
    if (zrFormSteps::Mode() != 2) return;
    // The return form is forgotten here, so Set_Horse must run after a reload for _Back to have a
    // target.
    _iBackID = 0;
    zrIFormBase::ReLoad();
    for (auto& l : _Lists) l.clear();
    for (int32_t g = 1; g <= KINDS; ++g) _Create_List(g);
}

void zrFormHorseHistory::_Create_List(int32_t iGroup) {
    const int32_t b = Base(iGroup);
    char name[16];
    // Group 1 looks for WI_09011P; its copies are named WI_09011.
    std::snprintf(name, sizeof name, "WI_%05dP", b + 1);
    plat::Node* tpl = Find_Object(Get_FormNode(), name);
    if (!tpl) {
        // A nested template: look below the panel.
        auto h = zrObjectManager::FindEx(name, plat::Handle<plat::Node>(Get_FormNode()));
        tpl = h.get();
    }
    if (!tpl) {
        if (Get_FormNode()) zrObjectManager::Error_Log("b" + std::to_string(iGroup) + " == null");
        return;
    }
    tpl->setActive(false);
    char row[16];
    std::snprintf(row, sizeof row, "WI_%05d", b + 1);
    for (int32_t i = 0; i < ROWS; ++i) {
        // Rows go down in steps of 30 from y = 20, so the tenth sits at -250. A failed copy is
        // skipped, which leaves the list shorter than ROWS; code that walks it must use its size.
        plat::Node* c = Duplicate(tpl, 0, float(20 - 30 * i));
        if (!c) continue;
        c->setName(row);
        c->setActive(true);
        _Lists[iGroup - 1].emplace_back(i, c);
    }
}

void zrFormHorseHistory::_Clear_List(int32_t iGroup) {
    const int32_t b = Base(iGroup);
    for (auto& o : _Lists[iGroup - 1]) {
        plat::Node* r = o.Get_Object();
        if (!r) continue;
        for (int32_t k = 1; k <= 4; ++k) Set_Field(b + k, "", r);
        Set_Active("sprite", b + 1, false, r);
    }
}

// ---------------------------------------------------------------- showing

void zrFormHorseHistory::On_Visible() {
    zrIFormBase::On_Visible();
    if (!_Horse) return;
    // Blanking comes before the request, so races of the horse shown earlier are gone while the
    // replies are on their way.
    for (int32_t g = 1; g <= KINDS; ++g) _Clear_List(g);
    _Refresh_Data();
    zrFormSteps::Send(Common::ZRC_HORSE_HISTORY, _Horse->id, 0);
}

void zrFormHorseHistory::_Refresh_Data() {
    const zrHorseData& d = *_Horse;
    Set_Field(9001, d.iSReward);
    Set_Field(9002, Win_Rate(d.NumWin1, d.NumRace));
    Set_Field(9003, int32_t(d.NumZR));
    Set_Field(9004, int32_t(d.NumZS));
    Set_Field(9005, int32_t(d.NumWin1));
    Set_Field(9006, int32_t(d.NumWin2));
    Set_Field(9007, int32_t(d.NumWin3));
    // Races left over after the three win counts: 20 races with 5, 4 and 3 leave 8.
    Set_Field(9008, int32_t(d.NumRace) - d.NumWin1 - d.NumWin2 - d.NumWin3);
    Set_Field(9009, int32_t(d.NumS1));
}

bool zrFormHorseHistory::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                    const std::string* StrJson) {
    if (usType != Common::ZRS_HORSE_HISTORY) return false;
    _Recv_History(dwDa1, usData, StrJson);
    return true;
}

void zrFormHorseHistory::_Recv_History(int32_t iHorID, int32_t iType, const std::string* StrJson) {
    if (!_Horse || _Horse->id != iHorID) {
        // A late reply for another horse: show nothing rather than its races.
        for (auto& j : _Json) j.reset();
        for (int32_t g = 1; g <= KINDS; ++g) _Clear_List(g);
        return;
    }
    // The kind indexes both kGroup and _Json, so a value outside 0 to 3 is dropped before either
    // is touched.
    if (iType < 0 || iType >= KINDS) return;
    // Kinds and groups are ordered differently: kind 1 goes to group 3, whose ids start at 9030.
    const int32_t g = kGroup[iType];
    if (!StrJson || StrJson->empty()) {
        _Json[iType].reset();
        _Clear_List(g);
        return;
    }
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    // Text that does not parse to an object is logged, and both the rows and the stored JSON stay
    // as they were.
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("Recv_History kind=" + std::to_string(iType) +
                                   " error : " + (why.empty() ? std::string("not an object") : why));
        return;
    }
    _Json[iType] = std::move(*j);
    if (const plat::Json* ar = zrPayload::Array(*_Json[iType], "h_h")) _Refresh_List(*ar, g);
}

// Writes records into rows from the top and stops when either runs out. Rows past the last record
// are not touched here; they are blank because On_Visible cleared them.
void zrFormHorseHistory::_Refresh_List(const plat::Json& Ar, int32_t iGroup) {
    const int32_t b = Base(iGroup);
    auto& rows = _Lists[iGroup - 1];
    size_t r = 0;
    for (const plat::Json& e : Ar) {
        if (r >= rows.size()) break;
        if (!e.is_object()) continue;  // not a record: it takes no row
        // The row is used up even if its node is gone, so that record is passed over and the next
        // one goes to the next row.
        plat::Node* row = rows[r++].Get_Object();
        if (!row) continue;
        const std::string name = zrPayload::Text(e, "name").value_or("");
        const int32_t map = zrPayload::Int<int32_t>(e, "map_no").value_or(0);
        const int32_t way = zrPayload::Int<int32_t>(e, "way_no").value_or(0);
        // A record's own name wins; the course name built from map and layout is the fallback.
        Set_Field(b + 1, name.empty() ? Course_Name(map, way) : name, row);
        const int32_t p = zrPayload::Int<int32_t>(e, "re_loc").value_or(0);
        // Places below 4 show as a sprite and the rest as text: 2 gives CO_0047, 7 gives "7th".
        // Each branch also switches off the other form, because rows are reused.
        if (p < 4) {
            Set_Field(b + 2, "", row);
            Set_Active("sprite", b + 1, true, row);
            Set_Sprite(b + 1, "CO_00" + std::to_string(p + 45), row);
        } else {
            Set_Active("sprite", b + 1, false, row);
            Set_Field(b + 2, std::to_string(p) + "th", row);
        }
        Set_Field(b + 3, Race_Time(zrPayload::Int64(e, "re_time").value_or(0)), row);
        Set_Field(b + 4, Race_Date(zrPayload::Text(e, "date").value_or("")), row);
    }
}

// ---------------------------------------------------------------- leaving

void zrFormHorseHistory::_Back() {
    Play(false, false, true);
    Play(true, _iBackID, false, true);
    auto* om = zrObjectManager::Get_Current();
    if (auto* gui = om ? om->Get_GUIManager() : nullptr) gui->Add_CloseList(_iBackID);
}

bool zrFormHorseHistory::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    if (iFID != kBackButton) return false;
    bSound = true;
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    _Back();
    return true;
}

bool zrFormHorseHistory::On_Escape() {
    return Escape_Close(true, [this] { _Back(); });
}
