/*
 * Builds the roster of managers, wires the connection, profile and log around them, and fans frame
 * steps, input and server messages out to them. The constructor makes and binds the managers;
 * Create then loads the profile before it runs theirs, and Update and Fixed_Update drive them
 * afterwards. Thread_Read and Thread_Write loop over the Link callbacks on the worker threads.
 * Those threads do not touch the profile: they read atomics and texts under _Lock that the main
 * thread refreshes. Errors and Url_Log lines also become report URLs, which other threads queue
 * for Fixed_Update to send.
 */
#include "core/zrObjectManager.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <exception>

#include "breeding/zrIAPManager.h"
#include "breeding/zrMatManager.h"
#include "breeding/zrTrainManager.h"
#include "competitions/zrBetManager.h"
#include "competitions/zrCMatchManager.h"
#include "competitions/zrCupManager.h"
#include "competitions/zrRemindManager.h"
#include "competitions/zrSMatchManager.h"
#include "core/CommonConst.h"
#include "core/CommonMessages.h"
#include "core/common/ybLogFile.h"
#include "core/zrCacheManager.h"
#include "core/zrConvert.h"
#include "core/zrDeploy.h"
#include "core/zrFileManager.h"
#include "core/zrProfile.h"
#include "core/zrServerManager.h"
#include "core/zrSocketManager.h"
#include "events/zrEventManager.h"
#include "events/zrTutorialManager.h"
#include "groups/zrGroupManager.h"
#include "groups/zrTeamManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"
#include "platform/io/Http.h"
#include "race/zrRaceManager.h"
#include "social/zrChatManager.h"
#include "social/zrFriendManager.h"
#include "social/zrMailManager.h"
#include "stable/zrBHorseManager.h"
#include "stable/zrChItemManager.h"
#include "stable/zrCharManager.h"
#include "stable/zrCreateManager.h"
#include "stable/zrItemManager.h"
#include "stable/zrJockeyManager.h"
#include "stable/zrLevelManager.h"
#include "stable/zrRHorseManager.h"
#include "stable/zrTitleManager.h"
#include "standings/zrBattleManager.h"
#include "standings/zrCrownManager.h"
#include "standings/zrHonorManager.h"
#include "startup/zrEmailManager.h"
#include "startup/zrFBManager.h"
#include "startup/zrLoginManager.h"
#include "startup/zrPatchManager.h"
#include "startup/zrStartManager.h"
#include "ui/zrAdMobManager.h"
#include "ui/zrBGManager.h"
#include "ui/zrCBManager.h"
#include "ui/zrEmojiManager.h"
#include "ui/zrFormMessage1.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"
#include "ui/zrMouseManager.h"
#include "ui/zrSceneLoader.h"
#include "ui/zrSoundManager.h"
#include "ui/zrTextureManager.h"

namespace {

std::string What(const std::exception& e) {
    return e.what();
}

// One report GET: its error on the console, nothing else.
plat::Routine Report_Routine(std::shared_ptr<plat::HttpRequest> r) {
    // The request is taken by value, so the coroutine's own copy keeps it alive across the wait. A
    // failure is not passed to Error_Log, which would send another report and could repeat without
    // end while the network is down.
    co_await r;
    if (r->failed() && !zrObjectManager::Tap.bMuteConsole)
        std::fprintf(stderr, "Report error %s\n", r->error().c_str());
}

// Hands the messages the connection split to the object manager's dispatch.
class zrDispatch : public zrIManager {
public:
    // This adapter stays out of _ManagerList; as a listed manager it would send each message back
    // into the dispatch that called it.
    explicit zrDispatch(zrObjectManager* om) : _om(om) {}
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override {
        return _om->On_RecvMsg(usType, dwDa1, usData, StrJson);
    }
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, uint16_t usCount, const uint8_t* data,
                    uint16_t usLength) override {
        return _om->On_RecvMsg(usType, dwDa1, usData, usCount, data, usLength);
    }

private:
    zrObjectManager* _om;
};
}  // namespace

std::atomic<zrObjectManager*> zrObjectManager::_Current{nullptr};
zrObjectManager::zrLogTap zrObjectManager::Tap;

// ---------------------------------------------------------------- construction

