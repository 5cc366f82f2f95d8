// The FAQ page: the request on opening, rows built from the reply, and
// what a repeated or empty reply does.
#include <gtest/gtest.h>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "tests/ui/ScreensAdFixture.h"
#include "ui/zrFormFaq.h"

namespace {

using zr::test::ScreensAdFixture;

// Feeds FAQ replies through the object manager and reads the resulting rows back, both from the
// form and from the scene nodes. Receive delivers a JSON text as the FAQ message, Reply builds
// such a text, and Label and Rows look at the widgets themselves. Checking both sides shows that
// the form's row list and the visible list agree. The form pointer is borrowed from the fixture in
// SetUp.
class FaqTest : public ScreensAdFixture {
protected:
    void SetUp() override {
        ScreensAdFixture::SetUp();
        Faq = Form<zrFormFaq>(Common::ZR_FORM_FAQ);
    }
    // The tag and index make each text unique, so rows of two replies can be told apart: Reply(2,
    // "x") gives {"faq":[{"q":"Qx0","a":"Ax0"},{"q":"Qx1","a":"Ax1"}]}, and n = 0 gives an empty
    // array.
    static std::string Reply(int n, const std::string& tag) {
        std::string s = R"({"faq":[)";
        for (int i = 0; i < n; ++i)
            s += (i ? "," : "") + std::string(R"({"q":"Q)") + tag + std::to_string(i) + R"(","a":"A)" + tag +
                 std::to_string(i) + R"("})";
        return s + "]}";
    }
    void Receive(const std::string& json) { EXPECT_TRUE(OM->On_RecvMsg(Common::ZRS_MAIN_FAQ, 0, 0, &json)); }
    std::string Label(plat::Node* row, const char* path) {
        auto* n = row ? row->findChild(path) : nullptr;
        auto* l = n ? n->getComponent<plat::UiLabel>() : nullptr;
        return l ? l->getText() : "<none>";
    }
    // Live rows under the list (template and copies).
    int Rows() {
        auto* sv = Node_Of("SV_06300");
        int n = 0;
        for (size_t i = 0; i < sv->childCount(); ++i)
            if (auto* c = sv->child(i);
                c->name() == "WI_06301" && !c->isDestroyPending() && !c->isDestroyed())
                ++n;
        return n;
    }
    zrFormFaq* Faq = nullptr;
};

TEST_F(FaqTest, ThreeEntriesMakeTheTemplateAndTwoNumberedCopies) {
    Receive(Reply(3, "x"));
    ASSERT_EQ(Faq->Get_RowCount(), 3u);
    struct Row {
        float y;
        const char* num;
        const char* q;
        const char* a;
    };
    // The first row sits at y 0, the second 66 lower and the third another 64 lower, so the
    // spacing is not one constant step.
    const Row rows[] = {{0, "1", "Qx0", "Ax0"}, {-66, "2", "Qx1", "Ax1"}, {-130, "3", "Qx2", "Ax2"}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        plat::Node* r = Faq->Get_Row(i);
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->activeSelf());
        EXPECT_FLOAT_EQ(r->localPosition().y, rows[i].y);
        EXPECT_EQ(r->parent(), Node_Of("SV_06300"));
        EXPECT_EQ(Label(r, "LA_06300"), rows[i].num);
        EXPECT_EQ(Label(r, "LA_06301"), rows[i].q);
        EXPECT_EQ(Label(r, "WI_06302/LA_06302"), rows[i].a);
        EXPECT_EQ(Faq->_Find_Index(r), int(i));
    }
    // The list node is the parent of the rows and not a row itself, so the search answers -1.
    EXPECT_EQ(Faq->_Find_Index(Node_Of("SV_06300")), -1);
    EXPECT_EQ(Rows(), 3);
}

