// Server time and the settings record. The offset between the device clock and
// the server clock comes from the server-time message; calendar values are
// shown at UTC+8.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "core/zrIManager.h"
#include "core/zrSetting.h"

class zrServerManager : public zrIManager {
public:
    zrServerManager() = default;

    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    using zrIManager::On_RecvMsg;

    void _Recv_ServerTime(int32_t iTime);
    void _Recv_Setting(const std::string* StrJson);

    // The server's current second.
    int32_t Get_Second() const;
    // The server's current time at UTC+8, as a date-time without zone.
    std::chrono::local_seconds Get_DateTime() const;
    int32_t Get_DTime() const { return _iDTime; }
    zrSetting& Get_Setting() { return _Setting; }
    const zrSetting& Get_Setting() const { return _Setting; }

    // Device seconds (tests inject a virtual clock). Main thread.
    void Set_Clock(std::function<int64_t()> clock) { _Clock = std::move(clock); }
    void Set_DebugLog(bool b) { _bDebug = b; }

private:
    int64_t _Now() const;

    int32_t _iDTime = 0;
    zrSetting _Setting;
    std::function<int64_t()> _Clock;
    bool _bDebug = false;
};
