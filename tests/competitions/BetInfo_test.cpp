// The betting form: the pair numbering, the buttons a field enables, the
// check orders of the three bet kinds, optimistic and answered stakes, the
// stake-unit cycle, the clear, and the world's refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "competitions/zrBetManager.h"
#include "competitions/zrFormBetInfo.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrProfile.h"
#include "stable/zrCharManager.h"
#include "tests/stable/PeripheryFixture.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;
using F = zrFormBetInfo;
// Several expectations and JSON texts below spell this number out as 77, as in "send 873/77/0", so
// a change here has to be carried into them by hand.
constexpr int kNo = 77;

// Joins n copies of v without quoting them, so a string element must bring its own quotes:
// Array(2, "4") gives [4,4] and Array(2, "\"N\"") gives ["N","N"]. With n at 0 the result is [].
std::string Array(int n, const std::string& v) {
    std::string s = "[";
    for (int i = 0; i < n; ++i) s += (i ? "," : "") + v;
    return s + "]";
}

// Drives the form with injected server answers through Recv and reads it back from its labels,
// buttons and totals. Take returns what was sent or played since its previous call, so a bare
// Take() drops earlier entries before a step whose traffic is compared.
class BetInfoTest : public zr::test::PeripheryFixture {
protected:
    // Level 10 passes the level check that level 1 fails with message 290, so a test that sets
    // nothing else can stake. 501 reappears in the logged refusal texts, and 100 is the stake unit
    // behind most of the totals.
    void SetUp() override {
        PeripheryFixture::SetUp();
        Bet = dynamic_cast<F*>(Form(C::ZR_FORM_BET_INFO));
        ASSERT_NE(Bet, nullptr);
        OM->Get_CharManager()->Get_PData()->iLevel = 10;
        OM->Get_CharManager()->Get_PData()->iCharID = 501;
        OM->Get_Profile()->Set_BetCash(100);
    }
    // The race listed with a field of iMax starting in lead seconds, the form opened on it.
    void Open_Form(int iMax, int lead = 5000) {
        const std::string list = "{\"bet_list\":[{\"t\":1,\"no\":" + std::to_string(kNo) +
                                 ",\"ma\":" + std::to_string(iMax) +
                                 ",\"h\":10,\"mi\":5,\"se\":" + std::to_string(Server_Now() + lead) + "}]}";
        ASSERT_TRUE(Recv(C::ZRS_BET_LIST, 0, list));
        // The race number goes in before the form is shown, because showing it sends request 873
        // carrying that number. The Take between them leaves that request as the one entry
        // compared.
        Bet->Set_RaceNo(kNo);
        Take();
        Show(C::ZR_FORM_BET_INFO, true);
        EXPECT_EQ(Take(), V{"send 873/77/0"});
        EXPECT_TRUE(Msg().Is_Wait());
    }
    // The limit travels as the second argument of Recv, not in the text; Data carries its limit
    // inside the JSON instead.
    void Info(int limit, const std::string& odds = "", int race = kNo) {
        // A non-empty odds replaces both default arrays and is spliced in right after the name
        // array, so it must begin with a comma.
        const std::string text =
            "{\"race_no\":" + std::to_string(race) + ",\"name\":" + Array(12, "\"N\"") +
            (odds.empty() ? ",\"win\":" + Array(12, "2.5") + ",\"qin\":" + Array(66, "4") : odds) + "}";
        ASSERT_TRUE(Recv(C::ZRS_BET_INFO, limit, text));
    }
    // Stakes win0 on runner 0 and lists nothing else, so the total staked becomes win0.
    void Data(int limit, int win0) {
        const std::string text = "{\"race_no\":77,\"li_cash\":" + std::to_string(limit) + ",\"win\":[" +
                                 std::to_string(win0) + "],\"qin\":[]}";
        ASSERT_TRUE(Recv(C::ZRS_BET_DATA, 0, text));
    }
    // Hands the id straight to the form's handler, so no look at the button's clickable flag
    // happens here. The sound flag is dropped.
    bool Click(int id) {
        bool b = false;
        return Bet->On_ButtonClick(nullptr, id, b);
    }
    // Searches the whole list, so a match left by an earlier step counts as well.
    bool Has_Error(const std::string& part) const {
        for (const auto& e : Errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }
    // Labels and buttons are looked up separately and may share a number: 13203 is the start time
    // as a label and the clear as a button.
    std::string Text(int id) { return Label(C::ZR_FORM_BET_INFO, id); }
    // The number behind a label, which its text may shorten: a total of 3500 is shown as "3.5K".
    int Kept(int id) { return Bet->Find_Label(id)->iValue; }
    bool Enabled(int id) { return Bet->Find_Button(id)->clickable; }
    std::string Box() { return Msg().Get_Text(); }
    // Builds the expected box text. Just the first {0} is replaced, and arg is ignored when the
    // message has no placeholder.
    std::string Message(int no, const std::string& arg = "") {
        std::string t = Msg().Get_Message(no);
        if (auto p = t.find("{0}"); p != std::string::npos) t.replace(p, 3, arg);
        return t;
    }
    F* Bet = nullptr;
};

// Pairs are numbered row by row with the lower runner first: (0,1) to (0,11) take 0 to 10, (1,2)
// starts the next row at 11, and (10,11) ends at 65. Twelve runners give 12 * 11 / 2 = 66.
TEST(BetPair, EveryIndexHasOnePairAndOneLabel) {
    int k = 0;
    for (int x = 0; x < 12; ++x)
        for (int y = x + 1; y < 12; ++y, ++k) {
            EXPECT_EQ(zrBetPair::Index(x, y), k);
            EXPECT_EQ(zrBetPair::Index(y, x), k) << "either order";
            int a = -1, b = -1;
            ASSERT_TRUE(zrBetPair::Pair(k, a, b));
            EXPECT_EQ(a, x);
            EXPECT_EQ(b, y);
            EXPECT_EQ(F::Qin_Label(k), 12912 + k);
        }
    EXPECT_EQ(k, 66);
    const struct {
        int x, y, k;
    } fixed[] = {{0, 1, 0}, {0, 11, 10}, {1, 2, 11}, {10, 11, 65}, {3, 3, -1}, {-1, 2, -1}, {2, 12, -1}};
    // A runner paired with itself or outside 0 to 11 yields -1, which callers must not use as a
    // label offset.
    for (auto c : fixed) EXPECT_EQ(zrBetPair::Index(c.x, c.y), c.k) << c.x << "," << c.y;
    int a = 0, b = 0;
    EXPECT_FALSE(zrBetPair::Pair(66, a, b));
    EXPECT_FALSE(zrBetPair::Pair(-1, a, b));
    EXPECT_EQ(zrBetPair::Count(8), 28);
    EXPECT_EQ(zrBetPair::Count(0), 0);
    EXPECT_EQ(zrBetPair::Count(-3), 0);
}

// From 100 the unit climbs to 1000000 and then wraps to 100. Values off the ladder, such as 0, 1
// and 500, go to 300.
TEST(BetUnit, TheCycle) {
    const struct {
        int from, to;
    } cases[] = {{1, 300},          {100, 300},     {300, 1000},     {1000, 3000},
                 {3000, 10000},     {10000, 30000}, {30000, 100000}, {100000, 300000},
                 {300000, 1000000}, {1000000, 100}, {500, 300},      {0, 300}};
    for (auto c : cases) EXPECT_EQ(F::Next_Unit(c.from), c.to) << c.from;
}

TEST_F(BetInfoTest, AFieldOfEightEnablesItsRunnersAndPairs) {
    Open_Form(8);
    Info(100000);
    EXPECT_FALSE(Msg().Is_Wait());
    EXPECT_EQ(Text(13203), "10:05");
    EXPECT_EQ(Text(12900), "N");
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(Enabled(13204 + i), i < 8) << i;
        EXPECT_EQ(Text(F::Win_Odds(i)), i < 8 ? "2.5" : "") << i;
    }
    for (int k = 0; k < 66; ++k) {
        int x = 0, y = 0;
        zrBetPair::Pair(k, x, y);
        // Since x is below y, testing the higher runner is enough: pair 6 is (0,7) and enabled,
        // pair 7 is (0,8) and disabled.
        EXPECT_EQ(Enabled(13216 + k), y < 8) << k;
    }
    Click(13202);
    EXPECT_TRUE(Bet->Get_Dis());
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Enabled(13282 + i), i < 8) << i;

    // Bet-all: nothing shows until the answer, then one unit on each pair.
    Take();
    Click(13282 + 3);
    EXPECT_FALSE(Bet->Get_Dis()) << "a bet-all click closes the panel";
    EXPECT_EQ(Take(), V{"send 880/77/0"});
    EXPECT_EQ(Bet->Get_SCash(), 0);
    // The last argument selects what the answer covers: 0 to 11 is one runner's pairs, 12 is every
    // pair of the field.
    ASSERT_TRUE(Recv(C::ZRS_BET_QIN_ALL, 0, nullptr, 3));
    EXPECT_EQ(Bet->Get_SCash(), 700) << "runner 3 pairs with the 7 others";
    for (int o = 0; o < 12; ++o)
        if (o != 3) {
            EXPECT_EQ(Kept(F::Qin_Label(zrBetPair::Index(3, o))), o < 8 ? 100 : 0) << o;
        }
    EXPECT_EQ(Kept(F::Qin_Label(zrBetPair::Index(0, 1))), 0);
    ASSERT_TRUE(Recv(C::ZRS_BET_QIN_ALL, 0, nullptr, 12));
    EXPECT_EQ(Bet->Get_SCash(), 700 + 2800) << "every pair of eight is 28";
    EXPECT_EQ(Kept(F::Qin_Label(zrBetPair::Index(0, 1))), 100);
    // Pair (3,4) was covered by both answers, so it holds two units, while (0,1) was covered by
    // the second alone.
    EXPECT_EQ(Kept(F::Qin_Label(zrBetPair::Index(3, 4))), 200);
    EXPECT_EQ(Kept(F::Qin_Label(zrBetPair::Index(7, 8))), 0);
    EXPECT_EQ(Text(13202), "3.5K");
}

