/*
 * Exercises the TCP and UDP socket wrappers over loopback: reading, peeking, closing, waking a
 * blocked read, failed connects, name lookup and time-outs. TCP tests mostly start from
 * connectPair, which yields two connected ends in one process. Failures are reported through
 * return values, with the reason in plat::socketError(), which is read right after the failing
 * call. Listeners and UDP nodes bind port 0 and report the port the system chose, so tests need no
 * fixed port.
 */
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>

#include "platform/io/Socket.h"
#include "tests/support/Eventually.h"

namespace {

// Keeps both ends and the listener together so that all three stay open for the whole test.
struct Pair {
    plat::TcpListener listener;
    plat::TcpSocket client;
    plat::TcpSocket server;
};

void connectPair(Pair& p) {
    ASSERT_TRUE(p.listener.listen("127.0.0.1", 0)) << plat::socketError();
    // Connecting before accept() works on one thread because the kernel finishes the handshake and
    // queues the connection on the listener.
    ASSERT_TRUE(p.client.connect("127.0.0.1", p.listener.port(), 5000)) << plat::socketError();
    p.server = p.listener.accept(5000);
    ASSERT_TRUE(p.server.isOpen()) << plat::socketError();
}

// Waits until `n` bytes are readable.
bool waitAvailable(plat::TcpSocket& s, int n) {
    // Sent bytes reach the other end a little later, even on loopback, so a single check could
    // come too early.
    return plat::test::Eventually([&] { return s.available() >= n; });
}

// The thread `tid` of this process sits in a receive system call.
bool inReceive(long tid) {
    // For a thread blocked in a system call, Linux starts this file with the call's number.
    std::ifstream f("/proc/self/task/" + std::to_string(tid) + "/syscall");
    long nr = -1;
    if (!(f >> nr)) return false;  // "running": not in a call
    return nr == SYS_recvfrom;
}

}  // namespace

TEST(NetSocket, ReadWriteAvailablePeek) {
    Pair p;
    connectPair(p);
    EXPECT_EQ(p.client.available(), 0);
    EXPECT_EQ(p.client.pollRead(0), 0);
    ASSERT_TRUE(p.server.writeAll("hello", 5));
    ASSERT_TRUE(waitAvailable(p.client, 5));
    EXPECT_EQ(p.client.pollRead(0), 1);
    char buf[8] = {};
    EXPECT_EQ(p.client.peek(buf, 1), 1);
    EXPECT_EQ(buf[0], 'h');
    EXPECT_EQ(p.client.available(), 5);  // the peeked byte stays
    ASSERT_TRUE(p.client.readExact(buf, 5));
    EXPECT_EQ(std::string(buf, 5), "hello");
}

TEST(NetSocket, PeerCloseReadsZeroAndWriteDoesNotRaiseSigpipe) {
    Pair p;
    connectPair(p);
    p.server.close();
    char c;
    // A closed peer makes the socket readable although no bytes wait. The reads below then return
    // 0, which means end of stream and not an error.
    EXPECT_EQ(p.client.pollRead(5000), 1);
    EXPECT_EQ(p.client.peek(&c, 1), 0);
    EXPECT_EQ(p.client.read(&c, 1), 0);
    EXPECT_FALSE(p.client.readExact(&c, 1));
    // Writing into a closed connection fails with an error, never kills the process.
    std::vector<char> big(1 << 20, 'x');
    bool ok = true;
    // Early writes may still fit into kernel buffers before the reset from the closed end arrives,
    // so up to 20 MiB are tried until one fails.
    for (int i = 0; i < 20 && ok; ++i) ok = p.client.writeAll(big.data(), big.size());
    EXPECT_FALSE(ok);
    EXPECT_FALSE(plat::socketError().empty());
}

TEST(NetSocket, ShutdownUnblocksBlockedRead) {
    Pair p;
    connectPair(p);
    // 99 is a value that a one-byte read cannot return, so it marks a read still in progress.
    std::atomic<long> got{99};
    std::atomic<long> tid{0};
    std::thread reader([&] {
        // The kernel's thread id is needed for the /proc path; std::thread's own id would not do.
        tid = long(::syscall(SYS_gettid));
        char c;
        got = p.client.read(&c, 1);
    });
    // Shut down only once the read is blocked in the kernel.
    const bool blocked = plat::test::Eventually([&] { return tid.load() != 0 && inReceive(tid.load()); });
    // Still 99, so the read did not return by itself before the shutdown.
    EXPECT_EQ(got.load(), 99);
    p.client.shutdown();
    reader.join();  // would hang if shutdown did not wake the read
    // Checked only after the join, so the thread has ended whatever the outcome.
    EXPECT_TRUE(blocked) << "the read never blocked";
    EXPECT_LE(got.load(), 0);
}

