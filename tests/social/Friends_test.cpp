// The friend list and its popups on the interface scene: the manager's list
// and lookups, faces, request rows and badges, removals, the friend count,
// the action popup, the private message and the profile rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/io/Services.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTexture.h"
#include "race/zrRaceManager.h"
#include "social/zrFormFriendControl.h"
#include "social/zrFormFriendInfo.h"
#include "social/zrFormFriendList.h"
#include "social/zrFormFriendMsg.h"
#include "social/zrFriendManager.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "stable/zrLevelManager.h"
#include "startup/zrFBManager.h"
#include "tests/stable/PeripheryFixture.h"
#include "ui/zrFormSteps.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;
using zrcontent::Json;

// A group of 0 stands for a friend without a group; the popup test passes 7 to get a member of
// one.
Json Friend(int id, const char* name, int group = 0) {
    return {{"fchar_id", id},  {"fname", name},  {"flevel", 7},
            {"fpa_shirt", 12}, {"fg_id", group}, {"ffb", ""}};
}

// "hide" marks a request that has been answered. It is written only when true, so the other rows
// also cover a message without the key.
Json Request(int id, const char* name, bool hide = false) {
    Json j{{"fchar_id", id}, {"fname", name}, {"flevel", 3}, {"ftitle", 0}, {"fpa_shirt", 11}};
    if (hide) j["hide"] = true;
    return j;
}

// A loaded picture of a name, as the scene's textures are.
struct Picture : plat::Object {};

class FriendsTest : public zr::test::PeripheryFixture {
protected:
    // The manager is taken after the base setup and stays the same object for the whole test, also
    // across Reload. Only the form is checked for null.
    void SetUp() override {
        PeripheryFixture::SetUp();
        List = static_cast<zrFormFriendList*>(Form(C::ZR_FORM_FRIEND_LIST));
        FM = OM->Get_FriendManager();
        ASSERT_NE(List, nullptr);
    }
    void Friends(std::vector<Json> rows) {
        const std::string s = Json{{"friends_list", rows}}.dump();
        ASSERT_TRUE(Recv(C::ZRS_FRIEND_LIST, 0, s));
    }
    // Replaces the request rows of the friend list. The badges are recounted from the same
    // message.
    void Requests(std::vector<Json> rows) {
        const std::string s = Json{{"confirm_list", rows}}.dump();
        ASSERT_TRUE(Recv(C::ZRS_FRIEND_CONFIRM_LIST, 0, s));
    }
    // The visible rows' y positions, in list order.
    static std::vector<float> Shown_Y(const std::vector<plat::Node*>& rows) {
        // Hidden rows stay in their list and keep their index, so they are skipped here by their
        // own active flag. The result shows the gaps closing while the indexes do not move.
        std::vector<float> out;
        for (auto* r : rows)
            if (r && r->activeSelf()) out.push_back(r->localPosition().y);
        return out;
    }
    // The nodes are collected anew on each call. A list message rebuilds the rows, so a vector
    // from before it must not be used after it.
    std::vector<plat::Node*> FrRows() {
        std::vector<plat::Node*> out;
        for (auto& o : List->Get_FrList()) out.push_back(o.Get_Object());
        return out;
    }
    std::vector<plat::Node*> CoRows() {
        std::vector<plat::Node*> out;
        for (auto& h : List->Get_CoList()) out.push_back(h.get());
        return out;
    }
    // For 5801 and 5812 the row node itself is the button; other ids are searched for below the
    // row, since the rows share them.
    bool Row_Press(plat::Node* row, int32_t id) {
        plat::UiButton* b =
            id == 5801 || id == 5812 ? row->getComponent<plat::UiButton>() : List->Find_Button(id, row);
        return Press(List, b, id);
    }
    // A new interface scene: every form binds again and rebuilds its rows.
    void Reload() {
        // The scene has to exist before the forms bind to it, and the manager comes last because
        // it fills the rows of the bound forms. If the boot fails, the assertion leaves only this
        // helper, so callers wrap it to stop the test.
        ASSERT_TRUE(H().boot("Interface"));
        GUI->ReLoad();
        FM->ReLoad();
    }
    zrFormFriendList* List = nullptr;
    zrFriendManager* FM = nullptr;
};

