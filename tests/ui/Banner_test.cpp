// The banner: picture layouts, link unescaping, enter and escape.
#include <gtest/gtest.h>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "platform/ui/UiLabel.h"
#include "tests/ui/ScreensAdFixture.h"
#include "ui/zrFormBanner.h"

namespace {

using zr::test::ScreensAdFixture;

// Feeds the banner through the object manager's message entry, as the server's data would reach
// it, then checks the scene nodes, the picture requests, the opened links and the messages sent.
class BannerTest : public ScreensAdFixture {
protected:
    void SetUp() override {
        ScreensAdFixture::SetUp();
        Banner = Form<zrFormBanner>(Common::ZR_FORM_BANNER);
    }
    // The expected true means that the message was taken, which says nothing about whether the
    // banner opened.
    void Receive(const std::string& json) {
        EXPECT_TRUE(OM->On_RecvMsg(Common::ZRS_BANNER_DATA, 0, 0, &json));
    }
    // Gives back whether the banner handled the button; the sound flag is dropped, so a test that
    // needs it calls On_ButtonClick itself.
    bool Press(int id) {
        bool bSound = false;
        return Banner->On_ButtonClick(nullptr, id, bSound);
    }
    zrFormBanner* Banner = nullptr;
};

TEST_F(BannerTest, LayoutFollowsThePicturesGiven) {
    struct Case {
        const char* b1;
        const char* b2;
        bool bTwo;  // two-picture layout
        std::vector<std::pair<std::string, std::string>> loads;
    };
    const Case cases[] = {
        {"http:\\/\\/p\\/1.png",
         "http://p/2.png",
         true,
         {{"http://p/1.png", "TE_01502"}, {"http://p/2.png", "TE_01503"}}},
        {"http://p/1.png", "", false, {{"http://p/1.png", "TE_01504"}}},
        {"", "http://p/2.png", false, {}},  // one-picture layout without a picture
        {"", "", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.b1) + " | " + c.b2);
        // The request list keeps growing across the cases, so only the entries added after this
        // point belong to the current one.
        size_t before = Banner->Get_Requests().size();
        Receive(std::string(R"({"b1":")") + c.b1 + R"(","b2":")" + c.b2 + R"(","str":"x"})");
        EXPECT_EQ(Active("BU_01502"), c.bTwo);
        EXPECT_EQ(Active("BU_01503"), c.bTwo);
        EXPECT_EQ(Active("BU_01504"), !c.bTwo);
        std::vector<std::pair<std::string, std::string>> loads;
        for (size_t i = before; i < Banner->Get_Requests().size(); ++i)
            loads.emplace_back(Banner->Get_Requests()[i].stUrl, Banner->Get_Requests()[i].stTexture);
        EXPECT_EQ(loads, c.loads);
    }
    H().advance(300);
    EXPECT_TRUE(Banner->Get_Active());
}

// The payload is escaped twice: after JSON parsing the links still hold \\/ and the text still
// holds a backslash followed by n, and the banner has to undo both itself.
TEST_F(BannerTest, TextBreaksLinesAndLinksOpenWithPlainSlashes) {
    Receive(
        R"({"b1":"a","b2":"b","b1_link":"https:\\/\\/x.example\\/p?q=1","b2_link":"http:\\/\\/y\\/","str":"one\\ntwo\\n"})");
    auto* l = Node_Of("LA_01501")->getComponent<plat::UiLabel>();
    EXPECT_EQ(l->getText(), "one\ntwo\n");
    EXPECT_EQ(Banner->Get_B1Link(), "https://x.example/p?q=1");
    // 1502 and 1504 both open the first link and 1503 the second, so the first address is expected
    // twice.
    EXPECT_TRUE(Press(1502));
    EXPECT_TRUE(Press(1504));
    EXPECT_TRUE(Press(1503));
    EXPECT_EQ(Opened_Urls(),
              (std::vector<std::string>{"https://x.example/p?q=1", "https://x.example/p?q=1", "http://y/"}));
    H().advance(300);
    EXPECT_TRUE(Banner->Get_Active());  // a picture press keeps the banner
}

TEST_F(BannerTest, UnescapingTable) {
    struct Case {
        const char* in;
        const char* url;
        const char* text;
    };
    // Links only turn \\/ into /, texts only turn \\n into a line break, and each leaves the
    // other's escape alone. The third case shows a single pass: two backslashes and a slash become
    // \\/, which is not replaced again.
    const Case cases[] = {
        {"", "", ""},
        {"a\\/b", "a/b", "a\\/b"},
        {"\\\\/", "\\/", "\\\\/"},
        {"x\\ny", "x\\ny", "x\ny"},
        {"\\n\\n", "\\n\\n", "\n\n"},
        {"plain/url", "plain/url", "plain/url"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zrFormBanner::Unescape_Url(c.in), c.url) << c.in;
        EXPECT_EQ(zrFormBanner::Unescape_Text(c.in), c.text) << c.in;
    }
}

TEST_F(BannerTest, EmptyLinksOpenNothing) {
    Receive(R"({"b1":"a","str":""})");
    EXPECT_TRUE(Press(1502));
    EXPECT_TRUE(Press(1503));
    EXPECT_TRUE(Press(1504));
    // False means that the banner does not handle this id, unlike the picture buttons, which are
    // handled even without a link.
    EXPECT_FALSE(Press(1500));
    EXPECT_TRUE(Opened_Urls().empty());
}

TEST_F(BannerTest, EnterSendsServerTimeOnceAndFreesThePanelsLater) {
    Receive(R"({"str":"hi"})");
    H().advance(300);
    bool bSound = false;
    EXPECT_TRUE(Banner->On_ButtonClick(nullptr, 1501, bSound));
    EXPECT_TRUE(bSound);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].usType, Common::ZRC_SERVER_TIME);
    EXPECT_EQ(sent[0].dwDa1, 0);
    // The panels must still exist 600 ms after the press and be gone after 1000 ms, so the release
    // is delayed and not part of the click.
    H().advance(600);
    EXPECT_NE(Banner->Get_FormPanel(), nullptr);
    EXPECT_NE(GUI->Get_Form(Common::ZR_FORM_EVENT_TYPE_1)->Get_FormPanel(), nullptr);
    H().advance(400);
    EXPECT_EQ(Banner->Get_FormPanel(), nullptr);
    EXPECT_EQ(GUI->Get_Form(Common::ZR_FORM_EVENT_TYPE_1)->Get_FormPanel(), nullptr);
    EXPECT_TRUE(Sent().empty());

    // A later banner of the same scene has no panel to show.
    Receive(R"({"b1":"a","str":"again"})");
    // The message is still taken, but the freed panel leaves nothing to open.
    EXPECT_FALSE(Banner->Get_Active());
}

TEST_F(BannerTest, EscapeOnlyClosesAndBadPayloadsAreTaken) {
    // A closed banner leaves escape unhandled, so false is returned.
    EXPECT_FALSE(Banner->On_Escape());
    EXPECT_TRUE(OM->On_RecvMsg(Common::ZRS_BANNER_DATA, 0, 0, nullptr));
    // Valid JSON but not an object: like the null payload before it, it is taken without opening
    // the banner.
    std::string bad = "[1,2]";
    EXPECT_TRUE(OM->On_RecvMsg(Common::ZRS_BANNER_DATA, 0, 0, &bad));
    H().advance(300);
    EXPECT_FALSE(Banner->Get_Active());

    Receive(R"({"str":"hi"})");
    H().advance(300);
    EXPECT_TRUE(Banner->On_Escape());
    H().advance(1000);
    EXPECT_FALSE(Banner->Get_Active());
    // Unlike the enter button, escape keeps the panel even after 1000 ms and sends no message.
    EXPECT_NE(Banner->Get_FormPanel(), nullptr);
    EXPECT_TRUE(Sent().empty());
}

}  // namespace