TEST_F(BetInfoTest, EveryPairButtonStakesOnItsOwnLabel) {
    Open_Form(12);
    Info(1000000);
    for (int k = 0; k < 66; ++k) {
        Click(13216 + k);
        // Stakes pile up, so after button k exactly the labels 0 to k hold one unit. A button
        // wired to another's label, or staking twice, breaks the comparison at once.
        for (int j = 0; j < 66; ++j) ASSERT_EQ(Kept(F::Qin_Label(j)), j <= k ? 100 : 0) << k << " " << j;
        Msg().Close_Wait();
    }
    EXPECT_EQ(Bet->Get_SCash(), 6600);
}

// Rows failing two checks reveal the order. Win and quinella test the level, then a zero limit,
// then the start time; bet-all runs these three in reverse. Reaching the limit exactly is allowed:
// 9700 + 300 = 10000 is sent, whereas bet-all would add 28 * 300 = 8400 and gets 224.
TEST_F(BetInfoTest, ChecksInTheOrderOfEachKind) {
    const struct {
        int level, limit, stake, unit, lead;
        int win, qin, all;  // message shown, 0 when the stake is sent
    } cases[] = {
        {1, 0, 0, 100, 5000, 290, 290, 303},          {10, 0, 0, 100, 5000, 303, 303, 303},
        {1, 10000, 0, 100, 5000, 290, 290, 290},      {10, 10000, 9700, 300, 5000, 0, 0, 224},
        {10, 10000, 9700, 1000, 5000, 224, 224, 224}, {10, 10000, 0, 100, -1, 226, 226, 226},
        {10, 0, 0, 100, -1, 303, 303, 226},
    };
    for (const auto& c : cases) {
        for (int kind = 0; kind < 3; ++kind) {
            const std::string at = "case level " + std::to_string(c.level) + " limit " +
                                   std::to_string(c.limit) + " unit " + std::to_string(c.unit) + " kind " +
                                   std::to_string(kind);
            OM->Get_CharManager()->Get_PData()->iLevel = int16_t(c.level);
            OM->Get_Profile()->Set_BetCash(c.unit);
            Open_Form(8, c.lead);
            Info(c.limit);
            Data(c.limit, c.stake);
            // A marker text in the box: if it is still there after the click, no check showed a
            // message.
            Msg().Show_MessageEx(0, std::string("none"));
            Take();
            Click(kind == 0 ? 13204 : kind == 1 ? 13216 : 13294);
            const int want = kind == 0 ? c.win : kind == 1 ? c.qin : c.all;
            const auto sent = Take();
            if (want == 0) {
                EXPECT_EQ(sent.size(), 1u) << at;
                EXPECT_EQ(Box(), "none") << at;
            } else {
                EXPECT_EQ(sent, V{}) << at;
                EXPECT_EQ(Box(), want == 224   ? Message(224, std::to_string(c.limit))
                                 : want == 290 ? Message(290, "5")
                                               : Message(want))
                    << at;
            }
            // Hiding the form and ending the wait gives the next case a fresh opening, whose
            // request and wait Open_Form checks again.
            Show(C::ZR_FORM_BET_INFO, false);
            Msg().Close_Wait();
        }
    }
}

