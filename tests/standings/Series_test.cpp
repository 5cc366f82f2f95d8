// The crown and honor series: the race lists the managers keep, the series
// race list forms (rows, counts, notices, buttons), the frames and the menus.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "competitions/zrFormMatchInfo.h"
#include "competitions/zrSMatchManager.h"
#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "race/zrPathList.h"
#include "race/zrRaceManager.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "standings/zrCrownManager.h"
#include "standings/zrFormCrownList.h"
#include "standings/zrFormCrownTitle.h"
#include "standings/zrHonorManager.h"
#include "tests/stable/PeripheryFixture.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;

// The twins' values the tests walk.
struct Twin {
    const char* name;
    uint16_t reply;
    const char* key;
    // The refresh code that follows a list reply. The tests see it in the record as "rf", then
    // this code, then "/0".
    int code;
    // The form number is also the base for the ids inside a row: the helpers add 1, 2, 4 and 5 to
    // it to reach the parts of either twin's row.
    int list;
    // Goes into the replies as the race's type and also picks the manager in Series and Races,
    // where 6 means crown and any other value means honor.
    int type;
};
const Twin kCrown{"crown", C::ZRS_CROWN_LIST, "crown_list", C::ZRA_RF_CROWN_LIST, C::ZR_FORM_CROWN_LIST, 6};
const Twin kHonor{"honor", C::ZRS_HONOR_LIST, "honor_list", C::ZRA_RF_HONOR_LIST, C::ZR_FORM_HONOR_LIST, 2};

// Runs the same checks on both series by walking kCrown and kHonor. A test builds race texts with
// Race, delivers them through Send as a server reply, then reads the manager's list through Races
// or Numbers and the drawn rows through List, Row and Inner. Requests, refresh codes and sounds
// collect in a record that Take returns and empties, so a Take before an action discards whatever
// the preparation left there.
class SeriesTest : public zr::test::PeripheryFixture {
protected:
    void SetUp() override {
        PeripheryFixture::SetUp();
        // A failed ASSERT inside a called function leaves just that function. The wrapper passes
        // the failure on, so the test body does not run without its courses.
        ASSERT_NO_FATAL_FAILURE(Load_Courses());
    }
    // A race of map 2 way 1 starting 5000 s from now, with extra keys.
    std::string Race(const Twin& t, int no, const std::string& extra = "") {
        // The extra keys come last on purpose. When a key such as up, se or t appears twice, the
        // later value wins, so ",\"up\":11" turns the default 3/12 into 11/12 without a second
        // builder.
        return "{\"t\":" + std::to_string(t.type) + ",\"no\":" + std::to_string(no) +
               ",\"sp\":8,\"m\":2,\"w\":1,\"ma\":12,\"up\":3,\"se\":" + std::to_string(Server_Now() + 5000) +
               extra + "}";
    }
    void Send(const Twin& t, const std::vector<std::string>& races) {
        // The reply is handled within this call, so the list and its rows can be checked on the
        // next line.
        ASSERT_TRUE(Recv(t.reply, 0, Json_List(t.key, races)));
    }
    const zrSeriesManagerBase* Series(const Twin& t) {
        if (t.type == 6) return OM->Get_CrownManager();
        return OM->Get_HonorManager();
    }
    // Returns the manager's own list by reference. A later Send changes what it refers to, so
    // fetch it again after each reply instead of holding on to it.
    const zrSeriesManagerBase::RaceList& Races(const Twin& t) {
        return t.type == 6 ? OM->Get_CrownManager()->Get_CrownList()
                           : OM->Get_HonorManager()->Get_HonorList();
    }
    // Race numbers in list order, which lets one comparison check both the sorting and which races
    // were kept.
    std::vector<int> Numbers(const Twin& t) {
        std::vector<int> out;
        for (const auto& d : Races(t)) out.push_back(d->RaceInfo->iRaceNo);
        return out;
    }
    zrFormSeriesList* List(const Twin& t) { return dynamic_cast<zrFormSeriesList*>(Form(t.list)); }
    // There is no range check: k must be below the number of rows, which the tests assert or know
    // from the races they sent.
    plat::Node* Row(const Twin& t, size_t k) { return List(t)->Get_List()[k].Get_Object(); }
    // Most row parts hang under an inner widget whose name carries a five-digit number. A form
    // number below 10000 needs a leading zero: 4900 would give WI_04902, while 19700 would give
    // WI_19702 unchanged.
    plat::Node* Inner(const Twin& t, size_t k) {
        return zrIFormBase::Find_Object(
            Row(t, k), "WI_" + std::to_string(t.list + 2).insert(0, t.list < 10000 ? "0" : ""));
    }
    std::string Count(const Twin& t, size_t k) { return Label(t.list, t.list + 5, Inner(t, k)); }
    // The background sprite sits on the row itself, not under the inner widget. The result is read
    // without a null check, so the row must exist.
    std::string Background(const Twin& t, size_t k) {
        return Form(t.list)->Find_Sprite(t.list + 1, Row(t, k))->sprite;
    }
};

