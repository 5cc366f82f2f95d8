/*
 * Holds an offered list of horses as text until the form can open, then lets one row be picked and
 * sent. On_RecvMsg stores the text, Fixed_Update polls for a moment to open, and On_Visible parses
 * the text again into the rows that the clicks use. The text stays pending until the answer to the
 * choice arrives, so a form hidden before that is opened again.
 */
#include "stable/zrFormChooseHorse.h"

#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "core/zrSocketManager.h"
#include "stable/zrCharManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {
namespace C = Common;
}  // namespace

bool zrFormChooseHorse::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                   const std::string* StrJson) {
    (void)usData;
    if (usType == C::ZRS_PRO_CHORSE_LIST) {
        if (!StrJson) return true;
        std::string why;
        auto j = zrPayload::Parse(*StrJson, &why);
        if (!j || !j->is_array()) {
            // An earlier list that is still pending stays.
            zrObjectManager::Error_Log("Choose horse list error " + (j ? std::string("no array") : why));
            return true;
        }
        _StrJson = *StrJson;
        return true;
    }
    if (usType != C::ZRS_PRO_CHOOSE_HORSE) return false;
    // Either answer, accepted or refused, ends the offer. The text has to go before the form
    // closes, or Fixed_Update would still see a pending list and open the form again.
    _index = -1;
    _Json = nullptr;
    _StrJson.reset();
    if (auto* m = zrReach::Message()) m->Close_Wait();
    // A nonzero result is itself the code of the message to show, and the form is not closed on
    // this path.
    if (dwDa1 != 0) {
        if (auto* m = zrReach::Message()) m->Show_MessageEx(0, dwDa1);
        return true;
    }
    Play(false, false, true);
    return true;
}

void zrFormChooseHorse::Fixed_Update() {
    if (!_StrJson || Get_Active()) return;
    auto* om = zrObjectManager::Get_Current();
    if (!om || om->Get_Mode() != 2) return;
    auto* cm = om->Get_CharManager();
    if (!cm || !cm->Check_PopFormEx()) return;
    Play(true, false, true);
}

void zrFormChooseHorse::On_Visible() {
    zrIFormBase::On_Visible();
    _Json = nullptr;
    _index = -1;
    // All rows are hidden first, so a shorter list leaves no buttons over from a longer one.
    for (int32_t i = 0; i < ROWS; ++i) Set_Active("button", 17901 + i, false);
    if (!_StrJson) return;
    auto j = zrPayload::Parse(*_StrJson);  // checked when it arrived
    if (!j || !j->is_array()) return;
    _Json = std::move(*j);
    if (_Json.size() > static_cast<size_t>(ROWS))
        zrObjectManager::Error_Log("Choose horse list of " + std::to_string(_Json.size()) + " rows, " +
                                   std::to_string(ROWS) + " shown");
    for (int32_t i = 0; i < ROWS && static_cast<size_t>(i) < _Json.size(); ++i) {
        const plat::Json& row = _Json[static_cast<size_t>(i)];
        Set_Active("button", 17901 + i, true);
        const plat::Json empty = plat::Json::object();
        // A row that is no object still gets its button, with a blank name and icon_0, but _Row
        // returns null for it and it can't be confirmed.
        const plat::Json& r = row.is_object() ? row : empty;
        Set_Field(17911 + i, zrPayload::Text(r, "name").value_or(""));
        Set_Sprite(17901 + i, "icon_" + std::to_string(zrPayload::Int<int32_t>(r, "skin").value_or(0)));
    }
}

const plat::Json* zrFormChooseHorse::_Row(int32_t i) const {
    if (i < 0 || i >= ROWS || !_Json.is_array() || static_cast<size_t>(i) >= _Json.size()) return nullptr;
    const plat::Json& r = _Json[static_cast<size_t>(i)];
    return r.is_object() ? &r : nullptr;
}

bool zrFormChooseHorse::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    // Row ids run from 17901 to 17905: button 17903 gives index 2 and shows marker 17913 after the
    // other markers are hidden.
    if (iFID > 17900 && iFID <= 17900 + ROWS) {
        const int32_t i = iFID - 17901;
        if (!_Json.is_array()) return true;
        for (int32_t k = 0; k < ROWS; ++k) Set_Active("sprite", 17911 + k, false);
        Set_Active("sprite", 17911 + i, true);
        _index = i;
        return true;
    }
    if (iFID != 17900) return false;
    const plat::Json* row = _Row(_index);
    auto* m = zrReach::Message();
    if (!row) {
        if (m) m->Show_Message(0, 464, false);
        return true;
    }
    std::string text = zrFormSteps::Message(465);
    const std::string name = zrPayload::Text(*row, "name").value_or("");
    if (auto p = text.find("{0}"); p != std::string::npos) text.replace(p, 3, name);
    const int32_t id = zrPayload::Int<int32_t>(*row, "id").value_or(0);
    // The id is captured by value, so the confirmation sends the horse named in its text even if
    // the list has been replaced meanwhile.
    if (m)
        m->Show_Message(1, text, [id] {
            if (auto* mm = zrReach::Message()) mm->Show_Wait(103);
            zrFormSteps::Send(C::ZRC_PRO_CHOOSE_HORSE, id, 0);
        });
    return true;
}

bool zrFormChooseHorse::On_Escape() {
    // Claims the back key without closing the form, so the key does not dismiss the choice.
    return Get_Active() && !zrFormSteps::Tutorial_Runs();
}
