// The jockey choice, the level card, the title page and another player's
// profile card, with the friend search page's two replies and the personal
// menu's title button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrProfile.h"
#include "core/zrSetting.h"
#include "events/zrTutorialManager.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiTexture.h"
#include "social/zrFriendManager.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "stable/zrFormCharInfo.h"
#include "stable/zrFormJockeySelect.h"
#include "stable/zrFormLevelInfo.h"
#include "stable/zrFormTitle.h"
#include "stable/zrJockeyManager.h"
#include "stable/zrLevelManager.h"
#include "stable/zrTitleManager.h"
#include "startup/zrAccountEnv.h"
#include "tests/stable/PeripheryFixture.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;
using zrcontent::Json;

// Drives the jockey, level, title and profile forms through refresh codes, server replies and
// button clicks, then reads back labels, sprites and the ordered event record. The jockey, level
// and title tests write their tables into the documents folder and load them before the form is
// shown, because the form fills itself from the loaded rows. Take returns the record and empties
// it, so a bare Take before an action drops what the preparation logged. Char hands out the live
// player data, so a value a test sets there is what the form reads on its next refresh or opening.
zrCharData& Char(zrObjectManager& om) {
    return *om.Get_CharManager()->Get_PData();
}

// ---------------------------------------------------------------- jockey choice

TEST(JockeyText, ModifiersAndRatings) {
    // The text is a bracketed colour code followed by the number, with a separate colour for each
    // value listed. Zero gives an empty text instead of "0", which is why a label with no modifier
    // reads as blank.
    const struct {
        int v;
        const char* text;
    } cases[] = {{0, ""},          {-1, "[00ff00]-1"}, {-2, "[00ffff]-2"}, {-4, "[ff00ff]-4"},
                 {1, "[ff1100]1"}, {2, "[ff5500]2"},   {3, "[ff9900]3"},   {5, "[ffff00]5"}};
    for (auto& c : cases) EXPECT_EQ(zrFormJockeySelect::Modifier(c.v), c.text) << c.v;
    // The colour changes between 2 and 3. A negative rating takes the light colour as well.
    EXPECT_EQ(zrFormJockeySelect::Rating_Colour(2), zrFormJockeySelect::COLOUR_LIGHT);
    EXPECT_EQ(zrFormJockeySelect::Rating_Colour(-1), zrFormJockeySelect::COLOUR_LIGHT);
    EXPECT_EQ(zrFormJockeySelect::Rating_Colour(3), zrFormJockeySelect::COLOUR_DARK);
}

class JockeyTest : public zr::test::PeripheryFixture {
protected:
    // The page is shown last, once the table is loaded. An assertion failing inside Put only
    // leaves Put, so the check on Load_Jockey is what stops the setup when the table did not get
    // through.
    void SetUp() override {
        PeripheryFixture::SetUp();
        Page = dynamic_cast<zrFormJockeySelect*>(Form(C::ZR_FORM_JOCKEY_SELECT));
        ASSERT_NE(Page, nullptr);
        Json rows = Json::array();
        // Ratings 0, 2, 3 and -1 cover each marker colour. The price of 100 and the 5 points are
        // the limits that the confirm cases miss by one.
        rows.push_back({{"j_no", 1},
                        {"price", 100},
                        {"point", 5},
                        {"r1", 0},
                        {"r2", 2},
                        {"r3", 3},
                        {"r4", -1},
                        {"temper", -4},
                        {"speed", 5},
                        {"name_en", "Ace"},
                        {"d_min", 1000},
                        {"d_max", 2400}});
        // Jockey 2 costs neither cash nor points, which lets the confirm button skip its question.
        rows.push_back({{"j_no", 2}, {"price", 0}, {"point", 0}, {"name_en", "Free"}});
        rows.push_back({{"j_no", 3}, {"price", 10}, {"point", 0}, {"name_en", "Cheap"}});
        Put("zrJockey.bytes", rows);
        ASSERT_EQ(OM->Get_JockeyManager()->Load_Jockey(), 1);
        Show(C::ZR_FORM_JOCKEY_SELECT, true);
    }
    // Builds a text such as {"jockey":[1,2,3]} and hands it over as the refresh code does, so the
    // order of the numbers decides which button each jockey gets.
    void Offer(const Json& numbers) {
        const std::string s = Json{{"jockey", numbers}}.dump();
        GUI->On_Action(C::ZRA_RF_MATCH_JOCKEY, 0, &s);
    }
    // The free balances are cleared so that the amounts passed in are all the player has. Anything
    // left there could hide a shortage.
    void Money(int64_t cash, int32_t points) {
        Char(*OM).iCash64 = cash, Char(*OM).iFreeCash = 0;
        Char(*OM).iPoint = points, Char(*OM).iFreePoint = 0;
    }
    zrFormJockeySelect* Page = nullptr;
};

