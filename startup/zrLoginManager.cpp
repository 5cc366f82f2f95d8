#include "startup/zrLoginManager.h"

#include "core/Common.h"
#include "core/zrObjectManager.h"
#include "core/zrSocketManager.h"

bool zrLoginManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)usData;
    if (usType == Common::ZRS_CHAR_LOGIN) {
        if (dwDa1 != 0) {
            _bSkipLogin = false;
            if (_Socket) _Socket->Set_ReConnect(false);
            return true;
        }
        _bLogin.store(true);
        _bIsMainLogin.store(false);
        if (_Socket) _Socket->Set_ReConnect(true);
        if (StrJson && !StrJson->empty() && *StrJson != "0") {
            int32_t tag = 0;
            try {
                size_t used = 0;
                long long v = std::stoll(*StrJson, &used, 10);
                if (used == StrJson->size() && v >= INT32_MIN && v <= INT32_MAX) tag = int32_t(v);
            } catch (...) {
                tag = 0;
            }
            _iLoginTag.store(tag);
        }
        if (_iLoginTag.load() <= 0)
            zrObjectManager::Error_Log("LoginTag=" + std::to_string(_iLoginTag.load()) +
                                       " StrJson=" + (StrJson ? *StrJson : std::string()) + " error");
        return true;
    }
    if (usType == Common::ZRS_CHAR_RELOGIN) {
        if (dwDa1 != 0) {
            if (_Socket) _Socket->Set_ReConnect(false);
            return true;
        }
        _bLogin.store(true);
        if (_Socket) _Socket->Set_ReConnect(true);
        return true;
    }
    return false;
}

void zrLoginManager::Login() {
    if (LoginHook) LoginHook();
}
