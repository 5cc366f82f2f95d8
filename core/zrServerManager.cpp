/*
 * Takes two message types, server time and settings, and answers false for any other. A time
 * message fixes the offset between the device clock and the server clock; later time reads
 * subtract it from the device clock, so server time moves on between messages. Until the first one
 * arrives the offset is 0 and the device's own time is returned.
 */
#include "core/zrServerManager.h"

#include <cstdio>

#include "core/CommonConst.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "platform/io/Json.h"

int64_t zrServerManager::_Now() const {
    if (_Clock) return _Clock();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool zrServerManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                 const std::string* StrJson) {
    (void)usData;
    if (usType == Common::ZRS_SETTING) {
        _Recv_Setting(StrJson);
        return true;
    }
    if (usType == Common::ZRS_SERVER_TIME) {
        _Recv_ServerTime(dwDa1);
        return true;
    }
    return false;
}

void zrServerManager::_Recv_ServerTime(int32_t iTime) {
    // Device minus server: device 1000 and server 940 store 60, so at device 1010 Get_Second gives
    // 950.
    _iDTime = int32_t(_Now() - iTime);
    if (_bDebug) {
        const auto t = Get_DateTime();
        const auto day = std::chrono::floor<std::chrono::days>(t);
        const std::chrono::year_month_day ymd{day};
        const std::chrono::hh_mm_ss hms{t - day};
        char buf[32];
        std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d", int(ymd.year()),
                      unsigned(ymd.month()), unsigned(ymd.day()), int(hms.hours().count()),
                      int(hms.minutes().count()), int(hms.seconds().count()));
        zrObjectManager::Log("Diff=" + std::to_string(_iDTime) + "  date=" + buf);
    }
}

void zrServerManager::_Recv_Setting(const std::string* StrJson) {
    if (!StrJson) return;
    auto j = zrPayload::Parse(*StrJson);
    if (!j) {
        zrObjectManager::Error_Log("Setting parse error");
        return;
    }
    _Setting.Set_Data(*j);
    // Reached only after a successful parse; a null or unparsable text leaves both the record and
    // this flag as they were.
    _Setting.bReceived = true;
}

int32_t zrServerManager::Get_Second() const {
    return int32_t(_Now() - _iDTime);
}

std::chrono::local_seconds zrServerManager::Get_DateTime() const {
    // Widened to 64 bits before the zone shift is added, so the sum can't overflow int32_t.
    return std::chrono::local_seconds{std::chrono::seconds{int64_t(Get_Second()) + Common::ZR_LOCAL_TIME}};
}