// The list is sorted by race number, and while more than two finished races remain, one entry goes
// from the front. With 1 to 5 finished and 6 and 7 open, three are too many, so 1, 2 and 3 go. In
// the third case the sorted list is 1, 2, 3, 4 with three finished, and the one entry removed is
// the open race 1.
TEST_F(SeriesTest, ListsSortedWithTheTwoNewestFinishedRacesKept) {
    const struct {
        std::vector<int> finished, open;
        std::vector<int> kept;
    } cases[] = {
        {{1, 2, 3, 4, 5}, {6, 7}, {4, 5, 6, 7}},
        {{1, 2}, {3}, {1, 2, 3}},
        {{2, 3, 4}, {1}, {2, 3, 4}},  // the front goes whatever its state
        {{}, {3, 1, 2}, {1, 2, 3}},
    };
    for (const Twin& t : {kCrown, kHonor})
        for (const auto& c : cases) {
            // Both twins use the same race numbers. A crown race left from the earlier round would
            // answer Get_RaceInfo below in place of the honor race, and the pointer comparison
            // would fail.
            if (t.type == 2) Send(kCrown, {});  // the lookup asks the crown list first
            std::vector<std::string> races;
            // Open races go in before the finished ones, so the first case arrives as 6, 7, 1, 2,
            // 3, 4, 5 and the manager has to sort it.
            for (int n : c.open) races.push_back(Race(t, n));
            for (int n : c.finished) races.push_back(Race(t, n, ",\"f\":true"));
            Take();
            Send(t, races);
            EXPECT_EQ(Numbers(t), c.kept) << t.name;
            EXPECT_EQ(Take(), V{"rf " + std::to_string(t.code) + "/0"}) << t.name;
            // Compares addresses, not contents. Notices change the header found through the match
            // manager, and the series row shows the change because both hold the same object.
            EXPECT_EQ(Series(t)->Get_RaceData(c.kept.front())->RaceInfo.get(),
                      OM->Get_SMatchManager()->Get_RaceInfo(c.kept.front()).get())
                << "the lookup hands out the series list's own header";
        }
}

