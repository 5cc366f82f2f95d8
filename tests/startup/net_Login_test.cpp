// The login retry over loopback: a refused login, the box, the retry's
// reconnect and the accepted second login; and a retry whose connect fails.
#include <gtest/gtest.h>

#include <functional>

#include "core/Common.h"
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
