// Server time offset, the UTC+8 calendar value, settings message routing, and
// the login flags the connection reads.
#include <gtest/gtest.h>

#include "core/zrServerManager.h"
#include "core/zrSocketManager.h"
#include "startup/zrLoginManager.h"
#include "startup/zrStartManager.h"
#include "tests/support/TransportTestKit.h"

using transport_test::LogCapture;

namespace {

TEST(ServerManager, OffsetAndCalendar) {
    zrServerManager m;
    int64_t device = 1700000000;
    // The clock reads the local variable by reference, so the test moves time by assigning to
    // device.
    m.Set_Clock([&] { return device; });
    EXPECT_EQ(m.Get_Second(), 1700000000);  // before any server time
    // 1700000000 is 22:13:20 UTC on 14 November 2023; eight hours more give 06:13:20 on the 15th.
    // The local_days type keeps the machine's own time zone out of it.
    EXPECT_EQ(m.Get_DateTime(), std::chrono::local_days{std::chrono::year{2023} / 11 / 15} +
                                    std::chrono::hours{6} + std::chrono::minutes{13} +
                                    std::chrono::seconds{20});

    EXPECT_TRUE(m.On_RecvMsg(351, int32_t(device - 125), 0, nullptr));
    // The offset is device time minus server time, so it is positive when the device runs ahead.
    EXPECT_EQ(m.Get_DTime(), 125);
    device += 10;  // follows the device clock between messages
    EXPECT_EQ(m.Get_Second(), 1700000000 - 125 + 10);
    // Replaced, never averaged.
    EXPECT_TRUE(m.On_RecvMsg(351, int32_t(device + 5), 0, nullptr));
    // The server is now 5 seconds ahead, hence the minus sign. An average with the earlier 125
    // would give 60.
    EXPECT_EQ(m.Get_DTime(), -5);
}

TEST(ServerManager, SettingsMessage) {
    LogCapture log;
    zrServerManager m;
    const std::string good = "{\"wait_sec\":60}";
    EXPECT_TRUE(m.On_RecvMsg(50, 0, 0, &good));
    EXPECT_EQ(m.Get_Setting().iWaitSec, 60);
    // The result tells whether the message type belongs to this manager, not whether its payload
    // was usable: 50 gives true even for null or broken text, and 53 gives false with good text.
    EXPECT_TRUE(m.On_RecvMsg(50, 0, 0, nullptr));  // no payload: ignored
    const std::string bad = "{\"wait_sec\":";
    EXPECT_TRUE(m.On_RecvMsg(50, 0, 0, &bad));
    EXPECT_EQ(m.Get_Setting().iWaitSec, 60);
    EXPECT_TRUE(log.has("Setting parse error"));
    EXPECT_FALSE(m.On_RecvMsg(53, 0, 0, &good));
}

TEST(ServerLogin, RepliesSwitchTheFlags) {
    LogCapture log;
    // Declared before login, which is handed its address, so the socket manager is destroyed after
    // it.
    zrSocketManager sock;
    zrLoginManager login;
    login.Set_Socket(&sock);
    EXPECT_TRUE(login.Is_MainLogin());
    EXPECT_FALSE(login.Is_Login());

    // Refused login: no reconnecting while the refusal stands.
    EXPECT_TRUE(login.On_RecvMsg(2, 17, 0, nullptr));
    EXPECT_FALSE(sock.Get_ReConnect());
    EXPECT_TRUE(login.Is_MainLogin());

    // The rows run in order on one manager. The first sets the tag to 4711; "0", empty text and
    // null then leave it standing, while text that is not a whole number resets it to 0 and logs
    // an error.
    struct Case {
        const char* text;  // null: no payload
        int32_t tag;
        bool error;
    } cases[] = {{"4711", 4711, false},  {"0", 4711, false}, {"", 4711, false},
                 {nullptr, 4711, false}, {"abc", 0, true},   {"12x", 0, true}};
    for (const auto& c : cases) {
        std::string t = c.text ? c.text : "";
        EXPECT_TRUE(login.On_RecvMsg(2, 0, 0, c.text ? &t : nullptr));
        EXPECT_TRUE(login.Is_Login());
        EXPECT_FALSE(login.Is_MainLogin());
        EXPECT_TRUE(sock.Get_ReConnect());
        EXPECT_EQ(login.Get_LoginTag(), c.tag) << (c.text ? c.text : "null");
        if (c.error) {
            // The line contains the row's own text, so the line logged for "abc" cannot satisfy
            // the check for "12x".
            EXPECT_TRUE(log.has("LoginTag=0 StrJson=" + t + " error"));
        }
    }
    // Relogin refused: reconnecting stops; accepted: on again.
    login.Set_Login(false);
    // A result code other than 0 is a refusal, here for type 4 as it was for type 2.
    EXPECT_TRUE(login.On_RecvMsg(4, 9, 0, nullptr));
    EXPECT_FALSE(sock.Get_ReConnect());
    EXPECT_FALSE(login.Is_Login());
    EXPECT_TRUE(login.On_RecvMsg(4, 0, 0, nullptr));
    EXPECT_TRUE(sock.Get_ReConnect());
    EXPECT_TRUE(login.Is_Login());
    EXPECT_FALSE(login.On_RecvMsg(53, 0, 0, nullptr));
}

TEST(ServerStart, AddressesComeFromTheDeployment) {
    zrStartManager st;
    EXPECT_FALSE(st.Get_HostIP().empty());
    // The values depend on the deployment in use, so they are checked for presence and not for
    // content.
    EXPECT_GT(st.Get_PortNo(), 0);
    EXPECT_GT(st.Get_NodePort1(), 0);
    st.Set_Node2("node.invalid", 9);
    EXPECT_EQ(st.Get_NodeIP2(), "node.invalid");
    EXPECT_EQ(st.Get_NodePort2(), 9);
}

}  // namespace
