// The top-grade schedule: which row each race of the three lists lands in, the
// badge and name by special race number, the detail panel with its close time,
// the past rows' selection and error line, and when 530 is asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "competitions/zrFormMatchZrList.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "tests/stable/PeripheryFixture.h"
#include "tests/support/ErrorLines.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;
using F = zrFormMatchZrList;

// Recv brings in the lists, Show and Click act on the form, and Row, Label and Find_Sprite read
// back what it displays. Events pile up until Take empties them, so a test that counts sends
// drains the earlier ones first.
class MatchZrListTest : public zr::test::PeripheryFixture {
protected:
    void SetUp() override {
        PeripheryFixture::SetUp();
        OM->Set_Mode(2);
        Set_Clock(1'800'000'000);
        List = dynamic_cast<F*>(Form(C::ZR_FORM_MATCH_ZRLIST));
        ASSERT_NE(List, nullptr);
    }
    // An array of n races whose sp_race runs from sp in steps of 4 (names 1200 + sp / 4 ...).
    static std::string Races(const char* key, int n, int sp, const std::string& extra = "") {
        // extra lands before the closing brace, so it must begin with a comma. With n = 0 the key
        // stays and holds an empty array, unlike a bare {} that lacks the key.
        std::string s = std::string("{\"") + key + "\":[";
        for (int i = 0; i < n; ++i)
            s += std::string(i ? "," : "") + "{\"sp_race\":" + std::to_string(sp + 4 * i) +
                 ",\"year\":2027,\"month\":1,\"day\":" + std::to_string(10 + i) + extra + "}";
        return s + "]}";
    }
    // The starts 400, 300 and 500 keep the names apart: their messages begin at 1300, 1275 and
    // 1325, so a race in the wrong row is told by its name.
    void Lists(int now, int prev, int next) {
        ASSERT_TRUE(Recv(C::ZRS_MATCH_ZR_LIST_NOW, 0, Races("zr_now", now, 400)));
        ASSERT_TRUE(Recv(C::ZRS_MATCH_ZR_LIST_PREV, 0, Races("zr_prev", prev, 300)));
        ASSERT_TRUE(Recv(C::ZRS_MATCH_ZR_LIST_NEXT, 0, Races("zr_next", next, 500)));
    }
    // What row n shows: "-" when disabled, else its date label and name.
    std::string Row(int n) {
        // One number addresses a whole row: button n, date label n and name label n + 1. A missing
        // button reads as "-" too.
        auto* b = List->Find_Button(n);
        if (!b || !b->clickable) return "-";
        return Label(C::ZR_FORM_MATCH_ZRLIST, n) + "|" + Label(C::ZR_FORM_MATCH_ZRLIST, n + 1);
    }
    std::string Name(int sp) { return Msg().Get_Message(sp / 4 + 1200); }
    std::string Today() { return Msg().Get_Message(380); }
    F* List = nullptr;
};

TEST_F(MatchZrListTest, RowsOfTheThreeLists) {
    Show(C::ZR_FORM_MATCH_ZRLIST, true);
    // Today's and coming races share seven rows, today's first. With 9 today, 7 show and no coming
    // race fits; with 3 today and 6 coming, four of the six fill the rest.
    const struct {
        int now, prev, next;
        int today;   // rows of today's races
        int coming;  // rows of coming races after them
        bool prev2;  // row 16711 holds a past race
    } cases[] = {
        {7, 2, 3, 7, 0, true},  {9, 2, 3, 7, 0, true},  {3, 2, 6, 3, 4, true},
        {0, 1, 6, 0, 6, false}, {0, 0, 9, 0, 7, false},
    };
    for (auto& c : cases) {
        // The lists arrive while the form is hidden and are read after the next showing. One form
        // serves all cases, so 0/1/6 must also empty row 16711, which 3/2/6 had filled.
        Show(C::ZR_FORM_MATCH_ZRLIST, false);
        Lists(c.now, c.prev, c.next);
        Show(C::ZR_FORM_MATCH_ZRLIST, true);
        const std::string what =
            std::to_string(c.now) + "/" + std::to_string(c.prev) + "/" + std::to_string(c.next);
        EXPECT_EQ(List->Get_NumNow(), c.today) << what;
        for (int i = 0; i < 7; ++i) {
            const int n = F::TODAY_ROW + 10 * i;
            std::string want = "-";
            // Today's rows carry message 380 in place of a date. Coming races count from the first
            // row after them: in 3/2/6, i = 3 takes coming race 0, dated 2027.1.10.
            if (i < c.today)
                want = Today() + "|" + Name(400 + 4 * i);
            else if (i < c.today + c.coming)
                want = "2027.1." + std::to_string(10 + i - c.today) + "|" + Name(500 + 4 * (i - c.today));
            EXPECT_EQ(Row(n), want) << what << " row " << n;
        }
        // The first past race goes to 16721 and the second to 16711, so a single one leaves 16711
        // disabled.
        EXPECT_EQ(Row(16721), c.prev >= 1 ? "2027.1.10|" + Name(300) : "-") << what;
        EXPECT_EQ(Row(16711), c.prev2 ? "2027.1.11|" + Name(304) : "-") << what;
    }
    // This relies on the last case, 0/0/9, which puts a coming race in the first row; a race of
    // today there gets schedule_table_01.
    EXPECT_EQ(List->Find_Sprite(16732)->sprite, "schedule_table_02") << "a coming row's background";
}

TEST_F(MatchZrListTest, BadgeAndName) {
    // The badge turns between 499 and 500, where the name does: 499 / 4 drops its remainder and
    // gives 1324, while 500 to 503 share 1325.
    const struct {
        int sp;
        const char* badge;
        int msg;
    } cases[] = {{499, "zr", 1324}, {500, "zs", 1325}, {0, "zr", 1200}, {503, "zs", 1325}};
    for (auto& c : cases) {
        EXPECT_STREQ(F::Badge(c.sp), c.badge) << c.sp;
        EXPECT_EQ(F::Name_Message(c.sp), c.msg) << c.sp;
    }
    ASSERT_TRUE(Recv(C::ZRS_MATCH_ZR_LIST_NOW, 0, Races("zr_now", 1, 499)));
    EXPECT_EQ(List->Find_Sprite(16731)->sprite, "zr");
    EXPECT_EQ(Label(C::ZR_FORM_MATCH_ZRLIST, 16732), "Special race");
    ASSERT_TRUE(Recv(C::ZRS_MATCH_ZR_LIST_NOW, 0, Races("zr_now", 1, 500)));
    EXPECT_EQ(List->Find_Sprite(16731)->sprite, "zs");
    EXPECT_EQ(Label(C::ZR_FORM_MATCH_ZRLIST, 16732), "Star race");
    EXPECT_EQ(List->Find_Sprite(16732)->sprite, "schedule_table_01");
}

TEST_F(MatchZrListTest, CloseTime) {
    // Entry closes 15 minutes before the start, wrapping at midnight: 0:00 gives -15 minutes,
    // which becomes 23:45 of the day before. Hours and minutes keep two digits.
    const struct {
        int h, m;
        const char* close;
    } cases[] = {{0, 0, "23 : 45"}, {10, 5, "09 : 50"}, {10, 15, "10 : 00"}, {23, 59, "23 : 44"}};
    for (auto& c : cases) EXPECT_EQ(F::Close_Time(c.h, c.m), c.close) << c.h << ":" << c.m;
}

TEST_F(MatchZrListTest, DetailPanelAndThePastRows) {
    Lists(1, 1, 2);
    Show(C::ZR_FORM_MATCH_ZRLIST, true);
    // A midnight start makes the close time wrap to 23 : 45 while the panel keeps the race's own
    // date. This list replaces the two coming races, and with one race today its first entry lands
    // in row 16741.
    const std::string detail =
        R"({"zr_next":[{"sp_race":8,"year":2027,"month":2,"day":3,"hour":0,"minute":0,"map_no":2,"way_no":4,)"
        R"("sign_max":12,"fee":5000,"control":1,"weather":1}]})";
    ASSERT_TRUE(Recv(C::ZRS_MATCH_ZR_LIST_NEXT, 0, detail));
    ASSERT_TRUE(Click(C::ZR_FORM_MATCH_ZRLIST, 16741));
    EXPECT_TRUE(Shown(List, "sprite", 16743));
    auto* panel = List->Find_Widget(16701);
    EXPECT_TRUE(panel && panel->node()->activeSelf());
    EXPECT_EQ(List->Find_Sprite(16701)->sprite, "path2_4");
    EXPECT_EQ(Label(C::ZR_FORM_MATCH_ZRLIST, 16701), "12");
    EXPECT_EQ(Label(C::ZR_FORM_MATCH_ZRLIST, 16702), "2027/02/03");
    EXPECT_EQ(Label(C::ZR_FORM_MATCH_ZRLIST, 16703), "23 : 45");
    EXPECT_EQ(Label(C::ZR_FORM_MATCH_ZRLIST, 16704), "00 : 00");
    EXPECT_EQ(Label(C::ZR_FORM_MATCH_ZRLIST, 16705), "5000");
    EXPECT_EQ(List->Find_Sprite(16702)->sprite, "manual");
    EXPECT_EQ(List->Find_Sprite(16703)->sprite, "weather02");

    // One past race: in row 16721; 16711 stays empty and disabled, its tap logs.
    ASSERT_TRUE(Click(C::ZR_FORM_MATCH_ZRLIST, 16721));
    EXPECT_TRUE(Shown(List, "sprite", 16723));
    EXPECT_FALSE(Shown(List, "sprite", 16743)) << "one selection";
    EXPECT_EQ(Row(16711), "-");
    zr::test::ErrorLines err;
    // The tap still reaches the handler although the button is not clickable, so the handler
    // itself must turn down a row without a race and keep the selection.
    ASSERT_TRUE(Click(C::ZR_FORM_MATCH_ZRLIST, 16711));
    EXPECT_TRUE(err.has("On_Prev error 0, 1"));
    EXPECT_TRUE(Shown(List, "sprite", 16723)) << "nothing changed";
    EXPECT_FALSE(Click(C::ZR_FORM_MATCH_ZRLIST, 16735));
}

TEST_F(MatchZrListTest, AskedOnANewDayOrWhileAListIsMissing) {
    // Each step depends on what the one before left. The second answers with a past list lacking
    // its key, so that list counts as missing and the third step asks again on the same day.
    const struct {
        const char* what;
        int64_t clock;
        bool ask;
        bool full;  // all three lists arrive after the showing, else one without its key
    } steps[] = {
        {"first showing", 1'800'000'000, true, true},
        {"same day, all held", 1'800'000'100, false, false},
        {"same day, one missing", 1'800'000'200, true, true},
        {"next day", 1'800'000'000 + 86400, true, true},
    };
    for (auto& s : steps) {
        Set_Clock(s.clock);
        Show(C::ZR_FORM_MATCH_ZRLIST, true);
        const V ev = Take();
        EXPECT_EQ(std::count(ev.begin(), ev.end(), "send 530/0/0"), s.ask ? 1 : 0) << s.what;
        if (s.full)
            Lists(2, 2, 2);
        else
            ASSERT_TRUE(Recv(C::ZRS_MATCH_ZR_LIST_PREV, 0, std::string("{}")));
        Show(C::ZR_FORM_MATCH_ZRLIST, false);
        // Dropping the events of the arrival and the hiding keeps the next count to its own
        // showing.
        Take();
    }
    // Close and help.
    Show(C::ZR_FORM_MATCH_ZRLIST, true);
    Take();
    ASSERT_TRUE(Click(C::ZR_FORM_MATCH_ZRLIST, 16702));
    H().advance(300);
    const V ev = Take();
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "rf 25/4"), 1);
    EXPECT_TRUE(Open(C::ZR_FORM_HELP));
    ASSERT_TRUE(Click(C::ZR_FORM_MATCH_ZRLIST, 16701));
    H().advance(300);
    EXPECT_FALSE(Open(C::ZR_FORM_MATCH_ZRLIST));
    // The exact match also shows that closing sends and broadcasts nothing.
    EXPECT_EQ(Take(), V{"sound 1"});
}

}  // namespace