TEST_F(JockeyTest, ChoosingShowsTheDetailsAndMarkers) {
    Offer({1, 2, 3});
    EXPECT_TRUE(Page->Find_Grid(15001)->node()->activeSelf());
    // The picture name is the jockey number padded to four digits. Button 15005 holds the first
    // number of the offer, here jockey 1.
    EXPECT_EQ(Page->Find_Sprite(15005)->sprite, "0001");
    EXPECT_TRUE(Click(15000, 15005));
    EXPECT_EQ(Label(15000, 15001), "Ace");
    // Temper -4 and speed 5 pass through Modifier, so the labels hold the colour code as well as
    // the number.
    EXPECT_EQ(Label(15000, 15002), "[ff00ff]-4");
    EXPECT_EQ(Label(15000, 15003), "[ffff00]5");
    EXPECT_EQ(Label(15000, 15004), "");
    EXPECT_EQ(Label(15000, 15009), "2400");
    EXPECT_EQ(Label(15000, 15011), "100");
    // The four sprites follow r1 to r4: 0 is white, 2 light, 3 dark and -1 light. Zero has a
    // colour of its own here.
    EXPECT_EQ(Page->Find_Sprite(15001)->dwColour, zrFormJockeySelect::COLOUR_WHITE);
    EXPECT_EQ(Page->Find_Sprite(15002)->dwColour, zrFormJockeySelect::COLOUR_LIGHT);
    EXPECT_EQ(Page->Find_Sprite(15003)->dwColour, zrFormJockeySelect::COLOUR_DARK);
    EXPECT_EQ(Page->Find_Sprite(15004)->dwColour, zrFormJockeySelect::COLOUR_LIGHT);
    EXPECT_TRUE(Shown(Page, "sprite", 15011));
    // Choosing the second jockey moves the marker from 15011 to 15012, so one choice replaces the
    // other.
    EXPECT_TRUE(Click(15000, 15006));
    EXPECT_FALSE(Shown(Page, "sprite", 15011));
    EXPECT_TRUE(Shown(Page, "sprite", 15012));
    // The five places use buttons 15005 to 15009. The next id is not one of them, and the form
    // reports the click as not handled.
    EXPECT_FALSE(Click(15000, 15010));
}

TEST_F(JockeyTest, AShorterOfferLeavesTheOldPictureButNoChoice) {
    // Four numbers fill the places up to 15008, the last with jockey 2. The next offer has three,
    // so that place keeps its picture with no jockey behind it.
    Offer({3, 2, 1, 2});
    Offer({1, 2, 3});
    EXPECT_EQ(Page->Find_Sprite(15008)->sprite, "0002");
    // The click still counts as handled, but it leaves the index at -1, so the old picture cannot
    // lead to a stale choice.
    EXPECT_TRUE(Click(15000, 15008));
    EXPECT_EQ(Page->Get_Index(), -1);
    // Seven numbers are cut to the five places and an error is logged. The broken text that
    // follows does not disturb those five.
    Offer({1, 2, 3, 1, 2, 3, 1});
    EXPECT_EQ(Page->Get_Jockey().size(), 5u);
    EXPECT_FALSE(Errors.empty());
    const std::string broken = "{\"jockey\":";
    GUI->On_Action(C::ZRA_RF_MATCH_JOCKEY, 0, &broken);
    EXPECT_EQ(Page->Get_Jockey().size(), 5u);
}

