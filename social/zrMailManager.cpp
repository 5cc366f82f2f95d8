/*
 * Holds the gift and letter lists received from the server and announces new ones. ReLoad drops
 * both and requests them again; each answer passes through _Recv_List, which filters the records,
 * replaces the list and raises an action through the GUI manager, after which forms read the list
 * from here. Find_Record returns pointers into these arrays, which an erase or a new list makes
 * invalid, so hold on to ids instead. The Del_ methods change only the local lists: they send
 * nothing and raise no action.
 */
#include "social/zrMailManager.h"

#include <set>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrProfile.h"
#include "core/zrReach.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiText.h"
#include "stable/zrStallText.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"

namespace {

namespace C = Common;

// The records that can be paired with a row: each with an id of its own.
plat::Json Paired(const plat::Json& list, const char* stFunc) {
    // Keeps the first record of each id in the received order. Ids 5, 0, 5, 9 leave 5 and 9 and
    // log two errors; a missing id also reads as 0.
    plat::Json kept = plat::Json::array();
    std::set<int32_t> seen;
    for (const auto& r : list) {
        const int32_t id = zrMailManager::Record_ID(r);
        if (id == 0)
            zrObjectManager::Error_Log(std::string(stFunc) + " record without id");
        else if (!seen.insert(id).second)
            zrObjectManager::Error_Log(std::string(stFunc) + " repeated id = " + std::to_string(id));
        else
            kept.push_back(r);
    }
    return kept;
}

}  // namespace

int32_t zrMailManager::Record_ID(const plat::Json& j) {
    return zrPayload::Int<int32_t>(j, "id", zrPayload::NUMBER).value_or(0);
}

const plat::Json* zrMailManager::Find_Record(const plat::Json* list, int32_t iID) {
    // Id 0 is refused because Record_ID gives 0 for a record without an id, which would otherwise
    // match.
    if (!list || iID == 0) return nullptr;
    for (const auto& r : *list)
        if (Record_ID(r) == iID) return &r;
    return nullptr;
}

plat::Json* zrMailManager::Find_Record(plat::Json* list, int32_t iID) {
    // The const argument selects the overload above instead of calling this one again; the cast
    // only returns the write access the caller's pointer already had.
    return const_cast<plat::Json*>(Find_Record(static_cast<const plat::Json*>(list), iID));
}

bool zrMailManager::From_Player(const plat::Json& letter) {
    const int32_t type = zrPayload::Int<int32_t>(letter, "type", zrPayload::NUMBER).value_or(0);
    // Decides whether a letter's title and message are escaped, both in its row and in the reading
    // popup.
    return type == 4 || type == 6 || type == 8;
}

void zrMailManager::ReLoad() {
    // Both lists are dropped before the mode is checked, so outside mode 2 they stay absent and
    // nothing is requested.
    _GiftArray.reset();
    _LetterArray.reset();
    if (zrFormSteps::Mode() != 2) return;
    const zrProfile* p = zrFormSteps::Profile();
    zrFormSteps::Send(C::ZRC_MAIL_NOTE_LIST);
    zrFormSteps::Send(C::ZRC_MAIL_GIFT_LIST, p ? p->Get_GiftSort() : 0);
    zrFormSteps::Send(C::ZRC_CHAR_LOADING);
}

bool zrMailManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)dwDa1, (void)usData;
    switch (usType) {
        case C::ZRS_MAIL_GIFT_LIST:
            _Recv_List(_GiftArray, C::ZRA_RF_MAIL_GIFT_LIST, "_Recv_GiftList", StrJson);
            return true;
        case C::ZRS_MAIL_NOTE_LIST:
            _Recv_List(_LetterArray, C::ZRA_RF_MAIL_NOTE_LIST, "_Recv_MailList", StrJson);
            return true;
        default:
            return false;
    }
}

