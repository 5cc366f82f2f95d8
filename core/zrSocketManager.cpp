/*
 * Runs one game-server connection from three threads. The send methods put a head before the
 * payload and queue both on _WriteBuf; the write thread drains that buffer in Thread_Flush, packs
 * larger drains into one batch, and reopens the line when it is down. The read thread moves
 * complete messages from the link to _ReadBuf, and the main thread splits them in Receive, unpacks
 * batches and hands the messages to _Dispatch. Update acts on the flags the write thread leaves in
 * atomics and closes a line that has gone silent or left a request unanswered. _TCPSocket is
 * swapped under _SockLock, and a thread keeps its own reference while it works.
 */
#include "core/zrSocketManager.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

#include "core/CommonConst.h"
#include "core/CommonMessages.h"
#include "core/zrBZipCodec.h"
#include "core/zrNodeSocket.h"
#include "core/zrObjectManager.h"
#include "core/zrSetting.h"
#include "core/zrTcpLink.h"
#include "platform/io/Socket.h"

namespace {
// As read here, a head has the message type at offset 0 and the 16-bit payload length at offset
// 10. The walks over packed messages step by kHead plus that length.
constexpr int kHead = zrTCPHead::HEAD_SIZE;
constexpr int kConnectTimeoutMs = 10000;
// Compared with a strict less-than on whole seconds: a mark sent at second 100 is followed by the
// next at 113, not 112.
constexpr int kKeepAliveSec = 12;
// Used while no settings object has been set.
constexpr int kDefaultWaitSec = 180;
constexpr int kDefaultFocusSec = 30;
// A compressed batch must fit the head's 16-bit length.
constexpr int kZipCap = 65535;
}  // namespace

// _ZipOut has room for a head in front of the largest stream, so _Pack_Drain can return head and
// stream as one continuous block.
zrSocketManager::zrSocketManager()
    : _DataBuf(new uint8_t[zrReadBuf::MAX_MESSAGE]()),
      _ZipOut(new uint8_t[kHead + kZipCap]),
      _ZipWrite(std::make_unique<zrBZipCodec>()),
      _ZipRead(std::make_unique<zrBZipCodec>()) {
    // The silence rule in Update measures from this stamp. Left at 0, it would make any real clock
    // look like a long silence.
    _iSockSec.store(Now());
}

// Abort wakes blocked workers but does not join them, so no thread step may still be running when
// the members are destroyed.
zrSocketManager::~zrSocketManager() {
    Abort();
    std::lock_guard<std::recursive_mutex> hold(_Lock);
    _UDPSocket1.reset();
    _UDPSocket2.reset();
}

// The new clock may count from another origin, so the silence stamp is taken again from it. _Clock
// is a plain function object that the write thread also reads through Now, so set it before the
// threads run.
void zrSocketManager::Set_Clock(std::function<int64_t()> clock) {
    _Clock = std::move(clock);
    _iSockSec.store(Now());
}

int64_t zrSocketManager::Now() const {
    return _Clock ? _Clock() : int64_t(zrObjectManager::Get_Second());
}

bool zrSocketManager::Get_Focus() const {
    const zrObjectManager* om = zrObjectManager::Get_Current();
    return om ? om->Get_Focus() : _bFocus.load();
}

bool zrSocketManager::Get_ReConnect() const {
    const zrObjectManager* om = zrObjectManager::Get_Current();
    return om ? om->Get_ReConnect() : _bReConnect.load();
}

// Both places are written so that Get_ReConnect gives the same answer whether or not an object
// manager exists.
void zrSocketManager::Set_ReConnect(bool b) {
    _bReConnect.store(b);
    if (zrObjectManager* om = zrObjectManager::Get_Current()) om->Set_ReConnect(b);
}

bool zrSocketManager::_Debug() const {
    const zrObjectManager* om = zrObjectManager::Get_Current();
    return _bDebug.load() || (om && om->Get_Debug());
}

void zrSocketManager::Set_Host(const std::string& stHost, int32_t iPort) {
    std::lock_guard<std::mutex> hold(_InfoLock);
    _stHost = stHost;
    _iPort = iPort;
}

void zrSocketManager::Set_Nodes(const std::string& stIP1, int32_t iPort1, const std::string& stIP2,
                                int32_t iPort2) {
    std::lock_guard<std::mutex> hold(_InfoLock);
    _stNodeIP1 = stIP1;
    _iNodePort1 = iPort1;
    _stNodeIP2 = stIP2;
    _iNodePort2 = iPort2;
}