// Separates replies that leave the list alone (broken text, no text) from those that empty it (an
// empty array, an object without the key). The last two differ in the refresh code: the empty
// array raises none, the missing key does.
TEST_F(SeriesTest, EmptyMissingOrUnreadableReplies) {
    for (const Twin& t : {kCrown, kHonor}) {
        Send(t, {Race(t, 1), Race(t, 2)});
        Take();
        // The array is never closed, so parsing fails and the two races sent before must survive
        // along with a logged error.
        ASSERT_TRUE(Recv(t.reply, 0, "[1,2"));
        EXPECT_EQ(Numbers(t), (std::vector<int>{1, 2})) << t.name << ": unreadable text replaces nothing";
        EXPECT_FALSE(Errors.empty());
        ASSERT_TRUE(Recv(t.reply, 0, nullptr));
        EXPECT_EQ(Numbers(t).size(), 2u) << "no text is ignored";
        Send(t, {});
        EXPECT_TRUE(Numbers(t).empty()) << t.name;
        EXPECT_EQ(Take(), V{}) << "an empty list raises no code";
        // Puts one race back so that the emptying by the next reply can be seen.
        Send(t, {Race(t, 1)});
        ASSERT_TRUE(Recv(t.reply, 0, "{}"));
        EXPECT_TRUE(Numbers(t).empty());
        EXPECT_EQ(Take(), V{"rf " + std::to_string(t.code) + "/0"});
    }
}

TEST_F(SeriesTest, LookupsStayInTheirSeries) {
    // The extra t makes race 11 a type 1 race inside the crown list. It keeps its place in the
    // list, which is why race 12 has index 2, yet the neighbour searches for type 6 step over it.
    Send(kCrown, {Race(kCrown, 10), Race(kCrown, 11, ",\"t\":1"), Race(kCrown, 12), Race(kCrown, 13)});
    Send(kHonor, {Race(kHonor, 20)});
    auto* crown = OM->Get_CrownManager();
    EXPECT_EQ(crown->Get_RaceData(20), nullptr) << "the other series' race";
    EXPECT_EQ(crown->_Get_Index(20), -1);
    EXPECT_EQ(crown->_Get_Index(12), 2);
    EXPECT_EQ(OM->Get_HonorManager()->Get_RaceData(10), nullptr);
    // Going down from 12 the search meets 11, skips it for its type and stops at 10. The next line
    // is the same walk upwards, and at either end of the list the answer is null.
    EXPECT_EQ(crown->Before_Race(6, 12)->Get_RaceNo(), 10) << "race 11 is of another type";
    EXPECT_EQ(crown->After_Race(6, 10)->Get_RaceNo(), 12);
    EXPECT_EQ(crown->Before_Race(6, 10), nullptr);
    EXPECT_EQ(crown->After_Race(6, 13), nullptr);
    EXPECT_EQ(crown->After_Race(6, 99), nullptr) << "a race not listed";
}

// Rows are copies of one template placed at a fixed step of 146 units: 242, 242 - 146 = 96, and so
// on to -342. Race 5 is sent first but belongs in the last row, so the special race checked on row
// 4 also proves that the rows follow the sorted list.
TEST_F(SeriesTest, RowsFromTheTemplateDownTheList) {
    for (const Twin& t : {kCrown, kHonor}) {
        Send(t,
             {Race(t, 5, ",\"sp\":12"), Race(t, 1, ",\"we\":1,\"c\":1"), Race(t, 2), Race(t, 3), Race(t, 4)});
        ASSERT_EQ(List(t)->Get_List().size(), 5u) << t.name;
        const float ys[] = {242, 96, -50, -196, -342};
        for (size_t k = 0; k < 5; ++k) {
            // Row ids count from 1 while the vector counts from 0.
            EXPECT_EQ(List(t)->Get_List()[k].Get_ID(), int(k) + 1);
            EXPECT_FLOAT_EQ(Row(t, k)->localPosition().x, -233);
            EXPECT_FLOAT_EQ(Row(t, k)->localPosition().y, ys[k]);
            EXPECT_TRUE(Row(t, k)->activeSelf());
            EXPECT_EQ(Label(t.list, t.list + 4, Inner(t, k)), "Race " + std::to_string(k + 1));
            // Both numbers are padded to two digits; 3 of 12 is the default count from Race.
            EXPECT_EQ(Count(t, k), "[ffffff]03/12[-]");
        }
        const bool honor = t.type == 2;
        // The default sp of 8 gives 8 / 4 + 3001 = 3003 for honor. Crown rows show message 42
        // whatever their sp is, as the row with sp 12 confirms below.
        EXPECT_EQ(Label(t.list, t.list + 2, Row(t, 0)), Msg().Get_Message(honor ? 3003 : 42))
            << "honor races are named by their special race";
        EXPECT_EQ(Label(t.list, t.list + 2, Row(t, 4)), Msg().Get_Message(honor ? 3004 : 42))
            << "12 / 4 + 3001";
        EXPECT_EQ(Background(t, 0), honor ? "table_championship" : "table_purple");
        // The two templates nest the weather sprite differently: under the inner widget for honor,
        // directly on the row for crown.
        plat::Node* weather = honor ? Inner(t, 0) : Row(t, 0);
        EXPECT_EQ(Form(t.list)->Find_Sprite(t.list + 6, weather)->sprite, "weather02");
        EXPECT_EQ(Form(t.list)->Find_Sprite(t.list + 4, Inner(t, 0))->sprite, "manual");
        // The picture name is put together from map 2 and way 1, the defaults in Race.
        EXPECT_EQ(Form(t.list)->Find_Sprite(t.list + 5, Inner(t, 1))->sprite, "path2_1");
        Send(t, {Race(t, 9)});
        EXPECT_EQ(List(t)->Get_List().size(), 1u) << "each list rebuilds from scratch";
    }
}