zrObjectManager::zrObjectManager()
    : _StopWatch(std::chrono::steady_clock::now()), _Profile(std::make_unique<zrProfile>()) {
    // The profile sends its reports through the same path as the log, so one made off the main
    // thread is queued too.
    _Profile->Set_ReportSender([this](const std::string& url) { _Send_Report(url); });
    if (auto* e = plat::Engine::current()) _iStartMicros = e->clock().micros();
    // The slots are sized first because the roster macro stores each manager by its slot number.
    // Fan-out order therefore follows the enum.
    _Owned.resize(SLOT_SlotCount);
#define ZR_MANAGER_MAKE(Slot, Name) _Owned[SLOT_##Slot] = std::make_unique<zr##Name>();
    ZR_MANAGER_ROSTER(ZR_MANAGER_MAKE)
#undef ZR_MANAGER_MAKE
    for (auto& m : _Owned) _ManagerList.push_back(m.get());
    // The order matters from here on. The typed fields must be set before the link and profile
    // steps use them, and _Current must hold this object before _Bind_Profile, which binds the
    // address helpers only for the current object manager.
    _Bind();
    _Bind_Link();
    _Current.store(this);
    _Bind_Profile();
    _Sync_Profile();
    _Bind_Env();
}

zrObjectManager::~zrObjectManager() {
    zrObjectManager* self = this;
    _Unbind_Env();
    // Only the current object manager clears the global pointer and the address helpers; one that
    // has been succeeded by another leaves the successor's binding alone.
    if (_Current.compare_exchange_strong(self, nullptr)) zrConvert::Bind(nullptr, nullptr);
    std::lock_guard<std::mutex> g(_Lock);
    if (_LogFile) _LogFile->Close();
}

void zrObjectManager::_Bind() {
// The typed fields are derived from the list, so running this again after a replacement refreshes
// them all. A manager that is not of its slot's class leaves the field null, which is why users of
// these fields test them.
#define ZR_MANAGER_BIND(Slot, Name) _##Name = dynamic_cast<zr##Name*>(_ManagerList[SLOT_##Slot]);
    ZR_MANAGER_ROSTER(ZR_MANAGER_BIND)
#undef ZR_MANAGER_BIND
}

// Binds the connection's steps; the start manager's address is taken at each connect.
void zrObjectManager::_Bind_Link() {
    // Server time counts from the device clock (the engine's, when one runs).
    if (_ServerManager) _ServerManager->Set_Clock([] { return int64_t(Get_Second()); });
    // The callbacks below capture this pointer by value, so they keep calling the old socket
    // manager until this method runs again. Replace_Manager runs it for that reason.
    zrSocketManager* sm = _SocketManager;
    if (!sm) return;
    _DispatchTarget = std::make_unique<zrDispatch>(this);
    sm->Set_Target(_DispatchTarget.get());
    sm->Set_Login(_LoginManager);
    if (_ServerManager) sm->Set_Setting(&_ServerManager->Get_Setting());
    // Host, port and node addresses are read when a connect is made, not when it is bound, so a
    // server chosen later is used without binding again.
    Link.Connect = [this, sm] {
        // The trial server's connect takes its first IPv6 address and reports the attempt.
        sm->Set_TrialServer(_Profile->Get_TrialServer());
        if (_StartManager) {
            sm->Set_Host(_StartManager->Get_HostIP(), _StartManager->Get_PortNo());
            sm->Set_Nodes(_StartManager->Get_NodeIP1(), _StartManager->Get_NodePort1(),
                          _StartManager->Get_NodeIP2(), _StartManager->Get_NodePort2());
        }
        return sm->Connect();
    };
    // Reconnected while a server race is on screen: wait box 391, the flock paused
    // until the relogin is answered.
    sm->OnReloginWait = [this] {
        if (_MessageManager) _MessageManager->Show_Wait(391);
        if (_RaceManager) _RaceManager->Set_Push(true);
    };
    // The budget reads the engine's clock, which is real time in the game;
    // without an engine it never runs out.
    sm->Set_Budget(DISPATCH_BUDGET_US, [] {
        const plat::Engine* e = plat::Engine::current();
        return e ? e->clock().micros() : int64_t(0);
    });
    Link.Close_Socket = [sm] { sm->Close_Socket(); };
    Link.Check_Connect = [sm] { return sm->Check_Connect(); };
    Link.Receive = [sm] { sm->Receive(); };
    Link.Login = [this] {
        if (_LoginManager) _LoginManager->Login();
    };
    Link.Thread_Receive = [sm] { return sm->Thread_Receive(); };
    // The comma expression runs Thread_UDP and then reports true whatever happened in it.
    Link.UDP_Receive = [sm] { return sm->Thread_UDP(), true; };
    Link.Thread_Flush = [sm](bool b) { return sm->Thread_Flush(b); };
    Link.On_Focus = [sm](bool b) { sm->On_Focus(b); };
    Link.Abort = [sm] { sm->Abort(); };
}

