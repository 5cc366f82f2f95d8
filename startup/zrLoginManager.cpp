/*
 * Carries a login from the request to the server's reply and on into the game. Login picks the
 * social or the direct way, LoginEx gives the socket its relogin data and sends the request, and
 * On_RecvMsg hands replies to their handlers or stores them in the profile. A refused login shows
 * its code, and that message's callback connects anew and logs in again. A successful relogin also
 * settles the requests the lost line left unanswered. The main-login flag and the login tag live
 * here and are copied to the socket whenever they change.
 */
#include "startup/zrLoginManager.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrFaces.h"
#include "core/zrInFlightList.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrProfile.h"
#include "core/zrReach.h"
#include "core/zrSocketManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiPanel.h"
#include "startup/zrFBManager.h"
#include "startup/zrStartChar.h"
#include "startup/zrStartCreate.h"
#include "startup/zrStartRace.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"
#include "ui/zrIPushManager.h"
#include "ui/zrMessageManager.h"

namespace {

constexpr int32_t kMsgWaitLogin = 111;    // wait box of a login under way
constexpr int32_t kMsgConnectFail = 112;  // connect failed, retry
// The platform layer reports no graphics API version text.

// Decimal 32-bit integer of the whole text; 0 when it is not one.
int32_t Parse_Tag(const std::string& s) {
    return zrPayload::Decimal<int32_t>(s).value_or(0);
}

}  // namespace

// ---------------------------------------------------------------- wiring

zrSocketManager* zrLoginManager::_Sock() const {
    // A socket set through Set_Socket goes before the shared one.
    return _Socket ? _Socket : zrReach::Socket();
}

zrProfile* zrLoginManager::Profile() {
    // Static, so it reaches the profile through the shared login manager and gives null when there
    // is none.
    auto* lm = zrReach::Login();
    return lm ? lm->_Profile : nullptr;
}

void zrLoginManager::Set_Socket(zrSocketManager* socket) {
    _Socket = socket;
    // The new socket has not been given the current flags yet, so they are handed over at once.
    _Hand_Flags();
}

void zrLoginManager::Set_MainLogin(bool b) {
    _bIsMainLogin.store(b);
    _Hand_Flags();
}

void zrLoginManager::Set_LoginTag(int32_t iTag) {
    _iLoginTag.store(iTag);
    _Hand_Flags();
}

void zrLoginManager::_Hand_Flags() {
    if (auto* s = _Sock()) s->Set_LoginFlags(_bIsMainLogin.load(), _iLoginTag.load());
}

zrProfile* zrLoginManager::_Prof() const {
    return _Profile;
}

plat::DeviceProfile zrLoginManager::_Dev() const {
    // The order matters: a device profile that was set wins, then the running engine's, then an
    // empty one.
    if (_Device) return *_Device;
    if (auto* e = plat::Engine::current()) return e->device();
    return {};
}

void zrLoginManager::_Set_ReConnect(bool b) {
    // The socket and the object manager each take the flag, so change it through here to keep them
    // in step.
    if (auto* s = _Sock()) s->Set_ReConnect(b);
    if (auto* om = zrReach::OM()) om->Set_ReConnect(b);
}

void zrLoginManager::_Show_Code(int32_t iCode, std::function<void()> cb) {
    auto* msg = zrReach::Message();
    // Without a message box the callback is dropped, so whatever it would have started does not
    // happen; only the log tells of it.
    if (!msg) {
        zrObjectManager::Error_Log("Login message " + std::to_string(iCode) + " without a message box");
        return;
    }
    msg->Show_Message(0, iCode, zrDelegate(std::move(cb)));
}

// ---------------------------------------------------------------- login

void zrLoginManager::Login() {
    // A social-bound account logs in to the social service first, which ends
    // in the same device login (also when that login fails).
    const zrProfile* p = _Prof();
    zrFBManager* fb = zrReach::FB();
    // Kind 1 alone is not enough: an empty id or "0" goes straight to the device login.
    if (fb && p && p->Get_Bind() == 1 && !p->Get_FB().empty() && p->Get_FB() != "0") {
        fb->Init();
        return;
    }
    LoginEx();
}

