// The race scene's forms and models: passes the race mode's events to the race
// forms in list order and leaves the race scene.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/zrIManager.h"

class zrIFormBase;

class zrMapManager : public zrIManager {
public:
    ~zrMapManager() override;

    // Course builder and runner models of the course iMapNo.
    void Create_Model(int32_t iMapNo);
    // The race forms of the player's role, in event order.
    void Create_Interface();
    void Update() override;
    void Fixed_Update() override;
    void On_MouseUp(float fx, float fy) override;
    bool On_MouseDown(float fx, float fy) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    using zrIManager::On_RecvMsg;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iID, bool& bSound) override;
    bool On_Escape() override;
    // Every race form's On_Action, in list order; the value is always 0.
    void On_Action(int32_t iTypeID, const std::string* StrJson);
    // Starts the runner animations.
    void Start();
    // Leaves the race scene for the interface; the race manager's Release follows.
    void Race_Exit();

    // Appends a race form the manager then owns.
    zrIFormBase* Add_Form(std::unique_ptr<zrIFormBase> Form);
    zrIFormBase* Get_Form(int32_t iFormID) const;
    const std::vector<zrIFormBase*>& Get_FormList() const { return _FormList; }
    bool Get_Start() const { return _bStart; }

private:
    bool _bStart = false;
    std::vector<zrIFormBase*> _FormList;
    std::vector<std::unique_ptr<zrIFormBase>> _Owned;
};