TEST_F(JockeyTest, ConfirmChecksInOrder) {
    const struct {
        const char* name;
        int button;  // 0: no choice
        int64_t cash;
        int points;
        std::string box;  // message text, or "" for none
        bool confirm;     // the confirm form opened
        V events;
    } cases[] = {
        {"no choice", 0, 1000, 100, "Please choose an entry first.", false, {}},
        {"cash short", 15005, 99, 100, "You do not have enough cash.", false, {}},
        {"points short", 15005, 1000, 4, "You do not have enough points.", false, {}},
        {"paid", 15005, 1000, 100, "", true, {}},
        {"free", 15006, 0, 0, "", false, {"rf 22/2"}},
    };
    // Each case opens the page again, sends a new offer and sets the money before its click. The
    // shortages are 99 cash against 100 and 4 points against 5, each with plenty of the other, so
    // the message shows which check stopped it.
    for (auto& c : cases) {
        Show(C::ZR_FORM_JOCKEY_SELECT, true);
        Offer({1, 2, 3});
        Money(c.cash, c.points);
        if (c.button) Click(15000, c.button);
        Msg().Load_Message(true);
        const std::string before = Msg().Get_Text();
        // Empties the record so that the comparison below sees only what the confirm button
        // causes.
        Take();
        EXPECT_TRUE(Click(15000, 15001));
        H().advance(300);
        // A refusal shows its message and leaves the page open, so the player can choose again.
        if (!c.box.empty()) {
            EXPECT_EQ(Msg().Get_Text(), c.box) << c.name;
            EXPECT_TRUE(Open(C::ZR_FORM_JOCKEY_SELECT)) << c.name;
        }
        EXPECT_EQ(Open(C::ZR_FORM_CONFIRM), c.confirm) << c.name;
        EXPECT_EQ(Take(), c.events) << c.name;
        // For a paid jockey nothing has been sent up to here. Only button 3500 of the confirm form
        // issues code 22 with the jockey number, while the free jockey issued 22/2 straight from
        // the page.
        if (c.confirm) {
            Click(C::ZR_FORM_CONFIRM, 3500);
            H().advance(300);
            EXPECT_EQ(Take(), V{"rf 22/1"}) << c.name;
            EXPECT_FALSE(Msg().Is_Wait()) << "no form took the number: no wait box";
        }
        // Closes the wait box and the page so that neither reaches the next case.
        Msg().Close_Wait();
        Show(C::ZR_FORM_JOCKEY_SELECT, false);
    }
}

// ---------------------------------------------------------------- level card

class LevelTest : public zr::test::PeripheryFixture {
protected:
    // No social id is set, so the portrait starts from the built-in picture.
    void SetUp() override {
        PeripheryFixture::SetUp();
        Char(*OM).stName = "Rider";
        Char(*OM).iUserID = 1001;
        Char(*OM).TexData.iPaShirt = 4;
    }
    // The card compares two neighbouring levels, so the table needs the player's row and the one
    // after it. Each call writes and loads the whole table again.
    void Rows(const Json& cur, const Json& next) {
        Json a = Json::array({cur, next});
        Put("zrLevelInfo.bytes", a);
        OM->Get_LevelManager()->Load_Level();
    }
    // The card is closed first because it takes its values when it opens. Changed player data or
    // rows would not show on a card left open.
    void Open_Card() {
        Show(C::ZR_FORM_LEVEL_INFO, false);
        Show(C::ZR_FORM_LEVEL_INFO, true);
    }
    // Takes the id of a line's title label. The line's text sits in the label one id higher, 14510
    // for 14509 and 14512 for 14511.
    bool Line(int32_t title) { return Shown(Form(14500), "label", title); }
};

TEST_F(LevelTest, InformationLines) {
    // Lines fill from the top: with no change in max_friend the unlock text moves up to the first
    // line. s_mud going from 0 to 1 counts as an unlock, but s_grass going from 0 to 2 gives no
    // line. At level 99 the highest-level text takes the first line, even though the next row
    // would unlock something.
    const struct {
        const char* name;
        int level;
        Json cur, next;
        bool l1, l2;
        const char *t1, *t2;
    } cases[] = {
        {"friends and mud",
         5,
         {{"level", 5}, {"max_friend", 30}},
         {{"level", 6}, {"max_friend", 35}, {"s_mud", 1}},
         true,
         true,
         "Friend limit 30 -> 35",
         "Unlocked at this level: item upgrades"},
        {"mud only",
         5,
         {{"level", 5}},
         {{"level", 6}, {"s_mud", 1}, {"o_mud", 1}},
         true,
         false,
         "Unlocked at this level: item upgrades",
         ""},
        {"grass to 2", 5, {{"level", 5}}, {{"level", 6}, {"s_grass", 2}}, false, false, "", ""},
        {"level 99",
         99,
         {{"level", 99}, {"max_friend", 50}},
         {{"level", 100}, {"max_friend", 50}, {"s_grass", 1}},
         true,
         false,
         "You have reached the highest level!",
         ""},
    };
    for (auto& c : cases) {
        Rows(c.cur, c.next);
        Char(*OM).iLevel = int16_t(c.level);
        Open_Card();
        EXPECT_EQ(Line(14509), c.l1) << c.name;
        EXPECT_EQ(Line(14511), c.l2) << c.name;
        // The text is read only when its line shows, so the empty strings in the table are not
        // expectations for a hidden label.
        if (c.l1) {
            EXPECT_EQ(Label(14500, 14510), c.t1) << c.name;
        }
        if (c.l2) {
            EXPECT_EQ(Label(14500, 14512), c.t2) << c.name;
        }
    }
    EXPECT_EQ(Label(14500, 14501), "Rider");
    // The last case's next row has no points, which reads as "x 0". This differs from a missing
    // row, where the label is empty.
    EXPECT_EQ(Label(14500, 14508), "x 0");
}