// Covers the list on both sides, the manager's entries and the form's rows. The two usually change
// together, but the last step shows a message that changes only one of them.
TEST_F(FriendsTest, ListMessagesReplaceAppendAndKeepWhatDoesNotRead) {
    Friends({Friend(1, "A"), Friend(2, "B")});
    ASSERT_EQ(FM->Get_FriendList().size(), 2u);
    EXPECT_EQ(List->Get_FrList().size(), 2u);
    EXPECT_EQ(Label(5800, 5803, FrRows()[1]), "B");
    // Not JSON: logged, nothing changes.
    for (uint16_t type : {C::ZRS_FRIEND_LIST, C::ZRS_FRIEND_DATA}) {
        EXPECT_TRUE(Recv(type, 0, std::string("{\"friends_list\":[")));
        EXPECT_EQ(FM->Get_FriendList().size(), 2u) << type;
    }
    // A friend already in the list adds nothing; a new one gets the next row.
    EXPECT_TRUE(Recv(C::ZRS_FRIEND_DATA, 0, Friend(2, "B").dump()));
    EXPECT_EQ(FM->Get_FriendList().size(), 2u);
    EXPECT_TRUE(Recv(C::ZRS_FRIEND_DATA, 0, Friend(3, "C").dump()));
    ASSERT_EQ(List->Get_FrList().size(), 3u);
    // The first row is at -8 and the next ones follow 96 lower: -104, then -200.
    EXPECT_EQ(Shown_Y(FrRows()), (std::vector<float>{-8, -104, -200}));
    // Lookups: removed entries are counted by position, skipped by id.
    FM->Get_FriendList()[0].bDel = true;
    // The entry is only flagged, not erased. The count falls to 2, while id 3 keeps its index 2
    // behind the removed one.
    EXPECT_EQ(FM->Get_NumFriend(), 2);
    EXPECT_EQ(FM->Get_FriendIndex(1), -1);
    EXPECT_EQ(FM->Get_FriendIndex(3), 2);
    EXPECT_NE(FM->Get_Friend(0), nullptr);
    // The 3 is a position here, not an id. With three entries the last is 2, so there is nothing
    // to return.
    EXPECT_EQ(FM->Get_Friend(3), nullptr);
    // A list without "friends_list" empties the manager's list and leaves the rows.
    EXPECT_TRUE(Recv(C::ZRS_FRIEND_LIST, 0, std::string("{}")));
    EXPECT_TRUE(FM->Get_FriendList().empty());
    EXPECT_EQ(List->Get_FrList().size(), 3u);
}

TEST_F(FriendsTest, SocialFriendsSyncOnlyWhenSomeoneIsNew) {
    // These rows carry only the two keys the comparison needs; the absent ones are accepted.
    Friends({Json{{"fchar_id", 1}, {"ffb", "A"}}, Json{{"fchar_id", 2}, {"ffb", "B"}}});
    FM->Get_FriendList()[1].bDel = true;
    auto& services = plat::Services::get();
    // The login result is delivered by the queue, so it is pumped once before friends are asked
    // for.
    services.social.logInWithReadPermissions({"public_profile"}, {});
    services.queue.pump();
    // The answer must be queued before List_Friends makes the request, and the pump afterwards
    // delivers it. Only the 441 entries are returned, so other traffic does not matter.
    auto fill = [&](const char* ids) {
        const std::string data = std::string(R"({"friends":{"data":[)") + ids + "]}}";
        services.social.queueResult("graph GET me?fields=friends.fields(name,id)", {.rawText = data});
        OM->Get_FBManager()->List_Friends();
        services.queue.pump();
        V out;
        for (auto& e : Sends())
            if (e.rfind("send 441/", 0) == 0) out.push_back(e);
        return out;
    };
    // The order matters. "C" is the first unknown id and triggers 441; "D" is unknown too, but one
    // sync has already been sent, so nothing follows.
    const struct {
        const char* ids;
        V want;
        bool flag;
    } cases[] = {
        {R"({"id":"A"},{"id":"B"})", {}, false},  // all known, the removed one too
        {R"({"id":"A"},{"id":"C"})", {"send 441/0/0"}, true},
        {R"({"id":"D"})", {}, true},  // once a run
    };
    for (auto& c : cases) {
        EXPECT_EQ(fill(c.ids), c.want) << c.ids;
        EXPECT_EQ(FM->Get_Refresh(), c.flag) << c.ids;
    }
}

