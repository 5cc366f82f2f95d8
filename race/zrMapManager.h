// The race scene's course, runner models and race forms: passes the race
// mode's events to the race forms in list order and leaves the race scene.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/zrIManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "race/zrRaceForms.h"
#include "startup/zrStartRace.h"
#include "ui/zrGUIManager.h"

class zrIFormBase;
class zrFormFPS;
class zrModelSet;
class zrRaceSite;
#define ZR_RACE_FORM_DECLARE(n) class zr##n;
ZR_RACE_FORMS(ZR_RACE_FORM_DECLARE)
#undef ZR_RACE_FORM_DECLARE

class zrMapManager : public zrIManager, public zrStartMap {
public:
    // Megabytes of system plus graphics memory at or below which assets are
    // unloaded once more while the runners are copied.
    static constexpr int ZR_MEM_WARN = 850;

    zrMapManager();
    ~zrMapManager() override;

    // Course builder and runner models of the course iMapNo.
    void Create_Model(int32_t iMapNo);
    // The race forms of the player's role, in event order.
    void Create_Interface();
    // Opens the forms of the race start once the intro has ended.
    void Display_Form();
    // Opens or closes one race form with its tween.
    void Display(int32_t iFID, bool bForward);
    // Starts the runner animations once, each after 0..89 ms.
    void Start();
    // Hides the player's slot marker.
    void Hide_PosNumber();
    // Leaves the race scene for the interface; the race manager's Release follows.
    void Race_Exit() override;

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

    // Appends a race form the manager then owns.
    zrIFormBase* Add_Form(std::unique_ptr<zrIFormBase> Form);
    zrIFormBase* Get_Form(int32_t iFormID) const;
    // The first race form that is a T, or null.
    template <class T>
    T* Get_Form() const {
        return zrGUIManager::First_Form<T>(_FormList);
    }
    const std::vector<zrIFormBase*>& Get_FormList() const { return _FormList; }
    zrModelSet* Get_ModelSet(int32_t index) const;
    size_t Get_ModelSetCount() const { return _MSetList ? _MSetList->size() : 0; }
    zrRaceSite* Get_RaceSite() const { return _RaceSite.get(); }
    int32_t Get_QMode() const { return _iQMode; }
    bool Get_Start() const { return _bStart; }

    // Quality mode by memory: 2 with s + g >= 1024 and s >= 1536, 1 with
    // s + g >= 1024, else 0 (megabytes of system and graphics memory).
    static int32_t Cal_QMode(int iSystemMB, int iGraphicsMB);

private:
    void _Cal_QMode();
    // Copy of obj fValue further along z as the runner of slot index.
    void _Duplicate(const plat::Handle<plat::Node>& obj, float fValue, int32_t index);
    // The model set of a runner object, created from the slot's race data.
    std::unique_ptr<zrModelSet> _Make_Set(const plat::Handle<plat::Node>& obj, bool bLow, int32_t index);
    // Keeps one jockey set of runner c; true when it is the low-detail one.
    bool _Set_Quality(const plat::Handle<plat::Node>& c, int16_t iSex, int32_t index);
    // The object named stModelName that carries an animator under Parent.
    static plat::Handle<plat::Node> _Find_Object(const plat::Handle<plat::Node>& Parent,
                                                 const std::string& stModelName);
    bool _Is_Player(int32_t index) const;
    template <class T>
    T* _Make(T*& field);

    int32_t _iQMode = 1;
    bool _bStart = false;
    std::unique_ptr<zrRaceSite> _RaceSite;
    zrFormFPS* _FormFPS = nullptr;
#define ZR_RACE_FORM_FIELD(n) zr##n* _##n = nullptr;
    ZR_RACE_FORMS(ZR_RACE_FORM_FIELD)
#undef ZR_RACE_FORM_FIELD
    std::unique_ptr<std::vector<std::unique_ptr<zrModelSet>>> _MSetList;
    std::vector<zrIFormBase*> _FormList;
    std::vector<std::unique_ptr<zrIFormBase>> _Owned;
};