// Hands the profile to the managers that read it; the address helpers read
// the running object manager's.
void zrObjectManager::_Bind_Profile() {
    zrProfile* p = _Profile.get();
    _Profile->Set_FileManager(_FileManager);
    if (_LoginManager) _LoginManager->Set_Profile(p);
    if (_SoundManager) _SoundManager->Set_Profile(p);
    // The address helpers are global, so an object manager that is not the current one must not
    // point them at its own profile.
    if (_Current.load() == this) zrConvert::Bind(p, Get_Setting());
}

// Main thread: copies the report values of the profile for the other threads.
void zrObjectManager::_Sync_Profile() {
    _iReportSerID.store(_Profile->Get_SerID());
    const std::string& st = _Profile->Get_UID();
    int32_t uid = 0;
    // The whole text must be a number that fits 32 bits: "123" gives 123, while "12a", an empty
    // text or a number too large gives 0.
    auto [end, ec] = std::from_chars(st.data(), st.data() + st.size(), uid);
    if (ec != std::errc() || end != st.data() + st.size()) uid = 0;
    _iReportUID.store(uid);
    _Sync_Report();
}

void zrObjectManager::_Sync_Report() {
    // The address choice reads the profile, which only the main thread touches.
    std::string base = zrConvert::Get_Url(zrConvert::Service::LOG, *_Profile);
    std::string host;
    if (_StartManager)
        host = _StartManager->Get_HostIP();
    else if (auto deploy = zrDeploy::Get())
        host = deploy->ZR_DEBUG_HOST;
    // Both texts are worked out before the lock and only moved in under it. Other threads thus see
    // a base and host of the same refresh, and no foreign code runs while _Lock is held.
    std::lock_guard<std::mutex> g(_Lock);
    _stReportBase = std::move(base);
    _stReportHost = std::move(host);
}

// The setting lives inside the server manager, so replacing that manager changes this address.
// _Bind_Link and _Bind_Profile hand out the new one.
zrSetting* zrObjectManager::Get_Setting() const {
    return _ServerManager ? &_ServerManager->Get_Setting() : nullptr;
}

void zrObjectManager::Set_Debug(bool b) {
    _bDebug.store(b);
    if (_ServerManager) _ServerManager->Set_DebugLog(b);
}

// The socket manager reads this flag through Get_ReConnect and forwards its
// own Set_ReConnect here, so nothing is forwarded back.
void zrObjectManager::Set_ReConnect(bool b) {
    _bReConnect.store(b);
}

// Appended managers come after the roster, so they are last in every fan-out and see only messages
// that nobody before them took. The returned pointer stays owned here.
zrIManager* zrObjectManager::Add_Manager(std::unique_ptr<zrIManager> m) {
    if (!m) return nullptr;
    zrIManager* p = m.get();
    _Owned.push_back(std::move(m));
    _ManagerList.push_back(p);
    return p;
}

zrAdMobManager* zrObjectManager::Append_AdMobManager(std::unique_ptr<zrAdMobManager> m) {
    // The first one wins: a second call destroys its argument and returns the manager already
    // held. A null argument also just returns the held one, which may itself be null.
    if (!m || _AdMob) return _AdMob;
    _AdMob = m.get();
    Add_Manager(std::move(m));
    return _AdMob;
}

void zrObjectManager::Replace_Manager(int iSlot, std::unique_ptr<zrIManager> m) {
    if (iSlot < 0 || iSlot >= SLOT_SlotCount || !m) return;
    // Only the list place changes hands. The old manager gets no more fan-outs, and from here on a
    // place in _Owned no longer tells the slot; _ManagerList does.
    _ManagerList[iSlot] = m.get();
    _Owned.push_back(std::move(m));  // the old one stays alive: callers may hold it
    _Bind();
    _Bind_Link();
    _Bind_Profile();
    _Sync_Profile();
    _Bind_Env();
}

// ---------------------------------------------------------------- fan-outs