TEST_F(FriendsTest, FacesFromShirtPatternsOrTheDefaultFace) {
    // Puts a picture with the given name among the loaded ones, which is where the face lookup can
    // find it.
    auto keep = [&](const char* name) {
        auto o = std::make_shared<Picture>();
        o->setName(name);
        H().engine().resources().keep(o);
    };
    keep("shirt_pattern_007");
    keep("shirt_pattern_1234");
    Friends({Friend(1, "A")});
    auto* tex = List->Find_Texture(5801, FrRows()[0]);
    ASSERT_NE(tex, nullptr);
    // The shirt number is filled up to three digits: 7 becomes 007, while 1234 is longer and stays
    // whole. Without a picture, as for 99, or with a negative number, the third argument picks the
    // default: CO_0077 for 0 and chat_img00 for 1.
    const struct {
        int shirt, def;
        const char* want;
    } cases[] = {
        {7, 0, "shirt_pattern_007"}, {1234, 0, "shirt_pattern_1234"}, {12, 0, "shirt_pattern_012"},
        {99, 0, "CO_0077"},          {99, 1, "chat_img00"},           {-1, 0, "CO_0077"},
    };
    for (auto& c : cases) {
        FM->Set_FriendIcon(c.shirt, tex, c.def);
        EXPECT_EQ(tex->getTextureName(), c.want) << c.shirt;
    }
    // A pattern without picture is not remembered: once it is there, it shows.
    keep("shirt_pattern_099");
    FM->Set_FriendIcon(99, tex, 0);
    EXPECT_EQ(tex->getTextureName(), "shirt_pattern_099");
    // A null texture is accepted and ignored, so a caller may pass the result of a failed lookup.
    FM->Set_FriendIcon(7, nullptr, 0);  // nothing to paint, nothing breaks
    // A social id with social faces on leaves the texture empty for the loader.
    Friends({Json{{"fchar_id", 5}, {"ffb", "90001"}, {"fpa_shirt", 7}}});
    // The rows were built anew by the list message, so the texture is looked up again and the
    // pointer from before is no longer used. Shirt 7 has a picture, yet the social id takes
    // precedence over it.
    EXPECT_EQ(List->Find_Texture(5801, FrRows()[0])->getTextureName(), "");
    EXPECT_TRUE(List->Check_Texture(List->Find_Texture(5801, FrRows()[0])));
    EXPECT_FALSE(List->Check_Texture(nullptr));
}

TEST_F(FriendsTest, BadgesCountUnansweredRequests) {
    auto badge = [&](int32_t form, int32_t sprite) { return Shown(Form(form), "sprite", sprite); };
    // Before any list has arrived the count is 0 and not an error.
    EXPECT_EQ(List->Ref_ConfCont(), 0);
    EXPECT_FALSE(badge(5800, 5800));
    // Hidden requests do not count: three rows with one hidden give 2. The second case has rows
    // but none open, so the badges raised by the first must go away again.
    const struct {
        std::vector<Json> rows;
        int want;
    } cases[] = {
        {{Request(1, "A"), Request(2, "B", true), Request(3, "C")}, 2},
        {{Request(1, "A", true), Request(2, "B", true)}, 0},
    };
    for (auto& c : cases) {
        Requests(c.rows);
        EXPECT_EQ(List->Ref_ConfCont(), c.want);
        EXPECT_EQ(badge(5800, 5800), c.want > 0);
        // The same count is shown on the forms 5600 and 5000, so one request message has to update
        // three places.
        EXPECT_EQ(badge(5600, 5601), c.want > 0);
        EXPECT_EQ(badge(5000, 5001), c.want > 0);
        // The labels are compared only while their badge is visible; at 0 their text does not
        // matter.
        if (c.want > 0) {
            EXPECT_EQ(Label(5800, 5802), std::to_string(c.want));
            EXPECT_EQ(Label(5600, 5601), std::to_string(c.want));
            EXPECT_EQ(Label(5000, 5001), std::to_string(c.want));
        }
    }
}

