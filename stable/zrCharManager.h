// The player record: currencies, level, keep-alive answers, regular-season settings.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "core/zrIManager.h"
#include "stable/zrCharData.h"

class zrCharManager : public zrIManager {
public:
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    using zrIManager::On_RecvMsg;

    // The record, or null until the first character data arrives.
    zrCharData* Get_CharData() const { return _CharData.get(); }
    void Set_CharData(std::unique_ptr<zrCharData> d);
    int32_t Get_CharID() const { return _CharData ? _CharData->iCharID : 0; }
    std::string Get_Name() const { return _CharData ? _CharData->stName : std::string(); }
    // Any thread (error reports read it).
    int32_t Get_UserID() const { return _iUserID.load(); }
    // Applies new currency totals ({"cash":"<64-bit>","free_cash",..}); null does nothing.
    void Set_CPJson(const std::string* StrJson);

private:
    std::unique_ptr<zrCharData> _CharData;
    std::atomic<int32_t> _iUserID{0};
};