std::string zrLoginManager::Make_LoginJson() const {
    const plat::DeviceProfile d = _Dev();
    const zrProfile* p = _Prof();
    // The ordered type writes the keys in the order they are set here.
    nlohmann::ordered_json j;
    j["DeviceSN"] = d.uniqueId;
    j["DeviceKey"] = p ? p->Get_DeviceKey() : std::string();
    j["DeviceModel"] = p && !p->Get_DeviceModel().empty() ? p->Get_DeviceModel() : d.model;
    j["ver"] = Common::ZR_VERSION;
    j["cpu"] = d.processorType + " (" + std::to_string(d.processorCount) + ")";
    j["gpu"] = d.graphicsDeviceName + " " + d.graphicsDeviceVersion;
    // With 4096 system and 1024 graphics memory on a screen 1080 high and 1920 wide this reads
    // "5120(4096+1024) Screen=1080x1920"; height comes first.
    j["memory"] = std::to_string(d.systemMemoryMB + d.graphicsMemoryMB) + "(" +
                  std::to_string(d.systemMemoryMB) + "+" + std::to_string(d.graphicsMemoryMB) +
                  ") Screen=" + std::to_string(d.screenHeight) + "x" + std::to_string(d.screenWidth);
    // Device texts may hold bytes that are not valid UTF-8. The replace handler swaps them for a
    // substitute character, where the default would throw.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void zrLoginManager::LoginEx() {
    const plat::DeviceProfile d = _Dev();
    // Either limit is enough: 179 graphics memory sets the flag whatever the system has, and so
    // does 200 with 650, a sum of exactly 850, but not 200 with 651. It stands before the hook so
    // that it applies on that way too.
    if (d.graphicsMemoryMB < 180 || d.systemMemoryMB + d.graphicsMemoryMB <= 850)
        if (auto* p = _Prof()) p->Set_Resize(true);
    if (LoginHook) {
        LoginHook();
        return;
    }
    auto* s = _Sock();
    if (!s) {
        zrObjectManager::Error_Log("Login without a connection");
        return;
    }
    // What the write thread puts into a relogin after a reconnect.
    zrReloginInfo info;
    if (const zrProfile* p = _Prof()) {
        info.stDeviceKey = p->Get_DeviceKey();
        info.stDeviceModel = p->Get_DeviceModel().empty() ? d.model : p->Get_DeviceModel();
    }
    info.iPlatform = zrProfile::Get_Platform();
    // Handed over before the login is sent, so the data is in place if the line drops right
    // afterwards.
    s->Set_ReloginInfo(info);
    s->Send(Common::ZRC_CHAR_LOGIN, zrProfile::Get_Platform(), Common::ZR_VERSION_NO, Make_LoginJson());
}

// ---------------------------------------------------------------- replies

bool zrLoginManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) {
    (void)usData;
    // May be null. The cases below then skip the profile but still report the message as taken.
    zrProfile* p = _Prof();
    switch (usType) {
        case Common::ZRS_CHAR_LOGIN:
            _On_Login(dwDa1, StrJson);
            return true;
        case Common::ZRS_CHAR_RELOGIN:
            _On_ReLogin(dwDa1);
            return true;
        case Common::ZRS_CHAR_UID:
            if (p) {
                p->Set_UID(std::to_string(dwDa1));
                p->Save();
            }
            return true;
        case Common::ZRS_RELOGIN_RACE:
            _On_RaceLogin(dwDa1);
            return true;
        case Common::ZRS_DISPLAY_FPS:
            if (p) {
                p->Set_FPS(dwDa1 != 0);
                p->Save();
            }
            if (auto* om = zrReach::OM()) om->Set_Debug(dwDa1 != 0);
            if (auto* gui = zrReach::GUI()) gui->Set_FPS(dwDa1 != 0);
            return true;
        case Common::ZRS_TEST_SERVER:
            if (p) {
                p->Set_TestServer(dwDa1 != 0);
                p->Save();
            }
            return true;
        case Common::ZRS_CHAR_IMPORT:
            if (p) p->Set_Import(dwDa1 != 0);
            return true;
        case Common::ZRS_CHAR_BIND_DATA:
            _On_Bind(dwDa1, StrJson);
            return true;
        default:
            return false;
    }
}

