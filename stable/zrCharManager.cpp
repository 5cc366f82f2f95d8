/*
 * Applies the server's character messages to the one player record and tells the open forms what
 * to redraw. On_RecvMsg picks a handler by message type; the handler reads the JSON text or the
 * number, writes the record in place and usually broadcasts a refresh code afterwards. Currency
 * totals pass zrCharData::Check_Total first, so a negative one leaves the old value standing.
 * Regular-race settings go to the server manager instead of the record. Update works apart from
 * the messages and runs the hourly verification prompt in mode 2.
 */
#include "stable/zrCharManager.h"

#include <algorithm>
#include <limits>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrProfile.h"
#include "core/zrServerManager.h"
#include "core/zrSetting.h"
#include "core/zrSocketManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"
#include "ui/zrSoundManager.h"

namespace {

namespace C = Common;

void Play_Sound(int32_t index) {
    auto* om = zrObjectManager::Get_Current();
    if (auto* sm = om ? om->Get_SoundManager() : nullptr) sm->Play_Sound(index);
}

void Send(uint16_t usType, int32_t dwDa1, uint16_t usData) {
    auto* om = zrObjectManager::Get_Current();
    if (auto* sm = om ? om->Get_SocketManager() : nullptr) sm->Send(usType, dwDa1, usData);
}

bool Form_Active(const zrGUIManager* gui, int32_t iFormID) {
    auto* f = gui ? gui->Get_Form(iFormID) : nullptr;
    return f && f->Get_Active();
}

}  // namespace

zrCharManager::zrCharManager() : _CharData(std::make_unique<zrCharData>()) {}

// True means the type belongs to this manager, not that the message was usable: a handler that
// drops a null or malformed text still ends in true. False is left for types outside the switch.
bool zrCharManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)usData;
    switch (usType) {
        case C::ZRS_CHAR_DATA:
            _Recv_CharData(StrJson, true);
            return true;
        case C::ZRS_LIFT_MARK:
            return true;
        case C::ZRS_CHAR_RESULT:
            _Recv_CharData(StrJson, false);
            return true;
        case C::ZRS_CHAR_LEVEL_UP:
            _Recv_LevelUp(dwDa1);
            return true;
        case C::ZRS_CHAR_CASH_POINT:
            Set_CPJson(StrJson);
            return true;
        case C::ZRS_CHAR_GROUP:
            _Recv_Group(StrJson);
            return true;
        case C::ZRS_REGULAR_DATA:
            _Recv_Regular(StrJson);
            return true;
        case C::ZRS_REGULAR_RANK:
            _CharData->iRank = dwDa1;
            zrFormSteps::Broadcast(C::ZRA_RF_REGULAR_DATA, 0);
            return true;
        case C::ZRS_WPOINT_VALUE:
            // The broadcast below goes out even when the total is refused; the forms then redraw
            // the kept value.
            if (zrCharData::Check_Total("Recv_WPoint", "wpoint", dwDa1)) _CharData->iWPoint = dwDa1;
            zrFormSteps::Broadcast(C::ZRA_RF_WPOINT, 0);
            return true;
        default:
            return false;
    }
}

// With bBroadcast false the record is filled without a redraw and without touching the saved
// profile.
void zrCharManager::_Recv_CharData(const std::string* StrJson, bool bBroadcast) {
    if (!StrJson) return;
    _CharData->Set_Data(StrJson);
    // Set_Data writes the plain field only. Other threads read the atomic copy, so it has to be
    // renewed after each fill, ahead of the early return.
    _Sync_UserID();
    if (!bBroadcast) return;
    zrFormSteps::Broadcast(C::ZRA_RF_TITLE, 0);
    zrFormSteps::Broadcast(C::ZRA_RF_CASH_POINT, 0);
    auto* om = zrObjectManager::Get_Current();
    if (zrProfile* p = om ? om->Get_Profile() : nullptr) {
        p->Set_UID(std::to_string(_CharData->iUserID));
        p->Save();
    }
}

void zrCharManager::_Recv_LevelUp(int32_t iLevel) {
    auto* om = zrObjectManager::Get_Current();
    const int32_t mode = om ? om->Get_Mode() : 0;
    // A null object manager counts as mode 0 and leaves here too, which is why om is used
    // unchecked below. The new level is not stored in that case.
    if (mode != 2) {
        zrObjectManager::Error_Log("Recv_LevelIP Mode=" + std::to_string(mode));
        return;
    }
    if (auto* gui = om->Get_GUIManager()) {
        if (auto* f = gui->Get_Form(C::ZR_FORM_LEVEL_UP)) {
            f->Play(true, false, true);
            Play_Sound(7);
        }
    }
    _CharData->iLevel = static_cast<int16_t>(iLevel);
    zrFormSteps::Broadcast(C::ZRA_RF_CASH_POINT, 0);
    Send(C::ZRC_RACE_HORSE, 0, 0);
    Send(C::ZRC_BREED_HORSE, 0, 0);
}