// Full and over are separate states. A race that is closed in any way shows a red count equal to
// its maximum, even when fewer have signed up, but the grey background is kept for races that are
// over.
TEST_F(SeriesTest, ClosedRacesShowFullAndOverRacesGrey) {
    // No finish flag is set here: lying 421 s past the start is enough to count as over. The
    // started race below is 100 s past it and stays coloured.
    const std::string past = ",\"se\":" + std::to_string(Server_Now() - 421);
    const std::string started = ",\"se\":" + std::to_string(Server_Now() - 100) + ",\"s\":true";
    const struct {
        std::string extra;
        const char* count;
        bool grey;
    } cases[] = {
        {",\"up\":11", "[ffffff]11/12[-]", false},  {",\"up\":12", "[ff0000]12/12[-]", false},
        {past, "[ff0000]12/12[-]", true},           {started, "[ff0000]12/12[-]", false},
        {",\"a\":true", "[ff0000]12/12[-]", false}, {",\"f\":true", "[ff0000]12/12[-]", true},
    };
    for (const Twin& t : {kCrown, kHonor})
        for (const auto& c : cases) {
            Send(t, {Race(t, 1, c.extra)});
            EXPECT_EQ(Count(t, 0), c.count) << c.extra;
            // Comparing the two truth values fails in both directions, for a missing grey as well
            // as for an unwanted one.
            EXPECT_EQ(Background(t, 0) == "table_disactive", c.grey) << c.extra;
            // Red marks a closed race, and for those the form has also changed the shared header:
            // the past race was sent with 3 sign-ups and now holds 12. Other code reading iSignUp
            // therefore sees the full count too.
            if (std::string(c.count).find("ff0000") != std::string::npos) {
                EXPECT_EQ(Races(t).front()->RaceInfo->iSignUp, 12) << "a closed race is written as full";
            }
        }
}

