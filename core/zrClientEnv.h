// What the start road, the account screens and the texture code all take
// from the rest of the client: the engine that runs their step routines, the
// HTTP client pumped each frame, the profile, the message texts, the wait box
// and the debug-log switch. The running object manager binds these once for
// all three (zrObjectManager::_Bind_Client); tests fill them against a local
// server.
// An unset action does nothing; an unset question answers "no".
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace plat {
class Engine;
class HttpClient;
}  // namespace plat
class zrProfile;

struct zrClientEnv {
    plat::Engine* engine = nullptr;
    plat::HttpClient* http = nullptr;
    zrProfile* profile = nullptr;

    // A numbered text of the message table ("" when unknown).
    std::function<std::string(int32_t iMsg)> GetMessage;
    std::function<void(int32_t iMsg)> ShowWait;
    std::function<void()> CloseWait;
    // Debug logging switched on (extra log lines).
    std::function<bool()> LogOn;

    std::string Msg(int32_t iMsg) const { return GetMessage ? GetMessage(iMsg) : std::string(); }
    void Wait(int32_t iMsg) const {
        if (ShowWait) ShowWait(iMsg);
    }
    void EndWait() const {
        if (CloseWait) CloseWait();
    }
    bool Logging() const { return LogOn && LogOn(); }
};