TEST_F(LevelTest, LastLevelAndPortrait) {
    // The rewards shown belong to the level to come: at level 5 the card shows the 7 points and
    // 900 cash of row 6.
    Rows({{"level", 5}, {"max_friend", 30}}, {{"level", 6}, {"max_friend", 35}, {"point", 7}, {"cash", 900}});
    Char(*OM).iLevel = 5;
    Open_Card();
    EXPECT_EQ(Label(14500, 14508), "x 7");
    EXPECT_EQ(Label(14500, 14515), "x 900");
    auto* tex = Form(14500)->Find_Texture(14501);
    EXPECT_EQ(tex->getTextureName(), "CO_0077");  // no social id, no pattern picture
    // A form accepts only the texture of its own portrait and refuses null.
    EXPECT_TRUE(Form(14500)->Check_Texture(tex));
    EXPECT_FALSE(Form(14500)->Check_Texture(nullptr));
    // The social picture loader asks the forms through the account environment.
    ASSERT_TRUE(zrAccountEnv::Get().CheckTexture);
    // The callback picks the form by its id. The same texture is accepted for 14500 and refused
    // for 13800, which has a portrait of its own.
    EXPECT_TRUE(zrAccountEnv::Get().CheckTexture(14500, tex));
    EXPECT_FALSE(zrAccountEnv::Get().CheckTexture(13800, tex));
    OM->Get_Profile()->Set_FB("12345");
    Open_Card();
    EXPECT_EQ(tex->getMainTexture(), nullptr);  // queued for the social picture
    // Level 6 still has its own row, but there is nothing to compare it with, so both rewards
    // become empty and the first line is hidden.
    Char(*OM).iLevel = 6;                       // no row 7
    Open_Card();
    EXPECT_EQ(Label(14500, 14508), "");
    EXPECT_EQ(Label(14500, 14515), "");
    EXPECT_FALSE(Line(14509));
}

// ---------------------------------------------------------------- title page

class TitleTest : public zr::test::PeripheryFixture {
protected:
    // The page is not shown here, because opening it sends the list request and the tests first
    // set the worn title or the clock. The clock is fixed so that the waiting time between
    // requests can be stepped exactly.
    void SetUp() override {
        PeripheryFixture::SetUp();
        Json rows = Json::array();
        // The description holds a backslash and an n as two characters. The page turns them into a
        // line break when it fills the label.
        rows.push_back({{"title_no", 1000},
                        {"title_en", "Newcomer"},
                        {"desc_en", "One\\nTwo"},
                        {"speed", 0},
                        {"temper", 2}});
        rows.push_back({{"title_no", 1001}, {"title_en", "Rising Star"}, {"speed", 3}});
        Put("zrTitleInfo.bytes", rows);
        ASSERT_TRUE(OM->Get_TitleManager()->Load_Title());
        Page = dynamic_cast<zrFormTitle*>(Form(C::ZR_FORM_TITLE));
        ASSERT_NE(Page, nullptr);
        Set_Clock(1800000000);
    }
    // Wraps the numbers into a reply such as {"title_list":[{"title_no":1000}]}. An empty argument
    // gives an empty list.
    void List(const Json& nos) {
        Json a = Json::array();
        for (auto& n : nos) a.push_back({{"title_no", n}});
        ASSERT_TRUE(Recv(C::ZRS_CHAR_TITLE_LIST, 0, Json{{"title_list", a}}.dump()));
    }
    void Reopen() {
        Show(C::ZR_FORM_TITLE, false);
        Show(C::ZR_FORM_TITLE, true);
    }
    // The in-use mark is looked up inside the row's own object, since the rows share the widget id
    // 6202.
    bool InUse(size_t i) { return Shown(Page, "sprite", 6202, Page->Get_List()[i].Get_Object()); }
    zrFormTitle* Page = nullptr;
};

