// The tutorial engine.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

#include "core/zrIManager.h"
#include "core/zrPayload.h"

class zrTutorialManager : public zrIManager {
public:
    // True while the tutorial runs.
    bool Get_Tutorial() const { return _bTutorial; }
    void Set_Tutorial(bool bTutorial) { _bTutorial = bTutorial; }
    // Fields of the row whose "state" is iState + 1; 0 without table, row or key.
    int32_t Get_BGNo(int32_t iState) const { return _Get(iState, "bg"); }
    int32_t Get_PanelNo(int32_t iState) const { return _Get(iState, "panel"); }
    int32_t Get_MsgNo(int32_t iState) const { return _Get(iState, "tu"); }
    int32_t Get_Action(int32_t iState) const { return _Get(iState, "a"); }
    // True when the row after iState is marked to be saved on the server.
    bool Get_Save(int32_t iState) const { return _Get(iState, "s") == 1; }
    // True when no tutorial runs or the tutorial has started its race.
    bool Get_StRace() const { return !_bTutorial || _bStart; }
    void Set_Start(bool bStart) { _bStart = bStart; }
    // Rows of the tutorial table, 0 before it is loaded.
    int32_t Get_MaxState() const { return _Table.is_array() ? static_cast<int32_t>(_Table.size()) : 0; }
    void Set_Table(nlohmann::json j) { _Table = std::move(j); }
    // Loads zrTutorial.bytes as the table; a failure only logs and keeps the table.
    void Load_Tutorial();
    virtual void Show_Tutorial() { _bTutorial = true; }

private:
    int32_t _Get(int32_t iState, const char* key) const {
        if (!_Table.is_array()) return 0;
        for (const auto& row : _Table) {
            if (!row.is_object()) continue;
            if (zrPayload::Int64(row, "state") != int64_t(iState) + 1) continue;
            return zrPayload::Int<int32_t>(row, key).value_or(0);
        }
        return 0;
    }
    bool _bTutorial = false;
    bool _bStart = false;  // the tutorial's race has started
    nlohmann::json _Table;
};
