// The player record: currencies, level-up, group changes, regular-race settings and
// rank, keep-alive answers, and the hourly timer of the verification prompt.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "core/zrIManager.h"
#include "stable/zrCharData.h"
#include "startup/zrStartChar.h"
#include "ui/zrUiChar.h"

class zrCharManager : public zrIManager, public zrUiChar, public zrStartChar {
public:
    zrCharManager();

    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    using zrIManager::On_RecvMsg;
    // Mode 2: the verification timer.
    void Update() override;

    // The record, made with the manager and never replaced (main thread).
    zrCharData* Get_PData() const { return _CharData.get(); }
    int32_t Get_CharID() const { return _CharData->iCharID; }
    const std::string& Get_Name() const override { return _CharData->stName; }
    // Any thread (error reports read it); follows the record after every fill.
    int32_t Get_UserID() const { return _iUserID.load(); }

    // Spendable totals: paid plus free (saturated at the type's ends).
    int64_t Get_Cash() const;
    int32_t Get_Point() const;
    zrUiCharView Get_View() const override {
        const zrCharData& d = *_CharData;
        return {d.stName,     d.stGroupName, Get_Cash(), d.iFreeCash, d.iPoint,
                d.iFreePoint, d.iLevel,      d.iTuState, d.iTitleNo};
    }
    // Store one field (a negative total is refused with a line and the field kept);
    // with bRefresh, broadcast the currency refresh code.
    void Set_Cash(int64_t iCash, bool bRefresh);
    void Set_FreeCash(int32_t iFreeCash, bool bRefresh);
    void Set_Point(int32_t iPoint, bool bRefresh);
    void Set_FreePoint(int32_t iFreePoint, bool bRefresh);
    void Set_Stone(int32_t iStone, bool bRefresh);
    void Set_WPoint(int32_t iWPoint, bool bRefresh);
    // Applies new currency totals ({"cash":"<64-bit>","free_cash",...}). A null text,
    // one that is no object, or whose "cash" is absent or no decimal text changes nothing;
    // a negative total keeps its field's value (with a line).
    void Set_CPJson(const std::string* StrJson);

    // True when a timed pop-up may open now.
    bool Check_PopFormEx() const;
    // The local hour in which the verification timer last fired.
    int32_t Get_Hour() const { return _iHour; }

private:
    void _Recv_CharData(const std::string* StrJson, bool bBroadcast);
    void _Recv_LevelUp(int32_t iLevel);
    void _Recv_Group(const std::string* StrJson);
    void _Recv_Regular(const std::string* StrJson);
    void _Check_Verify();
    void _Sync_UserID() { _iUserID.store(_CharData->iUserID); }

    int32_t _iHour = 0;
    std::unique_ptr<zrCharData> _CharData;
    std::atomic<int32_t> _iUserID{0};
};
