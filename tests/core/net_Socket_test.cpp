// The connection against the local game server on loopback: flush step, read
// step, keep-alive and silence, reconnect and relogin, focus rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "platform/engine/Thread.h"
#include "tests/support/LoopbackSocketFixture.h"

using namespace transport_test;
using zrtools::Message;
using zrtools::Reply;

namespace {

using plat::test::Eventually;

// A socket of this process connected to the server at `port` has seen the server
// close its side: it waits in CLOSE_WAIT.
bool peerCloseArrived(uint16_t port) {
    std::set<std::string> mine;  // inodes of this process's sockets
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const std::string target = std::filesystem::read_symlink(fd.path(), ec).string();
        if (!ec && target.rfind("socket:[", 0) == 0) mine.insert(target.substr(8, target.size() - 9));
    }
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream f(table);
        std::string line;
        std::getline(f, line);  // column heads
        while (std::getline(f, line)) {
            std::istringstream in(line);
            std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
            in >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >>
                inode;
            const size_t colon = remote.rfind(':');
            if (colon == std::string::npos || state != "08" || !mine.count(inode)) continue;
            if (std::stoul(remote.substr(colon + 1), nullptr, 16) == port) return true;
        }
    }
    return false;
}

class NetSocket : public zr::test::LoopbackSocketTest {
protected:
    void SetUp() override {
        LoopbackSocketTest::SetUp();
        s.Set_Clock([this] { return now; });
        login.Set_Socket(&s);
    }
    // The messages the server got on a connection, in order.
    std::vector<zrtools::Received> on(int conn) {
        std::vector<zrtools::Received> out;
        for (auto& r : srv.received())
            if (r.connection == conn) out.push_back(r);
        return out;
    }
    // Read steps until the client notices that the server dropped the link.
    bool noticeDrop() {
        return Eventually([&] {
            s.Thread_Receive();
            return !s._Is_Connect();
        });
    }

    int64_t now = 100000;
};

TEST_F(NetSocket, ThreeHundredBytesGoRawAndMoreGoAsOneBatch) {
    ASSERT_TRUE(s.Connect());
    // 16 + 284 = 300 bytes: raw.
    const std::string t300(284, 'a');
    s.Send(120, 1, 2, t300);
    ASSERT_TRUE(s.Thread_Flush(true));
    ASSERT_TRUE(srv.waitForReceived(1));
    auto got = srv.received();
    EXPECT_FALSE(got[0].batched);
    EXPECT_EQ(got[0].message.payload, t300);

    // 301 bytes: one 8001 that unpacks to the same messages.
    const std::string t285(269, 'b');
    s.Send(121, 3, 4, t285);
    s.Send(122, -1, 0);
    ASSERT_TRUE(s.Thread_Flush(true));
    ASSERT_TRUE(srv.waitForReceived(3));
    got = srv.received();
    ASSERT_TRUE(got[1].batched);
    EXPECT_EQ(got[1].message.type, 121);
    EXPECT_EQ(got[1].message.payload, t285);
    EXPECT_EQ(got[2].message.type, 122);
    EXPECT_EQ(got[2].message.da1, -1);
    EXPECT_TRUE(srv.errors().empty());

    // Nothing pending: nothing goes out; the next message is the next one the server gets.
    ASSERT_TRUE(s.Thread_Flush(true));
    s.Send(123, 0, 0);
    ASSERT_TRUE(s.Thread_Flush(true));
    ASSERT_TRUE(srv.waitForReceived(4));
    got = srv.received();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[3].message.type, 123);
}

TEST_F(NetSocket, BatchHeadIsExactAndCompressorFailureSendsRaw) {
    ASSERT_TRUE(s.Connect());
    s.Send(130, 0, 0, std::string(400, 'c'));
    // The packed bytes: 8001 head with only the length set, then a stream of the 416 bytes.
    ASSERT_TRUE(s.Get_WriteBuf().Copy_Buf());
    int n = 0;
    const uint8_t* out = s._Pack_Drain(n);
    ASSERT_GT(n, 16);
    EXPECT_EQ(hex(out, 10), "41 1F 00 00 00 00 00 00 00 00");
    EXPECT_EQ(zrTCPHead::Read_U16(out + 10), n - 16);
    EXPECT_EQ(zrTCPHead::Read_U32(out + 12), 0u);
    EXPECT_EQ(unbz2(out + 16, size_t(n - 16)).size(), 416u);

    s.Set_Compressor([](const uint8_t*, int, uint8_t*, int, std::string& err) {
        err = "compressor out of memory";
        return -1;
    });
    s.Send(131, 0, 0, std::string(400, 'd'));
    s.Send(132, 0, 0);
    ASSERT_TRUE(s.Thread_Flush(true));
    ASSERT_TRUE(srv.waitForReceived(2));
    auto got = srv.received();
    EXPECT_FALSE(got[0].batched);
    EXPECT_EQ(got[0].message.payload, std::string(400, 'd'));
    EXPECT_EQ(got[1].message.type, 132);
    EXPECT_TRUE(log.has("ERROR compressor out of memory"));
}