void zrSocketManager::Set_Login(zrILogin* login) {
    _Login = login;
    _bHasLogin.store(login != nullptr);
    if (login) login->Set_Socket(this);
}

void zrSocketManager::Set_LoginFlags(bool bMainLogin, int32_t iLoginTag) {
    _bMainLogin.store(bMainLogin);
    _iLoginTag.store(iLoginTag);
}

void zrSocketManager::Set_ReloginInfo(const zrReloginInfo& info) {
    std::lock_guard<std::mutex> hold(_InfoLock);
    _Relogin = info;
}

void zrSocketManager::Set_ReloginRace(bool bServerRace, bool bView, bool bStart, int32_t iRaceNo) {
    std::lock_guard<std::mutex> hold(_InfoLock);
    _Relogin.bServerRace = bServerRace;
    _Relogin.bView = bView;
    _Relogin.bStart = bStart;
    _Relogin.iRaceNo = iRaceNo;
}

// The flag goes up first, so that Thread_Flush, on finding the line gone, does not dial a new one.
// The link is moved out under the lock but shut down after it is released, which makes a blocked
// read return without holding up other users of _SockLock.
void zrSocketManager::Abort() {
    _bAbort.store(true);
    _WriteBuf.Abort();
    _UDPBuf.Abort();
    _ReadBuf.Abort();
    std::shared_ptr<zrTcpLink> link;
    {
        std::lock_guard<std::mutex> hold(_SockLock);
        link = std::move(_TCPSocket);
    }
    if (link) link->Shutdown();
}

// ---- sending ----

bool zrSocketManager::Send(uint16_t usType, int32_t dwDa1, uint16_t usData) {
    const zrTCPHead head(usType, dwDa1, usData);
    uint8_t h[kHead];
    head.Write(h);
    return _Sent(head, _WriteBuf.Copy(h, kHead));
}

bool zrSocketManager::Send(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string& str) {
    // The head's length field has 16 bits: 65536 would be written as 0 and the receiver would take
    // the payload for further heads. The message is refused whole.
    if (str.size() > 0xFFFF) {
        zrObjectManager::Error_Log("Message too long : type " + std::to_string(usType) + " length " +
                                   std::to_string(str.size()));
        return false;
    }
    const zrTCPHead head(usType, dwDa1, usData, 0, uint16_t(str.size()));
    uint8_t h[kHead];
    head.Write(h);
    return _Sent(head,
                 _WriteBuf.Copy(h, kHead, reinterpret_cast<const uint8_t*>(str.data()), int(str.size())));
}

// Queues the same numbered head for the relay nodes and for the server. The count is raised before
// use, so the first message after Reset_Count carries 1, and it wraps from 65535 to 0. The result
// speaks for the server queue alone.
bool zrSocketManager::SendR(uint16_t usType, int32_t dwDa1, uint16_t usData) {
    ++_usCount;
    const zrTCPHead head(usType, dwDa1, usData, _usCount);
    uint8_t h[kHead];
    head.Write(h);
    _UDPBuf.Copy(h, kHead);
    return _Sent(head, _WriteBuf.Copy(h, kHead));
}

// A message that was not queued must not reach _InFlight: an answer that cannot come would later
// make _Check_InFlight close the line. The wait counts from queueing, not from the write to the
// socket.
bool zrSocketManager::_Sent(const zrTCPHead& head, bool bQueued) {
    if (!bQueued) return false;
    _InFlight.On_Sent(head.usType, head.dwDa1, head.usData, Now());
    if (OnMessage) OnMessage(true, head);
    return bQueued;
}

// ---- connection ----

std::shared_ptr<zrTcpLink> zrSocketManager::_Link() const {
    std::lock_guard<std::mutex> hold(_SockLock);
    return _TCPSocket;
}

bool zrSocketManager::_Is_Connect() const {
    auto link = _Link();
    return link && link->Connected();
}

bool zrSocketManager::Connect() {
    // A connect of the main thread is a new attempt: the first login's bounds start again.
    _iLoginLost.store(0);
    _iBackoffSec.store(0);
    _iRetrySec.store(0);
    _bLoginLost.store(false);
    _bLoginHold.store(false);
    return _Connect();
}