TEST_F(SeriesTest, NoticesOfTheirOwnSeriesOnly) {
    Send(kCrown, {Race(kCrown, 1)});
    Send(kHonor, {Race(kHonor, 2)});
    for (const Twin& t : {kCrown, kHonor}) {
        // The numbers differ between the twins, so 3 - race below is the other series' race: 2 for
        // crown and 1 for honor.
        const int race = t.type == 6 ? 1 : 2;
        // A false result means the form did not take the notice as its own.
        EXPECT_FALSE(List(t)->On_RecvMsg(C::ZRS_MATCH_SIGNUP_NUM, 77, 5, nullptr))
            << "a race of neither series";
        EXPECT_FALSE(List(t)->On_RecvMsg(C::ZRS_MATCH_FINISH, 3 - race, 0, nullptr))
            << "the other series' race";
        EXPECT_TRUE(List(t)->On_RecvMsg(C::ZRS_MATCH_SIGNUP_NUM, race, 5, nullptr));
        EXPECT_EQ(Count(t, 0), "[ffffff]05/12[-]");
        EXPECT_TRUE(List(t)->On_RecvMsg(C::ZRS_MATCH_SIGNUP_NUM, race, 12, nullptr));
        EXPECT_EQ(Count(t, 0), "[ff0000]12/12[-]");
        // Takes the count down from 12 again, so the full count after the next notice can come
        // only from the formed field.
        EXPECT_TRUE(List(t)->On_RecvMsg(C::ZRS_MATCH_SIGNUP_NUM, race, 4, nullptr));
        // The same header the row draws from, so the flags set by the notices can be read here
        // directly.
        auto r = OM->Get_SMatchManager()->Get_RaceInfo(race);
        EXPECT_TRUE(List(t)->On_RecvMsg(C::ZRS_MATCH_CREATE_AI, race, 9, nullptr));
        EXPECT_TRUE(r->bCreateAi);
        EXPECT_EQ(Count(t, 0), "[ff0000]12/12[-]") << "a formed field is closed";
        EXPECT_TRUE(List(t)->On_RecvMsg(C::ZRS_MATCH_READY, race, 0, nullptr));
        EXPECT_TRUE(r->bStart);
        EXPECT_NE(Background(t, 0), "table_disactive") << "started is not over";
        EXPECT_TRUE(List(t)->On_RecvMsg(C::ZRS_MATCH_FINISH, race, 0, nullptr));
        EXPECT_TRUE(r->bFinish);
        EXPECT_EQ(Background(t, 0), "table_disactive");
        // The card's own new count (code 15) reaches the row.
        r->iSignUp = 7;
        // A closed race is written as full, so with any of these flags left on, the row would show
        // 12/12 in place of the 7 set above.
        r->bCreateAi = r->bStart = r->bFinish = false;
        GUI->On_Action(C::ZRA_RF_RACE_SIGNUP, race, nullptr);
        EXPECT_EQ(Count(t, 0), "[ffffff]07/12[-]");
    }
}

