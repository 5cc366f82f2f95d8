// Relay nodes over UDP against two local relay nodes and the local game server.
#include <gtest/gtest.h>

#include <functional>

#include "core/CommonMessages.h"
#include "tests/support/LoopbackSocketFixture.h"
#include "tools/server/RelayNode.h"

using namespace transport_test;
using zrtools::Message;

namespace {

// The one message of a datagram is a node login.
bool isNodeLogin(const zrtools::Datagram& d) {
    return d.messages.size() == 1 && d.messages[0].type == Common::ZRC_NODE_LOGIN && d.bytes.size() == 16;
}

class NetNodes : public zr::test::LoopbackSocketTest {
protected:
    void SetUp() override {
        LoopbackSocketTest::SetUp();
        ASSERT_TRUE(n1.start());
        ASSERT_TRUE(n2.start());
        s.Set_Nodes("127.0.0.1", n1.port(), "127.0.0.1", n2.port());
        ASSERT_TRUE(s.Connect());
    }
    void TearDown() override {
        s.Abort();
        n1.stop();
        n2.stop();
        LoopbackSocketTest::TearDown();
    }
    void Read_Step() override { s.Thread_UDP(); }

    zrtools::RelayNode n1, n2;
};

TEST_F(NetNodes, LoginRaceMessagesAndReplies) {
    s.UDP_Connect(12, 70000);
    ASSERT_TRUE(n1.waitForDatagrams(1));
    ASSERT_TRUE(n2.waitForDatagrams(1));
    for (auto* n : {&n1, &n2}) {
        const std::string d = n->received()[0].bytes;
        EXPECT_EQ(hex(reinterpret_cast<const uint8_t*>(d.data()), d.size()),
                  "1B 04 01 00 0C 00 00 00 70 11 00 00 00 00 00 00");
    }

    // A race message goes to both nodes and to the game server with the same bytes.
    s.Reset_Count();
    s.SendR(1004, 12, 3);
    ASSERT_TRUE(s.Thread_Flush(true));
    ASSERT_TRUE(n1.waitForDatagrams(2));
    ASSERT_TRUE(n2.waitForDatagrams(2));
    ASSERT_TRUE(srv.waitForType(1004));
    const Bytes expect = head(1004, 12, 3, 1);
    EXPECT_EQ(n1.received()[1].bytes, std::string(expect.begin(), expect.end()));
    EXPECT_EQ(n2.received()[1].bytes, n1.received()[1].bytes);
    EXPECT_EQ(srv.received().back().message.count, 1);

    // Datagrams from the nodes join the receive path while a race runs with nodes on.
    setting.iNodeEnable = 1;
    s.Update();
    s.Set_RaceMode(true);
    const std::string twoMsgs =
        zrtools::encode(Message{.type = 1012, .da1 = 1, .count = 5, .payload = "abcd"}) +
        zrtools::encode(Message{.type = 1002, .da1 = 2});
    n1.sendToLast(twoMsgs);
    auto seen = receive(2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].bBinary);
    EXPECT_EQ(seen[0].usCount, 5);
    EXPECT_EQ(seen[1].usType, 1002);
    EXPECT_EQ(s.Get_UDPCount(), 1);
    EXPECT_EQ(s.Get_UDPLine(), "");  // debug logging off

    // A datagram whose heads do not tile it is dropped whole.
    Bytes bad = head(1012, 0, 0, 0, 40);
    bad.resize(24);
    n2.sendToLast(std::string(bad.begin(), bad.end()) + twoMsgs);
    s.Set_DebugLog(true);
    n1.sendToLast(zrtools::encode(Message{.type = 1003}));
    seen = receive(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].usType, 1003);
    const std::string line = s.Get_UDPLine();
    EXPECT_TRUE(line == "UDP Receive = 16+0, 2" || line == "UDP Receive = 0+60, 2" ||
                line == "UDP Receive = 16+60, 3")
        << line;
    EXPECT_TRUE(log.has("not whole messages, dropped"));

    s.UDP_Close();
    EXPECT_FALSE(s.Has_Node1());
    EXPECT_FALSE(s.Has_Node2());
    EXPECT_EQ(s.Get_UDPCount(), 0);
}

TEST_F(NetNodes, DisabledNodesSendNothingOverUdp) {
    // The race manager opens no node when node_enable is 0; race messages still
    // fill the node buffer, and each TCP write empties it.
    s.SendR(1001, 3, 0);
    s.SendR(1001, 3, 0);
    ASSERT_TRUE(s.Thread_Flush(true));
    ASSERT_TRUE(srv.waitForReceived(2));
    EXPECT_EQ(s.Get_UDPBuf().Get_Data1(), 0);
    // Nodes off: the read thread does not listen even in a race.
    s.Set_RaceMode(true);
    s.Update();
    s.Thread_UDP();
    // The node login sent now is the first datagram either node gets.
    s.UDP_Connect(3, 1);
    for (auto* n : {&n1, &n2}) {
        ASSERT_TRUE(n->waitForDatagrams(1));
        ASSERT_EQ(n->receivedCount(), 1u);
        EXPECT_TRUE(isNodeLogin(n->received()[0]));
    }
}

TEST_F(NetNodes, UnresolvableFirstNodeLeavesTcpWorking) {
    s.Set_Nodes("node1.invalid", 8083, "127.0.0.1", n2.port());
    s.UDP_Connect(12, 5);
    EXPECT_EQ(log.count("UDP1 Connect error : "), 1);
    EXPECT_FALSE(s.Has_Node1());
    EXPECT_FALSE(s.Has_Node2());
    s.SendR(1006, 12, 0);
    ASSERT_TRUE(s.Thread_Flush(true));
    ASSERT_TRUE(srv.waitForType(1006));
    // With both nodes reachable again, the node login is the first datagram node 2 gets.
    s.Set_Nodes("127.0.0.1", n1.port(), "127.0.0.1", n2.port());
    s.UDP_Connect(12, 5);
    ASSERT_TRUE(n2.waitForDatagrams(1));
    ASSERT_EQ(n2.receivedCount(), 1u);
    EXPECT_TRUE(isNodeLogin(n2.received()[0]));
}

TEST_F(NetNodes, SecondNodeFailingLeavesTheFirst) {
    s.Set_Nodes("127.0.0.1", n1.port(), "node2.invalid", 8083);
    s.UDP_Connect(7, 1);
    EXPECT_TRUE(log.has("UDP2 Connect error : "));
    EXPECT_TRUE(s.Has_Node1());
    EXPECT_FALSE(s.Has_Node2());
    ASSERT_TRUE(n1.waitForDatagrams(1));
    s.SendR(1008, 7, 0);
    ASSERT_TRUE(s.Thread_Flush(true));
    ASSERT_TRUE(n1.waitForDatagrams(2));
}

}  // namespace
