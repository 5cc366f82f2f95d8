// The root object: owns the profile and every manager, fans engine events out.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/zrIManager.h"
#include "core/zrManagers.h"
#include "core/zrReportFold.h"
#include "platform/engine/Object.h"
#include "platform/engine/Thread.h"

class ybLogFile;
class zrProfile;
class zrAdMobManager;
class zrIPushManager;
struct zrClientEnv;
struct zrStartEnv;
namespace plat {
class Engine;
class Node;
class HttpClient;
}  // namespace plat

// One frame's reading of the primary pointer (button or first touch), in the
// engine's coordinates (y from the bottom edge).
struct zrPointerState {
    bool bHeld = false;      // down now
    bool bPressed = false;   // went down in this frame
    bool bReleased = false;  // went up in this frame
    float fx = 0, fy = 0;
    float fScreenHeight = 0;
};

class zrObjectManager {
public:
    // Places of the managers in the list: SLOT_BG .. SLOT_Message, then SLOT_SlotCount.
    using enum zrManagerSlot;

    zrObjectManager();
    ~zrObjectManager();
    zrObjectManager(const zrObjectManager&) = delete;
    zrObjectManager& operator=(const zrObjectManager&) = delete;

    // The live object manager (the last one constructed), or null.
    static zrObjectManager* Get_Current() { return _Current.load(); }

    // ---- logging; callable from any thread, never throws ----
    static void Log(const std::string& str, bool bConsole = true);
    static void Error_Log(const std::string& str);
    static void Url_Log(const std::string& str);
    static void Print_Msg(const std::string& type, const std::string& str);
    static void Print_Msg(const std::string& str);
    static void Close_Msg();

    // The one capture point of the client's log (tests, the executable's
    // transcript). Line sees every logged line ("LOG" or "ERROR", text) on the
    // thread that logs it; Report sees each report address as it leaves (main
    // thread). It only watches: lines still go to the file, to the console
    // unless bMuteConsole (the tap prints them itself), reports to the HTTP
    // client (Set_Http; none: dropped). Set it before other threads log; reset
    // with `Tap = {}`.
    struct zrLogTap {
        std::function<void(const char* type, const std::string& str)> Line;
        std::function<void(const std::string& url)> Report;
        // ClickDropped sees each click the entry's click window drops: the
        // widget's name and the ms until the window opens again.
        std::function<void(const std::string& name, int iOpensInMs)> ClickDropped;
        bool bMuteConsole = false;
    };
    static zrLogTap Tap;

    // Thread names: logging tells the main thread ("Main") from the others.
    static void Set_ThreadName(const std::string& name) { plat::setCurrentThreadName(name); }
    static const std::string& Get_ThreadName() { return plat::currentThreadName(); }
    static bool Is_MainThread() { return plat::isMainThread(); }

    // Query-value percent-encoding (UTF-8, everything outside RFC 3986's unreserved set).
    static std::string Encode_Query(const std::string& str);

    // Where the log file goes (set before the first line; default: documents folder).
    void Set_LogPath(const std::string& path);
    const std::string& Get_LogPath() const { return _stLogPath; }
    // Overrides the log service's base address, ending with "/" (tests point
    // reports at a loopback service); empty: the address set's, as the main
    // thread last saw it.
    void Set_LogUrl(const std::string& url);
    // Report addresses waiting for the main thread.
    size_t Get_LogQueueSize();

    // ---- accessors ----
    // Get_BGManager() .. Get_MessageManager(): one a manager of the roster
    // (core/zrManagers.h), at the end of this class.
    // The server settings record, or null without a server manager.
    zrSetting* Get_Setting() const;
    zrIPushManager* Get_PushManager() const { return nullptr; }  // no push service on this platform
    // The one profile record of the run; loaded by Create before the managers'.
    zrProfile* Get_Profile() const { return _Profile.get(); }

    int32_t Get_Mode() const { return _iMode.load(); }
    void Set_Mode(int32_t iMode) { _iMode.store(iMode); }
    bool Get_First() const { return _bFirst; }
    void Set_First(bool bFirst) { _bFirst = bFirst; }
    bool Get_Focus() const { return _bFocus.load(); }
    void Set_Focus(bool bFocus) { _bFocus.store(bFocus); }
    bool Get_ReConnect() const { return _bReConnect.load(); }
    void Set_ReConnect(bool b);
    // Debug display (frame rate, log lines in the top bar, extra reports); the
    // profile's saved flag at start, message 359 later. Main thread sets it.
    bool Get_Debug() const { return _bDebug.load(); }
    void Set_Debug(bool b);