TEST_F(SeriesTest, DetailOpensTheCardAndClosesTheFrameRewardOpensThePrizes) {
    for (const Twin& t : {kCrown, kHonor}) {
        const bool honor = t.type == 2;
        const int frame = honor ? C::ZR_FORM_HONOR_TITLE : C::ZR_FORM_CROWN_TITLE;
        Send(t, {Race(t, 3), Race(t, 4)});
        Show(frame, true);
        // Hiding the frame resets the mode, so this first setting is lost. The one made after
        // hiding is what opens the list at the next showing.
        GUI->On_Action(honor ? C::ZRA_RF_HONOR_TITLE_MODE : C::ZRA_RF_CROWN_TITLE_MODE, 1, nullptr);
        Show(frame, false);
        GUI->On_Action(honor ? C::ZRA_RF_HONOR_TITLE_MODE : C::ZRA_RF_CROWN_TITLE_MODE, 1, nullptr);
        Show(frame, true);
        ASSERT_TRUE(Open(t.list)) << "after a series card the frame shows the list";
        Take();
        bool bSound = false;
        auto* list = List(t);
        // Button 1 of a row opens the prizes. Row 1 holds race 4, the number that must appear in
        // the refresh code and the request.
        ASSERT_TRUE(list->On_ButtonClick(list->Find_Button(t.list + 1, Row(t, 1)), t.list + 1, bSound));
        EXPECT_EQ(Take(), (V{"rf 14/4", "send 528/4/0"}));
        // Lets 300 ms of frames pass so that the opening has finished before the forms are
        // checked.
        H().advance(300);
        EXPECT_TRUE(Open(C::ZR_FORM_MATCH_REWARD));
        EXPECT_TRUE(Open(t.list));
        Show(C::ZR_FORM_MATCH_REWARD, false);
        Take();
        // Button 2 of a row leads to the race card. Unlike the prizes, it closes both the list and
        // the frame around it.
        ASSERT_TRUE(list->On_ButtonClick(list->Find_Button(t.list + 2, Row(t, 1)), t.list + 2, bSound));
        H().advance(300);
        const V want{"send 505/4/0", "rf 13/" + std::to_string(honor ? C::ZR_MODE_HONOR : C::ZR_MODE_CROWN),
                     "rf 14/4"};
        auto got = Take();
        // Only the first three entries and their order matter here; the card may add more after
        // them. Taking the smaller size means a record that is too short still fails the
        // comparison.
        got.resize(std::min(got.size(), want.size()));
        EXPECT_EQ(got, want);
        auto* card = dynamic_cast<zrFormMatchInfo*>(Form(C::ZR_FORM_MATCH_INFO));
        EXPECT_TRUE(card->Get_Active());
        EXPECT_EQ(card->Get_RaceNo(), 4);
        EXPECT_FALSE(Open(t.list));
        EXPECT_FALSE(Open(frame));
        // A button outside the rows: a line, no request; the card still opens.
        Show(C::ZR_FORM_MATCH_INFO, false);
        Take();
        // A null button belongs to no row, so the index search ends at -1.
        ASSERT_TRUE(list->On_ButtonClick(nullptr, t.list + 2, bSound));
        EXPECT_TRUE(Logged_Error("On_Detail index = -1"));
        H().advance(300);
        EXPECT_TRUE(card->Get_Active());
        ASSERT_TRUE(list->On_ButtonClick(nullptr, t.list + 1, bSound));
        EXPECT_TRUE(Logged_Error("On_Reward bet index = -1"));
        Show(C::ZR_FORM_MATCH_INFO, false);
    }
}

TEST_F(SeriesTest, MissingTemplateLogsAndMakesNoRows) {
    auto* tpl = zrObjectManager::Find<plat::Node>("WI_04901P").get();
    ASSERT_NE(tpl, nullptr);
    // Rows are copied from this node, so it has to be gone before the reply triggers the rebuild.
    // The list must then stay empty instead of copying a null node.
    H().engine().destroyImmediate(tpl);
    Send(kCrown, {Race(kCrown, 1)});
    EXPECT_TRUE(Logged_Error("Refresh_List WI4901P == null"));
    EXPECT_TRUE(List(kCrown)->Get_List().empty());
}