TEST_F(BetInfoTest, WinAndQuinellaShowBeforeTheAnswer) {
    Open_Form(8);
    // Pair 0 gets odds of zero and pair 1 gets 7; the win array stops after runner 0. The stake on
    // runner 5 further down still goes out, though no win odds came for it.
    Info(10000, ",\"win\":[1.5],\"qin\":[0,7]");
    Take();
    Click(13216 + 0);
    EXPECT_EQ(Box(), Message(223)) << "no odds for (0,1)";
    EXPECT_EQ(Take(), V{});
    Click(13216 + 1);
    EXPECT_EQ(Take(), V{"send 878/77/0"});
    EXPECT_EQ(Kept(F::Qin_Label(1)), 100);
    Click(13204 + 5);
    EXPECT_EQ(Take(), V{"send 876/77/0"});
    EXPECT_TRUE(Msg().Is_Wait());
    EXPECT_EQ(Kept(F::Win_Label(5)), 100);
    EXPECT_EQ(Text(F::Win_Label(5)), "100");
    EXPECT_EQ(Text(13202), "200");
    ASSERT_TRUE(Recv(C::ZRS_BET_WIN, 0, "{\"cash\":\"4900\"}"));
    EXPECT_FALSE(Msg().Is_Wait());
    EXPECT_EQ(OM->Get_CharManager()->Get_Cash(), 4900);
    // The answer updates the cash but does not add the stakes a second time.
    EXPECT_EQ(Bet->Get_SCash(), 200);
}

