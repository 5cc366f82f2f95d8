// Start flow: from launch to the login hand-over while the mode is 0. Holds
// the game-server address and the two relay-node addresses that the
// connection and the relay nodes read; offers inheritance by device, loads
// the server-list file, decides maintenance and version outcomes, hands over
// to terms and patching, and loads the node list before login.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/zrIManager.h"
#include "platform/engine/Routine.h"
#include "platform/io/Json.h"
#include "startup/zrStartEnv.h"
#include "startup/zrStartRoutines.h"
#include "ui/zrGUIManager.h"
#include "ui/zrUiStart.h"

class zrIFormBase;
namespace plat {
class Engine;
}
class zrPatchManager;

class zrStartManager : public zrIManager, public zrUiStart {
public:
    zrStartManager();
    ~zrStartManager() override;

    // What the flow runs on; must be set before Create. Not owned.
    void Set_Env(zrStartEnv* pEnv) { _pEnv = pEnv; }
    zrStartEnv* Get_Env() const { return _pEnv; }
    void Set_PatchManager(zrPatchManager* p) { _pPatch = p; }
    zrPatchManager* Get_PatchManager() const { return _pPatch; }

    void Create() override;
    void Start();
    zrIFormBase* Get_Form(int32_t iFormID) const override;
    // The first of its own forms of type T, or null.
    template <class T>
    T* Get_Form() const {
        return zrGUIManager::First_Form<T>(_FormList);
    }
    // Forms made by Create (none before).
    size_t Get_FormCount() const override { return _FormList.size(); }
    void Ref_ServerIP();
    void Load_NodeList();
    void Inherit();
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    // Builds assets/scenes/StartScreens.scene into the current scene unless
    // the start screen is already loaded; false when it could not be built.
    static bool Build_Screens(plat::Engine* engine);

    const std::string& Get_HostIP() const { return _stHost; }
    int32_t Get_PortNo() const { return _iPort; }
    const std::string& Get_NodeIP1() const { return _stNodeIP1; }
    int32_t Get_NodePort1() const { return _iNodePort1; }
    const std::string& Get_NodeIP2() const { return _stNodeIP2; }
    int32_t Get_NodePort2() const { return _iNodePort2; }

    void Set_Host(const std::string& stHost, int32_t iPort) {
        _stHost = stHost;
        _iPort = iPort;
    }
    void Set_Node1(const std::string& stIP, int32_t iPort) {
        _stNodeIP1 = stIP;
        _iNodePort1 = iPort;
    }
    void Set_Node2(const std::string& stIP, int32_t iPort) {
        _stNodeIP2 = stIP;
        _iNodePort2 = iPort;
    }

    // ---- state read by screens and tests ----
    bool Get_End() const { return _bEnd; }
    bool Get_Maintain() const { return _bMaintain; }
    int32_t Get_Trial() const { return _iTrial; }
    int32_t Get_UIDFound() const { return _iUID; }
    int32_t Get_SerIDFound() const { return _iSerID; }
    const std::string& Get_StoreVer() const;
    const std::string& Get_TestVer() const { return _stTestVer; }
    const std::string& Get_MaintainText() const { return _stMaintain; }
    const std::string& Get_Download() const { return _stDownload; }

    // ---- version arithmetic ----
    // Pieces of a version text split at every run of non-digits (empty pieces
    // at either end dropped: "v7.0.9" is 7, 0, 9; "" has none).
    static std::vector<std::string> Split_Version(const std::string& stVer);
    // A piece as a number: 0 for a missing or empty piece; saturates.
    static int64_t Piece_Value(const std::vector<std::string>& Pieces, size_t i);
    // major * 10000 + minor * 100 + patch; missing pieces count 0.
    static int64_t Version_Value(const std::string& stVer);
    // The store-version check of own against store with the platform's skip flag.
    static bool Check_Version(const std::string& stStore, const std::string& stOwn, int32_t iSkip);
    // A build of the coming test version passes maintenance while the store is older.
    static bool Skip_Maintain(const std::string& stStore, const std::string& stTest,
                              const std::string& stOwn);

    // ---- public for tests ----
    // Applies a server-list file text (null: ignored).
    void _Load_Data(const std::string* StrJson);
    void _Load_NodeData(const std::string& StrJson);
    // Applies the inheritance-by-device reply (not "0").
    void _Load_Json(const std::string& StrJson);
    // The decision after the server-list load.
    void _Start();

private:
    bool _Check_MFile() const;
    plat::Routine _Load_Trail();
    plat::Routine _Load_ServerList();
    plat::Routine _Load_NodeList();
    plat::Routine _Load_Inherit();
    void _Inherit_Account();
    void _Read_Platform(const plat::Json& j);
    void _Apply_Trial(const plat::Json& j, const char* stReport);
    bool _Skip_Maintain() const;
    bool _Check_Version() const;
    void _CB_LoadServer();
    void _CB_Maintain();
    void _CB_Ver();
    void _Refresh_Start();
    void _Run(plat::Routine r);
    bool _IPhone() const;

    bool _bEnd = false;
    int32_t _iTrial = 0;
    int16_t _iIosSkip = 0;
    int16_t _iAndSkip = 0;
    std::string _stTrialVer;
    std::string _stIosVer = "0.0.1";
    std::string _stAndVer = "0.0.1";
    std::string _stTestVer;
    std::string _stMaintain;
    std::string _stDownload;
    bool _bMaintain = false;
    int32_t _iPort = 0;
    std::string _stHost;
    std::string _stNodeIP1;
    int32_t _iNodePort1 = 0;
    std::string _stNodeIP2;
    int32_t _iNodePort2 = 0;
    int32_t _iUID = 0;
    int32_t _iSerID = 0;
    std::string _stDevice;
    std::vector<std::unique_ptr<zrIFormBase>> _FormList;

    zrStartEnv* _pEnv = nullptr;
    zrPatchManager* _pPatch = nullptr;
    zrStartRoutines _Routines{"zrStartManager"};
};