TEST_F(TitleTest, ListAtMostEvery180Seconds) {
    Show(C::ZR_FORM_TITLE, true);
    EXPECT_EQ(Take(), V{"send 20/0/0"});
    List({1000, 1001});
    ASSERT_EQ(Page->Get_List().size(), 2u);
    // After 100 seconds the page reuses its rows and sends nothing. At 181 seconds it asks again
    // and drops the rows at once, so the list is empty until the reply.
    Set_Clock(1800000100);
    Reopen();
    EXPECT_EQ(Take(), V{});
    EXPECT_EQ(Page->Get_List().size(), 2u);
    Set_Clock(1800000181);
    Reopen();
    EXPECT_EQ(Take(), V{"send 20/0/0"});
    EXPECT_TRUE(Page->Get_List().empty());
}

TEST_F(TitleTest, InfoCentringAndSelection) {
    Char(*OM).iTitleNo = 1001;
    Show(C::ZR_FORM_TITLE, true);
    List({1000, 1001});
    // The first row is selected, not the worn title 1001. Selection and the in-use mark are
    // separate.
    EXPECT_EQ(Page->Get_TitleNo(), 1000);
    EXPECT_EQ(Label(6200, 6212), "");  // a speed of 0
    EXPECT_EQ(Label(6200, 6211), "2");
    EXPECT_EQ(Label(6200, 6217), "One\nTwo");
    EXPECT_EQ(Label(6200, 6201, Page->Get_List()[1].Get_Object()), "Rising Star");
    EXPECT_FALSE(InUse(0));
    EXPECT_TRUE(InUse(1));
    auto* w1 = Page->Get_List()[1].Get_Object()->getComponent<plat::UiWidget>();
    // A row that is not in the centre is half transparent. Centring it makes it opaque and moves
    // the selection to it.
    EXPECT_FLOAT_EQ(w1->alpha, 0.5f);
    Page->_CB_Center(Page->Get_List()[1].Get_Object());
    EXPECT_EQ(Page->Get_TitleNo(), 1001);
    EXPECT_FLOAT_EQ(w1->alpha, 1.0f);
    // Returns to 1000, so the request asks for a title other than the worn one and the replies
    // below have a visible effect.
    Page->_CB_Center(Page->Get_List()[0].Get_Object());
    Take();
    EXPECT_TRUE(Click(6200, 6201));
    EXPECT_EQ(Take(), V{"send 22/1000/0"});
    EXPECT_TRUE(Msg().Is_Wait());
    // Result 4 is a refusal: the worn title stays, but the wait box must still close or the player
    // would be stuck behind it.
    ASSERT_TRUE(Recv(C::ZRS_CHAR_TITLE_SELECT, 4, nullptr));
    EXPECT_EQ(Char(*OM).iTitleNo, 1001);
    EXPECT_FALSE(Msg().Is_Wait());
    // The reply carries no title number, so the client applies the one it already holds. Only this
    // success issues refresh code 76.
    ASSERT_TRUE(Recv(C::ZRS_CHAR_TITLE_SELECT, 0, nullptr));
    EXPECT_EQ(Char(*OM).iTitleNo, 1000);
    EXPECT_TRUE(InUse(0));
    EXPECT_FALSE(InUse(1));
    EXPECT_EQ(Take(), V{"rf 76/0"});
}