TEST_F(BetInfoTest, RefusalsOfTheWorld) {
    Open_Form(8);
    Info(1000);
    Click(13204);
    Take();
    // Here the second argument is a refusal code. The form logs it, shows the message and asks for
    // the race again with 873, so that the next stakes received can correct its own.
    ASSERT_TRUE(Recv(C::ZRS_BET_WIN, 224, nullptr));
    EXPECT_TRUE(Has_Error("Win CharID=501  RaceNo=77  LiCash=1000, 100, 100")) << Errors.size();
    EXPECT_EQ(Take(), V{"send 873/77/0"});
    EXPECT_EQ(Box(), Message(224, "1000"));
    Data(1000, 900);
    EXPECT_EQ(Kept(F::Win_Label(0)), 900) << "the world's stakes replace the optimistic ones";
    EXPECT_EQ(Bet->Get_SCash(), 900);

    Click(13216 + 2);
    ASSERT_TRUE(Recv(C::ZRS_BET_QIN, 417, nullptr));
    EXPECT_EQ(Take(), (V{"send 878/77/0", "send 873/77/0"}));
    EXPECT_EQ(Box(), Message(417));
    ASSERT_TRUE(Recv(C::ZRS_BET_QIN_ALL, 224, nullptr, 12));
    EXPECT_TRUE(Has_Error("QinAll CharID=501  RaceNo=77"));
    ASSERT_TRUE(Recv(C::ZRS_BET_CLEAR, 417, nullptr));
    // The single 873 comes from the bet-all refusal just before; the refused clear adds none.
    EXPECT_EQ(Take(), (V{"send 873/77/0"})) << "a refused clear asks nothing again";

    // A refusal of the information itself goes back to the card.
    Show(C::ZR_FORM_BET_INFO, true);
    Take();
    ASSERT_TRUE(Recv(C::ZRS_BET_INFO, 303, nullptr));
    H().advance(300);
    EXPECT_EQ(Box(), Message(303));
    EXPECT_FALSE(Bet->Get_Active());
    EXPECT_TRUE(Open(C::ZR_FORM_MATCH_INFO));
}

TEST_F(BetInfoTest, ALateAnswerForAnotherRaceChangesNothing) {
    Open_Form(8);
    Info(5000);
    // An answer is matched by the race number in its text, so one for race 78 is logged and
    // dropped while 77 is open.
    Info(999999, "", 78);
    EXPECT_EQ(Bet->Get_LiCash(), 5000) << "the other race's limit is not taken";
    EXPECT_TRUE(Has_Error("Recv_BetInfo RaceNo = 78 77"));
    ASSERT_TRUE(Recv(C::ZRS_BET_DATA, 0, "{\"race_no\":78,\"li_cash\":9,\"win\":[5]}"));
    EXPECT_TRUE(Has_Error("Recv_BetData RaceNo=78 77 error"));
    EXPECT_EQ(Bet->Get_LiCash(), 5000);
    EXPECT_EQ(Kept(F::Win_Label(0)), 0);
    const size_t before = Errors.size();
    ASSERT_TRUE(Recv(C::ZRS_BET_DATA, 0, "{\"race_no\":"));
    ASSERT_TRUE(Recv(C::ZRS_BET_WIN, 0, "[1,"));
    EXPECT_EQ(Errors.size(), before + 2) << "text that does not parse is logged";
    EXPECT_EQ(Bet->Get_LiCash(), 5000);
}