TEST_F(FriendsTest, AcceptMovesLaterRowsUpAndDeclineAsksFirst) {
    // Three rows, so that accepting the middle one shows both sides: A stays where it is and C
    // moves up.
    Requests({Request(1, "A"), Request(2, "B"), Request(3, "C")});
    Take();
    ASSERT_TRUE(Row_Press(CoRows()[1], 5826));
    EXPECT_EQ(Sends(), V{"send 410/2/0"});
    // The row is hidden but remains in the list. C therefore still has index 2 in the steps below,
    // although it now stands second.
    EXPECT_FALSE(CoRows()[1]->activeSelf());
    EXPECT_EQ(Shown_Y(CoRows()), (std::vector<float>{-8, -104}));
    EXPECT_EQ(Label(5800, 5802), "2");
    EXPECT_TRUE(Msg().Is_Wait());
    // An answered request cannot be accepted again.
    ASSERT_TRUE(Row_Press(CoRows()[1], 5826));
    // The press goes to the hidden row's button and is still handled, but the request is already
    // answered, so no second 410 leaves.
    EXPECT_EQ(Sends(), V{});
    ASSERT_TRUE(Recv(C::ZRS_FRIEND_CONFIRM_ADD, 0, nullptr));
    EXPECT_FALSE(Msg().Is_Wait());
    // Decline: the question, its other button keeps the request, yes sends 419.
    ASSERT_TRUE(Row_Press(CoRows()[2], 5827));
    EXPECT_TRUE(Msg().Is_Message2());
    EXPECT_EQ(Msg().Get_Text(), "Decline the request of C?");
    // 20302 is the button that keeps the request: the row stays visible and can be declined again
    // in the next step.
    Msg().Answer_Message2(20302);
    EXPECT_TRUE(CoRows()[2]->activeSelf());
    ASSERT_TRUE(Row_Press(CoRows()[2], 5827));
    Msg().Answer_Message2(20301);
    EXPECT_EQ(Sends(), V{"send 419/3/0"});
    EXPECT_FALSE(CoRows()[2]->activeSelf());
    // Of the three requests B was accepted and C declined, which leaves A.
    EXPECT_EQ(List->Ref_ConfCont(), 1);
    // A refusal of an accept shows its message.
    ASSERT_TRUE(Recv(C::ZRS_FRIEND_CONFIRM_ADD, 4, nullptr));
    EXPECT_EQ(Msg().Get_Text(), zrFormSteps::Message(4));
}

TEST_F(FriendsTest, RemovalByThePlayerOrByANoticeAndTheRowsAfterAReload) {
    Friends({Friend(1, "A"), Friend(2, "B"), Friend(3, "C")});
    Take();
    // The popup's confirmed delete of B: 414, the row hidden, C moves up.
    ASSERT_TRUE(Row_Press(FrRows()[1], 5804));
    ASSERT_TRUE(GUI->Get_Form(C::ZR_FORM_FRIEND_CONTROL));
    // The action names no friend; the id comes from the row whose button opened the popup.
    GUI->On_Action(C::ZRA_RF_FRIEND_DEL, 0, nullptr);
    EXPECT_EQ(Sends(), V{"send 414/2/0"});
    // B's place at -104 is taken by C, which stood at -200. B's row keeps its index.
    EXPECT_EQ(Shown_Y(FrRows()), (std::vector<float>{-8, -104}));
    // 417 of a player without a row touches nothing but the remembered id.
    ASSERT_TRUE(Recv(C::ZRS_FRIEND_TARGET_DEL, 77, nullptr));
    // The id is stored even though no row matches, while the number of friends stays at 2.
    EXPECT_EQ(List->Get_DelCharID(), 77);
    EXPECT_EQ(FM->Get_NumFriend(), 2);
    // 417 of a friend removes the row without 414.
    ASSERT_TRUE(Recv(C::ZRS_FRIEND_TARGET_DEL, 1, nullptr));
    // The other side has already removed the friendship, so answering with 414 would be pointless;
    // only the local row goes.
    EXPECT_EQ(Sends(), V{});
    EXPECT_EQ(FM->Get_NumFriend(), 1);
    EXPECT_EQ(Shown_Y(FrRows()), (std::vector<float>{-8}));
    // After an interface load removed friends and answered requests stay hidden,
    // and a new friend's row comes right below the shown ones.
    Requests({Request(5, "E"), Request(6, "F")});
    // Answers one request before the reload so that there is a hidden row to carry over.
    ASSERT_TRUE(Row_Press(CoRows()[0], 5826));
    ASSERT_NO_FATAL_FAILURE(Reload());
    EXPECT_EQ(Shown_Y(FrRows()), (std::vector<float>{-8}));
    EXPECT_EQ(Shown_Y(CoRows()), (std::vector<float>{-8}));
    // F is still at index 1 although it is the only visible row: the answered request keeps its
    // entry when the rows are rebuilt.
    EXPECT_EQ(Label(5800, 5843, CoRows()[1]), "F");
    ASSERT_TRUE(Recv(C::ZRS_FRIEND_DATA, 0, Friend(5, "E").dump()));
    // Two removed friends are still stored before the new one. Its position counts only visible
    // rows, so it lands at -104 and not at the fourth place.
    EXPECT_EQ(Shown_Y(FrRows()), (std::vector<float>{-8, -104}));
}