void zrLoginManager::_On_Login(int32_t iCode, const std::string* StrJson) {
    if (auto* msg = zrReach::Message()) msg->Close_Wait();
    if (iCode != 0) {
        // Cleared before the message shows, or _CB_Login would return at once and no new try could
        // start.
        _bSkipLogin = false;
        // Reconnecting stays off while the refusal is on screen; _CB_Login turns it on again.
        _Set_ReConnect(false);
        _Show_Code(iCode, [this] { _CB_Login(); });
    } else {
        _bLogin.store(true);
        _bIsMainLogin.store(false);
        _Hand_Flags();
        _Set_ReConnect(true);
        _Login_OK();
        if (zrReach::Debug()) zrObjectManager::Url_Log("LoginTag = " + (StrJson ? *StrJson : std::string()));
        // Missing or empty text and "0" keep the tag held so far. "123" sets 123, and text that is
        // no number sets 0, which the next check logs.
        if (StrJson && !StrJson->empty() && *StrJson != "0") Set_LoginTag(Parse_Tag(*StrJson));
        if (_iLoginTag.load() <= 0)
            zrObjectManager::Error_Log("LoginTag=" + std::to_string(_iLoginTag.load()) +
                                       " StrJson=" + (StrJson ? *StrJson : std::string()) + " error");
    }
    if (zrReach::Debug())
        zrObjectManager::Url_Log("Login code=" + std::to_string(iCode) +
                                 " LoginTag=" + std::to_string(_iLoginTag.load()));
}

void zrLoginManager::_CB_Login() {
    // Lets one retry run at a time: a second callback does nothing until a refused login, or a
    // failed connect without a hook, clears the flag.
    if (_bSkipLogin) return;
    _bSkipLogin = true;
    _Set_ReConnect(true);
    auto* s = _Sock();
    auto* msg = zrReach::Message();
    if (!s) return;
    // The old connection is closed before a new one is tried.
    s->Close_Socket();
    if (!s->Connect()) {
        Connect_Failed();
        return;
    }
    if (msg) msg->Show_Wait(kMsgWaitLogin);
    Login();
}

void zrLoginManager::Connect_Failed() {
    // End as a failed connect of the start does.
    if (ConnectFailHook) {
        // With a hook set, the wait box, the message and the retry are all left to it.
        ConnectFailHook();
        return;
    }
    _bSkipLogin = false;
    if (auto* msg = zrReach::Message()) msg->Close_Wait();
    _Show_Code(kMsgConnectFail, [this] { _CB_Login(); });
}

void zrLoginManager::_Login_OK() {
    auto* om = zrReach::OM();
    if (!om) return;
    // This state is only logged; the login goes on.
    if (auto* cr = zrReach::Face<zrStartCreate>(); cr && cr->Get_CrState() == -1)
        zrObjectManager::Error_Log("****** Login_OK create state error ******");
    if (auto* push = om->Get_PushManager()) {
        // Push setup must not stop the login, so whatever it throws ends in the log and On_Login
        // still runs. If Init throws, Register and the badge reset are skipped.
        try {
            push->Init();
            push->Register();
            push->Set_BadgeNumber(0);
        } catch (const std::exception& e) {
            zrObjectManager::Log(std::string("Push init error : ") + e.what());
        } catch (...) {
            zrObjectManager::Log("Push init error : unknown");
        }
    }
    om->On_Login();
}

void zrLoginManager::_On_ReLogin(int32_t iCode) {
    if (auto* msg = zrReach::Message()) msg->Close_Wait();
    if (iCode != 0) {
        _Set_ReConnect(false);
        // Unlike a refused login, a refused relogin offers no new try: its callback exits.
        _Show_Code(iCode, [this] { _CB_Exit(); });
    } else {
        _bLogin.store(true);
        _Set_ReConnect(true);
        _ReLogin_OK();
    }
    if (zrReach::Debug()) zrObjectManager::Log("ReLogin code = " + std::to_string(iCode), true);
}

void zrLoginManager::_CB_Exit() {
    if (auto* om = zrReach::OM()) om->Exit();
}

