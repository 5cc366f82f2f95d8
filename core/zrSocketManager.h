// The game-server connection: sending (head + payload onto the write buffer),
// the write thread's flush step (reconnect, relogin, raw or bzip2 batch 8001),
// the read thread's receive step, the main thread's split and dispatch (batches
// 8002 unpacked), keep-alive 8003 with the silence rule, the focus rules and the
// two UDP relay nodes used in races.
//
// Threads: the main thread sends, runs Update/Receive and the focus rules; the
// write thread runs Thread_Flush; the read thread runs Thread_Receive and
// UDP_Receive. Worker threads only read values the main thread handed over
// through atomics or locked fields (Set_* below: addresses, relogin facts,
// login flags, focus and reconnect; the settings' atomic iNodeEnable), never
// another manager. The object manager's flags (focus, reconnect) are read
// through its atomics.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/zrILogin.h"
#include "core/zrIManager.h"
#include "core/zrInFlight.h"
#include "core/zrReadBuf.h"
#include "core/zrTCPHead.h"
#include "core/zrWriteBuf.h"

class zrSetting;
class zrNodeSocket;
class zrTcpLink;
class zrBZipCodec;

// What the write thread needs to build a relogin, handed over by the main thread.
struct zrReloginInfo {
    std::string stDeviceKey;
    std::string stDeviceModel;
    int32_t iPlatform = 3;
    // A server race is shown: mode 3, a race scene, not simulated on this client.
    bool bServerRace = false;
    bool bView = false;   // watching as a spectator
    bool bStart = false;  // the spectated race has started
    int32_t iRaceNo = 0;
};

class zrSocketManager : public zrIManager {
public:
    // Pending output above this many bytes goes as one compressed batch.
    static constexpr int RAW_LIMIT = 300;
    // Largest unpacked server batch accepted.
    static constexpr int MAX_BZIP = 4 * 1024 * 1024;
    // Bounds of the first login (before any accepted login): seconds to wait
    // for its answer before a settings message came (after one, wait_sec);
    // lines lost in a row (dropped with the login unanswered, or reconnects
    // that failed) before giving up; the reconnect back-off, doubling.
    // The same wait bounds every request of core/zrInFlightList.h: one still
    // unanswered past it closes the line, and the write thread reconnects.
    static constexpr int LOGIN_WAIT_SEC = 30;
    static constexpr int LOGIN_TRIES = 3;
    static constexpr int BACKOFF_FIRST_SEC = 2;
    static constexpr int BACKOFF_MAX_SEC = 30;

    zrSocketManager();
    ~zrSocketManager() override;

    // ---- sending (main thread) ----
    bool Send(uint16_t usType, int32_t dwDa1, uint16_t usData);
    bool Send(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string& str);
    bool SendR(uint16_t usType, int32_t dwDa1, uint16_t usData);
    void Reset_Count() { _usCount = 0; }

    // ---- connection ----
    // Connects (the main thread's first login and retries): also starts the
    // first login's bounds again. A first login that stays unanswered past
    // its wait, or whose lines are lost LOGIN_TRIES times in a row, closes the
    // line, stops reconnecting until the next Connect and takes the login
    // manager's failed-connect road (message 112 and its retry).
    bool Connect();
    void Close_Socket();
    bool Check_Connect();

    // ---- thread steps ----
    // One write-thread step; the write thread passes true and sleeps 50 ms after
    // true, 2000 ms after false.
    bool Thread_Flush(bool bAutoConn);
    // One read-thread step: the first waiting message, then every further one
    // already waiting whole that fits the read buffer. The read thread sleeps
    // 40 ms after true, 2000 ms after false, and calls Thread_UDP after a true step.
    bool Thread_Receive();
    // Relay-node receive when nodes are enabled and a race runs (read thread).
    void Thread_UDP();

    // ---- main thread, once per frame ----
    void Update() override;  // keep-alive, silence rule, handed-back events
    // Splits and dispatches what was received, in order. With a budget, a
    // frame stops once the budget clock has moved iBudget past the frame's
    // start (after at least one message), and the next frame goes on where it
    // stopped before taking anything newer.
    void Receive();
    // Budget per frame in the clock's units; 0 (the default): no budget.
    void Set_Budget(int64_t iBudget, std::function<int64_t()> clock);
    // Received messages that an earlier frame left undispatched.
    bool Has_Pending() const;

    // Requests of core/zrInFlightList.h waiting for their reply (main thread).
    zrInFlight& Get_InFlight() { return _InFlight; }
    // Seconds an answer is waited for: the settings' wait_sec once settings
    // came, else LOGIN_WAIT_SEC.
    int Get_WaitBound() const;

    // ---- focus ----
    void On_Focus(bool bFocus);

