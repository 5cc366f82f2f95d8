// The stud offer and the stud log on the interface scene with an unconnected
// socket: the fee checks, the audience toggles, the public confirmation, the
// offer's text and its reply; the log's rows, dates and replies that do not
// fit. The flows against the local server's world are in net_MatSeed_test.cpp.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "breeding/zrFormMatLog.h"
#include "breeding/zrFormMatSeed.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrTCPHead.h"
#include "events/zrTutorialManager.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrBHorseManager.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "stable/zrStallText.h"
#include "tests/stable/HorseFixture.h"
#include "tests/stable/StableFixture.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;

// Covers the offer form and the log form, which both act on the horse selected in the horse
// manager, here 11. The socket is not connected, so requests are read from the record and replies
// are handed in with Recv. The clock is fixed, which lets work times be compared exactly.
class MatSeedTest : public zr::test::StableFixture {
protected:
    void SetUp() override {
        StableFixture::SetUp();
        // Set before the horses are made, because horse 11's record is built from Now().
        Set_Clock(1'800'000'000);
        OM->Get_MessageManager()->Load_Message(true);
        ASSERT_TRUE(
            Recv(C::ZRS_BREED_HORSE, 3,
                 plat::dumpJson(plat::Json{
                     {"bhorse", {zr::test::Horse(11, 80, 50, 1000, Now() - 10), zr::test::Horse(12)}}})));
        OM->Get_BHorseManager()->Set_SelID(11);
        Seed = static_cast<zrFormMatSeed*>(GUI->Get_Form(C::ZR_FORM_MAT_SEED));
        Log = static_cast<zrFormMatLog*>(GUI->Get_Form(C::ZR_FORM_MAT_LOG));
        ASSERT_NE(Seed, nullptr);
        ASSERT_NE(Log, nullptr);
    }
    // An empty name means the player is in no group. Set it before Open, so that the form opens
    // with the right group button.
    void Group(const std::string& name) { OM->Get_CharManager()->Get_PData()->stGroupName = name; }
    void Open() {
        Show(C::ZR_FORM_MAT_SEED, true);
        ASSERT_TRUE(Seed->Get_Active());
        Take();
    }
    // Hides the fixture's own Press and is tied to the offer form; for the log form, call
    // StableFixture::Press by its full name.
    void Press(int32_t id) { StableFixture::Press(Seed, nullptr, id); }
    void Price(const std::string& s) { Seed->Find_Edit(9200)->setValue(s); }
    // The advisor box's text, then the box answered (Yes when bYes).
    std::string Advisor(bool bYes = false) {
        // Without a box this returns an empty text, so a missing message shows up as a failed
        // comparison.
        if (!Msg().Is_Message2()) return "";
        std::string t = Msg().Get_Text();
        Msg().Answer_Message2(bYes ? 20301 : 20300);
        // Gives the answered box time to close before the next press.
        H().advance(300);
        return t;
    }
    bool Mark(int32_t id) { return Seed->Find_Sprite(id)->node()->activeSelf(); }
    zrFormMatSeed* Seed = nullptr;
    zrFormMatLog* Log = nullptr;
};

TEST_F(MatSeedTest, TheFeeIsReadAsDigitsWithinInclusiveBounds) {
    // Digits beyond 2147483647 read as this value, so a number too long to hold is reported as
    // over the upper bound (366) and not as unreadable (251).
    const int64_t kTooLarge = std::numeric_limits<int64_t>::max();
    // -1 stands for text that is not purely digits: empty, signed, with a leading space or with
    // letters. 0 is read as a number but gets the same message, 251, rather than the one for a fee
    // below 200.
    const struct {
        const char* text;
        int64_t value;
        int32_t message;
    } cases[] = {
        {"199", 199, 365},
        {"200", 200, 0},
        {"999999", 999999, 0},
        {"1000000", 1000000, 366},
        {"", -1, 251},
        {"0", 0, 251},
        {"12a", -1, 251},
        {"-5", -1, 251},
        {" 300", -1, 251},
        {"99999999999", kTooLarge, 366},
        {"2147483648", kTooLarge, 366},
        {"2147483647", 2147483647, 366},
    };
    for (auto& c : cases) {
        EXPECT_EQ(zrFormMatSeed::Read_Price(c.text), c.value) << c.text;
        EXPECT_EQ(zrFormMatSeed::Check_Price(zrFormMatSeed::Read_Price(c.text), 200, 999999), c.message)
            << c.text;
    }
    // On the form: the bounds are shown in the advisor box, and nothing is sent.
    const struct {
        const char* text;
        std::string want;
    } shown[] = {
        {"199", zrStallText::Fill(zrFormSteps::Message(365), {200})},
        {"1000000", zrStallText::Fill(zrFormSteps::Message(366), {999999})},
        {"99999999999", zrStallText::Fill(zrFormSteps::Message(366), {999999})},
        {"12a", zrFormSteps::Message(251)},
    };
    Open();
    // Switches friend on, since without an audience the answer would be 250 whatever the fee.
    Press(9207);
    for (auto& s : shown) {
        Price(s.text);
        Press(9201);
        EXPECT_EQ(Advisor(), s.want) << s.text;
    }
    EXPECT_EQ(Sends(), V{});
}

TEST_F(MatSeedTest, PublicSwitchesFriendAndForAGroupMemberGroupOn) {
    // The same presses, first for a player in no group and then for a member: only the member's
    // group switch is available and follows public.
    const struct {
        const char* group;
        bool groupButton, groupAfterPublic;
    } cases[] = {{"", false, false}, {"Riders", true, true}};
    for (auto& c : cases) {
        Group(c.group);
        Open();
        EXPECT_FALSE(Mark(9201) || Mark(9202) || Mark(9203));
        EXPECT_EQ(Seed->Find_Button(9208)->clickable, c.groupButton) << c.group;
        Press(9206);
        EXPECT_TRUE(Seed->Get_Public() && Seed->Get_Friend());
        EXPECT_EQ(Seed->Get_Group(), c.groupAfterPublic) << c.group;
        EXPECT_TRUE(Mark(9201) && Mark(9202));
        EXPECT_EQ(Mark(9203), c.groupAfterPublic);
        // Public off again leaves friend and group as they are.
        Press(9206);
        EXPECT_FALSE(Seed->Get_Public());
        EXPECT_FALSE(Mark(9201));
        EXPECT_TRUE(Seed->Get_Friend() && Mark(9202));
        EXPECT_EQ(Seed->Get_Group(), c.groupAfterPublic);
        // Friend flips with its mark; group's mark follows only for a member.
        Press(9207);
        EXPECT_FALSE(Seed->Get_Friend() || Mark(9202));
        // A member's group was on from public, so this press takes it off; without a group the
        // mark was off and stays so. Both cases expect no mark.
        Press(9208);
        EXPECT_EQ(Mark(9203), c.groupButton ? !c.groupAfterPublic : false) << c.group;
        Show(C::ZR_FORM_MAT_SEED, false);
    }
}

TEST_F(MatSeedTest, APublicOfferIsConfirmedWithDaysAndCostThenSentInItsKeyOrder) {
    Open();
    // Chooses 7 days, and 9204 further down chooses 3. For 7 days the question names 7 as the
    // length and 7 as the cost.
    Press(9205);
    Press(9206);
    Price("5000");
    Press(9201);
    EXPECT_EQ(Msg().Get_Style2(), 1);
    EXPECT_EQ(Advisor(true), zrStallText::Fill(zrFormSteps::Message(255), {7, 7}));
    // Sends empties what it returns, so the same single entry after the second offer means one new
    // request and not the first one again.
    EXPECT_EQ(Sends(), V{"send 771/11/0"});
    EXPECT_TRUE(Msg().Is_Wait());
    // Friends only for 3 days: sent at once, no confirmation.
    Msg().Close_Wait();
    // Public goes off but friend stays on, which leaves an audience and removes the need to
    // confirm.
    Press(9206);
    Press(9204);
    Press(9201);
    EXPECT_FALSE(Msg().Is_Message2());
    EXPECT_EQ(Sends(), V{"send 771/11/0"});
    // The reply: the horse busy for three days, the totals, the page's redraw.
    Recv(C::ZRS_MAT_SEED, 0, R"({"cash":"777","free_cash":0,"point":9,"free_point":0})");
    EXPECT_FALSE(Msg().Is_Wait());
    // The reply does not carry the length, so the form must use the days of the offer it sent: 3 *
    // 86400 seconds from the fixed clock.
    EXPECT_EQ(OM->Get_BHorseManager()->Get_HorseByID(11)->Get_HorseData()->iWorkTime, Now() + 3 * 86400);
    EXPECT_EQ(OM->Get_CharManager()->Get_Cash(), 777);
    bool redraw = false;
    // Other events are recorded along with the redraw, so the list is searched, not compared as a
    // whole.
    for (auto& e : Take()) redraw = redraw || e == "rf 41/0";
    EXPECT_TRUE(redraw);
    H().advance(300);
    EXPECT_FALSE(Seed->Get_Active());
}

TEST_F(MatSeedTest, TheOfferTextHoldsPriceAudiencesAndDaysInThatOrder) {
    EXPECT_EQ(zrFormMatSeed::Read_Price("250"), 250);
    // Only a group member can switch group on, and the text below expects it true.
    Group("Riders");
    Open();
    Press(9207);
    Press(9208);
    Press(9204);
    Price("250");
    Press(9201);
    // Compared as raw text, so a change in key order fails here even when the values are the same.
    // p, g and f are public, group and friend.
    EXPECT_EQ(Last_Text(), R"({"price":250,"p":false,"g":true,"f":true,"day":3})");
}

TEST_F(MatSeedTest, ChecksComeInOrderAndARefusalKeepsTheFormOpen) {
    Open();
    // No audience: 250, whatever the price.
    Price("");
    Press(9201);
    EXPECT_EQ(Advisor(), zrFormSteps::Message(250));
    // A busy horse: 180 before anything else.
    OM->Get_BHorseManager()->Get_HorseByID(11)->Get_HorseData()->iWorkTime = Now() + 60;
    Press(9201);
    EXPECT_EQ(Advisor(), zrFormSteps::Message(180));
    // A work time equal to the present counts as finished; the horse is free again for the offer
    // below.
    OM->Get_BHorseManager()->Get_HorseByID(11)->Get_HorseData()->iWorkTime = Now();
    // No horse: a line and nothing else.
    OM->Get_BHorseManager()->Set_SelID(99);
    Press(9201);
    EXPECT_TRUE(Logged_Error("On_Enter get horse error id=99"));
    EXPECT_FALSE(Msg().Is_Message2());
    OM->Get_BHorseManager()->Set_SelID(11);
    Press(9207);
    Price("300");
    Press(9201);
    EXPECT_EQ(Sends(), V{"send 771/11/0"});
    Recv(C::ZRS_MAT_SEED, 1509, nullptr);
    EXPECT_TRUE(Msg().Is_Message1());
    // A refusal must not mark the horse busy: that happens only on a reply of 0.
    EXPECT_EQ(OM->Get_BHorseManager()->Get_HorseByID(11)->Get_HorseData()->iWorkTime, Now());
    EXPECT_TRUE(Seed->Get_Active());
    // The back key closes it, not while the tutorial runs.
    OM->Get_TutorialManager()->Set_Tutorial(true);
    // False leaves the key unhandled, so the player cannot step out of a running tutorial.
    EXPECT_FALSE(Seed->On_Escape());
    OM->Get_TutorialManager()->Set_Tutorial(false);
    EXPECT_TRUE(Seed->On_Escape());
}

// ---------------------------------------------------------------- the log

TEST_F(MatSeedTest, TheLogIsAskedAtEveryShowingAndDrawnFromItsReply) {
    Show(C::ZR_FORM_MAT_LOG, true);
    EXPECT_EQ(Sends(), V{"send 782/11/0"});
    // The log loads without a wait box, unlike an offer.
    EXPECT_FALSE(Msg().Is_Wait());
    ASSERT_TRUE(Recv(C::ZRS_MAT_LOG, 0,
                     R"({"log":[{"date":"2026-11-30 21:15:00","price":1200,"name":"Foal","host":"Rival",)"
                     R"("spouse":"Mare","skin":3,"sex":1,"child_id":901},)"
                     R"({"date":"2026-10-02","price":800,"name":"Colt","host":"Rival","spouse":"Lady",)"
                     R"("skin":2,"sex":0,"child_id":902},{"sex":2}]})"));
    const auto& rows = Log->Get_List();
    // The third entry has nothing but a sex, and still makes a row.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Get_ID(), 901);
    // Rows are laid out downwards, 100 apart, from 0 for the first.
    EXPECT_EQ(rows[1].Get_Object()->localPosition().y, -100);
    // The rows repeat the same widget ids, so a lookup must start from the row's own object.
    auto label = [&](size_t r, int32_t id) { return Log->Find_Label(id, rows[r].Get_Object())->getText(); };
    auto sprite = [&](size_t r, int32_t id) { return Log->Find_Sprite(id, rows[r].Get_Object())->sprite; };
    EXPECT_EQ(label(0, 9501), "2026/11/30");
    EXPECT_EQ(label(1, 9501), "2026-10-02");  // no time: as received
    EXPECT_EQ(label(0, 9502), "1200");
    EXPECT_EQ(label(0, 9505), "Mare");
    EXPECT_EQ(sprite(0, 9501), "icon_3");
    // The rows hold sex 1, 0 and 2 in that order: 1 draws CO_0023, 0 draws CO_0024, and 2 a sprite
    // of its own, CO_0025.
    EXPECT_EQ((V{sprite(0, 9502), sprite(1, 9502), sprite(2, 9502)}), (V{"CO_0023", "CO_0024", "CO_0025"}));
    // A text that does not parse keeps the rows; an empty or missing log empties them.
    Recv(C::ZRS_MAT_LOG, 0, "{\"log\":[");
    // The cut-off text must not wipe what is already drawn, whereas a readable reply without a log
    // means there are no entries.
    EXPECT_EQ(Log->Get_List().size(), 3u);
    Recv(C::ZRS_MAT_LOG, 0, R"({"other":1})");
    EXPECT_TRUE(Log->Get_List().empty());
    // Closing opens the breeding page and keeps it in the close list.
    EXPECT_TRUE(StableFixture::Press(Log, nullptr, 9500));
    H().advance(300);
    EXPECT_FALSE(Log->Get_Active());
    EXPECT_TRUE(GUI->Get_Form(C::ZR_FORM_STALL_RETIRE)->Get_Active());
}

TEST_F(MatSeedTest, LogDatesReadAsDateTimesOrStayAsTheyCame) {
    // Only a date with a time is rewritten, with a blank or a T between them and short months and
    // days padded to two digits. A date alone, a month of 13 or a trailing Z does not fit, and the
    // text comes back unchanged.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"2026-01-05 08:09:10", "2026/01/05"},
        {"2026/1/5 8:09", "2026/01/05"},
        {"2026-01-05T08:09:10", "2026/01/05"},
        {"2026-01-05", "2026-01-05"},
        {"2026-13-05 08:09", "2026-13-05 08:09"},
        {"soon", "soon"},
        {"", ""},
        {"2026-01-05 08:09:10Z", "2026-01-05 08:09:10Z"},
    };
    for (auto& c : cases) EXPECT_EQ(zrFormMatLog::Date_Text(c.in), c.out) << c.in;
}

}  // namespace