// Every fan-out indexes the list afresh at each step, so a manager appended
// meanwhile is reached too. A manager that throws is logged and skipped.
template <class F>
void zrObjectManager::_Each(const char* what, F&& f) {
    // An index survives the list growing inside f, where an iterator could be left dangling. The
    // catch sits inside the loop, so an exception costs one manager its step and not those after
    // it.
    for (size_t i = 0; i < _ManagerList.size(); ++i) {
        try {
            f(_ManagerList[i]);
        } catch (const std::exception& e) {
            Error_Log(std::string(what) + " error index=" + std::to_string(i) + " " + What(e));
        }
    }
}

template <class F>
bool zrObjectManager::_First(const char* what, F&& f) {
    for (size_t i = 0; i < _ManagerList.size(); ++i) {
        try {
            // A manager that throws counts as not having taken the event, and the next one is
            // asked.
            if (f(_ManagerList[i])) return true;
        } catch (const std::exception& e) {
            Error_Log(std::string(what) + " error index=" + std::to_string(i) + " " + What(e));
        }
    }
    return false;
}

void zrObjectManager::Create() {
    // A profile that fails to load is logged and startup goes on with what the profile holds, so
    // the managers' Create still runs.
    try {
        _Profile->Set_FileManager(_FileManager);
        _Profile->Load();
    } catch (const std::exception& e) {
        Error_Log("Create error profile " + What(e));
    }
    _Sync_Profile();
    // The saved debug display holds from the start (the GUI manager makes the
    // frame counter in its Create).
    Set_Debug(_Profile->Get_FPS());
    _Each("Create", [](zrIManager* m) { m->Create(); });
    // Sound is reloaded and the music started only after every Create has run, so the sound
    // manager's own set-up comes first.
    if (_SoundManager) {
        _SoundManager->ReLoad();
        _SoundManager->Play_Music(1, true);
    }
    std::string model, unique;
    int graphicsMB = 0;
    if (auto* e = plat::Engine::current())
        model = e->device().model, unique = e->device().uniqueId, graphicsMB = e->device().graphicsMemoryMB;
    int minTex = _CacheManager ? _CacheManager->Get_MinTex() : 0;
    int maxTex = _CacheManager ? _CacheManager->Get_MaxTex() : 0;
    Url_Log("deviceModel=" + model + " uniqueId=" + unique + " min_tex=" + std::to_string(minTex) +
            " max_tex=" + std::to_string(maxTex));
    if (zrSetting* st = Get_Setting())
        st->iHorseIconSize = graphicsMB < 64 ? 96 : graphicsMB < 144 ? 128 : 256;
}

bool zrObjectManager::Check_APkFile() {
    static const char* names[] = {"zrLanguage", "Path1_5", "Path2_1", "Path2_4",
                                  "Path2_8",    "Path3_4", "Path3_8"};
    for (const char* n : names) {
        // The check ends at the first resource that does not load, so one message is shown however
        // many are absent. Without a file manager the first name already fails.
        if (_FileManager && _FileManager->Load_Resources(n)) continue;
        if (!_MessageManager) return false;
        // The box's resource-error picture shows with its text.
        if (auto* box = _MessageManager->Get_FormMessage1()) box->Set_Active("sprite", 20102, true);
        _MessageManager->Show_Message(0, Common::ZR_APK_ENERROR, [this] {
            auto deploy = zrDeploy::Get();
            // The deploy data and the hook are looked up when the box is answered, so a hook set
            // after the check still counts.
            if (deploy && OpenUrlHook) OpenUrlHook(deploy->ZR_APK_ENDOWNLOAD);
        });
        return false;
    }
    return true;
}

void zrObjectManager::ReLoad() {
    _Each("ReLoad", [](zrIManager* m) { m->ReLoad(); });
}

void zrObjectManager::Update() {
    ++_iUpdates;
    // Runs before the managers so that reports made on other threads during this frame carry the
    // current server, user and host.
    _Sync_Profile();
    if (_SocketManager) {
        _SocketManager->Set_RaceMode(Get_Mode() == 3);
        _SocketManager->Set_DebugLog(Get_Debug());
    }
    _UntakenFold.Flush(Get_Second(), [](const std::string& line) { Error_Log(line); });
    // The pointer is polled before the managers' Update, so they already know of this frame's
    // press or release.
    if (PointerSource) _Poll_Pointer(PointerSource());
    _Each("Update", [](zrIManager* m) { m->Update(); });
}