TEST_F(TitleTest, EmptyOrBrokenListsAndBack) {
    Show(C::ZR_FORM_TITLE, true);
    // With no rows and no earlier selection the number is 0, and the select button is handled
    // without sending anything.
    List({});
    EXPECT_EQ(Page->Get_TitleNo(), 0);
    Take();
    EXPECT_TRUE(Click(6200, 6201));
    EXPECT_EQ(Take(), V{});
    List({1001});
    // A text that does not parse leaves the existing row in place, unlike the valid empty list
    // after it.
    const std::string broken = "{\"title_list\":[";
    EXPECT_TRUE(Recv(C::ZRS_CHAR_TITLE_LIST, 0, broken));
    EXPECT_EQ(Page->Get_List().size(), 1u);
    List({});
    EXPECT_EQ(Page->Get_TitleNo(), 1001);  // the info stays
    Take();
    bool bSound = false;
    // Called directly because Click keeps the sound flag to itself, and the flag is checked here.
    EXPECT_TRUE(Page->On_ButtonClick(nullptr, 6200, bSound));
    H().advance(300);
    EXPECT_TRUE(bSound);
    EXPECT_TRUE(Open(C::ZR_FORM_PERSONAL_MENU));
    EXPECT_FALSE(Open(C::ZR_FORM_TITLE));
    EXPECT_TRUE(Click(C::ZR_FORM_PERSONAL_MENU, 5003));
    H().advance(300);
    EXPECT_TRUE(Open(C::ZR_FORM_TITLE));
    EXPECT_FALSE(Open(C::ZR_FORM_PERSONAL_MENU));
    // Opening the page from the menu makes it the newest entry of the close list.
    ASSERT_FALSE(GUI->Get_CloseList().empty());
    EXPECT_EQ(GUI->Get_CloseList().back()->Get_FormID(), C::ZR_FORM_TITLE);
}

// ---------------------------------------------------------------- profile card

class CardTest : public zr::test::PeripheryFixture {
protected:
    void SetUp() override {
        PeripheryFixture::SetUp();
        Card = dynamic_cast<zrFormCharInfo*>(Form(C::ZR_FORM_CHAR_INFO));
        ASSERT_NE(Card, nullptr);
    }
    // Passes the profile as a refresh text, which fills the card whether or not it is showing.
    void Profile(const Json& j) {
        const std::string s = j.dump();
        GUI->On_Action(C::ZRA_RF_CHAR_INFO, 0, &s);
    }
    zrFormCharInfo* Card = nullptr;
};

TEST_F(CardTest, FriendAndGroupButtons) {
    auto& friends = OM->Get_FriendManager()->Get_FriendList();
    // Friend 602 is marked deleted, so the card treats that player as a stranger and offers the
    // friend button again.
    friends.assign(2, zrFriend());
    friends[0].iFCharID = 601;
    friends[1].iFCharID = 602;
    friends[1].bDel = true;
    // The friend button shows for anyone who is not a current friend. The group button needs a
    // player without a group and a gpos of 1 or 2, not 3. It stands at 105 beside the friend
    // button and moves to 175 when alone.
    const struct {
        int id;
        const char* group;
        int gpos;
        bool friendButton, groupButton;
        float x;
    } cases[] = {
        {601, "", 1, false, true, 175}, {603, "", 2, true, true, 105},       {603, "", 3, true, false, 0},
        {602, "", 1, true, true, 105},  {601, "Riders", 1, false, false, 0},
    };
    for (auto& c : cases) {
        Char(*OM).iGPos = c.gpos;
        Profile({{"id", c.id}, {"name", "Rival"}, {"group_name", c.group}, {"user_id", 2002}});
        EXPECT_EQ(Shown(Card, "button", 13802), c.friendButton) << c.id << c.gpos;
        EXPECT_EQ(Shown(Card, "button", 13803), c.groupButton) << c.id << c.gpos;
        if (c.groupButton) {
            EXPECT_FLOAT_EQ(Card->Find_Button(13803)->node()->localPosition().x, c.x);
        }
        EXPECT_EQ(Label(13800, 13804), *c.group ? c.group : "No group");
    }
    EXPECT_EQ(Card->Get_Mode(), 1);
    // The lookup skips the deleted entry too, although it is still in the list.
    EXPECT_EQ(OM->Get_FriendManager()->Get_FriendIndex(602), -1);
    EXPECT_EQ(OM->Get_FriendManager()->Get_FriendIndex(601), 0);
}

TEST_F(CardTest, PortraitAndEmptyText) {
    // A social id of "0" counts as none, so the built-in picture is used.
    Profile({{"id", 5}, {"name", "First"}, {"fb", "0"}, {"pa_shirt", 3}});
    auto* tex = Card->Find_Texture(13801);
    EXPECT_EQ(tex->getTextureName(), "CO_0077");
    EXPECT_TRUE(Card->Check_Texture(tex));
    // Null and empty texts are both ignored, and the card keeps the last profile.
    GUI->On_Action(C::ZRA_RF_CHAR_INFO, 0, nullptr);
    const std::string empty;
    GUI->On_Action(C::ZRA_RF_CHAR_INFO, 0, &empty);
    EXPECT_EQ(Label(13800, 13801), "First");
    Profile({{"id", 6}, {"name", "Social"}, {"fb", "777"}});
    EXPECT_EQ(tex->getMainTexture(), nullptr);
    // With the setting off, the same social id no longer clears the picture and the built-in one
    // returns.
    OM->Get_Setting()->bFBIcon = false;
    Profile({{"id", 6}, {"name", "Social"}, {"fb", "777"}});
    EXPECT_EQ(tex->getTextureName(), "CO_0077");
}