TEST_F(FriendsTest, FriendCountAgainstTheLevelLimit) {
    // The table is put in place before it is loaded. It has a single row, level 9 with room for 30
    // friends.
    Put("zrLevelInfo.bytes", Json::array({{{"level", 9}, {"max_friend", 30}}}));
    OM->Get_LevelManager()->Load_Level();
    OM->Get_CharManager()->Get_PData()->iLevel = 9;
    std::vector<Json> rows;
    for (int i = 1; i <= 12; ++i) rows.push_back(Friend(i, "F"));
    Friends(rows);
    // One of the twelve is flagged as removed, so the label counts 11.
    FM->Get_FriendList()[4].bDel = true;
    Show(C::ZR_FORM_FRIEND_LIST, true);
    EXPECT_EQ(Label(5800, 5801), "11/30");
    // No row for the level: logged, the label kept.
    OM->Get_CharManager()->Get_PData()->iLevel = 40;
    // Hiding and showing again makes the form refresh its count, this time with a level the table
    // does not have.
    Show(C::ZR_FORM_FRIEND_LIST, false);
    Show(C::ZR_FORM_FRIEND_LIST, true);
    EXPECT_EQ(Label(5800, 5801), "11/30");
    EXPECT_TRUE(Logged_Error("Get_LevelData2 error 40"));
}

TEST_F(FriendsTest, PopupInviteButtonByOwnPositionAndFriendsGroup) {
    Friends({Friend(1, "Solo"), Friend(2, "Member", 7)});
    auto* pop = static_cast<zrFormFriendControl*>(Form(C::ZR_FORM_FRIEND_CONTROL));
    // The button depends on two things. The player's own position decides whether it is shown,
    // which holds for 1 and 2 only; the friend's group decides whether it can be clicked, so the
    // friend with group 7 shows it disabled.
    const struct {
        int pos, row;
        bool shown, enabled;
    } cases[] = {
        {0, 0, false, false}, {0, 1, false, false}, {1, 0, true, true},   {1, 1, true, false},
        {2, 0, true, true},   {2, 1, true, false},  {3, 0, false, false}, {3, 1, false, false},
    };
    for (auto& c : cases) {
        OM->Get_CharManager()->Get_PData()->iGPos = c.pos;
        ASSERT_TRUE(Row_Press(FrRows()[size_t(c.row)], 5804));
        H().advance(300);
        EXPECT_TRUE(Open(C::ZR_FORM_FRIEND_CONTROL));
        EXPECT_EQ(Shown(pop, "button", 15505), c.shown) << c.pos << "/" << c.row;
        // The clickable flag is compared only while the button is shown, since it says nothing
        // about a hidden one.
        if (c.shown) {
            EXPECT_EQ(pop->Find_Button(15505)->clickable, c.enabled) << c.pos << "/" << c.row;
        }
        Show(C::ZR_FORM_FRIEND_CONTROL, false);
    }
    // The last case pressed row 1, so the popup remembers id 2. Closing it does not clear the id.
    EXPECT_EQ(pop->Get_FCharID(), 2);
}

