// Relay nodes: the UDP client, and the node side of the socket manager.
#include "core/zrNodeSocket.h"

#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrSocketManager.h"

// The node is shared so that a send already under way can finish on its own reference after the
// socket manager has dropped its field. err is written only when null is returned.
std::shared_ptr<zrNodeSocket> zrNodeSocket::Open(const std::string& host, int port, std::string& err) {
    auto node = std::make_shared<zrNodeSocket>();
    if (!node->_Sock.connect(host, uint16_t(port))) {
        err = plat::socketError();
        return nullptr;
    }
    node->_stAddr = host + ":" + std::to_string(port);
    return node;
}

bool zrNodeSocket::Send(const uint8_t* data, int n, std::string& err) {
    long r = _Sock.send(data, size_t(n));
    // A datagram goes out whole or counts as failed. A short count is an error rather than a
    // reason to send the rest, because the rest would arrive as a datagram of its own.
    if (r == n) return true;
    err = r < 0 ? plat::socketError() : "short datagram";
    return false;
}

int zrNodeSocket::Receive(uint8_t* buf, int cap, std::string& err) {
    // Asking first keeps an idle socket from being read at all, and gives the size to compare with
    // cap before the data is accepted.
    int waiting = _Sock.available();
    if (waiting < 0) {
        err = plat::socketError();
        return -1;
    }
    if (waiting == 0) return 0;
    if (waiting > cap) {
        // Left waiting, the oversized datagram would be met again at the next call and hold up
        // those behind it. The bytes this leaves in buf are no result: with cap 1000 and 1200
        // waiting, the caller gets -1 and an error naming 1200.
        _Sock.receive(buf, size_t(cap));  // take it off the socket
        err = "datagram of " + std::to_string(waiting) + " bytes too long";
        return -1;
    }
    long r = _Sock.receive(buf, size_t(cap));
    if (r < 0) err = plat::socketError();
    return int(r);
}

// ---- socket manager, relay-node side ----

namespace {
constexpr int kHead = zrTCPHead::HEAD_SIZE;

// True when the datagram holds whole messages back to back, nothing more.
bool tiles(const uint8_t* p, int n) {
    // Each step jumps over one head and the body length read at its offset 10. Bodies of 5 and 0
    // bytes tile a datagram of exactly 2 * kHead + 5 bytes; a cut body carries off past n, and
    // trailing bytes leave it short of n.
    int off = 0;
    while (off + kHead <= n) off += kHead + zrTCPHead::Read_U16(p + off + 10);
    return off == n;
}
}  // namespace

void zrSocketManager::UDP_Connect(int32_t iRaceNo, int32_t iCharID) {
    std::string ip1, ip2;
    int32_t port1, port2;
    {
        // The addresses are copied out first, so _InfoLock is released before _Lock is taken and
        // the two are not held together here.
        std::lock_guard<std::mutex> hold(_InfoLock);
        ip1 = _stNodeIP1;
        ip2 = _stNodeIP2;
        port1 = _iNodePort1;
        port2 = _iNodePort2;
    }
    std::lock_guard<std::recursive_mutex> hold(_Lock);
    std::string err;
    _UDPSocket1 = zrNodeSocket::Open(ip1, port1, err);
    // Without the first node the second is not tried and no login is sent. A second node that
    // fails to open is only logged, and the first goes on alone.
    if (!_UDPSocket1) {
        zrObjectManager::Error_Log("UDP1 Connect error : " + err);
        return;
    }
    _UDPSocket2 = zrNodeSocket::Open(ip2, port2, err);
    if (!_UDPSocket2) zrObjectManager::Error_Log("UDP2 Connect error : " + err);

    uint8_t h[kHead];
    // The character id travels as two 16-bit halves, high half first: 70000 goes out as 1 and
    // 4464, since 1 * 65536 + 4464 = 70000.
    zrTCPHead(Common::ZRC_NODE_LOGIN, iRaceNo, uint16_t(uint32_t(iCharID) >> 16),
              uint16_t(uint32_t(iCharID) & 0xFFFF))
        .Write(h);
    // Both nodes get the same login head. A node that cannot be sent its login is dropped here, so
    // later sends and receives pass it over.
    if (_UDPSocket1 && !_UDPSocket1->Send(h, kHead, err)) {
        zrObjectManager::Error_Log("UDP1 Send login error : " + err);
        _UDPSocket1.reset();
    }
    if (_UDPSocket2 && !_UDPSocket2->Send(h, kHead, err)) {
        zrObjectManager::Error_Log("UDP2 Send login error : " + err);
        _UDPSocket2.reset();
    }
}

// Closing both nodes, or either one alone, restarts the shared datagram count at 0.
void zrSocketManager::UDP_Close() {
    std::lock_guard<std::recursive_mutex> hold(_Lock);
    _iUDPCount = 0;
    _UDPSocket1.reset();
    _UDPSocket2.reset();
}

