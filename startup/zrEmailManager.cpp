/*
 * Ties the player's account to an e-mail address, or takes over an account already tied to one.
 * Binding goes through the game server and ends in On_RecvMsg, while inheriting runs as a routine
 * around an HTTP request. Both write the outcome to the profile, where bind state 2 means bound
 * and makes either request return at once, and both end the wait and show a numbered message.
 */
#include "startup/zrEmailManager.h"

#include <algorithm>

#include "core/zrConvert.h"
#include "core/zrDeploy.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrProfile.h"
#include "platform/engine/Engine.h"
#include "platform/io/Http.h"
#include "platform/io/Json.h"
#include "startup/zrAccountEnv.h"
#include "startup/zrFBManager.h"

// The flag is cleared first, so a routine that resumes later leaves before it uses the
// environment. Routines are stopped only if the stored engine is still the current one, since
// otherwise the pointer may be stale.
zrEmailManager::~zrEmailManager() {
    *_Alive = false;
    auto& env = _Env();
    if (env.engine && plat::Engine::current() == env.engine)
        for (auto id : _Routines) env.engine->stopRoutine(id);
}

zrAccountEnv& zrEmailManager::_Env() const {
    return _pEnv ? *_pEnv : zrAccountEnv::Get();
}

std::string zrEmailManager::Bind_Text(const std::string& stEmail, const std::string& stDigest) {
    // The ordered type keeps Email ahead of Password in the text.
    plat::OrderedJson j = plat::OrderedJson::object();
    j["Email"] = stEmail;
    j["Password"] = stDigest;
    return plat::dumpJson(j);
}

std::string zrEmailManager::Inherit_Url(const std::string& stEmail, const std::string& stDigest) {
    return zrConvert::Get_InheritUrl() + "inherit/email?id=" + stEmail + "&p=" + stDigest +
           "&m=" + zrFBManager::Sign(zrDeploy::Get()->stSignSepEmail, stEmail);
}

void zrEmailManager::Bind_Email(const std::string& stEmail, const std::string& stPasswd) {
    auto& env = _Env();
    if (env.profile && env.profile->Get_Bind() == 2) return;
    // The reply brings only a code, so the address is kept here for _Recv_BindEmail to store.
    _stEmail = stEmail;
    _stPassword = stPasswd;
    const std::string text = Bind_Text(_stEmail, _stPassword);
    if (env.Send) env.Send(ZRC_BIND_EMAIL, 0, 0, &text);
}

void zrEmailManager::Inherit_Email(const std::string& stEmail, const std::string& stPassword) {
    auto& env = _Env();
    if (stEmail.empty() || stPassword.empty()) return;
    if (env.profile && env.profile->Get_Bind() == 2) return;
    _stEmail = stEmail;
    _stPassword = stPassword;
    if (!env.engine || !env.http) {
        zrObjectManager::Error_Log("zrEmailManager: no engine or HTTP client");
        return;
    }
    // Finished routines are dropped before each start, so the list doesn't grow with every
    // attempt.
    _Routines.erase(std::remove_if(_Routines.begin(), _Routines.end(),
                                   [&](uint64_t id) { return !env.engine->isRoutineRunning(id); }),
                    _Routines.end());
    if (auto id = env.engine->startRoutine(_Load_Inherit(_stEmail, _stPassword))) _Routines.push_back(id);
}

bool zrEmailManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)usData, (void)StrJson;
    if (usType != ZRS_BIND_EMAIL) return false;
    _Recv_BindEmail(dwDa1);
    return true;
}

void zrEmailManager::_Recv_BindEmail(int32_t code) {
    auto& env = _Env();
    zrObjectManager::Log("Bind email code = " + std::to_string(code), true);
    env.EndWait();
    auto* p = env.profile;
    // A failure code is also the number of the message shown.
    if (code != 0) {
        if (p) {
            p->Set_Email("");
            p->Set_Bind(0);
            p->Save();
        }
        env.Message(code);
        return;
    }
    if (p) {
        p->Set_Bind(2);
        p->Set_Email(_stEmail);
        p->Save();
    }
    // The second argument opens or closes: 5200 opens, then 5400 closes.
    env.Open(5200, true);
    env.Open(5400, false);
    env.MessageEx(124);
}

// The strings are taken by value because the routine outlives the call, and a later attempt may
// change the members.
plat::Routine zrEmailManager::_Load_Inherit(std::string stEmail, std::string stPassword) {
    // A local copy of the handle, so the test after the wait does not touch a manager that may be
    // gone.
    auto alive = _Alive;
    auto& env = _Env();
    auto req = env.http->get(Inherit_Url(stEmail, stPassword));
    co_await req;
    if (!*alive) co_return;
    if (!req->ok()) {
        env.EndWait();
        env.Message(101);
        // The request address holds the e-mail and password in its query, hence Strip_Query before
        // logging.
        zrObjectManager::Error_Log("Email Load_Inherit error " + zrFBManager::Strip_Query(req->error()));
        co_return;
    }
    // Message 101 stands unless a code is read. Code 1 changes it to 118, and any other code is
    // itself the message number.
    int32_t iMsg = 101;
    auto j = zrPayload::Parse(req->text());
    const std::optional<int64_t> code = j ? zrPayload::Int64(*j, "code") : std::nullopt;
    if (!code) {
        zrObjectManager::Error_Log("Email Load_Inherit reply error");
    } else if (*code == 1) {
        // These read through j, which is set whenever a code was found. Missing keys become 0 or
        // empty text.
        auto num = [&](const char* k) { return zrPayload::Int64(*j, k).value_or(0); };
        auto str = [&](const char* k) { return zrPayload::Text(*j, k).value_or(""); };
        if (auto* p = env.profile) {
            p->Set_FB(str("FB"));
            p->Set_Bind(2);
            p->Set_Email(stEmail);
            p->Set_SerID(static_cast<int32_t>(num("SerID")));
            p->Set_UID(std::to_string(num("uid")));
            p->Set_DeviceKey(str("DeviceKey"));
            p->Save();
        }
        // The forms follow the profile update, so the refresh comes when the new account is
        // already in place.
        if (env.CloseStartForm) env.CloseStartForm(20500);
        if (env.RefreshStartForm) env.RefreshStartForm();
        iMsg = 118;
    } else {
        iMsg = static_cast<int32_t>(*code);
    }
    env.EndWait();
    env.Message(iMsg);
    req.reset();
}