TEST_F(FriendsTest, PrivateMessageKeepsTheTextForTheSameAddressee) {
    auto* msg = static_cast<zrFormFriendMsg*>(Form(C::ZR_FORM_FRIEND_MSG));
    auto* ed = msg->Find_Edit(15601);
    ASSERT_NE(ed, nullptr);
    const std::string a = "A", b = "B";
    // The second case names the same addressee and finds the text left by the first; the third
    // names another one and starts empty.
    const struct {
        int id;
        const std::string* name;
        const char* want;
    } cases[] = {{1, &a, ""}, {1, &a, "half"}, {2, &b, ""}};
    for (auto& c : cases) {
        GUI->On_Action(C::ZRA_RF_FRIEND_NAME, c.id, c.name);
        EXPECT_EQ(ed->getValue(), c.want) << c.id;
        EXPECT_EQ(Label(15600, 15601), *c.name);
        // Typed after the checks, so it is the next case that finds or loses this text.
        ed->setValue("half");
    }
    // Empty: message 284, the form stays; else 426 and the input emptied.
    Show(C::ZR_FORM_FRIEND_MSG, true);
    // The form still belongs to B with id 2 from the last case, which is the number in the send
    // below.
    ed->setValue("");
    Take();
    EXPECT_TRUE(Click(C::ZR_FORM_FRIEND_MSG, 15602));
    EXPECT_EQ(Msg().Get_Text(), zrFormSteps::Message(284));
    EXPECT_EQ(Sends(), V{});
    // Double spaces and braces must not stop the send; the event shows only the addressee, not the
    // text.
    ed->setValue("hi  {there}");
    EXPECT_TRUE(Click(C::ZR_FORM_FRIEND_MSG, 15602));
    EXPECT_EQ(Sends(), V{"send 426/2/0"});
    EXPECT_EQ(ed->getValue(), "");
}

