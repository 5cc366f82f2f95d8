// The entry component's login, worker threads and focus handling, driving the
// real connection against a loopback listener.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "core/zrSocketManager.h"
#include "platform/io/Socket.h"
#include "startup/zrLoginManager.h"
#include "startup/zrStartManager.h"
#include "tests/core/MainBootFixture.h"
#include "tests/support/Harness.h"
#include "ui/zrMessageManager.h"

namespace {

// Boots the entry component with its own socket manager and points the start manager at a loopback
// listener. Only the login step is replaced, by a counter.
class MainLogin : public zr::test::MainBootFixture {
protected:
    void SetUp() override {
        // Listens before the boot, so the port is known when the host is set.
        ASSERT_TRUE(server.listen("127.0.0.1", 0));
        // A fatal assertion inside a helper leaves only that helper; the wrapper makes SetUp stop
        // as well.
        ASSERT_NO_FATAL_FAILURE(Boot_Main());
        ASSERT_NE(om->Get_SocketManager(), nullptr);
        om->Get_StartManager()->Set_Host("127.0.0.1", server.port());
        om->Get_LoginManager()->LoginHook = [this] { ++logins; };
    }
    // Takes the next waiting connection, for at most 5 s. The system completes a connection to a
    // listening socket before it is accepted, so a test can call Login or Connect first and Accept
    // afterwards on the same thread.
    bool Accept() {
        peer = server.accept(5000);
        return peer.isOpen();
    }
    plat::TcpListener server;
    plat::TcpSocket peer;
    int logins = 0;
};

TEST_F(MainLogin, SecondLoginStartsNoNewThreadsAndDestructionStopsThem) {
    EXPECT_EQ(zrMain::Get_ReadThread(), nullptr);
    main->Login();
    ASSERT_TRUE(Accept());
    plat::Thread* r = zrMain::Get_ReadThread();
    plat::Thread* w = zrMain::Get_WriteThread();
    ASSERT_NE(r, nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(r->running());
    EXPECT_TRUE(w->running());

    main->Login();
    // The same pointers as before mean that the running threads were kept, while the login count
    // shows that the second login still went through.
    EXPECT_EQ(zrMain::Get_ReadThread(), r);
    EXPECT_EQ(zrMain::Get_WriteThread(), w);
    EXPECT_EQ(logins, 2);

    h.reset();  // the entry component is destroyed with its engine: threads stop, line closes
    EXPECT_FALSE(r->running());
    EXPECT_FALSE(w->running());
    // The object manager is still used here, so it has to outlive the harness.
    EXPECT_FALSE(om->Get_SocketManager()->Check_Connect());
}

TEST_F(MainLogin, FailedConnectionOffersARetryWithTheAttemptNumber) {
    // With the listener gone the connection fails, so Login must stop before it starts threads or
    // reaches the login hook.
    server.close();  // nobody listens any more
    main->Login();
    EXPECT_EQ(main->Get_Count(), 1);
    EXPECT_EQ(zrMain::Get_ReadThread(), nullptr);
    auto* msg = om->Get_MessageManager();
    ASSERT_TRUE(msg->Is_Message());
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
        {29, true, true},    // in time, but the server dropped the line
    };
    // Here the state of the line is asked of the socket manager itself, not read from a count of
    // closes.
    zrSocketManager* sm = om->Get_SocketManager();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.awaySec) + " s, peer closed " + std::to_string(c.peerClosed));
        ASSERT_TRUE(om->Link.Connect());
        ASSERT_TRUE(Accept());
        main->OnFocus(false);
        EXPECT_FALSE(om->Get_Focus());
        EXPECT_FALSE(sm->Get_Focus());  // the write thread does not reconnect meanwhile
        // Only the harness clock moves: 29 s away becomes 29000 ms, within the limit of 30 s.
        h->clock().advanceMs(c.awaySec * 1000LL);
        if (c.peerClosed) peer.close();
        main->OnFocus(true);
        EXPECT_TRUE(om->Get_Focus());
        EXPECT_EQ(sm->Check_Connect(), !c.expectClosed);
        // Closes both ends, also where the line was kept, so the next case's Connect and Accept
        // form a new pair.
        sm->Close_Socket();
        peer.close();
    }
}

}  // namespace