    // The manager list in fan-out order; managers are never removed.
    size_t Get_ManagerCount() const { return _ManagerList.size(); }
    zrIManager* Get_Manager(size_t i) const { return i < _ManagerList.size() ? _ManagerList[i] : nullptr; }
    // Appends a manager (the ad manager, when first needed); a running fan-out reaches it.
    zrIManager* Add_Manager(std::unique_ptr<zrIManager> m);
    // The ad manager, appended after the fixed list on first use (null before).
    zrAdMobManager* Get_AdMobManager() const { return _AdMob; }
    zrAdMobManager* Append_AdMobManager(std::unique_ptr<zrAdMobManager> m);
    // Puts another manager at a list place (a double in tests); typed
    // accessors then answer null for that place unless it has the right type.
    void Replace_Manager(int iSlot, std::unique_ptr<zrIManager> m);

    // ---- fan-outs (main thread) ----
    void Create();
    void ReLoad();
    void Update();
    void Fixed_Update();
    void On_Invoke();
    void On_Login();
    void On_ReLogin();
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson);
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, uint16_t usCount, const uint8_t* data,
                    uint16_t usLength);
    // Real time the dispatch of received messages may take per frame, in
    // microseconds of the engine's clock; the rest waits for the next frame.
    static constexpr int64_t DISPATCH_BUDGET_US = 8000;
    // Input sources the frame reads (the entry component binds the engine's).
    std::function<zrPointerState()> PointerSource;
    std::function<void(float& x, float& y)> AccelSource;

    // ---- the game-server connection, as the runtime drives it ----
    // Bound to the socket manager's operations; an unbound step counts as
    // "not connected" (the thread bodies then return at once).
    struct zrLink {
        std::function<bool()> Connect;                      // main thread: true when connected
        std::function<void()> Close_Socket;                 // main thread
        std::function<bool()> Check_Connect;                // main thread: false when the line is dead
        std::function<void()> Receive;                      // main thread, every frame: split and dispatch
        std::function<void()> Login;                        // main thread: send the login
        std::function<bool()> Thread_Receive;               // read thread
        std::function<bool()> UDP_Receive;                  // read thread, races with relay nodes
        std::function<bool(bool bReconnect)> Thread_Flush;  // write thread
        std::function<void(bool bFocus)> On_Focus;          // main thread: the connection's focus rule
        std::function<void()> Abort;                        // wakes blocked steps before the threads join
    };
    zrLink Link;
    // Seconds the app may stay in the background before the line is dropped (setting focus_sec).
    std::atomic<int32_t> iFocusSec{30};

    // ---- worker threads ----
    // Bodies of the read and write threads; they loop until a stop is requested.
    void Thread_Read(const plat::StopToken& stop);
    void Thread_Write(const plat::StopToken& stop);

    // ---- time (device clock) ----
    // Epoch seconds now, on the engine's clock when an engine runs.
    static int32_t Get_Second();
    static int64_t Get_Second(int iYear, int iMonth, int iDay, int iHour, int iMin, int iSecond);
    int64_t Get_TickCount() const;
    // Replaces the tick clock (tests); null restores it.
    std::function<int64_t()> TickHook;
    // Calendar fields of an epoch second shown at UTC+8.
    struct DateTime {
        int iYear, iMonth, iDay, iHour, iMin, iSecond, iWeekDay;
    };
    static DateTime Get_DateTime(int64_t iSecond);
    // The device's local date and time now: the engine clock plus the device
    // profile's UTC offset (without an engine, the system's own zone).
    static DateTime Get_LocalTime();

    // ---- application actions ----
    void Exit();
    std::function<void()> QuitHook;  // quits the application (the entry component binds it)
    std::function<void(const std::string& url)> OpenUrlHook;  // opens a page in the browser
    // Built-in resources of the start: true when all are there; otherwise the
    // missing-resource box shows, offering the full-client download.
    bool Check_APkFile();
    // Fan-outs run so far (frames and fixed steps that reached the managers).
    int64_t Get_UpdateCount() const { return _iUpdates; }
    int64_t Get_FixedCount() const { return _iFixed; }
    void Check_PatchSize();
    // Refreshes the patch form's server chooser, then starts the downloads.
    void Start_Patch();

    // ---- scene lookups and asset unloading (main thread) ----
    // The first loaded object of type T named exactly `name`, active or not,
    // in a scene or a loaded asset; none when there is none or no engine runs.
    template <class T = plat::Node>
    static plat::Handle<T> Find(const std::string& name) {
        return plat::Handle<T>(dynamic_cast<T*>(_Find_Object(name, &_Is_Type<T>)));
    }
    // The node named `Name` at or under `p`: `p` itself, then its child (or
    // slash path) of that name, then each child's subtree in order. Inactive
    // nodes count. None when `p` is none or nothing matches.
    static plat::Handle<plat::Node> FindEx(const std::string& Name, const plat::Handle<plat::Node>& p);
    // Asks the engine to drop assets nothing uses (there is no collector to
    // run); logs the milliseconds it took while the debug display is on.
    void Unload_Assets();
    // ---- the start road's environment ----
    // The client's HTTP client (the entry component's, pumped every frame):
    // the start road, the account screens, the banner's pictures and the
    // reports use it; null: none (nothing is downloaded, reports are dropped).
    void Set_Http(plat::HttpClient* http);
    plat::HttpClient* Get_Http() const { return _Http; }
    // What the start and patch managers run on; filled from this object manager.
    zrStartEnv* Get_StartEnv() const { return _StartEnv.get(); }

