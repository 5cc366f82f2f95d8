/*
 * Shows career totals from the local player record at once and fills the recent races later, when
 * the server's reply arrives. On_Visible hides the rows, draws the totals and sends the request;
 * On_RecvMsg passes the reply on to _Recv_History, which reads it for _Refresh_List. Drawing only
 * turns rows on, so it counts on the earlier clearing to keep unused rows hidden.
 */
#include "standings/zrFormPersonalRecord.h"

#include "core/CommonConst.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "platform/ui/UiText.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "stable/zrFormHorseHistory.h"
#include "ui/zrFormSteps.h"

namespace {

const zrCharData* Player() {
    auto* cm = zrReach::Char();
    return cm ? cm->Get_PData() : nullptr;
}

}  // namespace

int32_t zrFormPersonalRecord::Other_Finishes(int32_t iRaces, int32_t iWin1, int32_t iWin2, int32_t iWin3) {
    // The 64-bit start keeps the subtraction from overflowing. With 20 races and 3, 4 and 2 top
    // finishes the result is 11; counters that add up to more than the races give 0.
    const int64_t n = int64_t(iRaces) - iWin1 - iWin2 - iWin3;
    return n < 0 ? 0 : int32_t(n);
}

std::string zrFormPersonalRecord::Short_Date(const std::string& str) {
    const std::string d = zrFormHorseHistory::Race_Date(str);  // yyyy-MM-dd
    // Characters 5 and 6 are the month, 8 and 9 the day, so yyyy-03-07 becomes 03/07. The length
    // test keeps substr within the text.
    return d.size() == 10 ? d.substr(5, 2) + "/" + d.substr(8, 2) : std::string();
}

void zrFormPersonalRecord::On_Visible() {
    zrIFormBase::On_Visible();
    _Clear_History();
    _Refresh_Data();
    zrFormSteps::Send(Common::ZRC_CHAR_HISTORY, 0, 0);
}

void zrFormPersonalRecord::_Clear_History() {
    for (int32_t k = 0; k < ROWS; ++k) Set_Active("widget", FIRST_ROW + 10 * k, false);
}

void zrFormPersonalRecord::_Refresh_Data() {
    const zrCharData* d = Player();
    if (!d) return;
    Set_Field(5101, d->stReward);
    Set_Field(5102, d->stBetReward);
    Set_Field(5103, d->NumRace);
    Set_Field(5104, d->NumWin1);
    Set_Field(5105, d->NumWin2);
    Set_Field(5106, d->NumWin3);
    Set_Field(5110, int32_t(d->NumZR));
    Set_Field(5111, int32_t(d->NumZS));
    Set_Field(5112, int32_t(d->NumS1));
    Set_Field(5108, Other_Finishes(d->NumRace, d->NumWin1, d->NumWin2, d->NumWin3));
    Set_Field(5109, std::to_string(zrFormHorseHistory::Win_Rate(d->NumWin1, d->NumRace)) + "%");
    Set_Field(5113, int32_t(d->NumH1));
    Set_Field(5114, int32_t(d->NumH2));
    Set_Field(5115, int32_t(d->NumH3));
}

bool zrFormPersonalRecord::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                      const std::string* StrJson) {
    (void)dwDa1, (void)usData;
    if (usType != Common::ZRS_CHAR_HISTORY) return false;
    _Recv_History(StrJson);
    return true;
}

void zrFormPersonalRecord::_Recv_History(const std::string* StrJson) {
    // An empty body counts as no history and hides the rows, while a text that cannot be read is
    // logged and leaves the rows as they are.
    if (!StrJson || StrJson->empty()) {
        _Clear_History();
        return;
    }
    if (!Player()) return;
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("Recv_History error : " +
                                   (why.empty() ? std::string("not an object") : why));
        return;
    }
    _Refresh_List(zrPayload::Array(*j, "c_h"));
}

void zrFormPersonalRecord::_Refresh_List(const plat::Json* Ar) {
    if (!Ar) return;
    int32_t k = 0;
    for (const plat::Json& e : *Ar) {
        if (k >= ROWS) break;  // the page has three rows
        // k moves on here, so the second race gets b = 5131: race name in 5131, horse in 5132,
        // placing in 5133 and date in 5134.
        const int32_t b = FIRST_ROW + 10 * k++;
        Set_Active("widget", b, true);
        const std::string name = zrPayload::Text(e, "name").value_or("");
        const int32_t map = zrPayload::Int<int32_t>(e, "map_no").value_or(0);
        const int32_t way = zrPayload::Int<int32_t>(e, "way_no").value_or(0);
        // A race without a name of its own is shown by its course.
        Set_Field(b, name.empty() ? zrFormHorseHistory::Course_Name(map, way) : name);
        Set_Field(b + 1, plat::escapeMarkup(zrPayload::Text(e, "horse_name").value_or("")));
        const int32_t p = zrPayload::Int<int32_t>(e, "re_loc").value_or(0);
        // Sprite and text share the number b + 2, so each branch also switches the other one off.
        // Place 2 shows sprite CO_0047, a missing place counts as 0 and shows CO_0045, and place 7
        // is written as text.
        if (p < 4) {
            Set_Field(b + 2, "");
            Set_Active("sprite", b + 2, true);
            Set_Sprite(b + 2, "CO_00" + std::to_string(p + 45));
        } else {
            Set_Active("sprite", b + 2, false);
            Set_Field(b + 2, std::to_string(p) + "th");
        }
        Set_Field(b + 3, Short_Date(zrPayload::Text(e, "date").value_or("")));
    }
}

bool zrFormPersonalRecord::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    if (iFID != BACK_BUTTON) return false;
    bSound = true;
    zrFormSteps::Play_Sound(Common::ZR_SOUND_BACK);
    zrFormSteps::Back_To_Menu(this);
    return true;
}

bool zrFormPersonalRecord::On_Escape() {
    return Escape_Close(true, [this] { zrFormSteps::Back_To_Menu(this); });
}