    // ---- relay nodes ----
    // Opens both nodes for the race and sends the node login (main thread).
    void UDP_Connect(int32_t iRaceNo, int32_t iCharID);
    void UDP_Close();
    void UDP_Receive();

    // ---- wiring and handed-over values ----
    // Where split messages go (the object manager's dispatch). Main thread.
    // Where split messages go; default the object manager's dispatch.
    void Set_Target(zrIManager* target) { _Target = target; }
    // The login this connection serves; it is pointed back at this connection.
    void Set_Login(zrILogin* login);
    // Main thread: whether the first login is still to be answered, and the
    // tag the server gave for relogins.
    void Set_LoginFlags(bool bMainLogin, int32_t iLoginTag);
    void Set_Setting(const zrSetting* setting) { _Setting = setting; }
    // Game server and relay-node addresses (from the start manager).
    void Set_Host(const std::string& stHost, int32_t iPort);
    void Set_Nodes(const std::string& stIP1, int32_t iPort1, const std::string& stIP2, int32_t iPort2);
    void Set_ReloginInfo(const zrReloginInfo& info);
    // Only the race part of it (the race manager, as a race comes and goes).
    void Set_ReloginRace(bool bServerRace, bool bView, bool bStart, int32_t iRaceNo);
    // Focus, reconnect permission and debug logging are the object manager's
    // flags while one exists; these fields stand in for them otherwise.
    void Set_ReConnect(bool b);
    bool Get_ReConnect() const;
    bool Get_Focus() const;
    void Set_TrialServer(bool b) { _bTrial.store(b); }
    void Set_DebugLog(bool b) { _bDebug.store(b); }
    // Mode 3 (race) is current; with the setting's iNodeEnable 1 the read thread
    // listens to the nodes.
    void Set_RaceMode(bool b) { _bRaceMode.store(b); }
    // Device seconds (default: the object manager's clock); tests inject a virtual clock.
    void Set_Clock(std::function<int64_t()> clock);
    int64_t Now() const;
    // Main-thread hook: the reconnect-in-race wait (box 391, flock pause).
    std::function<void()> OnReloginWait;
    // Main-thread observer of each message queued by Send/SendR (true) and of
    // each one dispatched, batches unpacked (false). The write thread's
    // relogin does not pass here.
    std::function<void(bool bSent, const zrTCPHead& head)> OnMessage;
    // Stops the waits of the buffers and the blocking reads (shutdown).
    void Abort();

    // Compressor used by the flush step (tests make it fail). Returns the
    // compressed length, or -1 with the reason in err.
    using zrCompressFn =
        std::function<int(const uint8_t* in, int n, uint8_t* out, int cap, std::string& err)>;
    void Set_Compressor(zrCompressFn fn) { _Compress = std::move(fn); }

    // Accessors.
    zrWriteBuf& Get_WriteBuf() { return _WriteBuf; }
    zrWriteBuf& Get_UDPBuf() { return _UDPBuf; }
    zrReadBuf& Get_ReadBuf() { return _ReadBuf; }
    uint16_t Get_Count() const { return _usCount; }
    int32_t Get_UDPCount();
    int64_t Get_SockSec() const { return _iSockSec.load(); }
    // Debug line of the last node receive ("UDP Receive = {0}+{1}, {2}"), for the
    // frame-rate form in a race (main thread reads it).
    std::string Get_UDPLine();
    bool Has_Node1();
    bool Has_Node2();

    // ---- public for tests ----
    // A connection is open (main thread).
    bool _Is_Connect() const;
    // The bytes the flush step writes for the current drain side: raw, or an
    // 8001 head and its bzip2 stream (raw when the compressor fails).
    const uint8_t* _Pack_Drain(int& iLength);

private:
    // Dispatches the unpacked batch's messages from _iZipOff; false when the
    // budget ran out.
    bool _Recv_BZipEx(int64_t t0);
    // Unpacks the batch at iStart for _Recv_BZipEx; its size on the drain side.
    int _Recv_BZip(int iStart);
    bool _Over_Budget(int64_t t0) const;
    // One message at iStart of buf (iNum bytes); its size, or 0 when it runs past the end.
    int _Recv_Data(const uint8_t* buf, int iNum, int iStart);
    void _UDP_Close1();
    void _UDP_Close2();
    void _Send_UDP();
    // Reads one message whose head is waiting into the read buffer; false
    // (line closed) on a failed read.
    bool _Read_Message(const std::shared_ptr<zrTcpLink>& link);
    // The next message is waiting whole and fits the read buffer's fill side.
    bool _Whole_Waiting(const std::shared_ptr<zrTcpLink>& link);
    // The next message's head is not whole yet, or the message fits the fill side.
    bool _Has_Room(const std::shared_ptr<zrTcpLink>& link);
    // Connect without touching the first login's bounds (write thread).
    bool _Connect();
    // One more line lost before an accepted login; true when that gave up.
    bool _Count_Lost();
    void _Give_Up(const std::string& why);
    // Main thread: the first login unanswered past its wait gives up.
    void _Check_Login_Wait();
    // Main thread: a request of the list unanswered past the wait closes the line.
    void _Check_InFlight();
    void _ReLogin();
    void _Relogin_Msg();
    void _Close_Link(const std::shared_ptr<zrTcpLink>& link);
    void _Dispatch(const zrTCPHead& head, const uint8_t* payload);
    bool _Sent(const zrTCPHead& head, bool bQueued);
    bool _Debug() const;
    void _Mark_Login_Sent(const uint8_t* buf, int n);
    std::shared_ptr<zrTcpLink> _Link() const;
    std::string _Build_Relogin();

