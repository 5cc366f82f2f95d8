// The race scene: holds the race being entered or shown, the player's gate
// slot and the course catalogue, and while a course scene is up owns the
// controller, the cameras and the race map manager.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/zrIManager.h"
#include "race/zrMapManager.h"
#include "race/zrPathList.h"
#include "race/zrRaceData.h"
#include "stable/zrStableRace.h"
#include "ui/zrUiRace.h"

class zrCameraManager;
class zrControlManager;

class zrIFormBase;

class zrRaceManager : public zrIManager, public zrUiRace, public zrStartRace, public zrStableRace {
public:
    zrRaceManager();
    ~zrRaceManager() override;

    void Update() override;
    // Fixed steps of the race mode, then the end check.
    void Fixed_Update() override;
    void On_MouseUp(float fx, float fy) override;
    bool On_MouseDown(float fx, float fy) override;
    void On_Acceleration(float x, float y) override;
    // 658 and 904 in any mode; race messages and race forms in the race mode.
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, uint16_t usCount, const uint8_t* data,
                    uint16_t usLength) override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iID, bool& bSound) override;
    bool On_Escape() override;
    // Race refresh codes: race mode only; 102 starts the race and goes no further,
    // every other code reaches the race forms with the value 0.
    virtual void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* StrJson);

    // Builds the race once the course scene has loaded (mode 3).
    void Create_Map() override;
    // Drops the race scene and shows or asks for the result, once the interface is back.
    void Release() override;
    // The race map manager's form of that id; none while no race map exists
    // (the form base's lookup by mode asks it in mode 3).
    zrIFormBase* Get_MapForm(int32_t iFormID) const override;

    // Replaces the course catalogue from its data table (with the other data tables).
    bool Load_PathInfo() override;
    const zrPathList& Get_PathList() const { return *_PathList; }
    std::optional<int32_t> Get_Distance(int32_t iMapNo, int32_t iWayNo) const override;

    // The player's gate slot; -1 is refused (logged, the old slot stays).
    void Set_RaceLoc(int32_t iLoc);
    int32_t Get_RaceLoc() const { return _iRaceLoc; }
    // Runners of the current race: its header's count clamped to 1..12 (12 when
    // not positive); 12 without race data (logged).
    int32_t Get_MaxHorse() const;
    // Current race number, 0 without race data.
    int32_t Get_RaceNo() const;
    // A race shown in the race mode that the server simulates.
    bool Is_ServerRace() const;
    // True while the race held is run by the device (the race header says so).
    bool Is_ClientRace() const;
    // Pauses (true) or resumes the flock of a server race on screen around a
    // reconnection; nothing otherwise.
    void Set_Push(bool bPush) override;

    bool Get_Viewer() const { return _bViewer; }
    void Set_Viewer(bool bViewer) { _bViewer = bViewer; }
    void Set_Result(bool bResult) override { _bResult = bResult; }
    bool Get_Result() const { return _bResult; }
    zrRaceData* Get_RaceData() const { return _RaceData.get(); }
    void Set_RaceData(std::shared_ptr<zrRaceData> RaceData) { _RaceData = std::move(RaceData); }
    zrMapManager* Get_MapManager() const override { return _MapManager.get(); }
    zrCameraManager* Get_CameraManager() const { return _CameraManager.get(); }
    zrControlManager* Get_ControlManager() const { return _ControlManager.get(); }

protected:
    // Skybox, flare, rain and the rain music by the race's weather.
    void _Set_Weather();
    void _Recv_Start();
    void _Recv_ClRaceData(const std::string* StrJson);
    void _Recv_Result(int32_t iRaceNo, const std::string* StrJson);

private:
    void _End_Check();
    // Hands the race on screen to the write thread's relogin (race number,
    // spectator, started); a cleared record once no server race is up.
    void _Set_ReloginRace();

    int32_t _iRaceLoc = 0;
    bool _bResult = false;
    bool _bViewer = false;
    bool _bReloginStart = false;  // the relogin record says the race has started
    std::unique_ptr<zrPathList> _PathList;
    std::shared_ptr<zrRaceData> _RaceData;
    std::unique_ptr<zrMapManager> _MapManager;
    std::unique_ptr<zrCameraManager> _CameraManager;
    std::unique_ptr<zrControlManager> _ControlManager;
};