TEST_F(NetSocket, ReceivedMessagesBatchesAndSplitWrites) {
    ASSERT_TRUE(s.Connect());
    ASSERT_TRUE(srv.waitForConnections(1));
    srv.sendBatch({Message{.type = 200, .da1 = 1}, Message{.type = 201, .payload = "{\"k\":2}"},
                   Message{.type = 202, .da1 = 3}});
    auto seen = receive(3);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].usType, 200);
    EXPECT_EQ(seen[1].text, "{\"k\":2}");
    EXPECT_EQ(seen[2].dwDa1, 3);

    // Race positions reach the binary handler.
    srv.send(
        Message{.type = 1012, .data = 4, .da1 = 9, .count = 77, .payload = std::string("\x01\x02\x03", 3)});
    seen = receive(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].bBinary);
    EXPECT_EQ(seen[0].usCount, 77);
    EXPECT_EQ(seen[0].binary, (Bytes{1, 2, 3}));

    // One byte per write still arrives as one whole message.
    const std::string text = "{\"long\":\"" + std::string(300, 'z') + "\"}";
    srv.sendRaw(zrtools::encode(Message{.type = 203, .payload = text}), {.chunk = 1});
    seen = receive(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, text);
}

// Messages already waiting are taken by a few read steps, whole, in order and
// never beyond what the read buffer holds (the frames that got data are counted).
TEST_F(NetSocket, WaitingBurstIsTakenInAFewReadSteps) {
    struct Case {
        const char* name;
        int iCount;
        size_t iPayload;
        int iMaxFrames;  // 0: arrives while read, not counted
    } cases[] = {
        {"200 small messages", 200, 4, 3},
        {"twice what the read buffer holds", 40, 3000, 0},
    };
    ASSERT_TRUE(s.Connect());
    ASSERT_TRUE(srv.waitForConnections(1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string burst;
        for (int i = 0; i < c.iCount; ++i) {
            Bytes m = msg(351, i, 7, std::string(c.iPayload, char('a' + i % 26)));
            burst.append(m.begin(), m.end());
        }
        // The big burst cannot wait whole on the line; it is sent alongside.
        std::thread sender([&] { srv.sendRaw(burst); });
        if (burst.size() < 10000) sender.join();
        std::vector<Seen> seen;
        int frames = 0;
        Eventually([&] {
            s.Thread_Receive();
            s.Receive();
            auto got = rec.take();
            if (!got.empty()) ++frames;
            seen.insert(seen.end(), got.begin(), got.end());
            return seen.size() >= size_t(c.iCount);
        });
        if (sender.joinable()) sender.join();
        ASSERT_EQ(seen.size(), size_t(c.iCount));
        if (c.iMaxFrames) {
            EXPECT_LE(frames, c.iMaxFrames);
        }
        for (int i = 0; i < c.iCount; ++i) {
            EXPECT_EQ(seen[size_t(i)].dwDa1, i);
            EXPECT_EQ(seen[size_t(i)].usData, 7);
            EXPECT_EQ(seen[size_t(i)].text, std::string(c.iPayload, char('a' + i % 26)));
        }
    }
    EXPECT_FALSE(log.has("Buffer full"));
}

// The read side takes the longest message a head can announce, and an 8002
// whose compressed payload is past the send side's limit unpacks as usual;
// the line stays open and a marker sent after arrives after.
TEST_F(NetSocket, LongestMessagesArriveWholeAndTheLineStaysOpen) {
    // Text that bzip2 cannot shrink much: printable bytes of a fixed sequence.
    auto noise = [](size_t len, uint32_t seed) {
        std::string t(len, ' ');
        for (auto& c : t) seed = seed * 1103515245u + 12345u, c = char(33 + (seed >> 16) % 94);
        return t;
    };
    Bytes content;
    std::vector<std::string> inBatch;
    for (int i = 0; i < 3; ++i) inBatch.push_back(noise(25500, uint32_t(i + 1)));
    inBatch.push_back(std::string(65535, 'q'));  // unpacked past any one message
    for (size_t i = 0; i < inBatch.size(); ++i) {
        Bytes m = msg(uint16_t(210 + i), int32_t(i), 0, inBatch[i]);
        content.insert(content.end(), m.begin(), m.end());
    }
    const Bytes big = batch(content);
    ASSERT_GT(big.size(), 16u + 61438u);
    ASSERT_LE(big.size(), 16u + 65535u);

    struct Case {
        std::string name;
        std::string bytes;
        std::vector<std::string> texts;  // dispatched in order before the marker
    } cases[] = {
        {"61,438 payload bytes",
         zrtools::encode(Message{.type = 205, .payload = noise(61438, 7)}),
         {noise(61438, 7)}},
        {"a 63,010-byte world chat",
         zrtools::encode(Message{.type = 205, .payload = noise(63010, 8)}),
         {noise(63010, 8)}},
        {"65,535 payload bytes",
         zrtools::encode(Message{.type = 205, .payload = noise(65535, 9)}),
         {noise(65535, 9)}},
        {"a batch of " + std::to_string(big.size()) + " bytes", std::string(big.begin(), big.end()), inBatch},
    };
    ASSERT_TRUE(s.Connect());
    ASSERT_TRUE(srv.waitForConnections(1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(srv.sendRaw(c.bytes));
        ASSERT_TRUE(srv.send(Message{.type = 299, .da1 = 1}));
        auto seen = receive(c.texts.size() + 1);
        ASSERT_EQ(seen.size(), c.texts.size() + 1);
        for (size_t i = 0; i < c.texts.size(); ++i) EXPECT_EQ(seen[i].text, c.texts[i]) << i;
        EXPECT_EQ(seen.back().usType, 299);
        EXPECT_TRUE(s._Is_Connect());
    }
    EXPECT_EQ(srv.acceptedCount(), 1);
    EXPECT_FALSE(log.has("Message too long"));
    EXPECT_FALSE(log.has("Close socket"));
    EXPECT_FALSE(log.has("ERROR"));
}

// With a budget that runs out after kPerFrame messages, a flood goes over
// several frames, in order, each message once, an 8002 cut between frames
// going on where it stopped; what arrives meanwhile waits on the fill side
// and comes after, the marker last.
TEST_F(NetSocket, BudgetSpreadsAFloodOverFramesInOrder) {
    constexpr int kPerFrame = 50;
    int64_t ticks = 0;  // one tick a reading: the frame's start, then one after each message
    s.Set_Budget(kPerFrame, [&] { return ticks++; });
    int seq = 0;
    auto run = [&](int count) {
        Bytes b;
        for (int i = 0; i < count; ++i, ++seq) {
            Bytes m = msg(300, seq, 0, "{\"i\":" + std::to_string(seq) + "}");
            b.insert(b.end(), m.begin(), m.end());
        }
        return b;
    };
    // 610 messages: 400 raw, 120 in one batch (cut by the frames at 450 and 500), 90 raw.
    Bytes first = run(400);
    const Bytes packed = batch(run(120));
    first.insert(first.end(), packed.begin(), packed.end());
    const Bytes tail = run(90);
    first.insert(first.end(), tail.begin(), tail.end());
    Bytes second = cat({run(100), head(399, 0, 0)});  // then the marker

    ASSERT_TRUE(s.Connect());
    ASSERT_TRUE(srv.waitForConnections(1));
    // Read steps until the whole of a wave waits on the fill side.
    auto readWave = [&](const Bytes& wave) {
        ASSERT_TRUE(srv.sendRaw(std::string(wave.begin(), wave.end())));
        EXPECT_TRUE(Eventually([&] {
            s.Thread_Receive();
            return s.Get_ReadBuf().Get_Data1() == int(wave.size());
        }));
    };
    readWave(first);
    std::vector<size_t> perFrame;
    std::vector<Seen> seen;
    auto frame = [&] {
        s.Receive();
        auto got = rec.take();
        perFrame.push_back(got.size());
        seen.insert(seen.end(), got.begin(), got.end());
    };
    frame();
    readWave(second);  // arrives while most of the first is still to go
    while (seen.empty() || seen.back().usType != 399) {
        ASSERT_LT(perFrame.size(), 100u);
        frame();
    }
    // The first wave's drain side ends on its own frame; the second is taken after.
    std::vector<size_t> want(12, kPerFrame);
    want.insert(want.end(), {10, 50, 50, 1});
    EXPECT_EQ(perFrame, want);
    ASSERT_EQ(seen.size(), 711u);
    for (int i = 0; i < 710; ++i) {
        ASSERT_EQ(seen[size_t(i)].dwDa1, i);
        ASSERT_EQ(seen[size_t(i)].text, "{\"i\":" + std::to_string(i) + "}");
    }
    s.Receive();
    EXPECT_EQ(rec.size(), 0u);
    EXPECT_FALSE(s.Has_Pending());
    EXPECT_FALSE(log.has("Buffer full"));
}

// While the main thread has not taken a full fill side, a read step leaves
// the next message on the line instead of waiting for room; it is read once
// the fill side was taken.
TEST_F(NetSocket, ReadStepLeavesAMessageOnTheLineUntilTheFillSideHasRoom) {
    s.Get_ReadBuf().Set_WaitLimit(0);  // a wait for room would drop the message at once
    ASSERT_TRUE(s.Connect());
    ASSERT_TRUE(srv.waitForConnections(1));
    const Bytes filler = msg(301, 0, 0, std::string(65000, 'f'));
    ASSERT_TRUE(s.Get_ReadBuf().Copy(filler.data(), int(filler.size())));
    ASSERT_TRUE(srv.send(Message{.type = 302, .payload = std::string(1000, 'g')}));
    // No marker can follow: nothing is read while the fill side is full (the send has returned).
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(s.Thread_Receive());
    EXPECT_EQ(s.Get_ReadBuf().Get_Data1(), int(filler.size()));
    auto seen = receive(2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].usType, 301);
    EXPECT_EQ(seen[1].text, std::string(1000, 'g'));
    EXPECT_FALSE(log.has("Buffer full"));
}

TEST_F(NetSocket, KeepAliveTimingAndSilenceClose) {
    ASSERT_TRUE(s.Connect());  // sign of life at 100000
    auto keepAlives = [&] {
        int n = s.Get_WriteBuf().Get_Data1() / 16;
        s.Get_WriteBuf().Copy_Buf();
        return n;
    };
    s.Update();
    EXPECT_EQ(keepAlives(), 0);  // not logged in
    login.Set_Login(true);
    // Sent at t, t+13, t+26, ...; at most one per 13 whole seconds.
    const struct {
        int64_t t;
        int sent;
    } steps[] = {{100000, 1}, {100000, 0}, {100012, 0}, {100013, 1}, {100025, 0}, {100026, 1}};
    for (const auto& st : steps) {
        now = st.t;
        s.Update();
        EXPECT_EQ(keepAlives(), st.sent) << st.t;
    }
    // Silence: closed once more than wait_sec passed since the last data.
    setting.iWaitSec = 180;
    now = 100180;
    s.Update();
    EXPECT_TRUE(s._Is_Connect());
    keepAlives();
    now = 100181;
    s.Update();
    EXPECT_FALSE(s._Is_Connect());
    EXPECT_FALSE(login.Is_Login());
    EXPECT_EQ(s.Get_SockSec(), 100181);
}

TEST_F(NetSocket, DataReceivedPostponesTheSilenceClose) {
    ASSERT_TRUE(s.Connect());
    ASSERT_TRUE(srv.waitForConnections(1));
    login.Set_Login(true);
    now = 100150;
    srv.send(Message{.type = 59});
    receive(1);
    now = 100300;
    s.Update();
    EXPECT_TRUE(s._Is_Connect());
    now = 100331;
    s.Update();
    EXPECT_FALSE(s._Is_Connect());
}

struct ReloginCase {
    const char* name;
    bool bServerRace, bView, bStart;
    int32_t iRaceNo;
    const char* json;  // members after "ver"
    bool bWait;
};

TEST_F(NetSocket, ReconnectAfterLoginSendsExactlyOneReloginFirst) {
    const ReloginCase cases[] = {
        {"interface", false, false, false, 0, "", false},
        {"client race", false, false, false, 31, "", false},
        {"server race rider", true, false, false, 31, ",\"race_no\":31", true},
        {"spectator before start", true, true, false, 32, ",\"view\":1,\"race_no\":32", true},
        {"spectator after start", true, true, true, 33, ",\"view\":1,\"start\":1,\"race_no\":33", true},
    };
    login.Set_MainLogin(false);
    login.Set_LoginTag(4711);
    int waits = 0;
    s.OnReloginWait = [&] { ++waits; };
    ASSERT_TRUE(s.Connect());
    int conn = 1;
    for (const auto& c : cases) {
        zrReloginInfo info;
        info.bServerRace = c.bServerRace;
        info.bView = c.bView;
        info.bStart = c.bStart;
        info.iRaceNo = c.iRaceNo;
        info.stDeviceKey = "KEY-1";
        info.stDeviceModel = "Model \"X\"";
        s.Set_ReloginInfo(info);
        waits = 0;
        ASSERT_TRUE(srv.waitForConnections(conn));
        srv.dropConnections();
        ASSERT_TRUE(noticeDrop()) << c.name;
        // Queued while the link is down: goes out after the relogin.
        s.Send(140, conn, 0);
        ASSERT_TRUE(s.Thread_Flush(true)) << c.name;
        ++conn;
        ASSERT_TRUE(s.Thread_Flush(true)) << c.name;
        ASSERT_TRUE(Eventually([&] { return on(conn).size() >= 2; })) << c.name;
        auto got = on(conn);
        ASSERT_EQ(got.size(), 2u) << c.name;
        EXPECT_EQ(got[0].message.type, 3) << c.name;
        EXPECT_EQ(got[0].message.da1, 3);
        EXPECT_EQ(got[0].message.data, 85);
        EXPECT_EQ(
            got[0].message.payload,
            std::string("{\"DeviceKey\":\"KEY-1\",\"DeviceModel\":\"Model \\\"X\\\"\",\"login_tag\":4711,"
                        "\"ver\":\"7.0.9\"") +
                c.json + "}")
            << c.name;
        EXPECT_EQ(got[1].message.type, 140) << c.name;
        s.Update();
        EXPECT_EQ(waits, c.bWait ? 1 : 0) << c.name;
    }
}

TEST_F(NetSocket, RefusedReloginStopsReconnecting) {
    s.Set_Target(&login);
    login.Set_MainLogin(false);
    srv.onMessage(3, Reply::of({Message{.type = 4, .da1 = 120}}));
    ASSERT_TRUE(s.Connect());
    ASSERT_TRUE(srv.waitForConnections(1));
    srv.dropConnections();
    ASSERT_TRUE(noticeDrop());
    ASSERT_TRUE(s.Thread_Flush(true));  // reconnect + relogin
    ASSERT_TRUE(Eventually([&] {
        s.Thread_Receive();
        s.Receive();
        return !s.Get_ReConnect();
    }));
    srv.dropConnections();
    ASSERT_TRUE(noticeDrop());
    s.Set_DebugLog(true);
    EXPECT_FALSE(s.Thread_Flush(true));
    EXPECT_FALSE(s.Thread_Flush(true));
    EXPECT_EQ(srv.acceptedCount(), 2);
    EXPECT_TRUE(log.has("ReConnect = false"));
}

TEST_F(NetSocket, LinkLostBeforeTheFirstLoginReplyLogsInAgain) {
    int logins = 0;
    login.LoginHook = [&] {
        ++logins;
        s.Send(1, 3, 85, "{\"DeviceSN\":\"x\"}");
    };
    srv.setSilent(true);  // no reply: the drop comes first
    ASSERT_TRUE(s.Connect());
    login.Login();
    ASSERT_TRUE(s.Thread_Flush(true));
    ASSERT_TRUE(srv.waitForType(1));
    srv.dropConnections();
    ASSERT_TRUE(noticeDrop());
    ASSERT_TRUE(s.Thread_Flush(true));  // backing off
    EXPECT_EQ(srv.acceptedCount(), 1);
    now += zrSocketManager::BACKOFF_FIRST_SEC;
    ASSERT_TRUE(s.Thread_Flush(true));  // reconnect; no relogin before the first login
    s.Update();                         // main thread starts the login again
    EXPECT_EQ(logins, 2);
    ASSERT_TRUE(s.Thread_Flush(true));
    ASSERT_TRUE(Eventually([&] { return !on(2).empty(); }));
    auto got = on(2);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message.type, 1);
}

