#include "stable/zrCharManager.h"

#include <nlohmann/json.hpp>

#include "core/zrObjectManager.h"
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

int64_t Int64Of(const nlohmann::json& j, const char* key, int64_t def) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (it->is_number_integer()) return it->get<int64_t>();
    if (it->is_string()) {
        try {
            return std::stoll(it->get<std::string>());
        } catch (...) {
            return def;
        }
    }
    return def;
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
    auto j = nlohmann::json::parse(*StrJson, nullptr, false);
    if (!j.is_object()) {
        zrObjectManager::Error_Log("Set_CPJson error json=" + *StrJson);
        return;
    }
    zrCharData& c = *_CharData;
    int64_t cash = Int64Of(j, "cash", c.iCash64);
    int32_t freeCash = static_cast<int32_t>(Int64Of(j, "free_cash", c.iFreeCash));
    int32_t point = static_cast<int32_t>(Int64Of(j, "point", c.iPoint));
    int32_t freePoint = static_cast<int32_t>(Int64Of(j, "free_point", c.iFreePoint));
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
    c.iStone = static_cast<int32_t>(Int64Of(j, "stone", c.iStone));
    c.iWPoint = static_cast<int32_t>(Int64Of(j, "wpoint", c.iWPoint));
    c.iSpTr = static_cast<int32_t>(Int64Of(j, "sp_tr", c.iSpTr));
    Broadcast(kRfCashPoint, 0);
}
