// The login retry over loopback: a refused login, the box, the retry's
// reconnect and the accepted second login; and a retry whose connect fails.
#include <gtest/gtest.h>

#include <functional>

#include "core/CommonMessages.h"
#include "core/zrSetting.h"
#include "tests/startup/LoginFixture.h"
#include "tests/support/Eventually.h"
#include "tools/server/GameServer.h"

namespace {

using plat::test::Eventually;
using zr::test::LoginTest;

class NetLogin : public LoginTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Srv.start());
        Socket->Set_Host("127.0.0.1", Srv.port());
    }
    void TearDown() override {
        Socket->Abort();
        Srv.stop();
    }
    // Flush and receive steps until cond holds.
    bool Pump(const std::function<bool()>& cond) {
        return Eventually([&] {
            Socket->Thread_Flush(false);
            Socket->Thread_Receive();
            Socket->Receive();
            return cond();
        });
    }
    size_t Logins_On(int conn) {
        size_t n = 0;
        for (auto& r : Srv.received())
            if (r.connection == conn && r.message.type == Common::ZRC_CHAR_LOGIN) ++n;
        return n;
    }
    zrtools::GameServer Srv;
};

// Refused on the first connection, accepted on the retry's.
TEST_F(NetLogin, RefusedThenAcceptedOnTheRetry) {
    Srv.onMessage(Common::ZRC_CHAR_LOGIN, [](const zrtools::Message&, int conn) {
        if (conn == 1) return zrtools::Reply::of({{.type = Common::ZRS_CHAR_LOGIN, .da1 = 27}});
        return zrtools::Reply::of({{.type = Common::ZRS_CHAR_LOGIN, .da1 = 0, .payload = "55"}});
    });
    ASSERT_TRUE(Socket->Connect());
    Login->Login();
    ASSERT_TRUE(Pump([&] { return Msg().Is_Message1(); }));
    EXPECT_TRUE(Shows(27));
    EXPECT_FALSE(Login->Is_Login());
    EXPECT_FALSE(OM->Get_ReConnect());
    Answer();
    EXPECT_TRUE(Msg().Is_Wait());
    ASSERT_TRUE(Pump([&] { return Login->Is_Login(); }));
    EXPECT_EQ(Login->Get_LoginTag(), 55);
    EXPECT_FALSE(Login->Is_MainLogin());
    EXPECT_EQ(Logins_On(1), 1u);
    EXPECT_EQ(Logins_On(2), 1u);
    EXPECT_FALSE(Msg().Is_Message1());
    EXPECT_FALSE(Msg().Is_Wait());
    EXPECT_EQ(Counter->iLogin, 1);
}

// The first login's bounds run on a virtual clock; the socket steps are
// driven by hand, as the worker threads would.
class NetLoginBound : public NetLogin {
protected:
    void SetUp() override {
        NetLogin::SetUp();
        Socket->Set_Clock([this] { return Now; });
        Socket->Set_Login(Login);
        Socket->Set_Setting(OM->Get_Setting());
    }
    // One pass of the write, read and main-thread steps.
    void Step() {
        Socket->Thread_Flush(true);
        Socket->Thread_Receive();
        Socket->Receive();
        Socket->Update();
    }
    bool Pump(const std::function<bool()>& cond) {
        return Eventually([&] {
            Step();
            return cond();
        });
    }
    // Steps until the line the client holds is gone, then one more, so the
    // write step has seen it at the current second (the back-off counts from there).
    bool Line_Lost() {
        if (!Pump([&] { return !Socket->_Is_Connect(); })) return false;
        Step();
        return true;
    }
    int64_t Now = 100000;
};

