// The entry component's login, worker threads and focus handling over a real
// loopback connection.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "platform/io/Socket.h"
#include "tests/support/Harness.h"
#include "ui/zrMessageManager.h"

namespace {

// Binds the object manager's Link callbacks to a loopback socket pair and to counters, so the
// tests can tell what the entry component asked of the connection.
class MainLogin : public ::testing::Test {
protected:
    void SetUp() override {
        zrMain::Register();
        // Port 0 lets the system choose a free port, which is read back below once the boot is
        // done.
        ASSERT_TRUE(server.listen("127.0.0.1", 0));
        h = std::make_unique<plat::test::Harness>();
        ASSERT_TRUE(h->boot("Start"));
        h->frame();
        main = zrMain::Get_Instance();
        ASSERT_NE(main, nullptr);
        om = zrMain::Get_ObjMgr();
        port = server.port();
        // The line as the socket manager would drive it (main thread only here).
        om->Link.Connect = [this] {
            // Drops an earlier connection first, so Connect can be called again for each case.
            // Accepting right here keeps peer the other end of the current client.
            client.close();
            if (!client.connect("127.0.0.1", port, 2000)) return false;
            peer = server.accept(2000);
            return peer.isOpen();
        };
        om->Link.Close_Socket = [this] {
            ++closes;
            client.close();
        };
        // Polls without waiting. Unread data still counts as a live line: peek returns a positive
        // count and leaves the byte in place, while a closed peer makes the socket readable with a
        // peek of 0.
        om->Link.Check_Connect = [this] {
            if (!client.isOpen()) return false;
            if (client.pollRead(0) != 1) return true;
            char c;
            return client.peek(&c, 1) > 0;  // readable with nothing to read: the peer closed
        };
        om->Link.Login = [this] { ++logins; };
        // The incremented count is above zero, so each step reports success to the worker thread
        // that called it.
        om->Link.Thread_Receive = [this] { return ++reads > 0; };
        om->Link.Thread_Flush = [this](bool) { return ++flushes > 0; };
    }
    void TearDown() override {
        // The callbacks capture this fixture, so the harness goes first, while the sockets and
        // counters they use still exist.
        h.reset();
        zrMain::Release_All();
    }
    plat::TcpListener server;
    plat::TcpSocket client, peer;
    uint16_t port = 0;
    int closes = 0, logins = 0;
    // Counted on the worker threads and read by the test thread, hence atomic.
    std::atomic<int> reads{0}, flushes{0};
    std::unique_ptr<plat::test::Harness> h;
    zrMain* main = nullptr;
    zrObjectManager* om = nullptr;
};

TEST_F(MainLogin, SecondLoginStartsNoNewThreadsAndDestructionStopsThem) {
    EXPECT_EQ(zrMain::Get_ReadThread(), nullptr);
    main->Login();
    plat::Thread* r = zrMain::Get_ReadThread();
    plat::Thread* w = zrMain::Get_WriteThread();
    ASSERT_NE(r, nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(logins, 1);
    // Waits until both threads have made a step; a started thread need not have run yet.
    EXPECT_TRUE(h->settle([&] { return reads.load() > 0 && flushes.load() > 0; }));

    main->Login();
    EXPECT_EQ(zrMain::Get_ReadThread(), r);
    EXPECT_EQ(zrMain::Get_WriteThread(), w);
    EXPECT_EQ(logins, 2);
    EXPECT_TRUE(r->running());

    // r and w are still read after this, so the thread objects have to outlive the component;
    // Release_All follows only in TearDown.
    h.reset();  // the entry component is destroyed with its engine
    EXPECT_FALSE(r->running());
    EXPECT_FALSE(w->running());
    EXPECT_EQ(closes, 1);
}

TEST_F(MainLogin, FailedConnectionOffersARetryWithTheAttemptNumber) {
    server.close();  // nobody listens any more
    main->Login();
    EXPECT_EQ(main->Get_Count(), 1);
    EXPECT_EQ(zrMain::Get_ReadThread(), nullptr);
    auto* msg = om->Get_MessageManager();
    ASSERT_TRUE(msg->Is_Message());
    // Looks only for the digit of the attempt, so the wording of the message is free to change.
    EXPECT_NE(msg->Get_Text().find('1'), std::string::npos);
    msg->Click_OK();  // retries
    EXPECT_EQ(main->Get_Count(), 2);
    EXPECT_TRUE(msg->Is_Message());
    EXPECT_NE(msg->Get_Text().find('2'), std::string::npos);
    EXPECT_EQ(logins, 0);
}

TEST_F(MainLogin, FocusReturnDropsAStaleOrDeadLine) {
    struct Case {
        int awaySec;
        bool peerClosed;
        bool expectClosed;
    } cases[] = {
        {31, false, true},   // past focus_sec (30)
        {29, false, false},  // live line, in time
        {30, false, false},  // the deadline itself is not past
        {29, true, true},    // in time, but the server dropped the line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.awaySec) + " s, peer closed " + std::to_string(c.peerClosed));
        ASSERT_TRUE(om->Link.Connect());
        // The cases share one fixture, so the count starts again for each. Connect closes the
        // client directly and does not add to it.
        closes = 0;
        main->OnFocus(false);
        EXPECT_FALSE(om->Get_Focus());
        // Moves the harness clock instead of waiting: 31 s away becomes 31000 ms.
        h->clock().advanceMs(c.awaySec * 1000LL);
        if (c.peerClosed) {
            peer.close();
            // The close has to reach the client's socket before focus returns, or the check could
            // still find the line alive.
            ASSERT_TRUE(h->settle([&] { return client.pollRead(0) == 1; }));
        }
        main->OnFocus(true);
        EXPECT_TRUE(om->Get_Focus());
        EXPECT_EQ(closes, c.expectClosed ? 1 : 0);
        EXPECT_EQ(client.isOpen(), !c.expectClosed);
    }
}

}  // namespace