// The frame chooses its child when it is shown: the menu by default, the list when mode 1 is set.
// Hiding clears the mode, so it counts only when set between a hide and the next show.
TEST_F(SeriesTest, FramesOpenTheMenuUnlessASeriesCardWasLeft) {
    for (int frame : {C::ZR_FORM_CROWN_TITLE, C::ZR_FORM_HONOR_TITLE}) {
        const bool honor = frame == C::ZR_FORM_HONOR_TITLE;
        const int menu = honor ? C::ZR_FORM_HONOR_MENU : C::ZR_FORM_CROWN_MENU;
        const int list = honor ? C::ZR_FORM_HONOR_LIST : C::ZR_FORM_CROWN_LIST;
        Show(frame, true);
        EXPECT_TRUE(Open(menu));
        EXPECT_FALSE(Open(list));
        GUI->On_Action(honor ? C::ZRA_RF_HONOR_TITLE_MODE : C::ZRA_RF_CROWN_TITLE_MODE, 1, nullptr);
        Show(frame, false);
        EXPECT_FALSE(Open(menu)) << "hidden, the frame closes its children";
        Show(frame, true);
        EXPECT_TRUE(Open(menu)) << "hiding reset the mode";
        Show(frame, false);
        GUI->On_Action(honor ? C::ZRA_RF_HONOR_TITLE_MODE : C::ZRA_RF_CROWN_TITLE_MODE, 1, nullptr);
        Show(frame, true);
        EXPECT_TRUE(Open(list));
        EXPECT_FALSE(Open(menu));
        Take();
        // The button carrying the form's own number is the way back; the frame below is closed in
        // the same manner.
        ASSERT_TRUE(Click(list, list));
        H().advance(300);
        EXPECT_TRUE(Open(menu)) << "back from the list";
        EXPECT_FALSE(Open(list));
        ASSERT_TRUE(Click(frame, honor ? 19201 : 4401));
        EXPECT_EQ(Take(), (V{"rf 25/" + std::to_string(honor ? 12 : 10)}));
        Show(C::ZR_FORM_HELP, false);
        ASSERT_TRUE(Click(frame, frame));
        H().advance(300);
        EXPECT_FALSE(Open(frame));
        EXPECT_TRUE(Open(C::ZR_FORM_MAIN_MAP));
        // A hidden form leaves the escape key to others by returning false.
        EXPECT_FALSE(Form(frame)->On_Escape()) << "hidden";
    }
}

TEST_F(SeriesTest, CrownHeaderFromTheFirstRace) {
    Show(C::ZR_FORM_CROWN_TITLE, true);
    EXPECT_EQ(Label(C::ZR_FORM_CROWN_TITLE, 4401), "");
    Show(C::ZR_FORM_CROWN_TITLE, false);
    // 2027-03-04 01:00 at UTC+8.
    Send(kCrown, {"{\"t\":6,\"no\":2,\"sp\":3101,\"m\":2,\"w\":1,\"se\":1804093200}", Race(kCrown, 3)});
    Show(C::ZR_FORM_CROWN_TITLE, true);
    EXPECT_EQ(Label(C::ZR_FORM_CROWN_TITLE, 4401), Msg().Get_Message(3101));
    EXPECT_EQ(Label(C::ZR_FORM_CROWN_TITLE, 4402), "3/4");
    EXPECT_EQ(Label(C::ZR_FORM_CROWN_TITLE, 4403), "00:00 - 23:59");
}

