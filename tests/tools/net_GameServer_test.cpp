/*
 * Drives a loopback GameServer through real client sockets. A test scripts the server with
 * onMessage, sends encoded bytes, and then checks both what comes back on the socket and what the
 * server logged. The server works on its own threads, so the tests wait for a connection or a
 * message count before they look at its state. The later tests cover lines that end: scripted
 * drops, broken input and a lost reply.
 */
#include <gtest/gtest.h>

#include <span>

#include "core/CommonMessages.h"
#include "platform/io/BZip2.h"
#include "platform/io/Socket.h"
#include "tools/server/GameServer.h"

using zrtools::Message;

namespace {

class GameServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(client.connect("127.0.0.1", server.port(), 5000)) << plat::socketError();
        // A client's connect can succeed before the server has taken the connection over, and a
        // server.send in that gap would have no line to go out on.
        ASSERT_TRUE(server.waitForConnections(1));
    }

    // Reads one whole message as the client sees it.
    bool readMessage(Message& m) {
        uint8_t head[zrtools::kHeadSize];
        if (!client.readExact(head, sizeof(head))) return false;
        uint16_t len = zrtools::readHead(head, m);
        // Resizing also clears out the payload of a message used for an earlier read. With length
        // 0 nothing follows the head, so the second read is skipped.
        m.payload.resize(len);
        return len == 0 || client.readExact(m.payload.data(), len);
    }

    bool sendBytes(const std::string& b) { return client.writeAll(b.data(), b.size()); }

    // Declared before the client, so the client socket is closed first when the fixture is
    // destroyed.
    zrtools::GameServer server;
    plat::TcpSocket client;
};

}  // namespace

TEST_F(GameServerTest, MessageSplitOneBytePerWriteArrivesWhole) {
    Message m{.type = 351, .data = 3, .da1 = -7, .payload = R"({"time":1700000000})"};
    // The head of 16 bytes and the payload of 19 go out as 35 single-byte writes, so the reader
    // has to gather both parts from many small arrivals.
    ASSERT_TRUE(server.send(m, {.chunk = 1}));
    Message got;
    ASSERT_TRUE(readMessage(got));
    EXPECT_EQ(got.type, 351);
    EXPECT_EQ(got.data, 3);
    EXPECT_EQ(got.da1, -7);
    EXPECT_EQ(got.payload, m.payload);
}

TEST_F(GameServerTest, ThreeMessagesRoundTripThroughBatches) {
    std::vector<Message> three = {{.type = 101, .da1 = 1, .payload = R"({"n":1})"},
                                  {.type = 102, .da1 = 2},
                                  {.type = 103, .payload = "x"}};
    // Only the last of the three types has a handler, so the one batch that comes back also shows
    // that the server dispatched the messages it unpacked.
    server.onMessage(103, zrtools::Reply::batchOf(three));
    // Packed by hand because makeBatch sets the server's batch type, while this batch has to carry
    // the client's.
    std::string plain = zrtools::encodeAll(three);
    plat::BZip2 bz;
    auto packed = bz.compress(std::span(reinterpret_cast<const uint8_t*>(plain.data()), plain.size()));
    Message batch{.type = Common::ZRC_MAIN_BZIP2, .payload = std::string(packed.begin(), packed.end())};
    ASSERT_TRUE(sendBytes(zrtools::encode(batch)));

    ASSERT_TRUE(server.waitForReceived(3));
    auto log = server.received();
    ASSERT_EQ(log.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(log[i].message.type, three[i].type);
        EXPECT_EQ(log[i].message.payload, three[i].payload);
        EXPECT_TRUE(log[i].batched);
        // Connections are numbered from 1, in the order they are accepted.
        EXPECT_EQ(log[i].connection, 1);
    }

    Message reply;
    ASSERT_TRUE(readMessage(reply));
    EXPECT_EQ(reply.type, Common::ZRS_MAIN_BZIP2);
    auto inner = zrtools::openBatch(reply.payload);
    ASSERT_EQ(inner.size(), 3u);
    EXPECT_EQ(inner[0].payload, R"({"n":1})");
    EXPECT_EQ(inner[1].da1, 2);
}

TEST_F(GameServerTest, ScriptedRepliesKeepAliveAndSilence) {
    server.onMessage(1, zrtools::Reply::of({{.type = 2, .da1 = 0, .payload = R"({"id":5})"}}));
    ASSERT_TRUE(sendBytes(zrtools::encode({.type = 1, .payload = "{}"})));
    Message m;
    ASSERT_TRUE(readMessage(m));
    EXPECT_EQ(m.type, 2);
    EXPECT_EQ(m.payload, R"({"id":5})");

    // The answer carries the keep-alive's number back.
    for (int32_t mark : {0, 7}) {
        ASSERT_TRUE(sendBytes(zrtools::encode({.type = Common::ZRC_LIFT_MARK, .da1 = mark})));
        ASSERT_TRUE(readMessage(m));
        EXPECT_EQ(m.type, Common::ZRS_LIFT_MARK);
        EXPECT_EQ(m.da1, mark);
        EXPECT_TRUE(m.payload.empty());
    }

    // Silent: the log fills, nothing comes back; with silence ended the first
    // answer is the one to the keep-alive sent after it.
    server.setSilent(true);
    ASSERT_TRUE(sendBytes(zrtools::encode({.type = 1})));
    // The log counts keep-alives too: the first request, two keep-alives and this one make 4. The
    // wait must come before silence ends, or the request could be handled late and get its
    // scripted answer, which would then arrive ahead of the keep-alive's.
    ASSERT_TRUE(server.waitForReceived(4));
    server.setSilent(false);
    ASSERT_TRUE(sendBytes(zrtools::encode({.type = Common::ZRC_LIFT_MARK, .da1 = 8})));
    ASSERT_TRUE(readMessage(m));
    EXPECT_EQ(m.type, Common::ZRS_LIFT_MARK);
    EXPECT_EQ(m.da1, 8);
}

