/*
 * Drives whole pages of Forms.scene through tween triggers and simulated clicks: a list page opens
 * and closes, a second panel covers it, and a list is filled from a row template. The tests start
 * from the scene loaded in SetUp, call Play to set tweens going, then advance the clock past their
 * end before they click or read the screen.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiLookup.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiPlayTween.h"
#include "platform/ui/UiRows.h"
#include "tests/support/LookupAuditFixture.h"
#include "tests/support/UiSinkRecorder.h"

namespace plat::test {
namespace {

class UiForms : public LookupAuditTest {
protected:
    void SetUp() override {
        LookupAuditTest::SetUp();
        // A failed load is a fatal failure, and gtest then skips the test body, so the tests can
        // use nodes found by name without checking them first.
        ASSERT_TRUE(Load("Forms.scene"));
        H().frame();
    }
    // Opens or closes `panel` the way a form does: a temporary trigger on
    // `from` aimed at it, destroyed at once; the tweens run on.
    void Play(const char* from, const char* panel, bool bForward) {
        Node* host = E().find<Node>(from);
        auto* t = host->addComponent<UiPlayTween>();
        t->Target = Handle<Node>(E().find<Node>(panel));
        // A play on an inactive target starts no tween, so the trigger has to switch the page on
        // first.
        t->enableThenPlay = true;
        t->Play(bForward);
        E().destroyImmediate(t);
    }
};

TEST_F(UiForms, TemporaryTriggerOpensAndClosesPages) {
    Node* list = E().find<Node>("IT_04900");
    EXPECT_TRUE(uiIsClosed(list));
    Play("IT_00200", "IT_04900", true);
    H().advance(400);
    EXPECT_FALSE(uiIsClosed(list));
    ASSERT_TRUE(Driver().Click("BU_04900"));

    Play("IT_00200", "IT_20200", true);  // the wait box comes up over everything
    H().advance(300);
    // The page is still open at this point; the click is refused because another panel lies on
    // top. Once that panel is closed the same click goes through.
    EXPECT_EQ(Driver().Click("BU_04900").why, "BU_04900 is covered by IT_20200");
    Play("IT_00200", "IT_20200", false);
    H().advance(300);
    EXPECT_TRUE(Driver().Click("BU_04900"));

    Play("IT_00200", "IT_04900", false);
    H().advance(400);
    EXPECT_TRUE(uiIsClosed(list));
    EXPECT_EQ(list->localPosition().x, 500);
    EXPECT_EQ(Driver().Click("BU_04900").why, "BU_04900 is hidden (IT_04900 is closed)");
}

TEST_F(UiForms, RowsFromTheTemplateOpenByTheirOwnTrigger) {
    UiSinkRecorder sink;
    Node* panel = E().find<Node>("IT_04900");
    Play("IT_00200", "IT_04900", true);
    H().advance(400);
    Node* tmpl = uiLookup(UiKind::Widget, "WI_04901P", panel).pNode;
    ASSERT_TRUE(tmpl);
    uiHideTemplates(panel);
    for (int i = 0; i < 3; ++i) {
        Node* row = uiDuplicate(tmpl, 0, -98.f * static_cast<float>(i));
        row->setName("WI_04901");
        // A duplicate takes over the active state of its template, which was just hidden, so the
        // row has to be switched on itself.
        row->setActive(true);
        // The rows hold labels of the same name, so the search is confined to this row; the panel
        // alone could not tell them apart.
        auto* l = uiFind<UiLabel>(UiKind::Label, "LA_04901", panel, row);
        ASSERT_TRUE(l);
        l->setText("horse " + std::to_string(i));
    }
    E().find<Node>("Grid_04900")->getComponent<UiGrid>()->Reposition();
    ASSERT_TRUE(Driver().Click("WI_04901"));
    // One click gives one event although three rows share the name. The code-made trigger that
    // opened the page adds none.
    EXPECT_EQ(sink.Events, std::vector<std::string>{"tween WI_04901"});
    H().advance(300);
    std::string screen = Driver().Screen();
    EXPECT_NE(screen.find("[IT_04900]\n"
                          "  LA_04900 \"List\"\n"
                          "      WI_04901 touch\n"
                          "        LA_04901 \"horse 0\"\n"
                          "      WI_04901 touch\n"),
              std::string::npos)
        << screen;
    EXPECT_EQ(screen.find("\"name\""), std::string::npos) << screen;  // the template stays hidden
}

}  // namespace
}  // namespace plat::test
