/*
 * Takes one relay node and one UDP client through stages that build on each other over loopback. A
 * datagram is first logged and decoded, then echoed and answered by a script, and at last the node
 * sends one unprompted. That last step names no address, so it depends on the client having sent
 * before.
 */
#include <gtest/gtest.h>

#include "platform/io/Socket.h"
#include "tools/server/RelayNode.h"

TEST(RelayNode, LogsEchoesAndScriptsDatagrams) {
    zrtools::RelayNode node;
    ASSERT_TRUE(node.start());
    plat::UdpSocket client;
    ASSERT_TRUE(client.connect("127.0.0.1", node.port()));

    std::string login = zrtools::encode({.type = 1051, .data = 1, .da1 = 12, .count = 0x1170});
    ASSERT_EQ(client.send(login.data(), login.size()), 16);
    // The datagram arrives asynchronously, so without this wait the log could still be empty when
    // got[0] is read.
    ASSERT_TRUE(node.waitForDatagrams(1));
    auto got = node.received();
    ASSERT_EQ(got[0].messages.size(), 1u);
    EXPECT_EQ(got[0].messages[0].type, 1051);
    EXPECT_EQ(got[0].messages[0].da1, 12);

    node.setEcho(true);
    node.onDatagram(
        [](const std::string&) { return std::vector<std::string>{zrtools::encode({.type = 1012})}; });
    ASSERT_EQ(client.send(login.data(), login.size()), 16);
    char buf[64];
    ASSERT_EQ(client.pollRead(5000), 1);
    EXPECT_EQ(client.receive(buf, sizeof(buf)), 16);  // the echo
    ASSERT_EQ(client.pollRead(5000), 1);
    ASSERT_EQ(client.receive(buf, sizeof(buf)), 16);  // the scripted reply
    // Echo and scripted reply are both 16 bytes, so the first byte tells them apart: 1012 & 0xFF
    // is 244, while the login's 1051 would give 27. The cast is needed because a signed char would
    // hold 244 as -12.
    EXPECT_EQ(static_cast<uint8_t>(buf[0]), 1012 & 0xFF);

    ASSERT_TRUE(node.sendToLast("hi"));
    ASSERT_EQ(client.pollRead(5000), 1);
    EXPECT_EQ(client.receive(buf, sizeof(buf)), 2);
    node.stop();
}