void zrSocketManager::_UDP_Close1() {
    std::lock_guard<std::recursive_mutex> hold(_Lock);
    _iUDPCount = 0;
    _UDPSocket1.reset();
}

void zrSocketManager::_UDP_Close2() {
    std::lock_guard<std::recursive_mutex> hold(_Lock);
    _iUDPCount = 0;
    _UDPSocket2.reset();
}

int32_t zrSocketManager::Get_UDPCount() {
    std::lock_guard<std::recursive_mutex> hold(_Lock);
    return _iUDPCount;
}

std::string zrSocketManager::Get_UDPLine() {
    std::lock_guard<std::recursive_mutex> hold(_Lock);
    return _stUDPLine;
}

bool zrSocketManager::Has_Node1() {
    std::lock_guard<std::recursive_mutex> hold(_Lock);
    return _UDPSocket1 != nullptr;
}

bool zrSocketManager::Has_Node2() {
    std::lock_guard<std::recursive_mutex> hold(_Lock);
    return _UDPSocket2 != nullptr;
}

void zrSocketManager::_Send_UDP() {
    // Taking the fill side empties it even with no node open.
    if (!_UDPBuf.Copy_Buf()) return;
    // The nodes are copied under the lock and used outside it, so a slow send does not hold up
    // threads that want _Lock, and a node closed meanwhile stays alive until its send returns.
    std::shared_ptr<zrNodeSocket> n1, n2;
    {
        std::lock_guard<std::recursive_mutex> hold(_Lock);
        n1 = _UDPSocket1;
        n2 = _UDPSocket2;
    }
    const uint8_t* data = _UDPBuf.Get_Buffer();
    const int len = _UDPBuf.Get_Length();
    std::string err;
    if (n1 && !n1->Send(data, len, err)) {
        zrObjectManager::Error_Log("Send UDP1=" + n1->Address() + " error=" + err);
        std::lock_guard<std::recursive_mutex> hold(_Lock);
        // Another thread may have reconnected during the send; only the node that failed is
        // closed, not its successor. The close takes _Lock again, which works because the mutex is
        // recursive.
        if (_UDPSocket1 == n1) _UDP_Close1();
    }
    if (n2 && !n2->Send(data, len, err)) {
        zrObjectManager::Error_Log("Send UDP2=" + n2->Address() + " error=" + err);
        std::lock_guard<std::recursive_mutex> hold(_Lock);
        if (_UDPSocket2 == n2) _UDP_Close2();
    }
}

void zrSocketManager::UDP_Receive() {
    // Both buffers are made at the first receive and reused from then on, so testing one of them
    // is enough.
    if (!_UDPRecv1) {
        _UDPRecv1.reset(new uint8_t[zrDoubleBuf::BUF_SIZE]);
        _UDPRecv2.reset(new uint8_t[zrDoubleBuf::BUF_SIZE]);
    }
    int r1 = 0, r2 = 0;
    {
        std::lock_guard<std::recursive_mutex> hold(_Lock);
        std::string err;
        if (_UDPSocket1) {
            r1 = _UDPSocket1->Receive(_UDPRecv1.get(), zrDoubleBuf::BUF_SIZE, err);
            // An error closes this node alone. Its length stays negative, so the loop below skips
            // its buffer while the other node's datagram is still taken.
            if (r1 < 0) {
                zrObjectManager::Error_Log("UDP Receive1 error : " + err);
                _UDP_Close1();
            }
        }
        if (r1 > 0) ++_iUDPCount;
        if (_UDPSocket2) {
            r2 = _UDPSocket2->Receive(_UDPRecv2.get(), zrDoubleBuf::BUF_SIZE, err);
            if (r2 < 0) {
                zrObjectManager::Error_Log("UDP Receive2 error : " + err);
                _UDP_Close2();
            }
        }
        if (r2 > 0) ++_iUDPCount;
        // Nothing arrived from either node, so the debug line keeps its former text.
        if (r1 <= 0 && r2 <= 0) return;
        if (_Debug() && _bRaceMode.load())
            _stUDPLine = "UDP Receive = " + std::to_string(r1) + "+" + std::to_string(r2) + ", " +
                         std::to_string(_iUDPCount);
    }
    // Appended after the lock is released: the main thread may need it meanwhile.
    const uint8_t* bufs[2] = {_UDPRecv1.get(), _UDPRecv2.get()};
    const int lens[2] = {r1, r2};
    for (int i = 0; i < 2; ++i) {
        if (lens[i] <= 0) continue;
        // The whole datagram is checked before any of it is appended, because a partial message in
        // _ReadBuf would shift the start of each message read after it. A bad datagram from one
        // node does not affect the other's.
        if (!tiles(bufs[i], lens[i])) {
            zrObjectManager::Error_Log("UDP Receive" + std::to_string(i + 1) + " datagram of " +
                                       std::to_string(lens[i]) + " bytes is not whole messages, dropped");
            continue;
        }
        _ReadBuf.Copy(bufs[i], lens[i]);
    }
}