private:
    // ---- report addresses and scene lookups ----
    // Main thread: the address set's log base and the game-server host in
    // force, for reports made on any thread.
    void _Sync_Report();
    static plat::Object* _Find_Object(const std::string& name, bool (*isType)(const plat::Object*));
    template <class T>
    static bool _Is_Type(const plat::Object* o) {
        return dynamic_cast<const T*>(o) != nullptr;
    }
    std::string _stReportBase;  // under _Lock
    std::string _stReportHost;  // under _Lock

    template <class F>
    void _Each(const char* what, F&& f);
    template <class F>
    bool _First(const char* what, F&& f);
    void _Bind();
    void _Bind_Link();
    void _Bind_Profile();
    void _Sync_Profile();
    void _Bind_Client(zrClientEnv& c, plat::Engine* engine);
    void _Bind_Env();
    void _Bind_AccountEnv();
    void _Bind_TextureEnv();
    void _Unbind_Env();
    void _Send_Report(std::string url);
    std::unique_ptr<zrIManager> _DispatchTarget;  // hands split messages to the dispatch
    // Lines of messages nobody takes, folded per type (text and binary apart).
    void _Untaken(uint32_t iKey, std::string line);
    zrReportFold _UntakenFold;
    void _Poll_Pointer(const zrPointerState& p);
    void _Url_Log(const std::string& url);
    static void _Report(bool bError, const std::string& str);
    // Calendar fields of seconds already moved into the wanted zone.
    static DateTime Civil(int64_t t);
    std::string _Report_Url(bool bError, const std::string& str);
    void _Write_Line(const std::string* type, const std::string& str);

    static std::atomic<zrObjectManager*> _Current;

    std::atomic<int32_t> _iMode{0};
    float _fMouseX = 0, _fMouseY = 0;
    std::atomic<bool> _bFocus{true};
    bool _bFirst = false;
    std::atomic<bool> _bReConnect{true};
    std::atomic<bool> _bDebug{false};
    bool _bMouseDown = false;
    int64_t _iUpdates = 0, _iFixed = 0;
    std::chrono::steady_clock::time_point _StopWatch;
    int64_t _iStartMicros = 0;  // engine clock at construction, when an engine runs

    std::mutex _Lock;  // log list, log file, log settings
    std::unique_ptr<ybLogFile> _LogFile;
    bool _bLogClosed = false;
    std::string _stLogPath;
    std::string _stLogUrl;
    std::deque<std::string> _LogList;

    // Declared before the managers, so it outlives them.
    std::unique_ptr<zrProfile> _Profile;
    std::unique_ptr<zrStartEnv> _StartEnv;
    plat::HttpClient* _Http = nullptr;
    // The profile's report values, for reports made off the main thread.
    std::atomic<int32_t> _iReportSerID{0};
    std::atomic<int32_t> _iReportUID{0};

    std::vector<std::unique_ptr<zrIManager>> _Owned;
    zrAdMobManager* _AdMob = nullptr;
    std::vector<zrIManager*> _ManagerList;

#define ZR_MANAGER_FIELD(Slot, Name) zr##Name* _##Name = nullptr;
    ZR_MANAGER_ROSTER(ZR_MANAGER_FIELD)
#undef ZR_MANAGER_FIELD

public:
    // The roster's accessors: the manager at its list place when it has the
    // roster's class, else null.
#define ZR_MANAGER_GET(Slot, Name) \
    zr##Name* Get_##Name() const { \
        return _##Name;            \
    }
    ZR_MANAGER_ROSTER(ZR_MANAGER_GET)
#undef ZR_MANAGER_GET
};