// The record is updated even without a GUI. A form change follows only when the open form no
// longer fits: an empty group name with the main form open leads to the menu, a group name with
// the menu or search form open leads to the main form. Otherwise target stays 0 and the screen is
// left alone.
void zrCharManager::_Recv_Group(const std::string* StrJson) {
    if (!StrJson) return;
    _CharData->Set_GroupData(StrJson);
    auto* om = zrObjectManager::Get_Current();
    auto* gui = om ? om->Get_GUIManager() : nullptr;
    if (!gui) return;
    int32_t target = 0;
    if (_CharData->stGroupName.empty()) {
        if (Form_Active(gui, C::ZR_FORM_GROUP_MAIN)) target = C::ZR_FORM_GROUP_MENU;
    } else if (Form_Active(gui, C::ZR_FORM_GROUP_MENU) || Form_Active(gui, C::ZR_FORM_GROUP_SEARCH)) {
        target = C::ZR_FORM_GROUP_MAIN;
    }
    if (!target) return;
    // Emptied before the target is added, or the new entry would be lost with the old ones.
    gui->Clear_CloseList();
    gui->Display(target, true);
    gui->Add_CloseList(target);
    Send(C::ZRC_MAIN_MODE, 0, static_cast<uint16_t>(target));
}

void zrCharManager::_Recv_Regular(const std::string* StrJson) {
    if (!StrJson) return;
    auto j = zrPayload::Parse(*StrJson);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("Recv_RegularData error json=" + StrJson->substr(0, 200));
        return;
    }
    auto* om = zrObjectManager::Get_Current();
    if (auto* srv = om ? om->Get_ServerManager() : nullptr) srv->Get_Setting().Set_Data(*j);
    zrFormSteps::Broadcast(C::ZRA_RF_REGULAR_DATA, 0);
}

int64_t zrCharManager::Get_Cash() const {
    int64_t sum = 0;
    // A 32-bit addend can push the sum past an end only in its own direction, so its sign picks
    // the limit. With iCash64 at 9223372036854775807 and iFreeCash at 1 the addition overflows and
    // the maximum is returned.
    if (!__builtin_add_overflow(_CharData->iCash64, int64_t(_CharData->iFreeCash), &sum)) return sum;
    return _CharData->iFreeCash < 0 ? std::numeric_limits<int64_t>::min()
                                    : std::numeric_limits<int64_t>::max();
}