TEST_F(NetSocket, CheckConnectAndFocusRules) {
    ASSERT_TRUE(s.Connect());
    ASSERT_TRUE(srv.waitForConnections(1));
    EXPECT_TRUE(s.Check_Connect());
    // Away for 30 s with focus_sec 30: kept; 31 s: closed though alive.
    s.On_Focus(false);
    now += 30;
    s.On_Focus(true);
    EXPECT_TRUE(s._Is_Connect());
    s.On_Focus(false);
    now += 31;
    s.On_Focus(true);
    EXPECT_FALSE(s._Is_Connect());

    // Peer closed while away: found by the check on return.
    ASSERT_TRUE(s.Connect());
    ASSERT_TRUE(srv.waitForConnections(2));
    s.On_Focus(false);
    srv.dropConnections();
    ASSERT_TRUE(Eventually([&] { return peerCloseArrived(srv.port()); }));
    s.On_Focus(true);
    EXPECT_FALSE(s._Is_Connect());
    // Without focus the write thread does not reconnect.
    s.On_Focus(false);
    EXPECT_FALSE(s.Thread_Flush(true));
    EXPECT_EQ(srv.acceptedCount(), 2);
    s.On_Focus(true);
    EXPECT_TRUE(s.Thread_Flush(true));
    EXPECT_TRUE(srv.waitForConnections(3));
}

