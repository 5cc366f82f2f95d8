/*
 * Relays push tokens to the game server and reports the other provider events through the log or
 * the Toast callback. Both register callbacks end in Send_Token, which goes through the current
 * object manager to its socket manager and drops the token silently when either is null.
 */
#include "ui/zrIPushManager.h"

#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrSocketManager.h"
#include "ui/zrFormSteps.h"

namespace {

void Send_Token(const std::string& stToken) {
    auto* om = zrObjectManager::Get_Current();
    auto* s = om ? om->Get_SocketManager() : nullptr;
    if (s) s->Send(Common::ZRC_PUSH_REGISTER_ID, 0, 0, stToken);
}

}  // namespace

void zrAPNManager::_CB_Register(const std::string& stToken) {
    if (zrFormSteps::Debug_On()) zrObjectManager::Log("APN Register = " + stToken);
    Send_Token(stToken);
    // Moving the callback out and clearing the member first lets un() reset or replace Unsubscribe
    // while it runs, and keeps a later token event from unsubscribing twice.
    if (Unsubscribe) {
        auto un = std::move(Unsubscribe);
        Unsubscribe = nullptr;
        un();
    }
}

// The cloud-messaging plug-in is outside this client: nothing to start.
void zrGCMManager::Init() {}
void zrGCMManager::Register() {}

void zrGCMManager::_CB_Error(const std::string& stError) {
    if (Toast) Toast("GCM Error = " + stError);
}

void zrGCMManager::_CB_Message(const std::vector<std::pair<std::string, std::string>>& Table) {
    std::string line = "Message: ";
    // The pair a=1 logs as "Message: a=1, ", trailing separator included.
    for (auto& [k, v] : Table) line += k + "=" + v + ", ";
    zrObjectManager::Url_Log(line);
}

void zrGCMManager::_CB_Register(const std::string* stRegID) {
    if (!stRegID) {
        zrObjectManager::Error_Log("GCM Register stRegID = null");
        return;
    }
    Send_Token(*stRegID);
}

void zrGCMManager::_CB_UnRegister(const std::string& stRegID) {
    zrObjectManager::Url_Log("GCM UnRegister = " + stRegID);
    if (Toast) Toast("GCM UnRegister");
}

void zrGCMManager::_CB_DelMessage(int32_t iTotal) {
    zrObjectManager::Url_Log("Del Message = " + std::to_string(iTotal));
}
