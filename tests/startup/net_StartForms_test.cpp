// Inheritance by device through the start forms, against a loopback web
// server: a reply that finds an account shows the device prompt, and only its
// adopt button takes the account over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "tests/startup/StartFormsFixture.h"
#include "tools/server/HttpStub.h"

namespace zr::test {
namespace {

constexpr const char* kFound = R"({"code":1,"uid":4321,"sid":2,"DeviceKey":"k-77"})";

struct ReplyCase {
    const char* name;
    const char* reply;
    const char* answer;  // "" none, "escape", or the button clicked on the prompt
    bool bPrompt;        // the prompt opens
    bool bAdopt;         // the account is taken over
};

class DeviceInherit : public StartFormsFixture, public ::testing::WithParamInterface<ReplyCase> {
protected:
    void SetUp() override {
        StartFormsFixture::SetUp();
        ASSERT_TRUE(Web.start());
        Web.route("/inherit/sn", {.body = GetParam().reply});
        zrDeploy::Use(Deploy_On(8081, Web.port()));
    }
    void TearDown() override {
        StartFormsFixture::TearDown();
        Web.stop();
    }
    zrtools::HttpStub Web;
};

TEST_P(DeviceInherit, OnlyTheAdoptButtonTakesTheAccountOver) {
    const ReplyCase& c = GetParam();
    Launch();
    ASSERT_TRUE(Until([&] { return Web.requestCount() >= 2 && !bWaiting && Http->active() == 0; }));
    Driver().Wait(300);
    EXPECT_EQ(Open(Common::ZR_FORM_CHECK_INHERIT), c.bPrompt);
    EXPECT_EQ(Driver().Shown("BU_20900"), c.bPrompt);
    if (!c.bPrompt) {
        EXPECT_TRUE(Boxes.empty());
        EXPECT_EQ(Profile.Get_UID(), "");
        return;
    }

    const std::string answer = c.answer;
    if (answer == "escape")
        ASSERT_TRUE(Escape());
    else
        ASSERT_TRUE(Driver().Click(answer));
    Driver().Wait(300);
    EXPECT_FALSE(Open(Common::ZR_FORM_CHECK_INHERIT));
    EXPECT_FALSE(Driver().Shown("BU_20900"));
    EXPECT_EQ(Sounds, answer == "escape" ? std::vector<int32_t>{1} : std::vector<int32_t>{});

    zrProfile saved;
    saved.Set_FileManager(Files.get());
    saved.Load();
    for (const zrProfile* p : {&Profile, &saved}) {
        EXPECT_EQ(p->Get_UID(), c.bAdopt ? "4321" : "");
        EXPECT_EQ(p->Get_SerID() == 2, c.bAdopt);
        EXPECT_EQ(p->Get_DeviceKey() == "k-77", c.bAdopt);
    }
    EXPECT_EQ(Box_Numbers(), c.bAdopt ? std::vector<int32_t>{118} : std::vector<int32_t>{});
    // The start screen shows the adopted user id.
    EXPECT_EQ(Driver().Active("LA_00002"), c.bAdopt);
    // The back key has nothing left to close.
    EXPECT_FALSE(Escape());
}

INSTANTIATE_TEST_SUITE_P(Replies, DeviceInherit,
                         ::testing::Values(ReplyCase{"adopt", kFound, "BU_20900", true, true},
                                           ReplyCase{"decline", kFound, "BU_20901", true, false},
                                           ReplyCase{"back", kFound, "escape", true, false},
                                           ReplyCase{"none", "0", "", false, false},
                                           ReplyCase{"code0", R"({"code":0,"uid":5})", "", false, false}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace zr::test