TEST_F(FaqTest, SecondReplyReplacesTheRowsInsteadOfAddingMore) {
    Receive(Reply(3, "x"));
    Receive(Reply(2, "y"));
    H().frame();
    EXPECT_EQ(Faq->Get_RowCount(), 2u);
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(Label(Faq->Get_Row(1), "LA_06301"), "Qy1");
    EXPECT_EQ(Label(Faq->Get_Row(1), "LA_06300"), "2");
}

TEST_F(FaqTest, OpeningAsksOnlyUntilAReplyWithEntriesCame) {
    struct Step {
        const char* reply;  // null: just open again
        bool bAsks;         // the opening after it sends 357
    };
    // The steps share one form and build on each other. An empty array, a missing key and
    // unreadable text all leave the form asking; the first reply with an entry stops it, and the
    // last step shows that it stays stopped.
    const Step steps[] = {
        {nullptr, true},
        {R"({"faq":[]})", true},
        {R"({"other":1})", true},
        {"not json", true},
        {R"({"faq":[{"q":"only"}]})", false},
        {nullptr, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.reply ? s.reply : "(none)");
        if (s.reply) Receive(s.reply);
        // Takes away what was sent earlier, so the next call holds just what this opening sends.
        Sent();
        GUI->Display(Common::ZR_FORM_FAQ, true);
        auto sent = Sent();
        ASSERT_EQ(sent.size(), s.bAsks ? 1u : 0u);
        if (s.bAsks) {
            EXPECT_EQ(sent[0].usType, Common::ZRC_MAIN_FAQ);
        }
    }
    // The one entry without an answer shows an empty answer.
    EXPECT_EQ(Label(Faq->Get_Row(0), "WI_06302/LA_06302"), "");
    // The list is shown from its top.
    auto* sv = Node_Of("SV_06300");
    EXPECT_FLOAT_EQ(sv->localPosition().x, -90);
    EXPECT_FLOAT_EQ(sv->localPosition().y, 114);
    EXPECT_FLOAT_EQ(sv->getComponent<plat::UiPanel>()->vClipOffset.y, -149.1409f);
}

TEST_F(FaqTest, ReplyWithoutPayloadIsTakenAndReloadForgetsTheRows) {
    // The message counts as handled even with a null payload, but it does not count as having
    // received a list.
    EXPECT_TRUE(OM->On_RecvMsg(Common::ZRS_MAIN_FAQ, 0, 0, nullptr));
    EXPECT_FALSE(Faq->Has_Array());
    Receive(Reply(2, "z"));
    EXPECT_TRUE(Faq->Has_Array());
    Faq->ReLoad();
    EXPECT_FALSE(Faq->Has_Array());
    EXPECT_EQ(Faq->Get_RowCount(), 0u);
}

TEST_F(FaqTest, MissingTemplateIsLogged) {
    Node_Of("WI_06301")->setActive(true);
    H().engine().destroyImmediate(Node_Of("WI_06301"));
    Receive(Reply(2, "x"));
    EXPECT_TRUE(Logged_Error("Find WI_06301 == null"));
    EXPECT_EQ(Faq->Get_RowCount(), 0u);
}

TEST_F(FaqTest, CloseAndEscapeReturnToThePersonalMenu) {
    for (bool bEscape : {false, true}) {
        SCOPED_TRACE(bEscape ? "escape" : "close button");
        GUI->Display(Common::ZR_FORM_FAQ, true);
        H().advance(300);
        bool bSound = false;
        EXPECT_TRUE(bEscape ? Faq->On_Escape() : Faq->On_ButtonClick(nullptr, 6300, bSound));
        // The button asks for a click sound through bSound; escape leaves it false.
        EXPECT_EQ(bSound, !bEscape);
        H().advance(300);
        EXPECT_FALSE(Faq->Get_Active());
        EXPECT_TRUE(GUI->Get_Form(Common::ZR_FORM_PERSONAL_MENU)->Get_Active());
        // Closes the menu again, so that in the second pass finding it open proves that escape
        // opened it.
        GUI->Display(Common::ZR_FORM_PERSONAL_MENU, false);
        H().advance(300);
    }
}

}  // namespace