TEST_F(BetInfoTest, OversizedFieldAndArraysStayInsideTheForm) {
    Open_Form(14);
    Info(5000,
         ",\"win\":" + Array(20, "3") + ",\"qin\":" + Array(70, "2") + ",\"name\":" + Array(20, "\"X\""));
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(Enabled(13204 + i)) << i;
    EXPECT_EQ(Text(13201), "100") << "the unit label is no odds label";
    EXPECT_EQ(Text(13202), "0");
    Click(13202);
    Click(13282 + 11);
    // The click was on runner 11, but the index in the answer decides what is staked.
    ASSERT_TRUE(Recv(C::ZRS_BET_QIN_ALL, 0, nullptr, 13));
    EXPECT_EQ(Bet->Get_SCash(), 0) << "an index past 12 adds nothing";
    ASSERT_TRUE(Recv(C::ZRS_BET_QIN_ALL, 0, nullptr, 12));
    EXPECT_EQ(Bet->Get_SCash(), 6600) << "a field above 12 counts 12 runners";
    EXPECT_EQ(Text(13228 + 65), "2");
}

TEST_F(BetInfoTest, StakesInSixtyFourBits) {
    OM->Get_Profile()->Set_BetCash(1000000);
    Open_Form(12);
    Info(2147483647);
    const std::string data =
        "{\"race_no\":77,\"li_cash\":2147483647,\"win\":" + Array(12, "2000000000") + "}";
    ASSERT_TRUE(Recv(C::ZRS_BET_DATA, 0, data));
    // 12 * 2000000000 does not fit 32 bits. Cut to a signed 32-bit value it would turn negative
    // and slip under the limit, letting the bet-all below through.
    EXPECT_EQ(Bet->Get_SCash(), 24000000000LL);
    Take();
    Click(13294);
    EXPECT_EQ(Take(), V{}) << "far past the limit, however the sum is made";
    EXPECT_EQ(Box(), Message(224, "2147483647"));
}

TEST_F(BetInfoTest, UnitCycleIsSavedAndClearZeroesEveryLabel) {
    OM->Get_Profile()->Set_BetCash(1);
    Open_Form(12);
    Info(100000);
    EXPECT_EQ(Text(13201), "1");
    Click(13201);
    EXPECT_EQ(OM->Get_Profile()->Get_BetCash(), 300);
    EXPECT_EQ(Text(13201), "300");
    // Changed behind the form's back while its label still reads 300: the click must step from the
    // profile's value, giving 100, not from the label, which would give 1000.
    OM->Get_Profile()->Set_BetCash(1000000);
    Click(13201);
    EXPECT_EQ(Text(13201), "100");
    const std::string data =
        "{\"race_no\":77,\"li_cash\":100000,\"win\":" + Array(12, "5") + ",\"qin\":" + Array(66, "7") + "}";
    ASSERT_TRUE(Recv(C::ZRS_BET_DATA, 0, data));
    EXPECT_EQ(Bet->Get_SCash(), 12 * 5 + 66 * 7);
    EXPECT_EQ(Text(13202), "522");
    Take();
    Click(13203);
    EXPECT_EQ(Take(), V{"send 882/77/0"});
    ASSERT_TRUE(Recv(C::ZRS_BET_CLEAR, 0, nullptr));
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Kept(F::Win_Label(i)), 0);
    for (int k = 0; k < 66; ++k) {
        EXPECT_EQ(Kept(F::Qin_Label(k)), 0);
        EXPECT_EQ(Text(F::Qin_Label(k)), "0");
    }
    EXPECT_EQ(Bet->Get_SCash(), 0);
    EXPECT_EQ(Text(13202), "0");
}

TEST_F(BetInfoTest, CloseAndEscapeGoBackToTheCard) {
    Open_Form(8);
    // Starts as true so that the handler's clearing of it is visible; the one sound logged is then
    // the form's own.
    bool bSound = true;
    ASSERT_TRUE(Bet->On_ButtonClick(nullptr, 13200, bSound));
    H().advance(300);
    EXPECT_FALSE(bSound);
    EXPECT_EQ(Take(), V{"sound 1"});
    EXPECT_TRUE(Open(C::ZR_FORM_MATCH_INFO));
    EXPECT_FALSE(Bet->On_Escape()) << "hidden";
}

}  // namespace