// A server that never answers the login: the line closes once the wait is
// over (30 s before any settings came, else wait_sec) and box 112 offers the
// retry; nothing reconnects meanwhile.
TEST_F(NetLoginBound, UnansweredLoginEndsInTheConnectFailureBox) {
    struct Case {
        const char* name;
        bool bSettings;  // the server sends its settings instead of the answer
        int iWait;
    } cases[] = {
        {"silent", false, 30},
        {"settings with wait_sec 10, no answer", true, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Srv.clearScripts();
        Srv.setSilent(!c.bSettings);
        if (c.bSettings)
            Srv.onMessage(
                Common::ZRC_CHAR_LOGIN,
                zrtools::Reply::of({{.type = Common::ZRS_SETTING, .payload = R"({"wait_sec":10})"}}));
        const int conn = Srv.acceptedCount() + 1;
        ASSERT_TRUE(Socket->Connect());
        Login->Login();
        ASSERT_TRUE(Pump([&] { return Logins_On(conn) == 1; }));
        if (c.bSettings) {
            ASSERT_TRUE(Pump([&] { return OM->Get_Setting()->bReceived; }));
        }
        Now += c.iWait;
        Step();
        EXPECT_TRUE(Socket->_Is_Connect());
        EXPECT_FALSE(Msg().Is_Message1());
        Now += 1;
        Step();
        EXPECT_FALSE(Socket->_Is_Connect());
        EXPECT_TRUE(Shows(112));
        EXPECT_FALSE(Msg().Is_Wait());
        Now += 60;
        Step();
        Step();
        EXPECT_EQ(Srv.acceptedCount(), conn);
        EXPECT_EQ(Logins_On(conn), 1u);
        Answer();  // the retry: a new line and a new login
        ASSERT_TRUE(Pump([&] { return Logins_On(conn + 1) == 1; }));
        EXPECT_TRUE(Msg().Is_Wait());
        Socket->Close_Socket();
        Msg().Close_Wait();
    }
}

// A server that drops every login: reconnects wait 2 s, then 4 s; the third
// lost line ends in box 112; its retry starts the count again.
TEST_F(NetLoginBound, DroppedLoginsBackOffAndEndInTheConnectFailureBox) {
    Srv.onMessage(Common::ZRC_CHAR_LOGIN, zrtools::Reply::dropConnection());
    ASSERT_TRUE(Socket->Connect());
    Login->Login();
    ASSERT_TRUE(Pump([&] { return Logins_On(1) == 1; }));
    ASSERT_TRUE(Line_Lost());
    for (int wait : {2, 4}) {
        SCOPED_TRACE(wait);
        const int conn = Srv.acceptedCount();
        Now += wait - 1;
        Step();
        Step();
        EXPECT_EQ(Srv.acceptedCount(), conn);  // still backing off
        Now += 1;
        ASSERT_TRUE(Pump([&] { return Logins_On(conn + 1) == 1; }));
        ASSERT_TRUE(Line_Lost());
    }
    ASSERT_TRUE(Pump([&] { return Msg().Is_Message1(); }));
    EXPECT_TRUE(Shows(112));
    Now += 600;
    Step();
    Step();
    EXPECT_EQ(Srv.acceptedCount(), 3);
    for (int conn = 1; conn <= 3; ++conn) EXPECT_EQ(Logins_On(conn), 1u) << conn;

    // The retry is a new attempt: a new line at once, then 2 s again.
    Answer();
    ASSERT_TRUE(Pump([&] { return Logins_On(4) == 1; }));
    ASSERT_TRUE(Line_Lost());
    Now += 1;
    Step();
    EXPECT_EQ(Srv.acceptedCount(), 4);
    Now += 1;
    ASSERT_TRUE(Pump([&] { return Srv.acceptedCount() == 5; }));
}

// A refusal shows its number; each box closed gives exactly one retry.
TEST_F(LoginTest, RefusedLoginShowsTheCodeAndRetriesOncePerBox) {
    Msg().Show_Wait(111);
    EXPECT_TRUE(Recv(Common::ZRS_CHAR_LOGIN, 27, nullptr));
    EXPECT_FALSE(Msg().Is_Wait());
    EXPECT_TRUE(Shows(27));
    EXPECT_FALSE(Login->Is_Login());
    EXPECT_TRUE(Login->Is_MainLogin());
    EXPECT_FALSE(OM->Get_ReConnect());
    EXPECT_EQ(Counter->iLogin, 0);

    // The retry's connect fails (nothing listens there): the entry
    // component's failed-connect path takes over.
    int fails = 0;
    Login->ConnectFailHook = [&] { ++fails; };
    Answer();
    Login->_CB_Login();  // a second callback for the same box starts nothing
    EXPECT_EQ(fails, 1);
    EXPECT_TRUE(Login->Get_SkipLogin());
    EXPECT_TRUE(OM->Get_ReConnect());

    // A second refusal re-arms the retry.
    Recv(Common::ZRS_CHAR_LOGIN, 27, nullptr);
    EXPECT_FALSE(Login->Get_SkipLogin());
    Answer();
    EXPECT_EQ(fails, 2);

    // Without that path the manager shows the connect failure itself, and
    // closing it tries again.
    Login->ConnectFailHook = nullptr;
    Recv(Common::ZRS_CHAR_LOGIN, 27, nullptr);
    Answer();
    EXPECT_TRUE(Shows(112));
    EXPECT_FALSE(Login->Get_SkipLogin());
    Answer();
    EXPECT_TRUE(Shows(112));
}

}  // namespace