TEST_F(NetSocket, ConnectFailureIsReported) {
    s.Set_Host("127.0.0.1", 1);  // nothing listens
    EXPECT_FALSE(s.Connect());
    EXPECT_TRUE(log.has("Socket error "));
    EXPECT_FALSE(s._Is_Connect());
    EXPECT_FALSE(s.Thread_Flush(false));
}

TEST_F(NetSocket, TrialServerTakesTheFirstIpv6Address) {
    s.Set_TrialServer(true);
    ASSERT_TRUE(s.Connect());
    EXPECT_TRUE(log.has("LOG !!!!!!! Find ip4 addr = 127.0.0.1"));
    EXPECT_TRUE(srv.waitForConnections(1));

    zrtools::GameServer v6;
    if (!v6.start(0, "::1")) GTEST_SKIP() << "no IPv6 loopback";
    s.Set_Host("::1", v6.port());
    ASSERT_TRUE(s.Connect());
    EXPECT_TRUE(log.has("LOG !!!!!!! Find ip6 addr = ::1"));
    EXPECT_TRUE(v6.waitForConnections(1));
    // At most one connection: the first one was closed.
    EXPECT_TRUE(Eventually([&] { return srv.openCount() == 0; }));
    s.Close_Socket();
    v6.stop();
}

