#include "competitions/zrSMatchManager.h"

#include "core/zrObjectManager.h"

bool zrSMatchManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                 const std::string* StrJson) {
    (void)dwDa1, (void)usData, (void)StrJson;
    auto* om = zrObjectManager::Get_Current();
    if (om && om->Get_Mode() == 3) return false;
    switch (usType) {
        case 901:
        case 902:
        case 903:
        case 909:
        case 1002:
        case 1017:
        case 1018:
        case 1019:
        case 1020:
        case 1023:
            return true;
        default:
            return false;
    }
}