    std::atomic<int64_t> _iSecond{0};
    int32_t _iUDPCount = 0;
    std::atomic<int64_t> _iSockSec{0};
    uint16_t _usCount = 0;
    std::unique_ptr<uint8_t[]> _DataBuf;
    uint8_t _HeadData[zrTCPHead::HEAD_SIZE] = {};
    int32_t _NumBZip = 0;
    std::unique_ptr<uint8_t[]> _BZipBuf;
    // Main thread: where dispatch goes on, on the read buffer's drain side and
    // in the unpacked batch (up to the end of its whole messages).
    int _iRecvOff = 0;
    int _iZipOff = 0, _iZipEnd = 0;
    int64_t _iBudget = 0;
    std::function<int64_t()> _BudgetClock;

    // The connection: opened and closed one at a time under _SockLock; threads
    // work on their own reference so a close never frees a socket in use.
    std::mutex _OpenLock;
    mutable std::mutex _SockLock;
    std::shared_ptr<zrTcpLink> _TCPSocket;

    // Relay nodes, guarded by the socket manager's lock (re-entrant).
    std::recursive_mutex _Lock;
    std::shared_ptr<zrNodeSocket> _UDPSocket1;
    std::shared_ptr<zrNodeSocket> _UDPSocket2;
    std::unique_ptr<uint8_t[]> _UDPRecv1;
    std::unique_ptr<uint8_t[]> _UDPRecv2;
    std::string _stUDPLine;

    zrReadBuf _ReadBuf;
    zrWriteBuf _UDPBuf;
    zrWriteBuf _WriteBuf;

    // Write thread's batch output (compressed 8001 head + stream).
    std::unique_ptr<uint8_t[]> _ZipOut;
    zrCompressFn _Compress;
    std::unique_ptr<zrBZipCodec> _ZipWrite;  // write thread
    std::unique_ptr<zrBZipCodec> _ZipRead;   // main thread

    // Main-thread wiring.
    zrIManager* _Target = nullptr;
    zrILogin* _Login = nullptr;
    const zrSetting* _Setting = nullptr;
    std::string _stText;  // reused payload text
    zrInFlight _InFlight;
    int64_t _iFocusDeadline = 0;
    bool _bFocusLost = false;

    // Values handed to the worker threads.
    mutable std::mutex _InfoLock;
    std::string _stHost;
    int32_t _iPort = 0;
    std::string _stNodeIP1, _stNodeIP2;
    int32_t _iNodePort1 = 0, _iNodePort2 = 0;
    zrReloginInfo _Relogin;
    std::atomic<bool> _bHasLogin{false};
    std::atomic<bool> _bMainLogin{true};
    std::atomic<int32_t> _iLoginTag{0};
    std::atomic<bool> _bFocus{true};
    std::atomic<bool> _bReConnect{true};
    std::atomic<bool> _bTrial{false};
    std::atomic<bool> _bDebug{false};
    std::atomic<bool> _bRaceMode{false};
    std::atomic<bool> _bAbort{false};
    // Events handed back to the main thread.
    std::atomic<bool> _bReloginWait{false};
    std::atomic<bool> _bLoginAgain{false};
    // A login (type 1) went out on the current connection before any reply.
    std::atomic<bool> _bLoginSent{false};
    // The first login's bounds: second the unanswered login went out on this
    // line (0: none); lines lost in a row; the back-off and the earliest
    // second of the next reconnect; the login must go again on the next line;
    // given up until the next Connect; the give-up waits for the main thread.
    std::atomic<int64_t> _iLoginSec{0};
    std::atomic<int32_t> _iLoginLost{0};
    std::atomic<int32_t> _iBackoffSec{0};
    std::atomic<int64_t> _iRetrySec{0};
    std::atomic<bool> _bLoginLost{false};
    std::atomic<bool> _bLoginHold{false};
    std::atomic<bool> _bLoginFail{false};

    std::function<int64_t()> _Clock;
};
