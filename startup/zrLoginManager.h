// Login to the game server and relogin after a lost connection; the account
// and debug switches the server pushes at any time.
//
// The login state is read by the network threads (keep-alive, silence rule,
// relogin), so those three flags are atomics; everything else runs on the
// main thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/zrILogin.h"
#include "core/zrIManager.h"
#include "core/zrInFlight.h"
#include "platform/engine/Device.h"
#include "ui/zrUiLogin.h"

class zrSocketManager;
class zrProfile;

class zrLoginManager : public zrIManager, public zrILogin, public zrUiLogin {
public:
    zrLoginManager() = default;

    // Types 2, 4, 5, 65, 359, 360, 364 and 365; false for every other type.
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    using zrIManager::On_RecvMsg;

    // Starts a login: through the social service when the profile is bound
    // to a social id, else the device login at once.
    void Login() override;
    // Device login: queues message 1 and sets the low-memory flag.
    void LoginEx();
    // The login message's text for the device facts now in force.
    std::string Make_LoginJson() const;
    // When set, replaces the device login's sending (transport tests).
    std::function<void()> LoginHook;

    bool Is_Login() const override { return _bLogin.load(); }
    void Set_Login(bool bLogin) override { _bLogin.store(bLogin); }
    // The first login is still to be answered; the tag for relogins. Both
    // are handed to the connection as they change.
    bool Is_MainLogin() const { return _bIsMainLogin.load(); }
    void Set_MainLogin(bool b);
    int32_t Get_LoginTag() const { return _iLoginTag.load(); }
    void Set_LoginTag(int32_t iTag);
    bool Get_SkipLogin() const { return _bSkipLogin; }

    // ---- wiring; each falls back to the running object manager's ----
    void Set_Socket(zrSocketManager* socket) override;
    void Set_Profile(zrProfile* profile) { _Profile = profile; }
    zrProfile* Get_Profile() const override { return _Profile; }
    // The profile of the running object manager's login manager, or null.
    static zrProfile* Profile();
    // Device facts (default: the running engine's, else the build's defaults).
    void Set_Device(const plat::DeviceProfile& device) { _Device = device; }
    // Connect of the retry failed: the entry component's failed-connect path
    // (message 112 with its own retry). Without one, message 112 is shown here.
    std::function<void()> ConnectFailHook;
    // No login could be made on the line (the retry's connect failed, or the
    // connection gave the first login up): the failed-connect road above.
    void Connect_Failed() override;

    // ---- public for tests ----
    // Retry after a refused login (callback of the refusal's box).
    void _CB_Login();

private:
    // Refused relogin: ends the app.
    void _CB_Exit();
    void _Login_OK();
    void _ReLogin_OK();
    // After an accepted relogin: applies the lines of core/zrInFlightList.h
    // whose requests the lost line left unanswered.
    void _Apply_Lost(const std::vector<const zrInFlight::Line*>& lost);
    void _On_Login(int32_t iCode, const std::string* StrJson);
    void _On_ReLogin(int32_t iCode);
    void _On_RaceLogin(int32_t iCode);
    void _On_Bind(int32_t iKind, const std::string* StrJson);
    zrSocketManager* _Sock() const;
    zrProfile* _Prof() const;
    plat::DeviceProfile _Dev() const;
    void _Set_ReConnect(bool b);
    void _Hand_Flags();
    void _Show_Code(int32_t iCode, std::function<void()> cb);

    std::atomic<bool> _bLogin{false};
    bool _bSkipLogin = false;
    std::atomic<bool> _bIsMainLogin{true};
    std::atomic<int32_t> _iLoginTag{0};
    zrSocketManager* _Socket = nullptr;
    zrProfile* _Profile = nullptr;
    std::optional<plat::DeviceProfile> _Device;
};