TEST_F(GameServerTest, DropAndBadInputEndTheConnection) {
    server.onMessage(9, zrtools::Reply::dropConnection());
    ASSERT_TRUE(sendBytes(zrtools::encode({.type = 9})));
    char c;
    // The poll bounds the wait; a readable socket whose read gives 0 bytes means the other side
    // has closed the line.
    EXPECT_EQ(client.pollRead(5000), 1);
    EXPECT_EQ(client.read(&c, 1), 0);

    // A second connection sending a broken batch is closed and the error is logged.
    plat::TcpSocket second;
    ASSERT_TRUE(second.connect("127.0.0.1", server.port(), 5000));
    // The count covers connections accepted since the start, so the dropped first one still counts
    // here.
    ASSERT_TRUE(server.waitForConnections(2));
    // The head is valid and its length fits; only the payload fails to unpack.
    std::string bad = zrtools::encode({.type = Common::ZRC_MAIN_BZIP2, .payload = "garbage"});
    ASSERT_TRUE(second.writeAll(bad.data(), bad.size()));
    EXPECT_EQ(second.pollRead(5000), 1);
    EXPECT_EQ(second.read(&c, 1), 0);
    // Read only after the end of the stream was seen, which relies on the error being logged
    // before the line is closed.
    auto errors = server.errors();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("bad batch"), std::string::npos);
    EXPECT_FALSE(server.send({.type = 1}));  // nothing open any more
}

TEST(GameServer, DropConnectionsAndReconnect) {
    zrtools::GameServer server;
    ASSERT_TRUE(server.start());
    plat::TcpSocket a;
    ASSERT_TRUE(a.connect("127.0.0.1", server.port(), 5000));
    ASSERT_TRUE(server.waitForConnections(1));
    server.dropConnections();
    char c;
    EXPECT_EQ(a.pollRead(5000), 1);
    EXPECT_EQ(a.read(&c, 1), 0);
    plat::TcpSocket b;
    ASSERT_TRUE(b.connect("127.0.0.1", server.port(), 5000));
    ASSERT_TRUE(server.waitForConnections(2));
    // A message without payload is exactly its 16-byte head. The temporary string lives until the
    // whole expression ends, so its data stays valid during the write.
    ASSERT_TRUE(b.writeAll(zrtools::encode({.type = 3}).data(), 16));
    ASSERT_TRUE(server.waitForType(3).has_value());
    // The first connection sent nothing, so the first log entry belongs to the second.
    EXPECT_EQ(server.received()[0].connection, 2);
    server.stop();  // joins every thread; a second stop is harmless
    server.stop();
}

// A reply lost once: the first request is handled and the line drops before its reply;
// on the next line the same request is answered.
TEST(GameServer, AReplyLostOnceDropsTheFirstLineOnly) {
    zrtools::GameServer server;
    ASSERT_TRUE(server.start());
    int handled = 0;
    // The count travels back in da1, so the test learns it from the reply and need not read a
    // variable that a server thread changes.
    server.onMessage(460, [&handled](const Message&, int) {
        ++handled;
        return zrtools::Reply::of({{.type = 461, .da1 = handled}});
    });
    server.setFault(460, zrtools::GameServer::Fault::ReplyLostOnce);
    char c;
    plat::TcpSocket a;
    ASSERT_TRUE(a.connect("127.0.0.1", server.port(), 5000));
    ASSERT_TRUE(a.writeAll(zrtools::encode({.type = 460}).data(), 16));
    EXPECT_EQ(a.pollRead(5000), 1);
    EXPECT_EQ(a.read(&c, 1), 0) << "the line drops before the reply";
    plat::TcpSocket b;
    ASSERT_TRUE(b.connect("127.0.0.1", server.port(), 5000));
    ASSERT_TRUE(b.writeAll(zrtools::encode({.type = 460}).data(), 16));
    uint8_t head[zrtools::kHeadSize];
    ASSERT_TRUE(b.readExact(head, sizeof(head)));
    Message m;
    zrtools::readHead(head, m);
    EXPECT_EQ(m.type, 461);
    // The first request raised the count to 1 and its reply was lost; the second raised it to 2. A
    // 1 here would mean the line dropped before the handler ran.
    EXPECT_EQ(m.da1, 2) << "the lost exchange was handled";
    server.stop();
}