// The steps depend on each other through the clock. The leader request goes out at the first
// showing, each loop round adds 20 s, and the advance after the loop passes the 60 s limit. An
// extra advance or another showing in between would shift the expected requests.
TEST_F(SeriesTest, CrownMenuStateLeaderAndListButton) {
    auto* menu = Form(C::ZR_FORM_CROWN_MENU);
    Show(C::ZR_FORM_CROWN_MENU, true);
    EXPECT_EQ(Take(), V{"send 865/0/0"});
    EXPECT_TRUE(menu->Find_Widget(4501)->node()->activeSelf());
    EXPECT_FALSE(menu->Find_Widget(4502)->node()->activeSelf());
    // With no races listed the button brings up a message and the menu stays open.
    ASSERT_TRUE(Click(C::ZR_FORM_CROWN_MENU, 4503));
    ASSERT_TRUE(Msg().Is_Message1()) << "message 450";
    EXPECT_EQ(Msg().Get_Text(), Msg().Get_Message(450));
    EXPECT_TRUE(Open(C::ZR_FORM_CROWN_MENU));
    Msg().Answer_Message1(20100);
    Show(C::ZR_FORM_CROWN_MENU, false);
    const struct {
        const char* last;
        bool shown;
    } cases[] = {{",\"f\":true", true}, {"", false}};
    // The last race decides whether the list button is visible: shown when that race is finished,
    // hidden while it is not.
    for (const auto& c : cases) {
        Send(kCrown, {Race(kCrown, 1, ",\"sp\":3101"), Race(kCrown, 2, c.last)});
        Take();
        // The menu hidden, the minute of the 865 counts on the clock: frames at the cap.
        H().advance(20000, H().maxFrameMicros());
        Show(C::ZR_FORM_CROWN_MENU, true);
        EXPECT_EQ(Take(), V{}) << "865 at most once a minute";
        EXPECT_EQ(menu->Find_Widget(4503)->node()->activeSelf(), c.shown) << c.last;
        EXPECT_TRUE(menu->Find_Widget(4502)->node()->activeSelf());
        // The first race has sp 3101 and the label uses the message after it, 3102.
        EXPECT_EQ(Label(C::ZR_FORM_CROWN_MENU, 4502), Msg().Get_Message(3102));
        Show(C::ZR_FORM_CROWN_MENU, false);
    }
    H().advance(20000, H().maxFrameMicros());
    Show(C::ZR_FORM_CROWN_MENU, true);
    EXPECT_EQ(Take(), V{"send 865/0/0"}) << "more than 60 s after the last";
    // The closing brace is missing, so the text cannot be parsed and the leader's picture stays
    // hidden. The next reply is the same text completed.
    ASSERT_TRUE(Recv(C::ZRS_CROWN_FIRST, 0, "{\"horse_name\":\"Leader\",\"skin\":2"));
    EXPECT_FALSE(Shown(menu, "sprite", 4501)) << "an unreadable leader changes nothing";
    ASSERT_TRUE(Recv(C::ZRS_CROWN_FIRST, 0, "{\"horse_name\":\"Leader\",\"skin\":2}"));
    EXPECT_TRUE(Shown(menu, "sprite", 4501));
    EXPECT_TRUE(Shown(menu, "button", 4505));
    EXPECT_EQ(Label(C::ZR_FORM_CROWN_MENU, 4501), "Leader");
    plat::Node* cam = zrObjectManager::Find<plat::Node>("CA_08004").get();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->activeSelf());
    ASSERT_TRUE(Click(C::ZR_FORM_CROWN_MENU, 4503));
    H().advance(300);
    EXPECT_TRUE(Open(C::ZR_FORM_CROWN_LIST));
    EXPECT_FALSE(Open(C::ZR_FORM_CROWN_MENU));
    EXPECT_FALSE(cam->activeSelf()) << "the icon camera is off while the menu is hidden";
}

TEST_F(SeriesTest, HonorMenuShowsTheCountersAndLeadsOn) {
    auto* ch = OM->Get_CharManager();
    ASSERT_TRUE(ch->Get_PData());
    // Four different values, so that two swapped counters would show. They must appear in labels
    // 19301 to 19304 as 4, 3, 2, 1.
    ch->Get_PData()->NumHc = 4;
    ch->Get_PData()->NumH1 = 3;
    ch->Get_PData()->NumH2 = 2;
    ch->Get_PData()->NumH3 = 1;
    Show(C::ZR_FORM_HONOR_MENU, true);
    EXPECT_EQ(Take(), V{}) << "the menu asks nothing";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Label(C::ZR_FORM_HONOR_MENU, 19301 + i), std::to_string(4 - i));
    const std::pair<int, int> buttons[] = {{19301, C::ZR_FORM_HONOR_RANK},
                                           {19302, C::ZR_FORM_HONOR_RECORD},
                                           {19303, C::ZR_FORM_HONOR_REWARD},
                                           {19304, C::ZR_FORM_HONOR_LIST}};
    for (auto [button, target] : buttons) {
        // Each button closes the menu, so it is shown again for the next one.
        Show(C::ZR_FORM_HONOR_MENU, true);
        ASSERT_TRUE(Click(C::ZR_FORM_HONOR_MENU, button));
        H().advance(300);
        EXPECT_FALSE(Open(C::ZR_FORM_HONOR_MENU)) << button;
        EXPECT_TRUE(Form(target)->Get_FormNode()->localScale().x > 0) << button;
        Show(target, false);
    }
}

}  // namespace
