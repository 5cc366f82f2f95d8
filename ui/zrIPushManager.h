// Slot for a push-notification provider: registers the device after login,
// sends the token to the game server (message 51) and clears the badge.
// No provider is active in this build (none on Android).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/zrIManager.h"

class zrIPushManager : public zrIManager {
public:
    virtual void Init() {}
    virtual void Register() {}
    virtual void Set_BadgeNumber(int32_t iBadges) { (void)iBadges; }
};

// iOS provider: its operations do nothing in this client.
class zrAPNManager : public zrIPushManager {
public:
    void Init() override {}
    void Register() override {}
    void Set_BadgeNumber(int32_t iBadges) override { (void)iBadges; }
    // Device-token event: reports the token once (message 51), then unsubscribes.
    void _CB_Register(const std::string& stToken);
    // Unsubscribes the token callback (set by whoever subscribed it).
    std::function<void()> Unsubscribe;
};

// Android cloud messaging: never constructed in this client.
class zrGCMManager : public zrIPushManager {
public:
    void Init() override;
    void Register() override;
    void _CB_Error(const std::string& stError);
    void _CB_Message(const std::vector<std::pair<std::string, std::string>>& Table);
    void _CB_Register(const std::string* stRegID);
    void _CB_UnRegister(const std::string& stRegID);
    void _CB_DelMessage(int32_t iTotal);
    // The platform's short on-screen notice.
    std::function<void(const std::string&)> Toast;
};
