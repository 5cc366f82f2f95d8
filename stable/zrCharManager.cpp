#include "stable/zrCharManager.h"

#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "ui/zrGUIManager.h"
#include "ui/zrSoundManager.h"

namespace {
constexpr uint16_t kLiftMark = 8004;    // keep-alive answer
constexpr uint16_t kRegularData = 381;  // regular-season settings
constexpr int32_t kRfCashPoint = 1;
constexpr int32_t kRfRegular = 26;
constexpr int32_t kRfCashEffect = 33;
constexpr int32_t kRfPointEffect = 34;

void Broadcast(int32_t code, int32_t v) {
    auto* om = zrObjectManager::Get_Current();
    if (om && om->Get_GUIManager()) om->Get_GUIManager()->On_Action(code, v, nullptr);
}
}  // namespace

void zrCharManager::Set_CharData(std::unique_ptr<zrCharData> d) {
    _CharData = std::move(d);
    _iUserID.store(_CharData ? _CharData->iUserID : 0);
}

bool zrCharManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)dwDa1, (void)usData;
    if (usType == kLiftMark) return true;
    if (usType == kRegularData) {
        // The settings record applies the keys once the server manager holds it.
        if (StrJson) Broadcast(kRfRegular, 0);
        return true;
    }
    return false;
}

void zrCharManager::Set_CPJson(const std::string* StrJson) {
    if (!StrJson || !_CharData) return;
    auto parsed = plat::parseJson(*StrJson);
    if (!parsed || !parsed->is_object()) {
        zrObjectManager::Error_Log("Set_CPJson error json=" + *StrJson);
        return;
    }
    const plat::Json& j = *parsed;
    zrCharData& c = *_CharData;
    // Integers or decimal text; a 32-bit field keeps the low bits.
    auto num = [&j](const char* key, int32_t now) {
        return zrPayload::Int<int32_t>(j, key, zrPayload::INTEGER | zrPayload::TEXT).value_or(now);
    };
    int64_t cash = zrPayload::Int64(j, "cash", zrPayload::INTEGER | zrPayload::TEXT).value_or(c.iCash64);
    int32_t freeCash = num("free_cash", c.iFreeCash);
    int32_t point = num("point", c.iPoint);
    int32_t freePoint = num("free_point", c.iFreePoint);
    int64_t oldCash = c.iCash64 + c.iFreeCash, newCash = cash + freeCash;
    int64_t oldPoint = int64_t(c.iPoint) + c.iFreePoint, newPoint = int64_t(point) + freePoint;
    if (oldCash != newCash) Broadcast(kRfCashEffect, oldCash >= newCash ? 1 : 0);
    if (oldPoint != newPoint) Broadcast(kRfPointEffect, oldPoint >= newPoint ? 1 : 0);
    if (oldCash != newCash || oldPoint != newPoint) {
        auto* om = zrObjectManager::Get_Current();
        if (om && om->Get_SoundManager()) om->Get_SoundManager()->Play_Sound(19);
    }
    c.iCash64 = cash;
    c.iFreeCash = freeCash;
    c.iPoint = point;
    c.iFreePoint = freePoint;
    c.iStone = num("stone", c.iStone);
    c.iWPoint = num("wpoint", c.iWPoint);
    c.iSpTr = num("sp_tr", c.iSpTr);
    Broadcast(kRfCashPoint, 0);
}
