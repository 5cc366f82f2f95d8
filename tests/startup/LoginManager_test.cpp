// The login manager: the login message, the login and relogin replies with
// their retries, and the account and debug switches the server pushes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "core/zrSocketManager.h"
#include "stable/zrCreateManager.h"
#include "startup/zrLoginManager.h"
#include "tests/startup/LoginFixture.h"

namespace {

using zr::test::LoginTest;

// Drives the login manager from both ends: the outgoing login is read as raw bytes from the socket
// manager's write buffer, and server replies are delivered by calling the object manager's
// On_RecvMsg. Results are read from the manager's flags and tag, the profile, the kept error
// lines, the message box and the fan-out counter. Each test gets fresh managers, but tag, flags
// and errors carry over within a test, so loops reset them before every row.
TEST_F(LoginTest, LoginMessageHeadAndFieldsInOrder) {
    Profile.Set_DeviceKey("KEY9");
    Login->Login();
    auto& wb = Socket->Get_WriteBuf();
    ASSERT_TRUE(wb.Copy_Buf());
    const uint8_t* b = wb.Get_Buffer();
    // The first memory figure is the sum of the two in brackets, 2048 + 1024 = 3072, and the
    // screen is written height first.
    const std::string json =
        R"x({"DeviceSN":"SN-1","DeviceKey":"KEY9","DeviceModel":"Phone X","ver":"7.0.9","cpu":"ARMv8 (8)",)x"
        R"x("gpu":"GPU ","memory":"3072(2048+1024) Screen=720x1280"})x";
    ASSERT_EQ(wb.Get_Length(), int(16 + json.size()));
    // Bytes 10 and 11 hold the text length, low byte first. The text here is 150 bytes, so they
    // are 150 and 0 and the whole message is 166 bytes long.
    const uint8_t head[16] = {1, 0, 85, 0, 3, 0, 0, 0, 0, 0, uint8_t(json.size()), uint8_t(json.size() >> 8),
                              0, 0, 0,  0};
    EXPECT_EQ(std::vector<uint8_t>(b, b + 16), std::vector<uint8_t>(head, head + 16));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 16), json.size()), json);
    EXPECT_FALSE(Profile.Get_Resize());
}

// Either shortage is enough: 179 of graphics memory is low even beside 3000 of system memory, and
// with graphics at 180 a system value of 670 is low while 800 is not.
TEST_F(LoginTest, LowMemoryFlagFromTheDevice) {
    const struct {
        int sys, gfx;
        bool low;
    } cases[] = {{3000, 170, true}, {600, 200, true}, {800, 180, false}, {670, 180, true}, {3000, 179, true}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        // A new profile per row, so a flag set by the row before cannot pass for this one's
        // result.
        zrProfile p;
        Login->Set_Profile(&p);
        plat::DeviceProfile d;
        d.systemMemoryMB = cases[i].sys;
        d.graphicsMemoryMB = cases[i].gfx;
        Login->Set_Device(d);
        Login->LoginEx();
        EXPECT_EQ(p.Get_Resize(), cases[i].low) << cases[i].sys << "+" << cases[i].gfx;
    }
    // The last row's profile is already destroyed, so the manager must not keep pointing at it.
    Login->Set_Profile(&Profile);
}

// Accepted logins: the tag each reply text leaves and whether it is an error.
TEST_F(LoginTest, AcceptedLoginRepliesAndTheTag) {
    // A reply of "0", an empty text or no payload keeps a tag already held. Other text replaces it
    // even when unusable: "abc" and a number too large for 32 bits leave 0, and "-3" leaves -3. A
    // resulting tag of 0 or less is logged as an error, yet the login still counts as accepted.
    const struct {
        int32_t before;
        const char* text;  // null: no payload
        int32_t after;
        bool error;
    } cases[] = {
        {0, "1234", 1234, false}, {77, "0", 77, false}, {77, "", 77, false},
        {77, nullptr, 77, false}, {0, "0", 0, true},    {0, nullptr, 0, true},
        {5, "abc", 0, true},      {5, "-3", -3, true},  {5, "99999999999", 0, true},
    };
    for (auto& c : cases) {
        Errors.clear();
        // The flags are cleared so that the checks below prove this reply set them, not an earlier
        // row.
        Login->Set_LoginTag(c.before);
        Login->Set_Login(false);
        OM->Set_ReConnect(false);
        const std::string s = c.text ? c.text : "";
        EXPECT_TRUE(Recv(Common::ZRS_CHAR_LOGIN, 0, c.text ? &s : nullptr));
        EXPECT_EQ(Login->Get_LoginTag(), c.after) << (c.text ? c.text : "(none)");
        EXPECT_TRUE(Login->Is_Login());
        EXPECT_FALSE(Login->Is_MainLogin());
        EXPECT_TRUE(OM->Get_ReConnect());
        // A missing payload is logged as empty text, for example "LoginTag=0 StrJson= error". Rows
        // without an error check that the line is absent.
        const std::string line = "LoginTag=" + std::to_string(c.after) + " StrJson=" + s + " error";
        EXPECT_EQ(Has_Error(line), c.error) << line;
    }
    // The fan-out runs once per reply, including those that logged an error.
    EXPECT_EQ(Counter->iLogin, int(std::size(cases)));
    EXPECT_FALSE(Msg().Is_Message1());
}

