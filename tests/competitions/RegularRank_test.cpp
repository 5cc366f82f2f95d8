// The season ranking: the own standing and countdown, when the ranking and the
// daily lists are asked, the podium and the 47 fixed rows, the dated winner and
// log rows, and the buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "competitions/zrFormRegularRank.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "stable/zrCharManager.h"
#include "tests/stable/PeripheryFixture.h"
#include "tests/support/ErrorLines.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;

// The clock stands at 16:00 in UTC+8, so the next local midnight is 28800 seconds away. The daily
// request steps and the dated rows are worked out from that moment, and changing it means
// recalculating both.
class RegularRankTest : public zr::test::PeripheryFixture {
protected:
    void SetUp() override {
        PeripheryFixture::SetUp();
        OM->Set_Mode(2);
        Set_Clock(1'800'000'000);  // 2027-01-15 16:00 at UTC+8
        Rank = dynamic_cast<zrFormRegularRank*>(Form(C::ZR_FORM_REGULAR_RANK));
        ASSERT_NE(Rank, nullptr);
    }
    zrCharData* PD() { return OM->Get_CharManager()->Get_PData(); }
    static int Count(const V& ev, const std::string& e) { return int(std::count(ev.begin(), ev.end(), e)); }
    // A reply holding one array of n entries made by f(i).
    template <class F>
    static std::string Reply(const char* key, int n, F f) {
        // Puts a comma before each entry but the first, so n = 0 gives a valid empty array. The
        // text from f goes in unescaped and must be valid JSON itself.
        std::string s = std::string("{\"") + key + "\":[";
        for (int i = 0; i < n; ++i) s += (i ? "," : "") + f(i);
        return s + "]}";
    }
    // The rows repeat the same label ids, so the search is confined to the node of row k. The
    // index is unchecked and must be below the size of the list.
    std::string RowLabel(const std::vector<zrObject>& rows, size_t k, int id) {
        return Label(C::ZR_FORM_REGULAR_RANK, id, rows[k].Get_Object());
    }
    zrFormRegularRank* Rank = nullptr;
};

// A bonus of 0 hides the place: rank 7 shows as "---" with no bonus and as "7" with a bonus of 12.
// The countdown changes form above 86400 seconds and is empty at zero or below.
TEST_F(RegularRankTest, OwnStandingAndCountdown) {
    const struct {
        int bonus, rank;
        int64_t left;
        const char* place;
        std::string time;
    } cases[] = {
        {0, 7, 86400, "---", "24:00:00"},
        {12, 7, 86401, "7", "1 days 0 hours left"},
        {3, 40, 61, "40", "00:01:01"},
        {3, 40, 0, "40", ""},
        {3, 40, -5, "40", ""},
    };
    for (auto& c : cases) {
        PD()->iBonus = c.bonus;
        PD()->iRank = c.rank;
        PD()->NumReRace = 9;
        OM->Get_ServerManager()->Get_Setting().iReEndSec = int32_t(Server_Now() + c.left);
        Show(C::ZR_FORM_REGULAR_RANK, true);
        EXPECT_EQ(Label(2700, 2701), c.place) << c.left;
        EXPECT_EQ(Label(2700, 2702), std::to_string(c.bonus));
        EXPECT_EQ(Label(2700, 2703), "9");
        EXPECT_EQ(Label(2700, 2704), c.time) << c.left;
        // Hiding the form makes the next case a new showing, which is what draws its values.
        Show(C::ZR_FORM_REGULAR_RANK, false);
    }
    // Every device second while hidden, and on code 26.
    OM->Get_ServerManager()->Get_Setting().iReEndSec = Server_Now() + 100;
    Set_Clock(Server_Now() + 1);
    // One of the 100 seconds has passed, and the 99 left read "00:01:39" although the form is
    // hidden.
    Rank->Update();
    EXPECT_EQ(Label(2700, 2704), "00:01:39");
    // The own standing is drawn together with the countdown, so a second Update within the same
    // second leaves the old place, and only the broadcast brings "---".
    PD()->iBonus = 0;
    Rank->Update();
    EXPECT_EQ(Label(2700, 2701), "40") << "once a second";
    GUI->On_Action(C::ZRA_RF_REGULAR_DATA, 0, nullptr);
    EXPECT_EQ(Label(2700, 2701), "---");
}

// The ranking is asked again only when more than 300 seconds have passed since it was last asked:
// 300 is silent, 301 asks, and 400 is silent because just 99 have passed since then. The two daily
// lists ignore that interval and go by the calendar date in UTC+8.
TEST_F(RegularRankTest, RankingEvery300SecondsDailyListsOncePerDay) {
    const struct {
        int64_t at;  // seconds after the first showing
        bool rank, daily;
    } steps[] = {
        {0, true, true},       {300, false, false}, {301, true, false},
        {400, false, false},   {28800, true, true},  // 2027-01-16 00:00 at UTC+8
        {28900, false, false},
    };
    const int64_t t0 = Server_Now();
    for (auto& s : steps) {
        // The offsets count from the first showing, not from the step before.
        Set_Clock(t0 + s.at);
        Take();
        Show(C::ZR_FORM_REGULAR_RANK, true);
        const V ev = Take();
        EXPECT_EQ(Count(ev, "send 388/0/0"), s.rank ? 1 : 0) << s.at;
        EXPECT_EQ(Count(ev, "send 384/0/0"), s.daily ? 1 : 0) << s.at;
        EXPECT_EQ(Count(ev, "send 386/0/0"), s.daily ? 1 : 0) << s.at;
        Show(C::ZR_FORM_REGULAR_RANK, false);
    }
}

TEST_F(RegularRankTest, PodiumAndFixedRows) {
    const auto& rows = Rank->Get_List();
    // The rows exist before any reply has come. A reply only fills them in.
    ASSERT_EQ(rows.size(), 47u);
    for (size_t r = 0; r < rows.size(); ++r) {
        // A row's id is its zero-based index in the reply. The first three entries go to the
        // podium, so row 0 has id 3 and shows the 4th place, and row 46 has id 49 and shows the
        // 50th.
        EXPECT_EQ(rows[r].Get_ID(), int(r) + 3);
        EXPECT_FLOAT_EQ(rows[r].Get_Object()->localPosition().y, 30.f - 30.f * float(r));
        EXPECT_EQ(Shown(Rank, "sprite", 2705, rows[r].Get_Object()), r % 2 == 1) << r;
    }
    auto entry = [](int i) {
        return "{\"n\":\"P" + std::to_string(i + 1) + "\",\"b\":" + std::to_string(900 - i) + "}";
    };
    // Entry i carries the bonus 900 - i, so the last row shows 900 - 49 = 851. The reply has 60
    // entries to prove that the ten beyond the rows add nothing.
    ASSERT_TRUE(Recv(C::ZRS_REGULAR_RANK_DATA, 0, Reply("re_list", 60, entry)));
    EXPECT_EQ(Label(2700, 2706), "P1");
    EXPECT_EQ(Label(2700, 2707), "900");
    EXPECT_EQ(Label(2700, 2709), "P2");
    EXPECT_EQ(Label(2700, 2712), "898");
    EXPECT_EQ(RowLabel(rows, 0, 2713), "4th");
    EXPECT_EQ(RowLabel(rows, 0, 2714), "P4");
    EXPECT_EQ(RowLabel(rows, 46, 2713), "50th");
    EXPECT_EQ(RowLabel(rows, 46, 2715), "851");
    EXPECT_EQ(rows.size(), 47u) << "entries past 50 dropped";

    // Written over, never blanked.
    auto other = [](int i) { return "{\"n\":\"Q" + std::to_string(i + 1) + "\",\"b\":1}"; };
    ASSERT_TRUE(Recv(C::ZRS_REGULAR_RANK_DATA, 0, Reply("re_list", 5, other)));
    // Five entries reach the podium and the first two rows. Row 2 would need a sixth and keeps its
    // name from the earlier reply.
    EXPECT_EQ(RowLabel(rows, 1, 2714), "Q5");
    EXPECT_EQ(RowLabel(rows, 2, 2714), "P6");
    // The capture has to be in place before the broken reply arrives, since the error line is
    // written while the reply is handled.
    zr::test::ErrorLines err;
    ASSERT_TRUE(Recv(C::ZRS_REGULAR_RANK_DATA, 0, std::string("{\"re_list\":[")));
    // A reply that cannot be parsed still counts as handled, and the podium keeps its last names.
    EXPECT_EQ(Label(2700, 2706), "Q1");
    EXPECT_TRUE(err.has("Recv_RankData error"));
}

TEST_F(RegularRankTest, WinnerAndLogRows) {
    const int64_t s = 1'800'000'000 - 57600 + 600;  // 2027-01-15 00:10 at UTC+8: the day before after - 900
    // The shown date is that of the time less 900 seconds: 00:10 on the 15th becomes 23:55 on the
    // 14th. The second entry is one day later and so shows the 15th.
    ASSERT_TRUE(Recv(C::ZRS_REGULAR_RANK_WIN, 0, Reply("re_win", 2, [&](int i) {
                         return "{\"id\":" + std::to_string(10 + i) +
                                ",\"s\":" + std::to_string(s + 86400 * i) + ",\"n\":\"W" + std::to_string(i) +
                                "\",\"b\":" + std::to_string(50 + i) + "}";
                     })));
    const auto& w = Rank->Get_WList();
    ASSERT_EQ(w.size(), 2u);
    // Here the row id is the "id" of the entry, 10 + i, unlike the fixed ranking rows, which are
    // numbered by position.
    EXPECT_EQ(w[1].Get_ID(), 11);
    EXPECT_FLOAT_EQ(w[1].Get_Object()->localPosition().y, 120);
    EXPECT_EQ(RowLabel(w, 0, 2731), "2027-01-14");
    EXPECT_EQ(RowLabel(w, 1, 2731), "2027-01-15");
    EXPECT_EQ(RowLabel(w, 1, 2732), "W1");
    EXPECT_EQ(RowLabel(w, 1, 2733), "51");

    const struct {
        int r;
        bool sprite;
        const char* pic;
        const char* place;
    } places[] = {{1, true, "CO_0046", nullptr},
                  {2, true, "CO_0047", nullptr},
                  {3, false, nullptr, "3"},
                  {12, false, nullptr, "12"}};
    // The four entries share their time and differ in place and in "w3", which equals the entry's
    // index. One reply thus covers both ways of showing a place and both signs of the remainder.
    const std::string log = Reply("re_log", 4, [&](int i) {
        return "{\"id\":" + std::to_string(i) + ",\"s\":" + std::to_string(s) +
               ",\"r\":" + std::to_string(places[i].r) + ",\"w1\":2,\"w2\":1,\"w3\":" + std::to_string(i) +
               ",\"nr\":5,\"b\":" + std::to_string(10 * i) + "}";
    });
    ASSERT_TRUE(Recv(C::ZRS_REGULAR_RANK_LOG, 0, log));
    const auto& p = Rank->Get_PList();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_FLOAT_EQ(p[2].Get_Object()->localPosition().y, -210);
    for (size_t i = 0; i < 4; ++i) {
        plat::Node* row = p[i].Get_Object();
        // Within a row a sprite and a label share the id 2721, so the kind has to be named. Places
        // 1 and 2 show the sprite and hide label 2722; from place 3 on it is the other way round.
        EXPECT_EQ(Shown(Rank, "sprite", 2721, row), places[i].sprite) << i;
        EXPECT_EQ(Shown(Rank, "label", 2722, row), !places[i].sprite) << i;
        if (places[i].pic) {
            EXPECT_EQ(Rank->Find_Sprite(2721, row)->sprite, places[i].pic) << i;
        }
        if (places[i].place) {
            EXPECT_EQ(RowLabel(p, i, 2722), places[i].place) << i;
        }
        EXPECT_EQ(RowLabel(p, i, 2721), "2027-01-14");
    }
    // The others are "nr" less the three counted places: 5 - 2 - 1 - 0 = 2 in the first row. In
    // the last row 5 - 2 - 1 - 3 = -1 is raised to 0.
    EXPECT_EQ(RowLabel(p, 0, 2723), "1st 2  2nd 1  3rd 0  others 2");
    EXPECT_EQ(RowLabel(p, 3, 2723), "1st 2  2nd 1  3rd 3  others 0") << "negative others show 0";

    // Empty or broken replies keep the rows; a new one replaces them.
    for (std::string keep : {"{\"re_log\":[]}", "{}", "[", "{\"re_log\":{}}"}) {
        ASSERT_TRUE(Recv(C::ZRS_REGULAR_RANK_LOG, 0, keep));
        EXPECT_EQ(Rank->Get_PList().size(), 4u) << keep;
    }
    // The entry holds nothing but its place, so absent keys must not cost the row. A size of 1
    // rather than 5 shows that the old rows were replaced, not added to.
    ASSERT_TRUE(
        Recv(C::ZRS_REGULAR_RANK_LOG, 0, Reply("re_log", 1, [](int) { return std::string("{\"r\":5}"); })));
    EXPECT_EQ(Rank->Get_PList().size(), 1u);
}

TEST_F(RegularRankTest, Buttons) {
    Show(C::ZR_FORM_REGULAR_RANK, true);
    Take();
    const struct {
        int id;
        const char* help;  // the help code broadcast, or null
        int text;          // message in label 2708, 0 none
    } cases[] = {{2701, "rf 25/1", 0},
                 {2702, "rf 25/0", 0},
                 {2703, nullptr, 236},
                 {2704, nullptr, 235},
                 {2705, nullptr, 235}};
    for (auto& c : cases) {
        // Blanks the message label before each press. 2704 and 2705 expect the same message, so a
        // text left by the first would hide a second button that does nothing.
        Rank->Set_Field(2708, "");
        ASSERT_TRUE(Click(C::ZR_FORM_REGULAR_RANK, c.id));
        H().advance(300);
        const V ev = Take();
        if (c.help) {
            EXPECT_EQ(Count(ev, c.help), 1) << c.id;
            EXPECT_TRUE(Open(C::ZR_FORM_HELP)) << c.id;
            Show(C::ZR_FORM_HELP, false);
        } else {
            EXPECT_EQ(Label(2700, 2708), Msg().Get_Message(c.text)) << c.id;
        }
    }
    // 2706 names a label on this form but no button that can be pressed, so the click is not
    // taken.
    EXPECT_FALSE(Click(C::ZR_FORM_REGULAR_RANK, 2706));
    EXPECT_TRUE(Rank->On_Escape());
    H().advance(300);
    EXPECT_TRUE(Open(C::ZR_FORM_REGULAR_MENU));
    EXPECT_FALSE(Open(C::ZR_FORM_REGULAR_RANK));
}

}  // namespace