void zrMailManager::_Recv_List(std::optional<plat::Json>& list, int32_t iCode, const char* stFunc,
                               const std::string* StrJson) {
    if (!StrJson) return;
    std::string why;
    auto parsed = zrPayload::Parse(*StrJson, &why);
    if (!parsed) {
        // A list that does not parse keeps the one there was.
        zrObjectManager::Error_Log(std::string(stFunc) + " parse error: " + why);
        return;
    }
    const plat::Json* a = zrPayload::Array(*parsed, "message");
    // A payload that parses but has no message array clears the list, unlike one that does not
    // parse.
    if (a)
        list = Paired(*a, stFunc);
    else
        list.reset();
    auto* gui = zrReach::GUI();
    if (!gui) return;
    // An empty or absent list raises the count code in any mode; a filled one raises its own code
    // only in mode 2.
    if (!list || list->empty())
        gui->On_Action(C::ZRA_RF_MAIL_COUNT, 0, nullptr);
    else if (zrFormSteps::Mode() == 2)
        gui->On_Action(iCode, 0, nullptr);
}

void zrMailManager::Check_Gift() {
    const zrProfile* p = zrFormSteps::Profile();
    zrFormSteps::Send(C::ZRC_MAIL_GIFT_LIST, p ? p->Get_GiftSort() : 0);
}

const plat::Json* zrMailManager::Gel_Gift(int32_t iGiftID) const {
    return Find_Record(Get_GiftArray(), iGiftID);
}

bool zrMailManager::Del_Letter(int32_t iLetterID) {
    if (!_LetterArray) return false;
    for (auto it = _LetterArray->begin(); it != _LetterArray->end(); ++it)
        if (Record_ID(*it) == iLetterID) {
            // Erasing invalidates the iterator, so the loop must be left at once.
            _LetterArray->erase(it);
            return true;
        }
    return false;
}

bool zrMailManager::Del_Gift(int32_t iGiftID) {
    // With no gifts held this fails silently; only an id missing from a filled list is logged
    // below.
    if (!_GiftArray || _GiftArray->empty()) return false;
    for (auto it = _GiftArray->begin(); it != _GiftArray->end(); ++it)
        if (Record_ID(*it) == iGiftID) {
            _GiftArray->erase(it);
            return true;
        }
    zrObjectManager::Error_Log("Del_Gift index = -1");
    return false;
}

void zrMailManager::Del_AllLetter() {
    // A received list becomes empty but stays present, while one that never arrived stays absent.
    if (_LetterArray) *_LetterArray = plat::Json::array();
}

void zrMailManager::Show_Message(const plat::Json* j) {
    auto* gui = zrReach::GUI();
    zrIFormBase* f = gui ? gui->Get_Form(C::ZR_FORM_MAIL_MSG) : nullptr;
    if (!j || !f) return;
    using zrPayload::Text;
    auto shown = [&](std::string s) { return From_Player(*j) ? plat::escapeMarkup(s) : s; };
    // The fields are filled before the popup is played in, so it does not open on the previous
    // letter's text.
    f->Set_Field(20701, shown(Text(*j, "title").value_or("")));
    f->Set_Field(20703, shown(zrStallText::Line_Breaks(Text(*j, "message").value_or(""))));
    f->Set_Field(20702,
                 zrStallText::Age_Text(zrPayload::Int64(*j, "created_at", zrPayload::NUMBER).value_or(0)));
    f->Play(true, false, true);
}

void zrMailManager::Set_BadgeNumber(int32_t iBadges) {
    auto* gui = zrReach::GUI();
    zrIFormBase* top = gui ? gui->Get_Form(C::ZR_FORM_MAIN_TOP) : nullptr;
    if (!top) return;
    // Zero hides the badge and leaves its old number in place, so the number is written whenever
    // the badge is shown.
    top->Set_Active("sprite", 307, iBadges != 0);
    if (iBadges != 0) top->Set_Field(307, iBadges);
}