void zrObjectManager::_Poll_Pointer(const zrPointerState& p) {
    // The height is turned over: on a screen 1080 high, a source y of 1000 becomes 80.
    float fx = p.fx, fy = p.fScreenHeight - p.fy;
    if (_bMouseDown) {
        // A release goes to every manager, unlike a press or move, which stops at the first taker;
        // whoever began a drag hears its end even if an earlier manager is listed. A pointer no
        // longer held counts as released, so a press and release within one poll still gives a
        // down now and an up at the next poll.
        if (p.bReleased || !p.bHeld) {
            _bMouseDown = false;
            _Each("On_MouseUp", [&](zrIManager* m) { m->On_MouseUp(fx, fy); });
        } else if (fx != _fMouseX || fy != _fMouseY) {
            _fMouseX = fx;
            _fMouseY = fy;
            _First("On_MouseMove", [&](zrIManager* m) { return m->On_MouseMove(fx, fy); });
        }
    } else if (p.bPressed) {
        _bMouseDown = true;
        _First("On_MouseDown", [&](zrIManager* m) { return m->On_MouseDown(fx, fy); });
    }
}

void zrObjectManager::Fixed_Update() {
    ++_iFixed;
    float ax = 0, ay = 0;
    if (AccelSource) AccelSource(ax, ay);
    _Each("On_Acceleration", [&](zrIManager* m) { m->On_Acceleration(ax, ay); });
    _Each("Fixed_Update", [](zrIManager* m) { m->Fixed_Update(); });
    // At most one queued report leaves per fixed step, which spreads a burst from the worker
    // threads over time. The entry is moved out under the lock and sent after it is released, so
    // those threads can go on queueing.
    std::string url;
    {
        std::lock_guard<std::mutex> g(_Lock);
        if (_LogList.empty()) return;
        url = std::move(_LogList.front());
        _LogList.pop_front();
    }
    _Url_Log(url);
}

void zrObjectManager::On_Invoke() {
    _Each("On_Invoke", [](zrIManager* m) { m->On_Invoke(); });
}

void zrObjectManager::On_Login() {
    _Each("On_Login", [](zrIManager* m) { m->On_Login(); });
}

void zrObjectManager::On_ReLogin() {
    _Each("On_ReLogin", [](zrIManager* m) { m->On_ReLogin(); });
}

bool zrObjectManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                 const std::string* StrJson) {
    if (_First("On_RecvMsg1", [&](zrIManager* m) { return m->On_RecvMsg(usType, dwDa1, usData, StrJson); }))
        return true;
    // Messages of this type may go untaken without a log line.
    if (usType == Common::ZRS_ADS_DATA) return false;
    if (StrJson)
        _Untaken(usType, "On_RecvMsg1 error type=" + std::to_string(usType) + " string=" + *StrJson);
    else
        _Untaken(usType, "On_RecvMsg1 error type=" + std::to_string(usType) +
                             " da1=" + std::to_string(dwDa1) + " usData=" + std::to_string(usData));
    return false;
}

bool zrObjectManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, uint16_t usCount,
                                 const uint8_t* data, uint16_t usLength) {
    if (_First("On_RecvMsg2",
               [&](zrIManager* m) { return m->On_RecvMsg(usType, dwDa1, usData, usCount, data, usLength); }))
        return true;
    // The extra bit keeps this form's entries apart from the JSON form's in the shared fold: type
    // 5 is key 5 there and 65541 here.
    _Untaken(0x10000u | usType,
             "On_RecvMsg2 error type=" + std::to_string(usType) + " length=" + std::to_string(usLength));
    return false;
}

void zrObjectManager::_Untaken(uint32_t iKey, std::string line) {
    _UntakenFold.Add(iKey, Get_Second(), std::move(line), [](const std::string& l) { Error_Log(l); });
}

// ---------------------------------------------------------------- threads

void zrObjectManager::Thread_Read(const plat::StopToken& stop) {
    // The callbacks must be bound before the thread starts, since an unbound one ends the loop for
    // good. The constructor binds them.
    if (!Link.Thread_Receive) return;
    while (!stop.stopRequested()) {
        bool ok = false;
        try {
            ok = Link.Thread_Receive();
            const zrSetting* st = Get_Setting();  // node_enable, as the settings message left it
            // The nodes are read only after a good pass on the main connection, with node use
            // enabled and mode 3 on. If any of these fails, the round ends without touching them.
            if (ok && st && st->iNodeEnable.load() == 1 && Get_Mode() == 3 && Link.UDP_Receive)
                Link.UDP_Receive();
        } catch (const std::exception& e) {
            Error_Log("Thread_Read error " + What(e));
            // An exception is treated as a failed pass, so the thread lives on but waits 2000 ms
            // instead of 40 and does not fill the log in a tight loop.
            ok = false;
        }
        if (ok) {
            stop.sleepMs(40);
        } else {
            if (Get_Debug()) Log("Thread_Read sleep 2000", true);
            stop.sleepMs(2000);
        }
    }
}

