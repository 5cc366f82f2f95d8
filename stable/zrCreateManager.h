// Character and first-horse creation. The creation state of message 101 picks
// the creation screen (0 name, 1 sex and silks, 2 first horse, 3 complete);
// the manager owns the seven creation forms and routes mode-1 input to them,
// takes the server's answers to the creation steps and, once the character is
// complete, loads the data tables and leads into the interface. It also holds
// the one check of typed names.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/zrIManager.h"
#include "stable/zrHorse.h"
#include "startup/zrStartCreate.h"
#include "ui/zrGUIManager.h"
#include "ui/zrTextureJockey.h"

class zrIFormBase;
class zrFormCreateName;
class zrFormCreateSex;
class zrFormCreateCap;
class zrFormCreateShirt;
class zrFormCreateSleeve;
class zrFormCreateConfirm;
class zrFormCreateHorse;
class zrFormFPS;

class zrCreateManager : public zrIManager, public zrStartCreate {
public:
    // Delay from the end of creation to the interface load.
    static constexpr int32_t INTERFACE_DELAY_MS = 300;

    zrCreateManager();
    ~zrCreateManager() override;

    // Builds the creation scene's panels (once), the jockey model and the forms.
    void Create() override;
    void Update() override;
    void On_MouseUp(float fx, float fy) override;
    bool On_MouseMove(float fx, float fy) override;
    bool On_MouseDown(float fx, float fy) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    using zrIManager::On_RecvMsg;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;

    // Leaves creation for the interface scene: drops the creation scene
    // objects and asks the scene loader for the interface.
    virtual void Load_Interface();
    // Every form's Refresh in list order (silks forms write the record's silks,
    // then the confirmation redraws).
    void Refresh();

    int32_t Get_CrState() const override { return _iCrState; }
    zrJockeyModel* Get_JModel() { return _JModel.get(); }
    const std::vector<zrHorse>* Get_CHorseList() const { return _CHorseList.get(); }
    // The offered horse at index; null for a negative index, without a list or past it.
    zrHorse* Get_CHorse(int32_t index);
    int32_t Get_CLength() const;
    zrIFormBase* Get_Form(int32_t iFormID) const;
    // The first form of the list that is a T, or null.
    template <class T>
    T* Get_Form() const {
        return zrGUIManager::First_Form<T>(_FormList);
    }
    const std::vector<zrIFormBase*>& Get_FormList() const { return _FormList; }

    // The shared check of typed names: 0 when acceptable, else the message to
    // show (135 brace or backslash, 333 double quote, 162 line break, 134
    // trailing space, 276 leading space, 281 emoji). Any text, empty included.
    static int32_t Check_Char(const std::string& str);
    // Length of a text in UTF-16 units.
    static int32_t Get_Length(const std::string& str);
    // Start variant of the entry component (0 without one).
    static int32_t Get_MainMode();
    // Builds Creation.scene into the current scene unless its panels are there.
    static bool Build_Screens();
    // The device report (payload of 17).
    static std::string Get_Spec();

private:
    void _Recv_CharCreate(int32_t iCrState, const std::string* StrJson);
    void _Recv_State1(const std::string* StrJson);
    void _Recv_CreateName(int32_t iCode);
    void _Recv_CreateHost(int32_t iCode);
    void _Recv_CreateHorse(int32_t iCode);
    void _Recv_CHorseList(const std::string* StrJson);
    // Interface already loaded: silks, ReLoad, tables and the main screens at once.
    void _Open_Interface();
    void _Delay_Interface();
    void _Send_Spec();
    void _Show_Creation();
    void _Clear_Account(bool bClearUID);

    int32_t _iCrState = -1;  // last creation state from the server
    std::unique_ptr<zrJockeyModel> _JModel;
    std::unique_ptr<std::vector<zrHorse>> _CHorseList;
    std::unique_ptr<zrFormFPS> _FormFPS;
    std::unique_ptr<zrFormCreateSex> _FormCreateSex;
    std::unique_ptr<zrFormCreateCap> _FormCreateCap;
    std::unique_ptr<zrFormCreateName> _FormCreateName;
    std::unique_ptr<zrFormCreateShirt> _FormCreateShirt;
    std::unique_ptr<zrFormCreateHorse> _FormCreateHorse;
    std::unique_ptr<zrFormCreateSleeve> _FormCreateSleeve;
    std::unique_ptr<zrFormCreateConfirm> _FormCreateConfirm;
    std::vector<zrIFormBase*> _FormList;  // dispatch order
};
