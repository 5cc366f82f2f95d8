// The horse history page and the pedigree overlay: row texts, the reply kinds
// and their groups, foreign and broken replies, the way back; pedigree label
// ids, the red of repeated names and the two sources.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "race/zrRaceManager.h"
#include "stable/zrBHorseManager.h"
#include "stable/zrFormHorseHistory.h"
#include "stable/zrFormLineage.h"
#include "stable/zrHorse.h"
#include "stable/zrRHorseManager.h"
#include "tests/stable/PeripheryFixture.h"

namespace {

namespace C = Common;
using H9 = zrFormHorseHistory;
using V = std::vector<std::string>;

// These helpers are called on the class without a page, so the test needs no fixture.
TEST(HistoryText, TimeDateAndRate) {
    // The input is in milliseconds and the last field is hundredths: 95230 ms is 1 minute, 35
    // seconds and 230 ms, and the 230 is cut to 23.
    EXPECT_EQ(H9::Race_Time(95230), "01:35:23");
    EXPECT_EQ(H9::Race_Time(0), "00:00:00");
    // The percentage is cut, not rounded: 3 of 7 is 42.86 and gives 42. Zero races must give 0
    // instead of a division by zero.
    EXPECT_EQ(H9::Win_Rate(3, 7), 42);
    EXPECT_EQ(H9::Win_Rate(0, 0), 0);
    EXPECT_EQ(H9::Win_Rate(1, 3), 33);
    // Either separator is accepted, month and day are padded to two digits and a time after the
    // blank is dropped. The calendar is checked too: 29 February passes in 2024 but not in 2026.
    // Text that fails, even by one trailing letter, gives an empty string.
    const struct {
        const char *in, *out;
    } dates[] = {
        {"2026-12-01 10:00:00", "2026-12-01"},
        {"2026/1/5", "2026-01-05"},
        {"2024-02-29", "2024-02-29"},
        {"2026-02-29", ""},
        {"2026-13-01 00:00:00", ""},
        {"yesterday", ""},
        {"", ""},
        {"2026-12-01x", ""},
    };
    for (auto& d : dates) EXPECT_EQ(H9::Race_Date(d.in), d.out) << d.in;
}

// One race as the reply carries it: re_loc is the finishing place and re_time the running time in
// milliseconds.
plat::Json Record(const char* name, int map, int way, int place, int ms,
                  const char* date = "2026-12-01 10:00:00") {
    return {{"name", name},    {"map_no", map}, {"way_no", way},
            {"re_loc", place}, {"re_time", ms}, {"date", date}};
}

// Holds the page, one path catalogue entry and a horse with known totals. The helpers turn a
// group, a row and a column into the label or sprite to look at, and Reply sends records the way
// the server does.
class HistoryTest : public zr::test::PeripheryFixture {
protected:
    void SetUp() override {
        PeripheryFixture::SetUp();
        Page = dynamic_cast<H9*>(Form(C::ZR_FORM_HORSE_HISTORY));
        ASSERT_NE(Page, nullptr);
        // The catalogue text must be in place before Load_PathInfo reads it. Map 1 with way 5 is
        // the only pair given a distance here, so other pairs test the missing entry.
        Put("zrPathInfo.bytes", zrcontent::Json::array({{{"map_no", 1}, {"way_no", 5}, {"dist", 1200}}}));
        ASSERT_TRUE(OM->Get_RaceManager()->Load_PathInfo());
        // Id 7 is also the default id of Reply, so replies belong to this horse unless a test says
        // otherwise.
        Horse.Set_Data(
            plat::Json{{"id", 7}, {"num_race", 7}, {"num_win1", 3}, {"num_win2", 1}, {"rc_sum", 5000}});
        // The horse is handed over before the page is shown, since opening draws its totals and
        // sends its id.
        Page->Set_Horse(C::ZR_FORM_STALL_ACTIVE, &Horse);
    }
    plat::Node* Row(int group, int i) { return Page->Get_List(group)[size_t(i)].Get_Object(); }
    // Column ids are built from the group and the column: group 2, column 3 is 9023. Rows of a
    // group share these ids, so the lookup has to start from the row's own object.
    std::string Cell(int group, int i, int k) { return Label(9000, 9000 + 10 * group + k, Row(group, i)); }
    // The medal sprite uses the number of column 1, so in group 2 both the name label and the
    // medal are 9021; the kind of widget tells them apart.
    bool Medal(int group, int i) { return Shown(Page, "sprite", 9000 + 10 * group + 1, Row(group, i)); }
    // The kind travels as the last argument and is not the group number: kind 0 fills group 1,
    // kind 1 group 3, kind 2 group 4 and kind 3 group 2.
    bool Reply(int kind, std::vector<plat::Json> recs, int id = 7) {
        const std::string text = plat::dumpJson(plat::Json{{"h_h", plat::Json(std::move(recs))}});
        return Recv(C::ZRS_HORSE_HISTORY, id, &text, uint16_t(kind));
    }
    zrHorse Horse;
    H9* Page = nullptr;
};

TEST_F(HistoryTest, OpeningDrawsTheTotalsAndAsks) {
    for (int g = 1; g <= 4; ++g) ASSERT_EQ(Page->Get_List(g).size(), 10u);
    Show(C::ZR_FORM_HORSE_HISTORY, true);
    EXPECT_EQ(Take(), V{"send 565/7/0"});
    // 3 wins of 7 races give 42. Second places do not count, as 4 of 7 would give 57.
    EXPECT_EQ(Label(9000, 9002), "42");
    EXPECT_EQ(Label(9000, 9001), "5000");
    EXPECT_EQ(Label(9000, 9008), "3");
    zrHorse none;
    none.Set_Data(plat::Json{{"id", 8}});
    Page->Set_Horse(C::ZR_FORM_STALL_ACTIVE, &none);
    // The page is hidden first so that the next show is a real opening and draws the new horse.
    // Its record has no race count, which leads to the zero case of the win rate.
    Show(C::ZR_FORM_HORSE_HISTORY, false);
    Show(C::ZR_FORM_HORSE_HISTORY, true);
    EXPECT_EQ(Label(9000, 9002), "0");
}

TEST_F(HistoryTest, KindsFillTheirGroupsWithTheRowTexts) {
    Show(C::ZR_FORM_HORSE_HISTORY, true);
    // The two records take opposite branches. The first has a name, a winning place and a valid
    // date; the second has no name, a place without a medal and a date that can't be read.
    ASSERT_TRUE(Reply(3, {Record("Spring Plate", 1, 5, 1, 95230), Record("", 1, 5, 5, 61000, "bad date")}));
    EXPECT_EQ(Cell(2, 0, 1), "Spring Plate");
    EXPECT_TRUE(Medal(2, 0));
    EXPECT_EQ(Page->Find_Sprite(9021, Row(2, 0))->sprite, "CO_0046");
    EXPECT_EQ(Cell(2, 0, 2), "");
    EXPECT_EQ(Cell(2, 0, 3), "01:35:23");
    EXPECT_EQ(Cell(2, 0, 4), "2026-12-01");
    // Without a race name the row falls back to the course name, followed by the catalogue
    // distance.
    EXPECT_EQ(Cell(2, 1, 1), "Sha Tin Turf 1200M");
    EXPECT_FALSE(Medal(2, 1));
    EXPECT_EQ(Cell(2, 1, 2), "5th");
    EXPECT_EQ(Cell(2, 1, 4), "");
    // Rows past the end of the reply are blank, and a reply of one kind puts nothing into another
    // group.
    EXPECT_EQ(Cell(2, 2, 1), "");
    EXPECT_EQ(Cell(1, 0, 1), "");

    ASSERT_TRUE(Reply(1, {Record("", 3, 4, 2, 1000)}));
    EXPECT_EQ(Cell(3, 0, 1), "Sha Tin Night");  // no catalogue entry: no distance
    EXPECT_EQ(Page->Find_Sprite(9031, Row(3, 0))->sprite, "CO_0047");

    // 15 records meet 10 rows, so R0 to R9 are shown and R10 to R14 are dropped. The leading
    // number must not use up a row, or R0 would move to the second one.
    plat::Json many = plat::Json::array();
    for (int i = 0; i < 15; ++i) many.push_back(Record(("R" + std::to_string(i)).c_str(), 1, 5, 4, 1000));
    many.insert(many.begin(), 3);  // not a record: takes no row
    ASSERT_TRUE(Reply(0, many.get<std::vector<plat::Json>>()));
    EXPECT_EQ(Cell(1, 0, 1), "R0");
    EXPECT_EQ(Cell(1, 9, 1), "R9");
    EXPECT_EQ(Cell(1, 9, 2), "4th");
}

TEST_F(HistoryTest, ForeignBrokenAndEmptyReplies) {
    Show(C::ZR_FORM_HORSE_HISTORY, true);
    ASSERT_TRUE(Reply(2, {Record("Kept", 1, 5, 1, 1000)}));
    ASSERT_TRUE(Reply(0, {Record("Kept too", 1, 5, 1, 1000)}));
    // Cut off inside the array, so parsing fails. The message still counts as handled and an error
    // is logged, but the rows drawn earlier stay.
    const std::string broken = "{\"h_h\": [";
    EXPECT_TRUE(Recv(C::ZRS_HORSE_HISTORY, 7, &broken, 2));
    EXPECT_EQ(Cell(4, 0, 1), "Kept");
    EXPECT_FALSE(Errors.empty());
    // Kinds run from 0 to 3. Kind 4 is accepted as a message and changes no row checked here.
    EXPECT_TRUE(Reply(4, {Record("Ignored", 1, 5, 1, 1000)}));
    EXPECT_EQ(Cell(4, 0, 1), "Kept");
    // Unlike broken text, a missing payload empties the group of its kind: kind 2 clears group 4
    // while group 1 keeps its row.
    EXPECT_TRUE(Recv(C::ZRS_HORSE_HISTORY, 7, nullptr, 2));
    EXPECT_EQ(Cell(4, 0, 1), "");
    EXPECT_EQ(Cell(1, 0, 1), "Kept too");
    // The page shows horse 7, so records for horse 99 are not drawn. Group 1, filled earlier by
    // kind 0, is blanked as well.
    ASSERT_TRUE(Reply(3, {Record("Other horse", 1, 5, 1, 1000)}, 99));
    EXPECT_EQ(Cell(1, 0, 1), "");
    EXPECT_EQ(Cell(2, 0, 1), "");
    EXPECT_FALSE(Recv(C::ZRS_HORSE_HISTORY + 1, 7, nullptr));
}

TEST_F(HistoryTest, BackReturnsToTheOpener) {
    Show(C::ZR_FORM_HORSE_HISTORY, true);
    // Drops the request sent on opening, so that only the click sound is left to compare.
    Take();
    bool bSound = false;
    EXPECT_TRUE(Page->On_ButtonClick(nullptr, 9000, bSound));
    H().advance(300);
    EXPECT_TRUE(bSound);
    EXPECT_EQ(Take(), V{"sound 1"});
    EXPECT_FALSE(Open(C::ZR_FORM_HORSE_HISTORY));
    EXPECT_TRUE(Open(C::ZR_FORM_STALL_ACTIVE));
    EXPECT_FALSE(Page->On_ButtonClick(nullptr, 9001, bSound));
}

// ---------------------------------------------------------------- pedigree

TEST(LineageIds, PathsToLabels) {
    using L = zrFormLineage;
    // Read m as 0 and f as 1, and the letters after the p form a binary number added to the first
    // id of their generation: 8601, 8603, 8607 or 8615. So "pfmm" is 8607 + 4 = 8611 and "pffff"
    // is 8615 + 15 = 8630.
    EXPECT_EQ(L::Label_ID("pm"), 8601);
    EXPECT_EQ(L::Label_ID("pmf"), 8604);
    EXPECT_EQ(L::Label_ID("pfmm"), 8611);
    EXPECT_EQ(L::Label_ID("pffff"), 8630);
    // A path needs one to four letters, each m or f; otherwise the id is 0, which is no label.
    EXPECT_EQ(L::Label_ID("p"), 0);
    EXPECT_EQ(L::Label_ID("pmmmmm"), 0);
    EXPECT_EQ(L::Label_ID("pxm"), 0);
    ASSERT_EQ(L::Paths().size(), 30u);
    // Paths() must keep the order of the label ids, shortest paths first.
    for (size_t i = 0; i < 30; ++i) EXPECT_EQ(L::Label_ID(L::Paths()[i]), 8601 + int32_t(i));
}

class LineageTest : public zr::test::PeripheryFixture {
protected:
    void SetUp() override {
        PeripheryFixture::SetUp();
        Page = dynamic_cast<zrFormLineage*>(Form(C::ZR_FORM_LINEAGE));
        ASSERT_NE(Page, nullptr);
    }
    uint32_t Colour(int32_t id) { return Page->Find_Label(id)->dwColour; }
    // Used after each change of source, so that the checks read what a new opening draws.
    void Reopen() {
        Show(C::ZR_FORM_LINEAGE, false);
        Show(C::ZR_FORM_LINEAGE, true);
    }
    zrFormLineage* Page = nullptr;
};

// Names are compared without regard to case, across generations, but only among paths with the
// same last letter. "pmm" and "pfmm" both end in m and match; "pmm" and "pmf" share a parent and
// still don't.
TEST_F(LineageTest, RepeatsWithinOneLastLetterTurnRed) {
    const uint32_t red = zrFormLineage::COLOUR_REPEAT, plain = zrFormLineage::COLOUR_NAME;
    const struct {
        const char* a;
        const char* b;
        const char* nameA;
        const char* nameB;
        bool red;
    } cases[] = {
        {"pmm", "pfmm", "Storm", "Storm", true}, {"pmm", "pmf", "Storm", "Storm", false},
        {"pmm", "pfmm", "Storm", "sTORM", true}, {"pff", "pffff", "Gale", "Gale", true},
        {"pm", "pf", "Gale", "Gale", false},
    };
    for (auto& c : cases) {
        // Distinct names elsewhere, so only the pair can repeat.
        plat::Json j = plat::Json::object();
        for (const auto& p : zrFormLineage::Paths()) j[p] = "Name " + p;
        j[c.a] = c.nameA;
        j[c.b] = c.nameB;
        Page->Set_Josn(j);
        Reopen();
        EXPECT_EQ(Colour(zrFormLineage::Label_ID(c.a)), c.red ? red : plain) << c.a << " " << c.b;
        EXPECT_EQ(Colour(zrFormLineage::Label_ID(c.b)), c.red ? red : plain) << c.a << " " << c.b;
        // A label outside the pair must stay plain. That is 8630, or 8629 when the pair itself
        // uses "pffff", which owns 8630.
        EXPECT_EQ(Colour(8630 - (c.b == std::string("pffff") ? 1 : 0)), plain);
        EXPECT_EQ(Label(8600, zrFormLineage::Label_ID(c.a)), c.nameA);
    }
}

TEST_F(LineageTest, SourcesAndMissingNames) {
    Page->Set_Josn(plat::Json{{"pm", "Sire"}, {"pfmm", "Dam's dam"}});
    Reopen();
    EXPECT_EQ(Label(8600, 8601), "Sire");
    EXPECT_EQ(Label(8600, 8611), "Dam's dam");
    EXPECT_EQ(Label(8600, 8602), "");
    zrHorse h;
    h.Set_Data(plat::Json{{"id", 3}, {"pm", "North Star"}, {"pffff", "Far Back"}});
    // The horse replaces the earlier object completely: 8611 showed a name from it and is empty
    // after reopening.
    Page->Set_Horse(&h);
    Reopen();
    EXPECT_EQ(Label(8600, 8601), "North Star");
    EXPECT_EQ(Label(8600, 8630), "Far Back");
    EXPECT_EQ(Label(8600, 8611), "");
    // A null horse is allowed and empties all thirty labels.
    Page->Set_Horse(nullptr);
    Reopen();
    for (int32_t id = 8601; id <= 8630; ++id) EXPECT_EQ(Label(8600, id), "") << id;
    bool bSound = false;
    EXPECT_TRUE(Page->On_ButtonClick(nullptr, 8601, bSound));
    EXPECT_TRUE(bSound);
}

}  // namespace