void zrObjectManager::Thread_Write(const plat::StopToken& stop) {
    if (!Link.Thread_Flush) return;
    while (!stop.stopRequested()) {
        bool ok = false;
        try {
            // Same pattern as Thread_Read: a good flush is followed by 50 ms, a failed or throwing
            // one by 2000 ms.
            ok = Link.Thread_Flush(true);
        } catch (const std::exception& e) {
            Error_Log("Thread_Write error " + What(e));
            ok = false;
        }
        if (ok) {
            stop.sleepMs(50);
        } else {
            if (Get_Debug()) Log("Thread_Write sleep 2000", true);
            stop.sleepMs(2000);
        }
    }
}

// ---------------------------------------------------------------- time

int32_t zrObjectManager::Get_Second() {
    if (auto* e = plat::Engine::current()) return static_cast<int32_t>(e->clock().epochSeconds());
    return static_cast<int32_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
}

namespace {
// Days from 1970-01-01 to a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February are counted with the year before, which puts the leap day at the end of
    // the counted year and gives the month formula regular steps from March.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Eras are blocks of 400 years, or 146097 days. For 1970-01-01 the year becomes 1969, era 4,
    // year 369 of the era and day 306 of the year, so doe is 135080 and 584388 + 135080 - 719468 =
    // 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
}  // namespace

int64_t zrObjectManager::Get_Second(int iYear, int iMonth, int iDay, int iHour, int iMin, int iSecond) {
    // The fields are read as UTC, with no zone offset applied. The result is the time passed since
    // then: positive for a past moment, negative for a future one.
    int64_t then = DaysFromCivil(iYear, static_cast<unsigned>(iMonth), static_cast<unsigned>(iDay)) * 86400 +
                   int64_t(iHour) * 3600 + int64_t(iMin) * 60 + iSecond;
    return int64_t(Get_Second()) - then;
}

zrObjectManager::DateTime zrObjectManager::Get_DateTime(int64_t iSecond) {
    // 28800 seconds are 8 hours, so this gives UTC+8 whatever the device's zone: second 0 becomes
    // 1970-01-01 08:00:00.
    return Civil(iSecond + 28800);
}

zrObjectManager::DateTime zrObjectManager::Get_LocalTime() {
    const int64_t now = Get_Second();
    if (auto* e = plat::Engine::current()) return Civil(now + e->device().utcOffsetSeconds);
    // Only the zone offset is taken from localtime_r. The fields still come from Civil, so both
    // paths number months and weekdays alike.
    std::time_t t = static_cast<std::time_t>(now);
    std::tm local{};
    localtime_r(&t, &local);
    return Civil(now + local.tm_gmtoff);
}

zrObjectManager::DateTime zrObjectManager::Civil(int64_t t) {
    // Division rounds toward zero, so negative times are shifted first to round down and keep rem
    // within 0 to 86399. For t = -1 this gives day -1 and rem 86399, that is 1969-12-31 23:59:59.
    int64_t days = t >= 0 ? t / 86400 : (t - 86399) / 86400;
    int64_t rem = t - days * 86400;
    // Civil date from days (inverse of DaysFromCivil).
    int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March, so 0 to 9 are March to December and 10 and 11 are January and
    // February. Those two belong to the next calendar year, hence the m <= 2 added below.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    int64_t y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
    DateTime dt{};
    dt.iYear = static_cast<int>(y);
    dt.iMonth = static_cast<int>(m);
    dt.iDay = static_cast<int>(d);
    dt.iHour = static_cast<int>(rem / 3600);
    dt.iMin = static_cast<int>(rem / 60 % 60);
    dt.iSecond = static_cast<int>(rem % 60);
    // Adding 11 keeps the sum positive when days % 7 is negative and also shifts day 0 to
    // Thursday: day 0 gives 4, day -1 gives 10 % 7 = 3, a Wednesday.
    dt.iWeekDay = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday; Sunday is 0
    return dt;
}