TEST(NetWriteBuf, FullSideWaitsUntilTheWriterTakesIt) {
    LogCapture log;
    zrWriteBuf buf;
    buf.Set_WaitLimit(-1);
    const Bytes fill(61423, 1), h = head(8003, 0, 0);
    ASSERT_TRUE(buf.Copy(fill.data(), int(fill.size())));
    // The writer takes the full side once the copy has found it full and waits.
    std::thread writer([&] {
        Eventually([&] { return log.has("Buffer full : 61439"); });
        buf.Copy_Buf();
    });
    EXPECT_TRUE(buf.Copy(h.data(), int(h.size())));
    writer.join();
    EXPECT_EQ(buf.Get_Data1(), 16);
    EXPECT_EQ(log.count("Buffer full : 61439"), 1);
}

// The real thread loops against the server, for the race detector.
TEST_F(NetSocket, ThreadsRoundTrip) {
    srv.onMessage(160, [](const Message& m, int) { return Reply::of({Message{.type = 161, .da1 = m.da1}}); });
    ASSERT_TRUE(s.Connect());
    // The read and write thread bodies' loop: a step, then a pause the stop cuts short.
    plat::Thread reader("Read", [&](const plat::StopToken& stop) {
        while (!stop.stopRequested())
            if (s.Thread_Receive()) {
                s.Thread_UDP();
                stop.sleepMs(1);
            } else {
                stop.sleepMs(20);
            }
    });
    plat::Thread writer("Write", [&](const plat::StopToken& stop) {
        while (!stop.stopRequested()) stop.sleepMs(s.Thread_Flush(true) ? 1 : 20);
    });
    reader.start();
    writer.start();
    login.Set_Login(true);
    for (int i = 0; i < 40; ++i) s.Send(160, i, 0, i % 2 ? std::string(200, 'q') : std::string());
    std::vector<Seen> seen;
    Eventually([&] {
        s.Update();
        s.Receive();
        for (auto& x : rec.take())
            if (x.usType == 161) seen.push_back(x);
        return seen.size() >= 40;
    });
    reader.requestStop();
    writer.requestStop();
    s.Abort();
    reader.join();
    writer.join();
    ASSERT_EQ(seen.size(), 40u);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(seen[size_t(i)].dwDa1, i);
}

}  // namespace