// _OpenLock is held for the whole attempt, so the main and write threads cannot open two lines at
// once. _SockLock is taken just for the pointer swaps; holding it during a connect that may block
// for seconds would stall the threads that call _Link.
bool zrSocketManager::_Connect() {
    std::lock_guard<std::mutex> open(_OpenLock);
    std::string host;
    int32_t port;
    {
        std::lock_guard<std::mutex> hold(_InfoLock);
        host = _stHost;
        port = _iPort;
    }
    const bool bTrial = _bTrial.load();
    auto line = [bTrial](const std::string& s) {
        if (bTrial)
            zrObjectManager::Url_Log(s);
        else
            zrObjectManager::Log(s);
    };
    // At most one connection: drop the old one first.
    {
        std::shared_ptr<zrTcpLink> old;
        {
            std::lock_guard<std::mutex> hold(_SockLock);
            old = std::move(_TCPSocket);
        }
        if (old) old->Shutdown();
    }
    line("Connect " + host + " port " + std::to_string(port));

    std::shared_ptr<zrTcpLink> link;
    plat::TcpSocket sock;
    if (bTrial) {
        // Trial server: the first IPv6 address, else the first address.
        auto list = plat::resolveHost(host, uint16_t(port), plat::SockKind::Tcp);
        if (list.empty()) {
            line("Socket error " + plat::socketError());
            return false;
        }
        const plat::SockAddress* pick = nullptr;
        for (const auto& a : list) {
            if (a.isV6()) {
                zrObjectManager::Url_Log("!!!!!!! Find ip6 addr = " + a.host());
                pick = &a;
                break;
            }
            zrObjectManager::Url_Log("!!!!!!! Find ip4 addr = " + a.host());
        }
        if (!pick) pick = &list.front();
        if (!sock.connect(*pick, kConnectTimeoutMs)) {
            line("Socket error " + plat::socketError());
            return false;
        }
    } else if (!sock.connect(host, uint16_t(port), kConnectTimeoutMs)) {
        line("Socket error " + plat::socketError());
        return false;
    }
    link = std::make_shared<zrTcpLink>(std::move(sock));
    // These are reset before the new link is published. A leftover _iLoginSec would let
    // _Check_Login_Wait give up on the new line because of a login sent on the old one.
    _iSockSec.store(Now());
    _bLoginSent.store(false);
    _iLoginSec.store(0);
    {
        std::lock_guard<std::mutex> hold(_SockLock);
        _TCPSocket = std::move(link);
    }
    return true;
}

// Clearing the login first stops the keep-alive and the silence rule in Update. Reconnect
// permission is left alone, so the write thread opens a new line on a later step if its other
// conditions hold.
void zrSocketManager::Close_Socket() {
    if (_Login) _Login->Set_Login(false);
    std::shared_ptr<zrTcpLink> link;
    {
        std::lock_guard<std::mutex> hold(_SockLock);
        link = std::move(_TCPSocket);
    }
    if (link) link->Shutdown();
    zrObjectManager::Log("Close socket");
}

void zrSocketManager::_Close_Link(const std::shared_ptr<zrTcpLink>& link) {
    // A failure on an old connection must not close a newer one.
    {
        std::lock_guard<std::mutex> hold(_SockLock);
        // If another thread has already replaced the connection, the caller's own link is shut
        // down and the login state of the new one stays as it is.
        if (_TCPSocket != link) {
            link->Shutdown();
            return;
        }
    }
    // Called after the block above has released _SockLock, because Close_Socket takes that
    // non-recursive mutex itself.
    Close_Socket();
}

// A poll error returns false but leaves the line open; a close by the peer also closes it here. A
// poll with nothing to report counts as connected.
bool zrSocketManager::Check_Connect() {
    auto link = _Link();
    if (!link || !link->Connected()) return false;
    bool bClosed = false;
    int r = link->Poll(bClosed);
    if (r < 0) {
        if (_Debug()) zrObjectManager::Error_Log("Check_Connect poll error");
        return false;
    }
    if (r > 0 && bClosed) {
        if (_Debug()) zrObjectManager::Error_Log("Check_Connect Receive false");
        _Close_Link(link);
        return false;
    }
    return true;
}

// ---- write thread ----

void zrSocketManager::_ReLogin() {
    const std::string s = _Build_Relogin();
    uint8_t h[kHead];
    int32_t platform;
    {
        std::lock_guard<std::mutex> hold(_InfoLock);
        platform = _Relogin.iPlatform;
    }
    zrTCPHead(Common::ZRC_CHAR_RELOGIN, platform, Common::ZR_VERSION_NO, 0, uint16_t(s.size())).Write(h);
    // The relogin replaces what the drain side held, so it is the first thing written on the new
    // line. Messages queued meanwhile wait for a later Copy_Buf.
    _WriteBuf.Clear_Buf2();
    _WriteBuf.Copy_Buf2(h, kHead, reinterpret_cast<const uint8_t*>(s.data()), int(s.size()));
}

