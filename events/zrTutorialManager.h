// The tutorial engine: the step table, the lookups by state that both
// overlays ask, the running flag every screen tests, and the start.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "core/zrIManager.h"
#include "core/zrPayload.h"
#include "race/zrRaceTutorial.h"
#include "stable/zrStableTutorial.h"
#include "ui/zrUiTutorial.h"

class zrTutorialManager : public zrIManager,
                          public zrUiTutorial,
                          public zrRaceTutorial,
                          public zrStableTutorial {
public:
    // True while the tutorial runs.
    bool Get_Tutorial() const override { return _bTutorial; }
    void Set_Tutorial(bool bTutorial) { _bTutorial = bTutorial; }
    // Fields of the first row whose "state" is iState + 1; 0 without table, row or key.
    int32_t Get_BGNo(int32_t iState) const override { return _Get(iState, "bg"); }
    int32_t Get_PanelNo(int32_t iState) const override { return _Get(iState, "panel"); }
    int32_t Get_MsgNo(int32_t iState) const override { return _Get(iState, "tu"); }
    int32_t Get_Action(int32_t iState) const override { return _Get(iState, "a"); }
    int32_t Get_LabelNo(int32_t iState) const { return _Get(iState, "label"); }
    // True when reaching iState is reported to the server.
    bool Get_Save(int32_t iState) const override { return _Get(iState, "s") == 1; }
    // The step's text in the settings' language, line breaks and "%name" filled.
    std::string Get_String(int32_t iState) const;
    // True when no tutorial runs or the tutorial has started its race.
    bool Get_StRace() const override { return !_bTutorial || _bStart; }
    bool Get_Start() const { return _bStart; }
    void Set_Start(bool bStart) { _bStart = bStart; }
    // Rows of the tutorial table, 0 before it is loaded.
    int32_t Get_MaxState() const override {
        return _Table.is_array() ? static_cast<int32_t>(_Table.size()) : 0;
    }
    // A table of one row or fewer stops the tutorial.
    void Set_Table(nlohmann::json j);
    // Loads zrTutorial.bytes as the table; a missing file only logs and keeps
    // the table, a broken stream keeps the rows read before the break.
    void Load_Tutorial() override;
    // Starts or resumes at the current state: the flag, tilt steering on, the
    // step's background form, the overlay's marker, then the overlay opens.
    void Show_Tutorial() override;
    // The tutorial form of the race scene (form 30900).
    std::unique_ptr<zrIFormBase> Make_RaceForm() const override;

private:
    const nlohmann::json* _Row(int32_t iState) const;
    int32_t _Get(int32_t iState, const char* key) const {
        const auto* row = _Row(iState);
        return row ? zrPayload::Int<int32_t>(*row, key).value_or(0) : 0;
    }
    void _Display_Form();
    bool _bTutorial = false;
    bool _bStart = false;  // the tutorial's race has started
    nlohmann::json _Table;
};