TEST_F(CardTest, InvitationsAndTheirReplies) {
    Profile({{"id", 601}, {"name", "Rival"}});
    Show(C::ZR_FORM_CHAR_INFO, true);
    Take();
    EXPECT_TRUE(Click(13800, 13802));
    EXPECT_TRUE(Msg().Is_Wait());
    // The wait box from the friend invitation does not hold back this direct click, so both
    // requests go out in click order with the card's player number.
    EXPECT_TRUE(Click(13800, 13803));
    EXPECT_EQ(Take(), (V{"send 405/601/0", "send 315/601/0"}));
    // The group reply leaves the card open, while the friend reply below closes it. The order
    // matters, as the card must still be open for the first check.
    ASSERT_TRUE(Recv(C::ZRS_GROUP_INVITE, 0, nullptr));
    EXPECT_FALSE(Msg().Is_Wait());
    EXPECT_EQ(Msg().Get_Text(), "The invitation has been sent.");
    EXPECT_TRUE(Open(C::ZR_FORM_CHAR_INFO));
    ASSERT_TRUE(Recv(C::ZRS_FRIEND_INVITE_ID, 0, "601"));
    H().advance(300);
    EXPECT_FALSE(Open(C::ZR_FORM_CHAR_INFO));
    EXPECT_EQ(Msg().Get_Text(), "Your invitation has been sent.");
    // A lookup's reply fills the card and opens it.
    ASSERT_TRUE(Recv(C::ZRS_FRIEND_SEARCH, 0, Json{{"id", 700}, {"name", "Found"}}.dump()));
    H().advance(300);
    EXPECT_TRUE(Open(C::ZR_FORM_CHAR_INFO));
    EXPECT_EQ(Label(13800, 13801), "Found");
    // A failed lookup has no text to fill the card with, so only the message is shown.
    ASSERT_TRUE(Recv(C::ZRS_FRIEND_SEARCH, 4, nullptr));
    EXPECT_EQ(Msg().Get_Text(), "This action is not available right now.");
}

}  // namespace

namespace {

// The back key on each screen: only while it shows and no tutorial runs, with
// sound 1, and to the page it returns to.
class EscapeTest : public zr::test::PeripheryFixture {};

TEST_F(EscapeTest, BackKeyClosesOrReturns) {
    const struct {
        int32_t form;
        int32_t returnsTo;  // 0: only closes
    } cases[] = {{C::ZR_FORM_LINEAGE, 0},
                 {C::ZR_FORM_JOCKEY_SELECT, 0},
                 {C::ZR_FORM_LEVEL_INFO, 0},
                 {C::ZR_FORM_CHAR_INFO, 0},
                 {C::ZR_FORM_TITLE, C::ZR_FORM_PERSONAL_MENU}};
    for (auto& c : cases) {
        // Each form is tried hidden, then showing with a tutorial running, then showing without
        // one. Only the last may take the key.
        EXPECT_FALSE(Form(c.form)->On_Escape()) << c.form;  // not showing
        Show(c.form, true);
        OM->Get_TutorialManager()->Set_Tutorial(true);
        EXPECT_FALSE(Form(c.form)->On_Escape()) << c.form;
        OM->Get_TutorialManager()->Set_Tutorial(false);
        // Drops whatever opening the form logged, so the final comparison holds the back key's own
        // events.
        Take();
        EXPECT_TRUE(Form(c.form)->On_Escape()) << c.form;
        H().advance(300);
        EXPECT_FALSE(Open(c.form)) << c.form;
        if (c.returnsTo) {
            EXPECT_TRUE(Open(c.returnsTo)) << c.form;
            // Closes the menu the title page returned to, so that it does not stay open after its
            // case.
            Show(c.returnsTo, false);
        }
        // The record must hold the one sound and nothing else, so leaving by the back key may not
        // issue a refresh code or a request.
        EXPECT_EQ(Take(), V{"sound 1"}) << c.form;
    }
}

}  // namespace
