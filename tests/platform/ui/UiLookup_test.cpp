/*
 * Checks how a widget name is resolved to a node and component, and what trace a lookup leaves in
 * the audit. With a row given, the search stays in that row; otherwise it goes from the panel's
 * own path to deeper levels of the panel and then to other loaded panels. Lookups write to one
 * shared LookupAudit, and Check_Misses turns misses not announced with Expect_Miss into test
 * failures. The last test leaves lookups aside and checks where a grid puts its cells.
 */
#include "platform/ui/UiLookup.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/ui/LookupAudit.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "tests/support/LookupAuditFixture.h"

namespace plat::test {
namespace {

class UiLookups : public LookupAuditTest {
protected:
    void SetUp() override {
        LookupAuditTest::SetUp();
        // LA_00104 is a plain node here but a label in IT_00200, so a lookup that went on past the
        // first name match would show up as a wrong hit.
        panel = Build(
            "panel IT_00100\n"
            "  label LA_00101 text=direct\n"
            "  widget WI_00100\n"
            "    label LA_00102 text=deep\n"
            "    widget WI_00101P\n"
            "      label LA_00103 text=inrow\n"
            "  node LA_00104\n"
            "  node TR_00105 active=false\n");
        ASSERT_TRUE(panel);
        ASSERT_TRUE(Build("panel IT_00200\n  label LA_00201 text=elsewhere\n  label LA_00104 text=other\n"));
        row = panel->findChild("WI_00100/WI_00101P");
    }
    Node* panel = nullptr;
    Node* row = nullptr;
};

TEST_F(UiLookups, FollowsRowPanelBelowPanelThenLoaded) {
    struct Case {
        UiKind kind;
        const char* name;
        bool useRow;
        bool hit;
        UiScope scope;
        const char* text;  // label text when hit
    } cases[] = {
        {UiKind::Label, "LA_00101", false, true, UiScope::PanelPath, "direct"},
        {UiKind::Label, "WI_00100/LA_00102", false, true, UiScope::PanelPath, "deep"},
        {UiKind::Label, "LA_00102", false, true, UiScope::PanelDeep, "deep"},
        {UiKind::Label, "LA_00201", false, true, UiScope::Loaded, "elsewhere"},
        // Under the panel but without a label: none, and no search further.
        {UiKind::Label, "LA_00104", false, false, UiScope::PanelPath, ""},
        {UiKind::Label, "LA_00103", true, true, UiScope::Row, "inrow"},
        // A row lookup never falls back to the panel.
        {UiKind::Label, "LA_00101", true, false, UiScope::Row, ""},
        {UiKind::Label, "LA_09999", false, false, UiScope::None, ""},
        {UiKind::Widget, "LA_00101", false, true, UiScope::PanelPath, "direct"},  // a label is a widget
        {UiKind::Transform, "TR_00105", false, true, UiScope::PanelPath, ""},
        {UiKind::Button, "LA_00101", false, false, UiScope::PanelPath, ""},
    };
    for (const auto& c : cases) {
        // Several cases miss on purpose, and an undeclared miss fails the test. Declaring a name
        // that is then found does no harm.
        Expect_Miss(c.name);
        UiFound f = uiLookup(c.kind, c.name, panel, c.useRow ? row : nullptr, "test");
        EXPECT_EQ(f.hit, c.hit) << c.name;
        EXPECT_EQ(f.eScope, c.scope) << c.name;
        // The cast gives null for a null pointer or for a component that is no label, so the text
        // column counts only where a label came back.
        if (auto* l = dynamic_cast<UiLabel*>(f.pComp)) {
            EXPECT_EQ(l->getText(), c.text) << c.name;
        }
        // A transform lookup is after the node itself. TR_00105 is found although it is inactive.
        if (c.kind == UiKind::Transform) {
            EXPECT_TRUE(f.pNode);
        }
    }
    auto& recs = LookupAudit::Instance().Records();
    // Records stand in call order, one for each case, so index 3 is the LA_00201 case and index 6
    // the LA_00101 case with a row. A case inserted before them shifts these indexes.
    ASSERT_EQ(recs.size(), std::size(cases));
    EXPECT_EQ(recs[3].kind, "label");
    EXPECT_EQ(recs[3].name, "LA_00201");
    // The scope text names the panel the search started from, although the label itself was found
    // in IT_00200.
    EXPECT_EQ(recs[3].scope, "loaded IT_00100");
    EXPECT_EQ(recs[3].caller, "test");
    EXPECT_TRUE(recs[3].hit);
    EXPECT_EQ(recs[6].scope, "row WI_00101P");
    EXPECT_FALSE(recs[6].hit);
}

TEST_F(UiLookups, IdLookupAndNoPanel) {
    // Kind and id are first made into a name: a label with id 101 is LA_00101, a direct child of
    // the panel.
    EXPECT_EQ(uiLookupId(UiKind::Label, 101, panel).eScope, UiScope::PanelPath);
    EXPECT_TRUE(uiFind<UiLabel>(UiKind::Label, "LA_00102", panel));
    // LA_00101 is loaded, yet a lookup without a panel does not find it among the loaded panels.
    Expect_Miss("LA_00101");
    UiFound f = uiLookupId(UiKind::Label, 101, nullptr);
    EXPECT_FALSE(f.hit);
    EXPECT_EQ(f.eScope, UiScope::NoPanel);
    EXPECT_EQ(LookupAudit::Instance().Records().back().scope, "no panel");
}

TEST_F(UiLookups, AnUndeclaredMissFailsTheTestWithTheNearestNames) {
    // One digit is short, so no node matches and the message lists labels with similar names. The
    // expected text needs to be just a part of the message, so whatever follows the second name is
    // left open.
    uiLookup(UiKind::Label, "LA_0010", panel);
    EXPECT_NONFATAL_FAILURE(Check_Misses(),
                            "lookup missed: label LA_0010 in none IT_00100 (nearest: LA_00101, LA_00102");
    // A declared miss passes; the records were consumed above.
    Expect_Miss("LA_0999");
    uiLookup(UiKind::Label, "LA_0999", panel);
    Check_Misses();
    // Neither panel holds a grid, so there is no name to suggest and the message says so. The
    // caller passed to the lookup is carried into the message too.
    uiLookup(UiKind::Grid, "Grid_00100", panel, nullptr, "zrFormX::ReLoad");
    EXPECT_NONFATAL_FAILURE(Check_Misses(), "by zrFormX::ReLoad (no grid is loaded)");
}

// The audit outlives a test: a miss an earlier test left in it (that test had
// no audit fixture) fails no later test, even one whose SetUp skips the base's.
TEST(LookupAuditFixture, ANewTestStartsWithoutAnEarlierTestsMisses) {
    LookupAudit::Instance().Record({"button", "BU_03601", "none IT_03600", "", false});
    struct SkipsBaseSetUp : LookupAuditTest {
        void SetUp() override {}
        void TestBody() override {}
        using LookupAuditTest::Check_Misses;
    } next;
    // This SetUp does nothing, so the stale miss must be gone without its help; otherwise the
    // check that follows would fail this test.
    next.SetUp();
    next.Check_Misses();
    EXPECT_EQ(LookupAudit::Instance().Total(), 0u);
}

TEST_F(UiLookups, AuditKeepsTheNewestRecordsWithinItsLimit) {
    auto& audit = LookupAudit::Instance();
    audit.setLimit(2);
    Expect_Miss("LA_09991");
    uiLookup(UiKind::Label, "LA_09991", panel);
    uiLookup(UiKind::Label, "LA_00101", panel);
    uiLookup(UiKind::Label, "LA_00102", panel);
    // The audit is shared between tests, so the limit is raised before the checks: a failed ASSERT
    // returns at once and would leave a limit of 2 for later tests. Raising it does not bring back
    // the dropped record.
    audit.setLimit(100000);
    ASSERT_EQ(audit.Records().size(), 2u);
    EXPECT_EQ(audit.Records().front().name, "LA_00101");
    // The limit cuts the stored records, not the totals. The oldest record, the missed LA_09991,
    // is gone, but three lookups and one miss are still counted.
    EXPECT_EQ(audit.Total(), 3u);
    EXPECT_EQ(audit.missTotal(), 1u);
}

TEST_F(UiLookups, GridLaysOutCells) {
    // Cells count from 0, and y falls going down. With perLine=3, cell 4 is column 1 of row 1, at
    // 100, -50; with perLine=0 the line never wraps, so it is at 4 * 100 = 400. In a vertical grid
    // perLine counts down a column: cell 3 of columns of 2 is again column 1, row 1.
    struct Case {
        const char* props;
        int cell;
        Vec3 at;
    } cases[] = {
        {"perLine=3", 4, {100, -50, 0}},
        {"perLine=0", 4, {400, 0, 0}},
        {"arrangement=vertical perLine=2", 3, {100, -50, 0}},
        {"arrangement=vertical", 3, {0, -150, 0}},
    };
    int i = 0;
    for (const auto& c : cases) {
        std::string text =
            "grid Grid_0" + std::to_string(++i) + " cellWidth=100 cellHeight=50 " + c.props + "\n";
        // C1 is inactive, so the shift by one used below holds from cell 1 on; cell 0 is still
        // child 0.
        for (int k = 0; k < 6; ++k)
            text += "  widget C" + std::to_string(k) + (k == 1 ? " active=false\n" : "\n");
        Node* g = Build(text);
        ASSERT_TRUE(g);
        g->getComponent<UiGrid>()->Reposition();
        // The inactive child takes no cell, so child k+1 fills cell k.
        EXPECT_EQ(g->child(static_cast<size_t>(c.cell) + 1)->localPosition(), c.at) << c.props;
    }
}

}  // namespace
}  // namespace plat::test