int64_t zrObjectManager::Get_TickCount() const {
    // The hook overrides both clocks. Otherwise the engine's clock is preferred, so ticks follow
    // engine time, and the steady clock serves runs without an engine.
    if (TickHook) return TickHook();
    if (auto* e = plat::Engine::current()) return (e->clock().micros() - _iStartMicros) / 1000;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 _StopWatch)
        .count();
}

// ---------------------------------------------------------------- actions

void zrObjectManager::Exit() {
    // The logout is handed to the socket manager before the quit hook runs, while the connection
    // still exists to carry it.
    if (_SocketManager) _SocketManager->Send(Common::ZRC_CHAR_LOGOUT, 0, 0);
    if (QuitHook) QuitHook();
}

void zrObjectManager::Check_PatchSize() {
    if (!_PatchManager) return;
    _PatchManager->Load_CPatchList();
    _PatchManager->Load_SPatchList();
}

// ---------------------------------------------------------------- scene lookups

plat::Object* zrObjectManager::_Find_Object(const std::string& name, bool (*isType)(const plat::Object*)) {
    plat::Engine* e = plat::Engine::current();
    if (!e) return nullptr;
    // Several objects may share a name; the first of the wanted type is returned and the others
    // are passed over.
    for (plat::Object* o : e->named(name))
        if (isType(o)) return o;
    return nullptr;
}

plat::Handle<plat::Node> zrObjectManager::FindEx(const std::string& Name, const plat::Handle<plat::Node>& p) {
    plat::Node* n = p.get();
    if (!n) return {};
    if (n->name() == Name) return p;
    // The node itself comes first, then whatever findChild answers, and only then the subtrees in
    // child order. A match from findChild therefore wins over one found by descending, and an
    // empty handle means no match.
    if (plat::Node* c = n->findChild(Name)) return c->handle();
    for (size_t i = 0; i < n->childCount(); ++i) {
        plat::Node* c = n->child(i);
        if (!c || c->isDestroyed()) continue;
        if (auto hit = FindEx(Name, c->handle())) return hit;
    }
    return {};
}

void zrObjectManager::Unload_Assets() {
    int64_t t0 = Get_TickCount();
    if (auto* e = plat::Engine::current()) e->resources().unloadUnused();
    if (Get_Debug()) Log("Unload_Assets tick = " + std::to_string(Get_TickCount() - t0));
}

// ---------------------------------------------------------------- logging

