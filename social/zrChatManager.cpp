/*
 * Keeps the world and group chat messages and counts down a speaking ban. On_RecvMsg sorts server
 * messages by type: a single message is appended to its buffer and may be printed on the chat
 * form, while a full list replaces the buffer and asks the GUI for a refresh. Buffers are updated
 * before a form or GUI is looked for, so messages are kept when neither is there. The ban time
 * itself lives in the character data, where Fixed_Update lowers it.
 */
#include "social/zrChatManager.h"

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrReach.h"
#include "social/zrFormChat.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

constexpr int32_t kBanned = 322;

zrCharData* Char() {
    auto* cm = zrReach::Char();
    return cm ? cm->Get_PData() : nullptr;
}

void Add_Capped(zrChatManager::List& l, const plat::Json& j) {
    if (j.is_null()) return;
    l.push_back(j);
    // One in, at most one out: a full buffer loses its oldest message and keeps its length.
    if (l.size() > size_t(C::ZR_MAX_CHAT_MSG)) l.pop_front();
}

}  // namespace

void zrChatManager::Add_WorldMsg(const plat::Json& j) {
    Add_Capped(_WList, j);
}

void zrChatManager::Add_GroupMsg(const plat::Json& j) {
    Add_Capped(_GList, j);
}

// True only says that the type belongs to chat; it is returned as well when the payload could not
// be read.
bool zrChatManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)usData;
    switch (usType) {
        case C::ZRS_CHAT_WORLD:
            _Recv_ChatWorld(StrJson);
            return true;
        case C::ZRS_CHAT_WORLD_ALL:
            _Recv_ChatWAll(dwDa1, StrJson);
            return true;
        case C::ZRS_CHAT_GROUP:
            _Recv_ChatGroup(StrJson);
            return true;
        case C::ZRS_CHAT_GROUP_ALL:
            _Recv_ChatGAll(dwDa1, StrJson);
            return true;
        case C::ZRS_CHAT_BAN_SPEAK:
            _Recv_BanSpeak(dwDa1);
            return true;
        default:
            return false;
    }
}

bool zrChatManager::_Parse_One(const std::string* StrJson, const char* stFunc, plat::Json& out) {
    // A missing payload fails without a log line, unlike text that does not parse or is not an
    // object. In each case out stays untouched.
    if (!StrJson) return false;
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log(std::string(stFunc) + " error : " + (why.empty() ? "not an object" : why));
        return false;
    }
    out = std::move(*j);
    return true;
}

zrFormChat* zrChatManager::_Chat() {
    // A null result is not kept for good: the form is looked up again on the next call until one
    // is found.
    if (!_FormChat) _FormChat = zrReach::Form<zrFormChat>();
    return _FormChat;
}

void zrChatManager::_Recv_ChatWorld(const std::string* StrJson) {
    plat::Json j;
    if (!_Parse_One(StrJson, "_Recv_ChatWorld", j)) return;
    Add_WorldMsg(j);
    // The message is already stored, so leaving in another mode only skips the print.
    if (zrFormSteps::Mode() != 2) return;
    if (auto* f = _Chat()) f->Print_WOther(j);
}

void zrChatManager::_Recv_ChatGroup(const std::string* StrJson) {
    plat::Json j;
    if (!_Parse_One(StrJson, "_Recv_ChatGroup", j)) return;
    Add_GroupMsg(j);
    if (zrFormSteps::Mode() != 2) return;
    auto* f = _Chat();
    if (!f) return;
    f->Print_GOther(j);
    if (!f->Get_Active())
        if (auto* gui = zrReach::GUI()) gui->On_Action(C::ZRA_RF_CHAT_ANI, 0, nullptr);
}

// Returns the value for the refresh action, or nothing when no refresh is due. A missing payload
// or an empty chat array clears the list and asks for no refresh. With iCode 1 and a last entry of
// id 57 the result is 57; with another code, or without a readable id, it is 0.
std::optional<int32_t> zrChatManager::_Fill(List& list, int32_t iCode, const std::string* StrJson,
                                            const char* stFunc) {
    if (!StrJson) {
        list.clear();
        return std::nullopt;
    }
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j || !j->is_object()) {
        // A list that does not read keeps the buffer as it was.
        zrObjectManager::Error_Log(std::string(stFunc) + " error : " + (why.empty() ? "not an object" : why));
        return std::nullopt;
    }
    list.clear();
    const plat::Json* a = zrPayload::Array(*j, "chat");
    if (!a || a->empty()) return std::nullopt;
    for (const auto& e : *a)
        if (e.is_object()) list.push_back(e);
    if (list.empty()) return std::nullopt;
    return iCode == 1 ? zrPayload::Int<int32_t>(list.back(), "id").value_or(0) : 0;
}

void zrChatManager::_Recv_ChatWAll(int32_t iCode, const std::string* StrJson) {
    if (auto v = _Fill(_WList, iCode, StrJson, "_Recv_ChatWAll"))
        if (auto* gui = zrReach::GUI()) gui->On_Action(C::ZRA_RF_CHAT_WORLD, *v, nullptr);
}

void zrChatManager::_Recv_ChatGAll(int32_t iCode, const std::string* StrJson) {
    if (auto v = _Fill(_GList, iCode, StrJson, "_Recv_ChatGAll"))
        if (auto* gui = zrReach::GUI()) gui->On_Action(C::ZRA_RF_CHAT_GROUP, *v, nullptr);
}

void zrChatManager::_Recv_BanSpeak(int32_t iSec) {
    if (auto* d = Char()) d->iBanSpeak = iSec;
    // Shown even when there is no character data to hold the time.
    if (auto* mm = zrReach::Message()) mm->Show_MessageEx(0, kBanned);
}

void zrChatManager::Fixed_Update() {
    zrCharData* d = Char();
    if (!d || d->iBanSpeak <= 0) return;
    const int32_t now = zrObjectManager::Get_Second();
    // Several updates can fall within one second, and only the first to see a new second takes one
    // off: a ban of 3 updated at seconds 41, 41 and 42 goes to 2, stays there, then goes to 1.
    if (now == _iBanSec) return;
    _iBanSec = now;
    --d->iBanSpeak;
}