namespace {

// Both horse pages hand their selected horse to the pedigree and the history.
class HorsePagesTest : public zr::test::PeripheryFixture {};

TEST_F(HorsePagesTest, PedigreeAndHistoryTakeThePagesHorse) {
    const struct {
        int32_t page, pedigree, history;
        uint16_t list;
    } cases[] = {{C::ZR_FORM_STALL_ACTIVE, 8103, 8104, C::ZRS_RACE_HORSE},
                 {C::ZR_FORM_STALL_RETIRE, 8203, 8204, C::ZRS_BREED_HORSE}};
    for (auto& c : cases) {
        // The two list messages carry their horses under different keys.
        const char* key = c.list == C::ZRS_RACE_HORSE ? "rhorse" : "bhorse";
        const std::string text = plat::dumpJson(plat::Json{
            {key, plat::Json::array(
                      {plat::Json{{"id", 41}, {"pm", "North Star"}, {"num_race", 4}, {"num_win1", 1}}})}});
        ASSERT_TRUE(Recv(c.list, 3, &text));
        // The selection must be made before the page opens and its buttons are clicked, as the
        // selected horse is the one handed on.
        if (c.list == C::ZRS_RACE_HORSE)
            OM->Get_RHorseManager()->Set_SelID(41);
        else
            OM->Get_BHorseManager()->Set_SelID(41);
        Show(c.page, true);
        H().advance(1000);  // past the action lock
        EXPECT_TRUE(Click(c.page, c.pedigree)) << c.page;
        H().advance(300);
        EXPECT_TRUE(Open(C::ZR_FORM_LINEAGE)) << c.page;
        EXPECT_EQ(Label(8600, 8601), "North Star") << c.page;
        // The pedigree lies over the page and is closed before the page's other button is clicked;
        // the history replaces the page instead.
        Show(C::ZR_FORM_LINEAGE, false);
        H().advance(1000);
        Take();
        EXPECT_TRUE(Click(c.page, c.history)) << c.page;
        H().advance(300);
        EXPECT_TRUE(Open(C::ZR_FORM_HORSE_HISTORY)) << c.page;
        EXPECT_FALSE(Open(c.page)) << c.page;
        EXPECT_EQ(Label(9000, 9002), "25") << c.page;
        auto* h = dynamic_cast<zrFormHorseHistory*>(Form(C::ZR_FORM_HORSE_HISTORY));
        // The opener is stored as the way back, so one history page serves both horse pages.
        EXPECT_EQ(h->Get_BackID(), c.page);
        EXPECT_EQ(Take(), V{"send 565/41/0"}) << c.page;
        Show(C::ZR_FORM_HORSE_HISTORY, false);
    }
}

}  // namespace
