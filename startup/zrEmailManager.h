// E-mail binding and inheritance: binds the account to an e-mail address and
// the MD5 digest of a password on the game server, and takes over an account
// bound that way through the inheritance service over HTTP. The typed
// password never reaches this manager; the digest stays in memory and is
// neither logged nor stored in the profile. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/zrIManager.h"
#include "platform/engine/Routine.h"

struct zrAccountEnv;

class zrEmailManager : public zrIManager {
public:
    static constexpr uint16_t ZRC_BIND_EMAIL = 54, ZRS_BIND_EMAIL = 55;

    zrEmailManager() = default;
    ~zrEmailManager() override;

    // Uses env instead of zrAccountEnv::Get() (tests).
    void Set_Env(zrAccountEnv* env) { _pEnv = env; }

    // Sends the binding (54) unless the profile is already bound to an e-mail.
    void Bind_Email(const std::string& stEmail, const std::string& stPasswd);
    // Starts the inheritance request unless an argument is empty or the
    // profile is already bound to an e-mail.
    void Inherit_Email(const std::string& stEmail, const std::string& stPassword);

    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    using zrIManager::On_RecvMsg;

    const std::string& Get_Email() const { return _stEmail; }

    // The text of message 54: {"Email":..,"Password":..} in that order.
    static std::string Bind_Text(const std::string& stEmail, const std::string& stDigest);
    // The inheritance address (carries the digest and signature: never logged).
    static std::string Inherit_Url(const std::string& stEmail, const std::string& stDigest);

private:
    zrAccountEnv& _Env() const;
    void _Recv_BindEmail(int32_t code);
    plat::Routine _Load_Inherit(std::string stEmail, std::string stPassword);

    zrAccountEnv* _pEnv = nullptr;
    std::string _stEmail;
    std::string _stPassword;
    std::vector<uint64_t> _Routines;
    std::shared_ptr<bool> _Alive = std::make_shared<bool>(true);
};