int32_t zrCharManager::Get_Point() const {
    // Added in 64 bits, then clamped: 2147483647 + 1 gives 2147483648 and is returned as
    // 2147483647.
    const int64_t sum = int64_t(_CharData->iPoint) + _CharData->iFreePoint;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

namespace {

// Stores a total unless it is negative; the refresh goes out either way when asked,
// since a caller's earlier setters may have changed other totals.
template <class T>
void Set_Total(const char* stWhere, const char* key, T v, T& field, bool bRefresh) {
    if (zrCharData::Check_Total(stWhere, key, v)) field = v;
    if (bRefresh) zrFormSteps::Broadcast(C::ZRA_RF_CASH_POINT, 0);
}

}  // namespace

void zrCharManager::Set_Cash(int64_t iCash, bool bRefresh) {
    Set_Total("Set_Cash", "cash", iCash, _CharData->iCash64, bRefresh);
}

void zrCharManager::Set_FreeCash(int32_t iFreeCash, bool bRefresh) {
    Set_Total("Set_FreeCash", "free_cash", iFreeCash, _CharData->iFreeCash, bRefresh);
}

void zrCharManager::Set_Point(int32_t iPoint, bool bRefresh) {
    Set_Total("Set_Point", "point", iPoint, _CharData->iPoint, bRefresh);
}

void zrCharManager::Set_FreePoint(int32_t iFreePoint, bool bRefresh) {
    Set_Total("Set_FreePoint", "free_point", iFreePoint, _CharData->iFreePoint, bRefresh);
}

void zrCharManager::Set_Stone(int32_t iStone, bool bRefresh) {
    Set_Total("Set_Stone", "stone", iStone, _CharData->iStone, bRefresh);
}

void zrCharManager::Set_WPoint(int32_t iWPoint, bool bRefresh) {
    Set_Total("Set_WPoint", "wpoint", iWPoint, _CharData->iWPoint, bRefresh);
}

// Works out cash and point values in locals, compares them with the record to choose the effects,
// and stores them last.
void zrCharManager::Set_CPJson(const std::string* StrJson) {
    if (!StrJson) return;
    auto parsed = zrPayload::Parse(*StrJson);
    if (!parsed || !parsed->is_object()) {
        zrObjectManager::Error_Log("Set_CPJson error json=" + StrJson->substr(0, 200));
        return;
    }
    const plat::Json& j = *parsed;
    // Checked before any field is written, so a reply without usable cash leaves the record whole.
    auto cash = zrPayload::Int64(j, "cash", zrPayload::TEXT);
    if (!cash) {
        zrObjectManager::Error_Log("Set_CPJson error cash json=" + StrJson->substr(0, 200));
        return;
    }
    zrCharData& c = *_CharData;
    // An absent total stores 0; a negative one keeps the field's value.
    auto num = [&j](const char* key, int32_t old) {
        const int32_t v = zrPayload::Int<int32_t>(j, key, zrPayload::NUMBER).value_or(0);
        return zrCharData::Check_Total("Set_CPJson", key, v) ? v : old;
    };
    const int64_t C1 = zrCharData::Check_Total("Set_CPJson", "cash", *cash) ? *cash : c.iCash64;
    const int32_t F = num("free_cash", c.iFreeCash);
    bool bCash = false;
    if (C1 != c.iCash64 || F != c.iFreeCash) {
        // Compared in 128 bits: two 64-bit sums cannot overflow there.
        const __int128 now = __int128(C1) + F, was = __int128(c.iCash64) + c.iFreeCash;
        // The code is 0 for a rise and 1 otherwise. Going from 100 + 50 to 120 + 30 changes both
        // parts but not the sum of 150, so it sends 1.
        zrFormSteps::Broadcast(C::ZRA_RF_CASH_EFFECT, now > was ? 0 : 1);
        bCash = true;
    }
    const int32_t P = num("point", c.iPoint);
    const int32_t FP = num("free_point", c.iFreePoint);
    if (P != c.iPoint || FP != c.iFreePoint) {
        const int64_t now = int64_t(P) + FP, was = int64_t(c.iPoint) + c.iFreePoint;
        zrFormSteps::Broadcast(C::ZRA_RF_POINT_EFFECT, now > was ? 0 : 1);
        Play_Sound(19);
    } else if (bCash) {
        // Reached only if the points did not change, so a reply that alters both currencies plays
        // the sound once.
        Play_Sound(19);
    }
    // Must stay below the comparisons; stored earlier, old and new would be equal and no effect
    // would go out.
    c.iCash64 = C1;
    c.iFreeCash = F;
    c.iPoint = P;
    c.iFreePoint = FP;
    c.iStone = num("stone", c.iStone);
    c.iWPoint = num("wpoint", c.iWPoint);
    // Unlike the totals above, an absent key keeps the ticket count.
    if (auto v = zrPayload::Int<int32_t>(j, "sp_tr", zrPayload::NUMBER)) c.iSpTrain = *v;
    zrFormSteps::Broadcast(C::ZRA_RF_CASH_POINT, 0);
}

bool zrCharManager::Check_PopFormEx() const {
    auto* om = zrObjectManager::Get_Current();
    auto* gui = om ? om->Get_GUIManager() : nullptr;
    if (!gui) return false;
    for (int32_t id :
         {C::ZR_FORM_CHOOSE_HORSE, C::ZR_FORM_ROULETTE, C::ZR_FORM_EVENT_TYPE_1, C::ZR_FORM_BANNER})
        if (Form_Active(gui, id)) return false;
    return gui->Check_PopForm();
}

void zrCharManager::Update() {
    auto* om = zrObjectManager::Get_Current();
    if (om && om->Get_Mode() == 2) _Check_Verify();
}

void zrCharManager::_Check_Verify() {
    const zrObjectManager::DateTime t = zrObjectManager::Get_LocalTime();
    // One firing per local hour, in a minute divisible by 15. A blocked try leaves _iHour alone,
    // so a pop-up open throughout 14:15 only moves the next chance to 14:30.
    if (t.iHour == _iHour) return;
    if (t.iMin % 15 != 0) return;
    if (!Check_PopFormEx()) return;
    // Marked before the bonus is compared, so the hour is used up even if no prompt is shown.
    _iHour = t.iHour;
    auto* om = zrObjectManager::Get_Current();
    const zrSetting* s = om ? om->Get_Setting() : nullptr;
    // The allowance grows with the weekday number. With 800 and iWeekDay 3 it is 800 * 4 = 3200: a
    // bonus of 3201 opens the prompt, 3200 does not.
    const int64_t allowance = int64_t(s ? s->iVeBonus : 800) * (t.iWeekDay + 1);
    if (_CharData->iBonus > allowance) {
        if (auto* gui = om ? om->Get_GUIManager() : nullptr) gui->Display(C::ZR_FORM_VERIFY_CODE, true);
    }
}