void zrLoginManager::_ReLogin_OK() {
    auto* om = zrReach::OM();
    if (!om) return;
    // What the lost line left unanswered; managers may ask again below.
    auto* sock = zrReach::Socket();
    const auto lost = sock ? sock->Get_InFlight().Take() : std::vector<const zrInFlight::Line*>{};
    // A server race on screen runs on again.
    if (auto* race = zrReach::Face<zrStartRace>()) race->Set_Push(false);
    if (om->Get_Mode() == 2)
        if (auto* gui = zrReach::GUI())
            if (auto* blank = gui->Get_Form(Common::ZR_FORM_BLANK))
                if (auto* node = blank->Get_FormNode()) node->setActive(false);
    om->On_ReLogin();
    // Comes after On_ReLogin, so that requests sent again there already count as waiting and are
    // passed over.
    _Apply_Lost(lost);
}

void zrLoginManager::_Apply_Lost(const std::vector<const zrInFlight::Line*>& lost) {
    auto* sock = zrReach::Socket();
    if (!sock) return;
    zrInFlight& fl = sock->Get_InFlight();
    fl.End_Relogin();
    // The server may have done what was asked: the request's form closes,
    // what it could have changed is read again and the player is told. A
    // request the relogin sent again is told by its own answer.
    auto* gui = zrReach::GUI();
    std::vector<uint16_t> reads;
    bool bTell = false, bGivenUp = false;
    for (const zrInFlight::Line* l : lost) {
        if (fl.Waiting(l->usRequest)) continue;
        bTell = true;
        // One given-up request among the lost ones decides the text of the single message at the
        // end.
        bGivenUp = bGivenUp || fl.Given_Up(l->usRequest);
        // The form leaves by its own back road (a page goes back to the map).
        if (zrIFormBase* f = gui && l->iForm ? gui->Get_Form(l->iForm) : nullptr)
            if (f->Get_Active() && !f->On_Escape()) f->Play(false, false, true);
        for (uint16_t r : l->Reads)
            if (r != 0 && std::find(reads.begin(), reads.end(), r) == reads.end()) reads.push_back(r);
    }
    // If every lost request is waiting again, nothing is read and the player sees no message.
    if (!bTell) return;
    for (uint16_t r : reads) {
        // Each read goes out with the arguments the in-flight list holds for it, since the number
        // alone does not carry them.
        const auto [dwDa1, usData] = fl.Read_Args(r);
        sock->Send(r, dwDa1, usData);
    }
    if (auto* msg = zrReach::Message())
        msg->Show_Message(0, bGivenUp ? Common::ZR_MSG_NO_ANSWER : Common::ZR_MSG_ANSWER_LOST, false);
}

void zrLoginManager::_On_RaceLogin(int32_t iCode) {
    auto* om = zrReach::OM();
    // Code 0 needs no action here. Mode 99 below is passed over silently, and any other mode
    // except 3 is only logged.
    if (iCode == 0 || !om) return;
    const int32_t mode = om->Get_Mode();
    if (mode == 99) return;
    if (mode != 3) {
        auto* ch = zrReach::Face<zrStartChar>();
        zrObjectManager::Error_Log("ReLogin race mode=" + std::to_string(mode) +
                                   " Name=" + (ch ? ch->Get_Name() : std::string()));
        return;
    }
    // The server race cannot be followed again: leave it, its result shown
    // once the interface is back.
    if (auto* race = zrReach::Face<zrStartRace>()) {
        // The result is set before Race_Exit, so it is already in place when leaving begins.
        race->Set_Result(true);
        if (auto* map = race->Get_MapManager()) map->Race_Exit();
    }
}

void zrLoginManager::_On_Bind(int32_t iKind, const std::string* StrJson) {
    zrProfile* p = _Prof();
    if (!p) return;
    // A reply without text stores an empty value.
    const std::string text = StrJson ? *StrJson : std::string();
    // At most one of the two values is kept, and the other is emptied so that no former binding
    // lingers. Kind 1 fills the social id; any kind other than 0 and 1 fills the e-mail. The
    // account form picks the value to show by this kind.
    if (iKind == 0) {
        p->Set_FB("");
        p->Set_Email("");
    } else if (iKind == 1) {
        p->Set_FB(text);
        p->Set_Email("");
    } else {
        p->Set_FB("");
        p->Set_Email(text);
    }
    p->Set_Bind(iKind);
    p->Save();
}