TEST_F(LoginTest, FirstAcceptedLoginWithoutCreationStateLogsIt) {
    const std::string tag = "8";
    Recv(Common::ZRS_CHAR_LOGIN, 0, &tag);
    EXPECT_TRUE(Has_Error("****** Login_OK create state error ******"));
    Errors.clear();
    // Delivered ahead of the second login reply, which then no longer logs the line.
    OM->On_RecvMsg(Common::ZRS_CHAR_CREATE_STATE, 1, 0, nullptr);
    Recv(Common::ZRS_CHAR_LOGIN, 0, &tag);
    EXPECT_FALSE(Has_Error("****** Login_OK create state error ******"));
}

TEST_F(LoginTest, RelogReplies) {
    int exits = 0;
    // Counts quit requests, so the test can tell when the refusal asks the program to end.
    OM->QuitHook = [&] { ++exits; };
    EXPECT_TRUE(Recv(Common::ZRS_CHAR_RELOGIN, 0, nullptr));
    EXPECT_TRUE(Login->Is_Login());
    EXPECT_EQ(Counter->iReLogin, 1);
    EXPECT_EQ(Counter->iLogin, 0);

    // Cleared first, so the check after the refusal shows that code 31 does not log the player in.
    Login->Set_Login(false);
    EXPECT_TRUE(Recv(Common::ZRS_CHAR_RELOGIN, 31, nullptr));
    EXPECT_FALSE(Login->Is_Login());
    EXPECT_FALSE(OM->Get_ReConnect());
    EXPECT_TRUE(Shows(31));
    // The refusal only shows its message; the quit waits until the box is answered.
    EXPECT_EQ(exits, 0);
    Answer();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(Counter->iReLogin, 1);
}

TEST_F(LoginTest, PushedSwitchesAndBinding) {
    const std::string mail = "a@b.c", fb = "10203";
    Profile.Set_FB("old");
    Profile.Set_Email("old@x");
    // Each reply rewrites both fields, so the identity not named is emptied: the first row also
    // removes "old". Kind 1 fills the social id, 2 and 7 the e-mail, and 0 clears both despite its
    // text. The kind is stored as received, even 7.
    const struct {
        int32_t kind;
        const std::string* text;
        const char *fb, *email;
    } binds[] = {{2, &mail, "", "a@b.c"}, {1, &fb, "10203", ""}, {7, &mail, "", "a@b.c"}, {0, &mail, "", ""}};
    for (auto& c : binds) {
        EXPECT_TRUE(Recv(Common::ZRS_CHAR_BIND_DATA, c.kind, c.text));
        EXPECT_EQ(Profile.Get_FB(), c.fb);
        EXPECT_EQ(Profile.Get_Email(), c.email);
        EXPECT_EQ(Profile.Get_Bind(), c.kind);
    }
    EXPECT_TRUE(Recv(Common::ZRS_CHAR_UID, 4711, nullptr));
    EXPECT_EQ(Profile.Get_UID(), "4711");
    EXPECT_TRUE(Recv(Common::ZRS_CHAR_IMPORT, 0, nullptr));
    EXPECT_FALSE(Profile.Get_Import());
    EXPECT_TRUE(Recv(Common::ZRS_TEST_SERVER, 1, nullptr));
    EXPECT_TRUE(Profile.Get_TestServer());
    EXPECT_TRUE(Recv(Common::ZRS_DISPLAY_FPS, 1, nullptr));
    EXPECT_TRUE(Profile.Get_FPS());
    // The frame-rate switch turns on the object manager's debug flag too.
    EXPECT_TRUE(OM->Get_Debug());

    // Race relogin outside a race is an error line only; code 0 nothing at all.
    Errors.clear();
    EXPECT_TRUE(Recv(Common::ZRS_RELOGIN_RACE, 0, nullptr));
    EXPECT_TRUE(Errors.empty());
    OM->Set_Mode(2);
    EXPECT_TRUE(Recv(Common::ZRS_RELOGIN_RACE, 1, nullptr));
    // The whole line is compared, so the name after "Name=" is expected to be empty.
    EXPECT_TRUE(Has_Error("ReLogin race mode=2 Name="));

    // Anything else is not taken and changes nothing.
    const int32_t tag = Login->Get_LoginTag();
    // Asked directly and not through the object manager, so the refusal is the login manager's own
    // answer.
    EXPECT_FALSE(Login->On_RecvMsg(53, 1, 0, nullptr));
    EXPECT_EQ(Login->Get_LoginTag(), tag);
    EXPECT_FALSE(Login->Is_Login());
}

}  // namespace