std::string zrObjectManager::Encode_Query(const std::string& str) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(str.size() * 3);
    // Works on bytes, so a UTF-8 character becomes several escapes, and "a b&c" becomes a%20b%26c.
    // The byte must be unsigned, or c >> 4 could be negative for values above 127 and index
    // outside the hex digits.
    for (unsigned char c : str) {
        bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '.' || c == '_' || c == '~';
        if (keep) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void zrObjectManager::Set_LogPath(const std::string& path) {
    std::lock_guard<std::mutex> g(_Lock);
    // The path is read when the log file is opened, so this has an effect only before the first
    // line is written.
    _stLogPath = path;
}

void zrObjectManager::Set_LogUrl(const std::string& url) {
    std::lock_guard<std::mutex> g(_Lock);
    // A non-empty address here takes the place of the profile's report base; an empty one brings
    // that base back.
    _stLogUrl = url;
}

size_t zrObjectManager::Get_LogQueueSize() {
    std::lock_guard<std::mutex> g(_Lock);
    return _LogList.size();
}

// Opens the file on first use and writes one line, both under the lock, so
// lines of different threads never interleave.
void zrObjectManager::_Write_Line(const std::string* type, const std::string& str) {
    std::lock_guard<std::mutex> g(_Lock);
    // Once Close_Msg has run, late lines are dropped instead of opening the file again. Nothing
    // called in this method may log, because _Lock is not recursive and the thread would wait on
    // itself.
    if (_bLogClosed) return;
    if (!_LogFile) {
        if (_stLogPath.empty())
            _stLogPath =
                _FileManager ? _FileManager->Get_DocumentPath("zrLog.txt") : std::string("zrLog.txt");
        _LogFile = std::make_unique<ybLogFile>(_stLogPath);
    }
    if (type)
        _LogFile->Print_Msg(*type, str);
    else
        _LogFile->Print_Msg(str);
}

void zrObjectManager::Print_Msg(const std::string& type, const std::string& str) {
    try {
        if (auto* om = Get_Current()) om->_Write_Line(&type, str);
    } catch (...) {
    }
}

void zrObjectManager::Print_Msg(const std::string& str) {
    try {
        if (auto* om = Get_Current()) om->_Write_Line(nullptr, str);
    } catch (...) {
    }
}

void zrObjectManager::Close_Msg() {
    auto* om = Get_Current();
    if (!om) return;
    std::lock_guard<std::mutex> g(om->_Lock);
    if (om->_LogFile) om->_LogFile->Close();
    om->_LogFile.reset();
    om->_bLogClosed = true;
}

namespace {
void Display(const std::string& str) {
    auto* om = zrObjectManager::Get_Current();
    // The GUI is reached only from the main thread, so lines from the workers go to the file and
    // console but not to the screen.
    if (!om || !om->Get_Debug() || !zrObjectManager::Is_MainThread()) return;
    if (auto* gui = om->Get_GUIManager()) gui->Display(str);
}
}  // namespace

// Stays on the device: unlike Error_Log and Url_Log, this makes no report.
void zrObjectManager::Log(const std::string& str, bool bConsole) {
    try {
        if (Tap.Line) Tap.Line("LOG", str);
        if (bConsole && !Tap.bMuteConsole) std::fprintf(stderr, "%s\n", str.c_str());
        Display(str);
        Print_Msg("LOG", str);
    } catch (...) {
    }
}

void zrObjectManager::Error_Log(const std::string& str) {
    try {
        // The tap comes first and is shielded only by the outer catch, so a tap that throws also
        // costs the line its file entry and its report.
        if (Tap.Line) Tap.Line("ERROR", str);
        Print_Msg("ERROR", str);
        if (!Tap.bMuteConsole) std::fprintf(stderr, "WARNING %s\n", str.c_str());
        Display(str);
        _Report(true, str);
    } catch (...) {
    }
}

void zrObjectManager::Url_Log(const std::string& str) {
    try {
        if (Tap.Line) Tap.Line("LOG", str);
        Print_Msg("LOG", str);
        if (!Tap.bMuteConsole) std::fprintf(stderr, "%s\n", str.c_str());
        _Report(false, str);
    } catch (...) {
    }
}

std::string zrObjectManager::_Report_Url(bool bError, const std::string& str) {
    // Other threads use what the main thread last saw.
    if (Is_MainThread()) _Sync_Profile();
    std::string base, sip;
    {
        std::lock_guard<std::mutex> g(_Lock);
        base = _stLogUrl.empty() ? _stReportBase : _stLogUrl;
        sip = _stReportHost;
    }
    // Without a base address there is nowhere to send to, and _Report takes the empty text as no
    // report.
    if (base.empty()) return {};
    int32_t sid = _iReportSerID.load();
    int32_t uid = _CharManager ? _CharManager->Get_UserID() : 0;
    // Before a character is known, a log report falls back on the user id saved in the profile,
    // while an error report keeps 0.
    if (uid == 0 && !bError) uid = _iReportUID.load();
    std::string url = base + "error?type=" + (bError ? "2" : "1");
    url += "&s_id=" + Encode_Query(std::to_string(sid));
    url += "&user_id=" + Encode_Query(std::to_string(uid));
    url += "&error=" + Encode_Query(str);
    url += "&ver=" + Encode_Query(Common::ZR_VERSION);
    url += "&sip=" + Encode_Query(sip);
    return url;
}

void zrObjectManager::_Report(bool bError, const std::string& str) {
    auto* om = Get_Current();
    if (!om) return;
    std::string url = om->_Report_Url(bError, str);
    if (url.empty()) return;
    om->_Send_Report(std::move(url));
}

// Sends at once on the main thread; other threads' reports wait for it.
void zrObjectManager::_Send_Report(std::string url) {
    // Requests run as engine routines, which are started from the main thread only. A queued
    // report waits for a later Fixed_Update.
    if (Is_MainThread()) {
        _Url_Log(url);
    } else {
        std::lock_guard<std::mutex> g(_Lock);
        _LogList.push_back(std::move(url));
    }
}

void zrObjectManager::_Url_Log(const std::string& url) {
    // The tap sees every report that gets here, even when there is no HTTP client or engine to
    // send it.
    if (Tap.Report) Tap.Report(url);
    plat::Engine* e = plat::Engine::current();
    if (_Http && e) e->startRoutine(Report_Routine(_Http->get(url)));
}