TEST(NetSocket, ConnectFailures) {
    // A port that was just freed: refused.
    uint16_t port;
    {
        plat::TcpListener l;
        ASSERT_TRUE(l.listen("127.0.0.1", 0));
        // The port is noted before the listener closes at the end of this block; connecting to it
        // is then refused.
        port = l.port();
    }
    plat::TcpSocket s;
    EXPECT_FALSE(s.connect("127.0.0.1", port, 5000));
    EXPECT_NE(plat::socketError().find("refused"), std::string::npos) << plat::socketError();
    EXPECT_FALSE(s.isOpen());
    // The .invalid top-level domain is reserved and does not resolve, so this fails at the lookup
    // and not at the connect.
    EXPECT_FALSE(s.connect("no-such-host.invalid", 80, 5000));
    EXPECT_NE(plat::socketError().find("resolve"), std::string::npos) << plat::socketError();
    char c;
    // After failed connects the socket is closed, and reads and writes must report failure.
    EXPECT_EQ(s.read(&c, 1), -1);
    EXPECT_FALSE(s.writeAll("x", 1));
}

TEST(NetSocket, ResolvePrefersV6WhenAsked) {
    auto list = plat::resolveHost("localhost", 80, plat::SockKind::Tcp, true);
    ASSERT_FALSE(list.empty()) << plat::socketError();
    bool seenV4 = false;
    for (const auto& a : list) {
        // Once an IPv4 address has been seen, a later IPv6 one breaks the order. A machine with
        // only one family passes as well.
        if (!a.isV6()) seenV4 = true;
        if (a.isV6()) {
            EXPECT_FALSE(seenV4) << "IPv6 after IPv4";
        }
        EXPECT_EQ(a.port(), 80);
    }
    auto numeric = plat::resolveHost("127.0.0.1", 8083, plat::SockKind::Udp);
    ASSERT_EQ(numeric.size(), 1u);
    EXPECT_EQ(numeric[0].host(), "127.0.0.1");
}

TEST(NetSocket, ConnectedUdpSendReceive) {
    plat::UdpSocket node;
    ASSERT_TRUE(node.bind("127.0.0.1", 0)) << plat::socketError();
    plat::UdpSocket client;
    EXPECT_EQ(client.send("x", 1), -1);  // not connected yet
    ASSERT_TRUE(client.connect("127.0.0.1", node.localPort())) << plat::socketError();
    EXPECT_TRUE(client.isConnected());
    // The unlisted bytes are zero, and all 16 are sent as one datagram.
    uint8_t login[16] = {0x1B, 0x04, 0x01, 0x00, 0x0C};
    ASSERT_EQ(client.send(login, 16), 16);
    ASSERT_EQ(node.pollRead(5000), 1);
    EXPECT_EQ(node.available(), 16);
    uint8_t buf[64];
    plat::SockAddress from;
    // One call returns the whole datagram and fills in the sender, which is the address the reply
    // below goes to.
    ASSERT_EQ(node.receiveFrom(buf, sizeof(buf), &from), 16);
    EXPECT_EQ(buf[0], 0x1B);
    ASSERT_EQ(node.sendTo("pong", 4, from), 4);
    ASSERT_EQ(client.pollRead(5000), 1);
    EXPECT_EQ(client.receive(buf, sizeof(buf)), 4);
    // The 4-byte reply was taken completely by the one receive.
    EXPECT_EQ(client.available(), 0);
}

TEST(NetSocket, ConnectGivesUpAfterItsTimeOut) {
    // A listener that never accepts, with the smallest backlog: once the queue is full the
    // next handshake is never answered.
    plat::TcpListener l;
    ASSERT_TRUE(l.listen("127.0.0.1", 0, 0));
    // Keeps the successful connections open so that they go on filling the queue; closing them
    // could hide the time-out.
    std::vector<plat::TcpSocket> held;
    bool timedOut = false;
    // How many connects succeed first depends on the system's queue, so the loop stops at the
    // first failure, which must be a time-out.
    for (int i = 0; i < 10 && !timedOut; ++i) {
        plat::TcpSocket s;
        if (s.connect("127.0.0.1", l.port(), 300)) {
            held.push_back(std::move(s));
        } else {
            timedOut = plat::socketError().find("timed out") != std::string::npos;
            EXPECT_TRUE(timedOut) << plat::socketError();
            EXPECT_FALSE(s.isOpen());
        }
    }
    EXPECT_TRUE(timedOut);
}
