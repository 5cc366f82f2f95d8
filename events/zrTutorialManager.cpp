/*
 * Holds the tutorial table, looks up its step texts and starts the tutorial. Load_Tutorial passes
 * the parsed table to Set_Table; Show_Tutorial then puts the step's background form on screen and
 * the tutorial form after it, using the state stored in the player data.
 */
#include "events/zrTutorialManager.h"

#include "core/CommonForms.h"
#include "core/zrConvert.h"
#include "core/zrFileManager.h"
#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "core/zrReach.h"
#include "core/zrServerManager.h"
#include "events/zrFormRaceTutorial.h"
#include "events/zrFormTutorial.h"
#include "stable/zrCharManager.h"
#include "ui/zrGUIManager.h"

// Table states count from 1 and iState from 0, so iState 0 finds the row with state 1. The first
// match wins.
const nlohmann::json* zrTutorialManager::_Row(int32_t iState) const {
    if (!_Table.is_array()) return nullptr;
    for (const auto& row : _Table) {
        if (!row.is_object()) continue;
        if (zrPayload::Int64(row, "state") == int64_t(iState) + 1) return &row;
    }
    return nullptr;
}

std::string zrTutorialManager::Get_String(int32_t iState) const {
    const auto* row = _Row(iState);
    if (!row) return {};
    auto* om = zrObjectManager::Get_Current();
    auto* sv = om ? om->Get_ServerManager() : nullptr;
    const std::string lang = sv ? sv->Get_Setting().stLanguage : std::string("en");
    std::string s = zrPayload::Text(*row, lang.c_str()).value_or("");
    // The doubled backslash has to go first; replacing the single form first would leave a stray
    // backslash before each line break.
    s = zrConvert::Replace_All(s, "\\\\n", "\n");
    s = zrConvert::Replace_All(s, "\\n", "\n");
    auto* cm = om ? om->Get_CharManager() : nullptr;
    if (s.find("%name") != std::string::npos)
        s = zrConvert::Replace_All(s, "%name",
                                   cm && cm->Get_PData() ? cm->Get_PData()->stName : std::string());
    return s;
}

void zrTutorialManager::Set_Table(nlohmann::json j) {
    _Table = std::move(j);
    // A table with no more than one state turns the tutorial off; a longer one does not turn it
    // on.
    if (Get_MaxState() <= 1) _bTutorial = false;
}

void zrTutorialManager::Load_Tutorial() {
    zrFileManager* fm = zrReach::File();
    auto table = fm ? fm->Load_Table("zrTutorial.bytes", true) : std::nullopt;
    if (!table) {
        // A failed load keeps the table and flag as they were.
        zrObjectManager::Error_Log("Load zrTutorial.bytes error");
        return;
    }
    Set_Table(std::move(*table));
}

void zrTutorialManager::Show_Tutorial() {
    if (zrMain::Get_Log()) zrObjectManager::Log("Start tutorial");
    _bTutorial = true;
    auto* om = zrObjectManager::Get_Current();
    if (!om) return;
    if (auto* p = om->Get_Profile()) p->Set_Acceleration(true);
    // The background goes up before the tutorial form, which acts on the screens below it.
    _Display_Form();
    auto* gui = om->Get_GUIManager();
    if (!gui) return;
    if (auto* f = gui->Get_Form<zrFormTutorial>()) f->Init_Tutorial();
    gui->Display(Common::ZR_FORM_TUTORIAL, true);
}

std::unique_ptr<zrIFormBase> zrTutorialManager::Make_RaceForm() const {
    return zrIFormBase::Make<zrFormRaceTutorial>();
}

void zrTutorialManager::_Display_Form() {
    auto* om = zrObjectManager::Get_Current();
    auto* cm = om ? om->Get_CharManager() : nullptr;
    auto* gui = om ? om->Get_GUIManager() : nullptr;
    if (!cm || !cm->Get_PData() || !gui) return;
    const int32_t bg = Get_BGNo(cm->Get_PData()->iTuState);
    // With no background, or the main map itself, the screens stay as they are; otherwise the map
    // is hidden first.
    if (bg == 0 || bg == Common::ZR_FORM_MAIN_MAP) return;
    gui->Display(Common::ZR_FORM_MAIN_MAP, false);
    gui->Display(bg, true);
}