TEST_F(FriendsTest, ProfileRowsViewsAndPlaces) {
    auto* info = static_cast<zrFormFriendInfo*>(Form(C::ZR_FORM_FRIEND_INFO));
    // Only map 1 with way 5 has a length. The race on map 4, way 99 below finds none and shows its
    // name without one.
    Put("zrPathInfo.bytes", Json::array({{{"map_no", 1}, {"way_no", 5}, {"dist", 1200}}}));
    ASSERT_TRUE(OM->Get_RaceManager()->Load_PathInfo());
    auto race = [](const char* name, int map, int way, int place, const char* date) {
        return Json{{"name", name},      {"map_no", map},   {"way_no", way},
                    {"horse_name", "H"}, {"re_loc", place}, {"date", date}};
    };
    // The view is the fourth argument of the message, apart from the profile's text. The clock
    // moves on so that the form is open when it is checked.
    auto open = [&](int view, const Json& p) {
        const std::string s = p.dump();
        ASSERT_TRUE(Recv(C::ZRS_FRIEND_INFO, 0, &s, uint16_t(view)));
        H().advance(300);
    };
    // Four races: the fourth finds no row.
    open(1,
         {{"name", "Rival"},
          {"user_id", 1001},
          {"c_h", Json::array({race("Cup", 1, 5, 1, "2026-04-03 14:30:00"), race("", 1, 5, 2, "2026/12/09"),
                               race("", 4, 99, 21, "yesterday"), race("X", 1, 5, 3, "2026-01-01")})}});
    EXPECT_TRUE(Open(C::ZR_FORM_FRIEND_INFO));
    EXPECT_EQ(Label(13900, 13904), "No group");
    EXPECT_FALSE(info->Find_Widget(13901)->node()->activeSelf());
    EXPECT_TRUE(info->Find_Widget(13902)->node()->activeSelf());
    // Place and date are at the row's id plus 2 and plus 3. A race without a name gets message 30
    // + map number, so map 1 gives 31 and map 4 gives 34, followed by the length if known. Places
    // 1 and 2 show a medal and no text, 21 shows "21th", and a date that does not read leaves its
    // label empty.
    const struct {
        int row;
        std::string race, place, medal, date;
    } rows[] = {
        {13911, "Cup", "", "CO_0046", "04/03"},
        {13921, zrFormSteps::Message(31) + " 1200M", "", "CO_0047", "12/09"},
        {13931, zrFormSteps::Message(34), "21th", "", ""},
    };
    for (auto& r : rows) {
        EXPECT_EQ(Label(13900, r.row), r.race) << r.row;
        EXPECT_EQ(Label(13900, r.row + 2), r.place) << r.row;
        // Medal and place text share one id, as sprite and as label, and a row fills just one of
        // them.
        EXPECT_EQ(Shown(info, "sprite", r.row + 2), !r.medal.empty()) << r.row;
        if (!r.medal.empty()) {
            EXPECT_EQ(info->Find_Sprite(r.row + 2)->sprite, r.medal) << r.row;
        }
        EXPECT_EQ(Label(13900, r.row + 3), r.date) << r.row;
    }
    // Places 0, 4 and 5; then an empty "c_h" in the friend view hides every row.
    for (auto [place, text, medal] : {std::tuple{0, "", "CO_0045"}, {4, "4th", ""}, {5, "5th", ""}}) {
        open(0, {{"c_h", Json::array({race("R", 1, 5, place, "")})}});
        EXPECT_EQ(Label(13900, 13913), text) << place;
        if (*medal) {
            EXPECT_EQ(info->Find_Sprite(13913)->sprite, medal) << place;
        }
    }
    // View 0 swaps the two widgets that view 1 had set, and the group name replaces "No group".
    open(0, {{"name", "Rival"}, {"group_name", "Riders"}, {"c_h", Json::array()}});
    EXPECT_TRUE(info->Find_Widget(13901)->node()->activeSelf());
    EXPECT_FALSE(info->Find_Widget(13902)->node()->activeSelf());
    EXPECT_EQ(Label(13900, 13904), "Riders");
    for (int row : {13911, 13921, 13931}) EXPECT_FALSE(info->Find_Widget(row)->node()->activeSelf()) << row;
    // A profile that does not read is logged and opens nothing.
    Show(C::ZR_FORM_FRIEND_INFO, false);
    const std::string broken = R"({"name":"Other","c_h":[)";
    ASSERT_TRUE(Recv(C::ZRS_FRIEND_INFO, 0, broken));
    H().advance(300);
    EXPECT_FALSE(Open(C::ZR_FORM_FRIEND_INFO));
    // The broken text began with another name. That "Rival" is still there shows that nothing is
    // filled in before the whole profile has been read.
    EXPECT_EQ(Label(13900, 13901), "Rival");
    // A refusal shows its message and opens nothing new.
    Show(C::ZR_FORM_FRIEND_INFO, false);
    ASSERT_TRUE(Recv(C::ZRS_FRIEND_INFO, 4, nullptr));
    H().advance(300);
    EXPECT_FALSE(Open(C::ZR_FORM_FRIEND_INFO));
    EXPECT_EQ(Msg().Get_Text(), zrFormSteps::Message(4));
}

TEST(FriendInfoDate, MonthAndDayOrNothing) {
    // A date needs year, month and day with the same separator twice, "-" or "/"; single digits
    // are padded, so 2026/4/3 gives 04/03. A time may follow after a space or a "T", but "x"
    // there, month 13, a missing day or mixed separators give an empty text.
    const struct {
        const char* in;
        const char* want;
    } cases[] = {{"2026-04-03 14:30:00", "04/03"},
                 {"2026/4/3", "04/03"},
                 {"2026-04-03T01:02:03", "04/03"},
                 {"2026-13-01", ""},
                 {"2026-04", ""},
                 {"", ""},
                 {"04/03", ""},
                 {"2026-04-03x", ""},
                 {"2026-04/03", ""}};
    for (auto& c : cases) EXPECT_EQ(zrFormFriendInfo::Month_Day(c.in), c.want) << c.in;
}

}  // namespace
