// Login state of the game-server connection: whether the current connection is
// logged in, whether the first login of the run is still outstanding, and the
// tag every relogin carries. The flags are read by the network threads, so they
// are atomics; everything else runs on the main thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "core/zrIManager.h"

class zrSocketManager;

class zrLoginManager : public zrIManager {
public:
    zrLoginManager() = default;

    // Login replies: accepted (code 0) or refused.
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    using zrIManager::On_RecvMsg;

    // Starts a login (queues message 1). Until the login flow is filled in, the
    // hook below does the queuing.
    void Login();
    std::function<void()> LoginHook;

    bool Is_Login() const { return _bLogin.load(); }
    void Set_Login(bool bLogin) { _bLogin.store(bLogin); }
    bool Is_MainLogin() const { return _bIsMainLogin.load(); }
    void Set_MainLogin(bool b) { _bIsMainLogin.store(b); }
    int32_t Get_LoginTag() const { return _iLoginTag.load(); }
    void Set_LoginTag(int32_t iTag) { _iLoginTag.store(iTag); }

    // The connection whose reconnect permission the replies switch.
    void Set_Socket(zrSocketManager* socket) { _Socket = socket; }

private:
    std::atomic<bool> _bLogin{false};
    bool _bSkipLogin = false;
    std::atomic<bool> _bIsMainLogin{true};
    std::atomic<int32_t> _iLoginTag{0};
    zrSocketManager* _Socket = nullptr;
};
