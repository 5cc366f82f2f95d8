// The race scene: course set-up, race forms, race input.
#pragma once

#include <cstdint>
#include <string>

#include "core/zrIManager.h"
#include "race/zrPathList.h"

class zrIFormBase;

class zrRaceManager : public zrIManager {
public:
    bool On_ButtonClick(plat::UiButton* Button, int32_t iID, bool& bSound) override {
        (void)Button, (void)iID, (void)bSound;
        return false;
    }
    bool On_Escape() override { return false; }
    // Race refresh codes: mode 3 only; 102 starts the race.
    virtual void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* StrJson);
    // Builds the race once the course scene has loaded; drops it after the interface loads.
    virtual void Create_Map() {}
    virtual void Release() { _bResult = false; }
    void Set_Result(bool bResult) { _bResult = bResult; }
    bool Get_Result() const { return _bResult; }
    // The race map manager's form of that id; none while no race map exists
    // (the form base's lookup by mode asks it in mode 3).
    virtual zrIFormBase* Get_MapForm(int32_t iFormID) const {
        (void)iFormID;
        return nullptr;
    }
    // Current race number, 0 without race data.
    int32_t Get_RaceNo() const { return _iRaceNo; }
    // A race shown in mode 3 that the server simulates.
    bool Is_ServerRace() const { return false; }
    bool Get_Started() const { return _bStarted; }

    // Replaces the course catalogue from its data table (with the other data tables).
    bool Load_PathInfo() { return _PathList.Load_PathInfo(); }
    const zrPathList& Get_PathList() const { return _PathList; }

    bool _bViewer = false;

private:
    bool _bResult = false;
    bool _bStarted = false;
    int32_t _iRaceNo = 0;
    zrPathList _PathList;
};