std::string zrSocketManager::_Build_Relogin() {
    zrReloginInfo info;
    {
        std::lock_guard<std::mutex> hold(_InfoLock);
        info = _Relogin;
    }
    const int32_t tag = _bHasLogin.load() ? _iLoginTag.load() : 0;
    nlohmann::ordered_json j;
    j["DeviceKey"] = info.stDeviceKey;
    j["DeviceModel"] = info.stDeviceModel;
    j["login_tag"] = tag;
    j["ver"] = Common::ZR_VERSION;
    // A spectator in race 7 before its start sends view 1 and race_no 7 without a start key.
    // Outside a server race none of the three keys is present.
    if (info.bServerRace) {
        if (info.bView) {
            j["view"] = 1;
            if (info.bStart) j["start"] = 1;
        }
        j["race_no"] = info.iRaceNo;
    }
    if (_Debug()) zrObjectManager::Url_Log("Relogin LoginTag = " + std::to_string(tag));
    // By default dump throws on text that is not valid UTF-8, which a device name might contain.
    // The replace handler substitutes the bad bytes, so no exception leaves the write thread's
    // step.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Steps from head to head through the raw drain: a first message with 20 payload bytes puts the
// next head at kHead + 20.
void zrSocketManager::_Mark_Login_Sent(const uint8_t* buf, int n) {
    for (int off = 0; off + kHead <= n; off += kHead + zrTCPHead::Read_U16(buf + off + 10))
        if (zrTCPHead::Read_U16(buf + off) == Common::ZRC_CHAR_LOGIN) {
            _bLoginSent.store(true);
            int64_t none = 0;
            // Sets the second only while it is 0, so a repeated login on the same line does not
            // extend the wait of the first.
            _iLoginSec.compare_exchange_strong(none, Now());
            return;
        }
}

const uint8_t* zrSocketManager::_Pack_Drain(int& iLength) {
    const int n = _WriteBuf.Get_Length();
    const uint8_t* raw = _WriteBuf.Get_Buffer();
    // Holds for the raw returns below, including the one after a failed compression; a successful
    // batch alone replaces it. A drain of 300 bytes goes raw, one of 301 is compressed.
    iLength = n;
    if (n <= RAW_LIMIT) return raw;
    std::string err;
    int z = _Compress ? _Compress(raw, n, _ZipOut.get() + kHead, kZipCap, err)
                      : _ZipWrite->Compress(raw, n, _ZipOut.get() + kHead, kZipCap, err);
    if (z < 0 || z > kZipCap) {
        // Never a partial stream: the server reads raw messages as well.
        zrObjectManager::Error_Log(err.empty() ? "BZip compress error" : err);
        return raw;
    }
    zrTCPHead(Common::ZRC_MAIN_BZIP2, 0, 0, 0, uint16_t(z)).Write(_ZipOut.get());
    iLength = kHead + z;
    return _ZipOut.get();
}

// An open line goes straight to drain, pack and write. A closed one must first pass the checks for
// abort, focus, reconnect permission, hold and back-off; then the new line starts with a relogin
// if a login was accepted before, else with the queued messages.
bool zrSocketManager::Thread_Flush(bool bAutoConn) {
    auto link = _Link();
    if (link && link->Connected()) {
        if (!_WriteBuf.Copy_Buf()) return true;
    } else {
        if (!bAutoConn || _bAbort.load()) return false;
        if (!Get_Focus()) return false;
        if (!Get_ReConnect()) {
            if (_Debug()) zrObjectManager::Log("ReConnect = false");
            return false;
        }
        bool bServerRace;
        {
            std::lock_guard<std::mutex> hold(_InfoLock);
            bServerRace = _Relogin.bServerRace;
        }
        if (_bLoginHold.load()) return false;
        // Before an accepted login, a line lost with the login unanswered
        // starts a run of backed-off attempts; the third lost one gives up.
        const bool bFirst = _bHasLogin.load() && _bMainLogin.load();
        if (bFirst) {
            // The exchange counts a lost line once, however many steps pass before the next
            // attempt. It has to come before _Connect, which clears the flag for the new line.
            if (_bLoginSent.exchange(false)) {
                _bLoginLost.store(true);
                if (_Count_Lost()) return false;
            }
            // Returns true although no line is open: the caller then sleeps briefly and meets the
            // retry second closely, where false would mean the long sleep.
            if (_iLoginLost.load() > 0 && Now() < _iRetrySec.load()) return true;
        }
        // Raised before the connect, which can block for seconds, so that Update can call
        // OnReloginWait while the attempt is still running.
        if (bServerRace) _bReloginWait.store(true);
        if (!_Connect()) {
            // A failed connect counts only once a login has been lost. Before that, attempts may
            // fail without using up the tries.
            if (bFirst && _iLoginLost.load() > 0) _Count_Lost();
            return false;
        }
        if (_bHasLogin.load() && !_bMainLogin.load()) {
            _ReLogin();
        } else {
            // The first login went out on the link that dropped before its
            // reply: the main thread logs in again on this one.
            if (_bLoginLost.exchange(false)) _bLoginAgain.store(true);
            if (!_WriteBuf.Copy_Buf()) return true;
        }
        link = _Link();
    }
    if (!link) {
        _Send_UDP();
        return true;
    }
    // Done on the raw drain, since packing would hide the message types, and before the write, so
    // that a login whose write fails is counted as lost by the next step.
    if (_bHasLogin.load() && _bMainLogin.load())
        _Mark_Login_Sent(_WriteBuf.Get_Buffer(), _WriteBuf.Get_Length());
    int n = 0;
    const uint8_t* out = _Pack_Drain(n);
    std::string err;
    if (!link->Write_All(out, n, err)) {
        zrObjectManager::Log("Flush error : " + err);
        _Close_Link(link);
        return false;
    }
    _Send_UDP();
    return true;
}

// Example: a login lost at second 100 allows a retry at 102; if that connect fails at once, the
// count is 2 and the next retry is at 106; a third loss gives up. With LOGIN_TRIES at 3 the waits
// are 2 and 4 seconds, so BACKOFF_MAX_SEC matters only if the tries are raised.
bool zrSocketManager::_Count_Lost() {
    const int n = ++_iLoginLost;
    if (n >= LOGIN_TRIES) {
        _Give_Up("Login lost " + std::to_string(n) + " times in a row");
        return true;
    }
    const int b = _iBackoffSec.load();
    const int next = b ? std::min(2 * b, BACKOFF_MAX_SEC) : BACKOFF_FIRST_SEC;
    _iBackoffSec.store(next);
    _iRetrySec.store(Now() + next);
    if (_Debug()) zrObjectManager::Log("Login lost, reconnect in " + std::to_string(next) + " s");
    return false;
}

// Runs on the write thread or the main thread, so it touches just atomics and leaves the call to
// Connect_Failed to Update. The hold keeps Thread_Flush from reconnecting until Connect clears it.
void zrSocketManager::_Give_Up(const std::string& why) {
    zrObjectManager::Log(why + ", connect failed");
    _bLoginHold.store(true);
    _bLoginLost.store(false);
    _bLoginFail.store(true);
}

// ---- read thread ----

bool zrSocketManager::Thread_Receive() {
    auto link = _Link();
    if (!link || !link->Connected()) return false;
    std::string err;
    const int avail = link->Available(err);
    if (avail < 0) {
        zrObjectManager::Log("Receive error : " + err);
        _Close_Link(link);
        return false;
    }
    if (avail == 0) {
        // Readable with nothing to read: the peer has closed. Without this a link
        // that drops while nothing is sent (no login yet) would never be noticed.
        bool bClosed = false;
        if (link->Poll(bClosed) == 0 || !bClosed) return true;
        zrObjectManager::Log("Receive error 1");
        _Close_Link(link);
        return false;
    }
    // The main thread has not taken the fill side yet: the message waits on the line.
    if (!_Has_Room(link)) return true;
    // This read may block for the rest of a message that has arrived in part. The loop below takes
    // further messages only when they are complete, so it does not wait on the network for them.
    if (!_Read_Message(link)) return false;
    // Then every further message already waiting whole, while it fits the read buffer.
    while (_Whole_Waiting(link))
        if (!_Read_Message(link)) return false;
    return true;
}

// Peek leaves the bytes on the link, so a message turned down here is read from its head in a
// later step. A negative result from Available also ends the loop and is left for the next step to
// report.
bool zrSocketManager::_Whole_Waiting(const std::shared_ptr<zrTcpLink>& link) {
    std::string err;
    const int avail = link->Available(err);
    if (avail < kHead) return false;
    uint8_t h[kHead];
    if (link->Peek(h, kHead) != kHead) return false;
    const int need = kHead + zrTCPHead::Read_U16(h + 10);
    return avail >= need && need <= _ReadBuf.Get_MaxFill() - _ReadBuf.Get_Data1();
}

bool zrSocketManager::_Has_Room(const std::shared_ptr<zrTcpLink>& link) {
    std::string err;
    uint8_t h[kHead];
    if (link->Available(err) < kHead || link->Peek(h, kHead) != kHead) return true;  // a partial head
    return kHead + zrTCPHead::Read_U16(h + 10) <= _ReadBuf.Get_MaxFill() - _ReadBuf.Get_Data1();
}

bool zrSocketManager::_Read_Message(const std::shared_ptr<zrTcpLink>& link) {
    std::string err;
    // A partial head: the rest follows (a close unblocks the read).
    for (int got = 0; got < kHead;) {
        // A read may return fewer bytes than asked for, so the loop goes on from got; 0 means that
        // the peer has closed.
        int r = link->Read(_HeadData + got, kHead - got, err);
        if (r <= 0) {
            zrObjectManager::Log(r == 0 ? std::string("Receive error 1") : "Receive error : " + err);
            _Close_Link(link);
            return false;
        }
        got += r;
    }
    zrTCPHead head;
    head.Set_Data(_HeadData, kHead);
    if (head.usLength == 0) return _ReadBuf.Copy(_HeadData, kHead);
    const int len = head.usLength;
    if (kHead + len > _ReadBuf.Get_MaxFill()) {
        // Can never fit the read buffer, and skipping it would lose the framing.
        zrObjectManager::Error_Log("Message too long : type " + std::to_string(head.usType) + " length " +
                                   std::to_string(len));
        _Close_Link(link);
        return false;
    }
    for (int got = 0; got < len;) {
        int r = link->Read(_DataBuf.get() + got, len - got, err);
        if (r <= 0) {
            zrObjectManager::Log(r == 0 ? std::string("Receive error 2") : "Receive error : " + err);
            _Close_Link(link);
            return false;
        }
        got += r;
    }
    // Head and payload are stored in one call after both have arrived, so a line lost midway
    // leaves no partial message in the read buffer.
    return _ReadBuf.Copy(_HeadData, kHead, _DataBuf.get(), len);
}

void zrSocketManager::Thread_UDP() {
    if (_Setting && _Setting->iNodeEnable.load() == 1 && _bRaceMode.load()) UDP_Receive();
}

// ---- main thread ----

void zrSocketManager::_Dispatch(const zrTCPHead& h, const uint8_t* payload) {
    if (h.usType == Common::ZRS_CHAR_LOGIN) {
        // The login is answered: its bounds end.
        _iLoginSec.store(0);
        _bLoginSent.store(false);
    }
    // Told before the handler runs, so that a request sent from inside the handler is not taken as
    // answered by this message.
    _InFlight.On_Recv(h.usType);
    zrObjectManager* om = _Target ? nullptr : zrObjectManager::Get_Current();
    if (!_Target && !om) {
        zrObjectManager::Error_Log("No receiver for message " + std::to_string(h.usType));
        return;
    }
    // A handler's exception must not reach Receive: the offset would not advance and the next
    // frame would dispatch the same message again.
    try {
        if (OnMessage) OnMessage(false, h);
        if (h.usLength == 0) {
            if (_Target)
                _Target->On_RecvMsg(h.usType, h.dwDa1, h.usData, nullptr);
            else
                om->On_RecvMsg(h.usType, h.dwDa1, h.usData, nullptr);
        } else if (h.usType == Common::ZRS_BOID_POSITION) {
            if (_Target)
                _Target->On_RecvMsg(h.usType, h.dwDa1, h.usData, h.usCount, payload, h.usLength);
            else
                om->On_RecvMsg(h.usType, h.dwDa1, h.usData, h.usCount, payload, h.usLength);
        } else {
            // The string is reused, so a handler must copy what it wants to keep beyond the call.
            // The explicit length keeps zero bytes inside the payload.
            _stText.assign(reinterpret_cast<const char*>(payload), h.usLength);
            if (_Target)
                _Target->On_RecvMsg(h.usType, h.dwDa1, h.usData, &_stText);
            else
                om->On_RecvMsg(h.usType, h.dwDa1, h.usData, &_stText);
        }
    } catch (const std::exception& e) {
        zrObjectManager::Error_Log("Message " + std::to_string(h.usType) + " handler error : " + e.what());
    } catch (...) {
        zrObjectManager::Error_Log("Message " + std::to_string(h.usType) + " handler error");
    }
}

int zrSocketManager::_Recv_Data(const uint8_t* buf, int iNum, int iStart) {
    const uint8_t* p = zrReadBuf::Get_Range(buf, iNum, iStart, kHead);
    if (!p) return 0;
    zrTCPHead h;
    h.Set_Data(p, kHead);
    const uint8_t* payload = nullptr;
    if (h.usLength > 0) {
        payload = zrReadBuf::Get_Range(buf, iNum, iStart + kHead, h.usLength);
        if (!payload) return 0;
    }
    _Dispatch(h, payload);
    return kHead + h.usLength;
}

bool zrSocketManager::_Over_Budget(int64_t t0) const {
    return _iBudget > 0 && _BudgetClock && _BudgetClock() - t0 >= _iBudget;
}

bool zrSocketManager::_Recv_BZipEx(int64_t t0) {
    while (_iZipOff < _iZipEnd) {
        const int step = _Recv_Data(_BZipBuf.get(), _iZipEnd, _iZipOff);
        // A step of 0 jumps to the end, so the loop cannot stay on the same message.
        _iZipOff = step > 0 ? _iZipOff + step : _iZipEnd;
        if (_Over_Budget(t0)) return false;
    }
    return true;
}

// Unpacks without dispatching: it sets the window from _iZipOff to _iZipEnd, which _Recv_BZipEx
// then walks. The previous window must be finished, because _BZipBuf is overwritten. The result is
// the packed size on the drain side, also for a dropped batch, so the walk goes on behind it; 0
// means the batch runs past the end.
int zrSocketManager::_Recv_BZip(int iStart) {
    const int iNum = _ReadBuf.Get_Length();
    const uint8_t* p = _ReadBuf.Get_Buf(iStart, kHead);
    if (!p) return 0;
    const int len = zrTCPHead::Read_U16(p + 10);
    if (len == 0) {
        zrObjectManager::Error_Log("BZip length error");
        return kHead;
    }
    const uint8_t* z = zrReadBuf::Get_Range(_ReadBuf.Get_Buffer(), iNum, iStart + kHead, len);
    if (!z) return 0;
    if (!_BZipBuf) _BZipBuf.reset(new uint8_t[MAX_BZIP]);
    std::string err;
    int out = 0;
    auto r = _ZipRead->Decompress(z, len, _BZipBuf.get(), MAX_BZIP, out, err);
    _NumBZip = out;
    if (r == zrBZipCodec::OVER_CAP) {
        zrObjectManager::Error_Log(err + ", dropped");
        _NumBZip = 0;
        return kHead + len;
    }
    // The whole messages at the head of the batch are dispatched, whether the
    // stream broke off (what came out before the damage) or the unpacked
    // bytes stop being whole messages; the rest of the batch is dropped with
    // one line.
    int used = 0;
    // Example: payloads of 10 and 20 bytes followed by 5 stray bytes give used = 2 * kHead + 30,
    // and the 5 bytes are dropped.
    while (used + kHead <= out && used + kHead + zrTCPHead::Read_U16(_BZipBuf.get() + used + 10) <= out)
        used += kHead + zrTCPHead::Read_U16(_BZipBuf.get() + used + 10);
    _iZipOff = 0;
    _iZipEnd = used;
    if (r == zrBZipCodec::FAILED)
        zrObjectManager::Error_Log(err + ", " + std::to_string(out - used) + " bytes dropped");
    else if (used != out)
        zrObjectManager::Error_Log("BZip batch broken at " + std::to_string(used) + " of " +
                                   std::to_string(out) + ", rest dropped");
    return kHead + len;
}

bool zrSocketManager::Has_Pending() const {
    return _iZipOff < _iZipEnd || _iRecvOff < _ReadBuf.Get_Length();
}

void zrSocketManager::Set_Budget(int64_t iBudget, std::function<int64_t()> clock) {
    _iBudget = iBudget;
    _BudgetClock = std::move(clock);
}

void zrSocketManager::Receive() {
    const int64_t t0 = _iBudget > 0 && _BudgetClock ? _BudgetClock() : 0;
    // What an earlier frame left goes first; only then is the fill side taken.
    if (!Has_Pending()) {
        if (!_ReadBuf.Copy_Buf()) return;
        _iRecvOff = 0;
    }
    // Reached only when there is something to dispatch, so this is the sign of life that Update's
    // silence rule looks at.
    _iSockSec.store(Now());
    // _iRecvOff already points behind a half-dispatched batch, so its remaining messages must go
    // first to keep the order.
    if (!_Recv_BZipEx(t0)) return;
    const int n = _ReadBuf.Get_Length();
    const uint8_t* buf = _ReadBuf.Get_Buffer();
    while (_iRecvOff < n) {
        const bool bZip = _ReadBuf.Get_Type(_iRecvOff) == Common::ZRS_MAIN_BZIP2;
        const int step = bZip ? _Recv_BZip(_iRecvOff) : _Recv_Data(buf, n, _iRecvOff);
        if (step <= 0) {  // ran past the end: the rest of this frame's data is dropped
            _iRecvOff = n;
            return;
        }
        // Moved past a batch before its messages are dispatched. If the budget ends after the
        // fourth of ten messages in a 500-byte batch at offset 0, _iRecvOff is 500 and the next
        // frame takes the fifth from _iZipOff.
        _iRecvOff += step;
        if (bZip ? !_Recv_BZipEx(t0) : _Over_Budget(t0)) return;
    }
}

void zrSocketManager::_Relogin_Msg() {
    if (OnReloginWait) OnReloginWait();
}

void zrSocketManager::Update() {
    if (_bReloginWait.exchange(false)) _Relogin_Msg();
    if (_bLoginAgain.exchange(false) && _Login) _Login->Login();
    // Runs before _bLoginFail is taken, so a give-up decided here reaches Connect_Failed in the
    // same frame.
    _Check_Login_Wait();
    _Check_InFlight();
    if (_bLoginFail.exchange(false) && _Login) _Login->Connect_Failed();
    if (!_Is_Connect() || !_Login || !_Login->Is_Login()) return;
    const int64_t now = Now();
    const int iWait = _Setting ? _Setting->iWaitSec : kDefaultWaitSec;
    // With a wait of 180, data last seen at second 1000 closes the line at 1181. The new stamp
    // keeps the rule from firing again at once.
    if (_iSockSec.load() + iWait < now) {
        if (_Debug()) zrObjectManager::Log("Check_Connect close socket");
        _iSockSec.store(now);
        Close_Socket();
        return;
    }
    if (_iSecond.load() + kKeepAliveSec < now) {
        _iSecond.store(now);
        Send(Common::ZRC_LIFT_MARK, 0, 0);
    }
}

void zrSocketManager::_Check_Login_Wait() {
    if (!_Login || !_bMainLogin.load() || _bLoginHold.load()) return;
    // 0 means no login is waiting for its answer on this line. With a wait of 30, a login sent at
    // second 100 gives up at 131.
    const int64_t sent = _iLoginSec.load();
    if (sent == 0 || !_Is_Connect()) return;
    const int iWait = Get_WaitBound();
    if (sent + iWait >= Now()) return;
    // Hold first, so the write thread does not reconnect the closed line.
    _Give_Up("Login no answer in " + std::to_string(iWait) + " s");
    Close_Socket();
}

// Stricter than the silence rule in Update, which takes iWaitSec as soon as a settings object is
// set; here bReceived must be true as well.
int zrSocketManager::Get_WaitBound() const {
    return _Setting && _Setting->bReceived ? _Setting->iWaitSec : LOGIN_WAIT_SEC;
}

void zrSocketManager::_Check_InFlight() {
    int64_t sent = 0;
    // The oldest request is enough to look at: they share one wait, so if it is not overdue, no
    // later one is.
    const uint16_t type = _InFlight.Oldest(sent);
    // Until the relogin is answered nothing can be: the relogin takes what waits.
    if (type == 0 || !_Is_Connect() || !_Login || !_Login->Is_Login()) return;
    const int iWait = Get_WaitBound();
    const int64_t now = Now();
    if (sent + iWait >= now) return;
    // Treated as a dead line: the write thread reconnects and relogs in, and
    // the relogin reads again what the request could have changed.
    zrObjectManager::Error_Log("Message " + std::to_string(type) + " no answer in " + std::to_string(iWait) +
                               " s");
    _InFlight.On_Bound(now);
    Close_Socket();
}

// Losing focus sets a deadline and keeps the line open. With 30 seconds, a loss at second 100 and
// a return at 130 keep a line that passes Check_Connect, while a return at 131 closes it. Focus is
// set again before that close, since Thread_Flush does not reconnect without it.
void zrSocketManager::On_Focus(bool bFocus) {
    const int64_t now = Now();
    if (!bFocus) {
        _iFocusDeadline = now + (_Setting ? _Setting->iFocusSec : kDefaultFocusSec);
        _bFocusLost = true;
        _bFocus.store(false);
        if (zrObjectManager* om = zrObjectManager::Get_Current()) om->Set_Focus(false);
        return;
    }
    _bFocus.store(true);
    if (zrObjectManager* om = zrObjectManager::Get_Current()) om->Set_Focus(true);
    // A focus event with no loss before it has no deadline to judge by, so it leaves the line
    // alone.
    if (!_bFocusLost) return;
    _bFocusLost = false;
    if (_iFocusDeadline < now || !Check_Connect()) Close_Socket();
}
