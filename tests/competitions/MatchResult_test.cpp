// The result page: places, times, the player's mark, the banner by race kind,
// a late result, the level check on closing and the picture post; the prize
// table's layout and the replies it drops.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "competitions/zrFormMatchResult.h"
#include "competitions/zrFormMatchReward.h"
#include "competitions/zrSMatchManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "platform/engine/Node.h"
#include "platform/media/Camera.h"
#include "platform/ui/UiTexture.h"
#include "stable/zrCharManager.h"
#include "stable/zrItemManager.h"
#include "tests/stable/PeripheryFixture.h"
#include "tests/support/ErrorLines.h"
#include "ui/zrBGManager.h"
#include "ui/zrCBManager.h"
#include "ui/zrFormBG.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;
// The error texts below contain this number as 6200, so both have to change together.
constexpr int kNo = 6200;
// The result page finds the player's runner by comparing host ids with this one. The other hosts
// in Six() are numbered from 9000, so they can't match it.
constexpr int kMe = 501;

class MatchResultTest : public zr::test::PeripheryFixture {
protected:
    void SetUp() override {
        PeripheryFixture::SetUp();
        OM->Set_Mode(2);
        Page = dynamic_cast<zrFormMatchResult*>(Form(C::ZR_FORM_MATCH_RESULT));
        ASSERT_NE(Page, nullptr);
        OM->Get_CharManager()->Get_PData()->iCharID = kMe;
    }
    // Six finishers: slots 5, 4, 3, the player's 6, then 2 and 1; hosts 9000 + slot.
    zrRaceData Six() {
        // ResLoc and ResTime are indexed by place, HostData and HorseData by slot, and ResLoc
        // leads from one to the other: place 3 holds slot 6, the player. The times are one second
        // apart, and all twelve slots are filled although six finish.
        zrRaceData r;
        r.RaceInfo->iRaceNo = kNo;
        const int order[] = {5, 4, 3, 6, 2, 1};
        for (int p = 0; p < 6; ++p) {
            r.ResLoc[size_t(p)] = int16_t(order[p]);
            r.ResTime[size_t(p)] = 83456 + 1000 * p;
        }
        for (int s = 0; s < 12; ++s) {
            r.HostData[size_t(s)].iHostID = s == 6 ? kMe : 9000 + s;
            r.HostData[size_t(s)].stHostName = "Owner " + std::to_string(s);
            r.HorseData[size_t(s)].stHorseName = "Horse " + std::to_string(s);
            r.HorseData[size_t(s)].iRunType = int16_t(s % 4);
        }
        return r;
    }
    void Open_With(const zrRaceData& r) {
        // The result must be in the manager before the page is shown, since the page takes its
        // race from there when it opens.
        OM->Get_SMatchManager()->Set_RaceResult(r);
        Show(C::ZR_FORM_MATCH_RESULT, true);
    }
    bool Shown(int id) { return PeripheryFixture::Shown(Page, "sprite", id); }
    std::string Sprite(int id) { return Page->Find_Sprite(id)->sprite; }
    std::string L(int id) { return Label(C::ZR_FORM_MATCH_RESULT, id); }
    zrFormMatchResult* Page = nullptr;
};

TEST_F(MatchResultTest, Times) {
    const struct {
        int t;
        const char* text;
    } cases[] = {{83456, "01:23:45"}, {600000, "10:00:00"}, {59999, "00:59:99"}, {1005, "00:01:00"}};
    for (auto& c : cases) EXPECT_EQ(zrFormMatchResult::Time_Text(c.t), c.text) << c.t;
}

TEST_F(MatchResultTest, PlacesAndThePlayersMark) {
    Open_With(Six());
    EXPECT_EQ(Take(), V{"send 8005/" + std::to_string(kNo) + "/2500"});
    // Place p, counted from 0, has its horse at label 2501 + 3p, its owner at 2502 + 3p and its
    // time at 2503 + 3p. The player at p = 3 therefore has the horse name in 2510.
    EXPECT_EQ(L(2501), "Horse 5");
    EXPECT_EQ(L(2502), "Owner 5");
    EXPECT_EQ(L(2503), "01:23:45");
    // The player's runner, fourth from slot 6.
    EXPECT_EQ(Sprite(2504), "num_7");
    EXPECT_TRUE(Shown(2504));
    // The number sprite shows the slot plus one, so slot 6 gives num_7. Sprites 2511 + p mark the
    // player's own line, and 2521 + p depend on iRunType, which Six() sets to 6 % 4 = 2 for this
    // slot.
    EXPECT_EQ(L(2501 + 9), "Horse 6");
    EXPECT_EQ(Sprite(2524), "CO_0028");
    for (int p = 0; p < 8; ++p) EXPECT_EQ(Shown(2511 + p), p == 3) << p;
    // Six finishers: places 7 and 8 stay empty.
    for (int p = 0; p < 8; ++p) {
        EXPECT_EQ(Shown(2501 + p), p < 6) << p;
        EXPECT_EQ(L(2503 + 3 * p).empty(), p >= 6) << p;
    }
    EXPECT_EQ(Sprite(2500), "result_banner01");
}

TEST_F(MatchResultTest, PlaceNamingNoSlotShowsOnlyItsTime) {
    zrRaceData r = Six();
    // Slots run from 0 to 11, so 12 and -1 are the nearest values on either side that name no
    // slot. The page must not use them as an index into the horses and hosts.
    r.ResLoc[1] = 12;
    r.ResLoc[2] = -1;
    zr::test::ErrorLines errors;
    Open_With(r);
    for (int p : {1, 2}) {
        EXPECT_EQ(L(2503 + 3 * p), zrFormMatchResult::Time_Text(r.ResTime[size_t(p)])) << p;
        EXPECT_EQ(L(2501 + 3 * p), "") << p;
        EXPECT_EQ(L(2502 + 3 * p), "") << p;
        EXPECT_FALSE(Shown(2501 + p)) << p;
        EXPECT_FALSE(Shown(2511 + p)) << p;
        EXPECT_FALSE(Shown(2521 + p)) << p;
    }
    EXPECT_TRUE(errors.has("MatchResult RaceNo=6200 place=1 slot=12 error"));
    EXPECT_TRUE(errors.has("place=2 slot=-1 error"));
    EXPECT_EQ(L(2501 + 9), "Horse 6") << "the other places still draw";
}

TEST_F(MatchResultTest, BannerByRaceKind) {
    // An unlisted type such as 9 falls back to the banner of type 0. bClServer is looked at before
    // the type: type 5 gives banner07 without it and banner02 with it.
    const struct {
        int type;
        bool client;
        const char* banner;
    } cases[] = {
        {0, false, "result_banner01"}, {1, false, "result_banner05"}, {2, false, "result_banner08"},
        {3, false, "result_banner04"}, {4, false, "result_banner03"}, {5, false, "result_banner07"},
        {6, false, "result_banner06"}, {9, false, "result_banner01"}, {5, true, "result_banner02"},
    };
    for (auto& c : cases) {
        zrRaceData r = Six();
        r.RaceInfo->iType = int16_t(c.type);
        r.RaceInfo->bClServer = c.client;
        Open_With(r);
        EXPECT_EQ(Sprite(2500), c.banner) << c.type << c.client;
        Show(C::ZR_FORM_MATCH_RESULT, false);
    }
}

TEST_F(MatchResultTest, LateResultRedrawsAndIsPassedOn) {
    zrRaceData r = Six();
    // A time of 0 means that the place has no finisher yet, so it is drawn empty even though its
    // slot is already known.
    r.ResTime[1] = 0;
    Open_With(r);
    EXPECT_EQ(L(2501 + 3), "");
    const std::string late = R"({"res_loc":[5,4],"res_time":[83456,90000]})";
    // On_RecvMsg is called directly to see its return value. False lets the message travel on to
    // other receivers, and it has to be false even when the page has used the result.
    EXPECT_FALSE(Page->On_RecvMsg(C::ZRS_RACE_RESULT_EX, kNo + 1, 0, &late)) << "another race";
    EXPECT_EQ(L(2503 + 3), "");
    EXPECT_FALSE(Page->On_RecvMsg(C::ZRS_RACE_RESULT_EX, kNo, 0, &late));
    EXPECT_EQ(L(2501 + 3), "Horse 4");
    // The late reply replaces the time of the second place: 90000 ms is 1 min 30 s.
    EXPECT_EQ(L(2503 + 3), "01:30:00");
}

TEST_F(MatchResultTest, LevelCheckOnceOnClosing) {
    // Closing the page uses the flag up. The first close sends 10/0/0; the second opening doesn't
    // set the flag again, so its close sends nothing.
    Page->Set_CheckLevel(true);  // what the race scene does after the player's own race
    Open_With(Six());
    Take();
    ASSERT_TRUE(Click(C::ZR_FORM_MATCH_RESULT, 2502));
    H().advance(300);
    EXPECT_FALSE(Open(C::ZR_FORM_MATCH_RESULT));
    V ev = Take();
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "send 10/0/0"), 1);
    // The page lets go of its race on closing, which leaves race number 0.
    EXPECT_EQ(Page->_RaceResult.Get_RaceNo(), 0) << "the race is dropped";

    Open_With(Six());  // later, from a mail
    ASSERT_TRUE(Page->On_Escape());
    H().advance(300);
    ev = Take();
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "send 10/0/0"), 0);
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "sound 1"), 1);
    EXPECT_FALSE(Page->On_Escape()) << "hidden";
}

TEST_F(MatchResultTest, PicturePost) {
    Open_With(Six());
    auto* menu = Form(C::ZR_FORM_MENU);
    // The texture is looked up afresh on every call, and a missing texture or node counts as not
    // showing.
    auto texture = [&] {
        plat::Node* n = menu->Find_Texture(205) ? menu->Find_Texture(205)->node() : nullptr;
        return n && n->activeSelf();
    };
    ASSERT_FALSE(texture());
    // The interface camera out of the way first.
    auto* cam = H().engine().find<plat::Node>("GUICamera");
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(cam->getComponent<plat::Camera>(), nullptr) << "the interface scene's camera";
    // The post looks the camera up by name, so renaming the node is enough to make that lookup
    // fail. The name is put back later for the successful pass.
    cam->setName("GUICamera-off");
    zr::test::ErrorLines errors;
    // The click itself just prepares the picture by hiding sprite 2599 and turning on the menu
    // texture. The rest waits in the callback manager, which the test has to run by hand through
    // Fixed_Update.
    ASSERT_TRUE(Click(C::ZR_FORM_MATCH_RESULT, 2501));
    EXPECT_FALSE(Shown(2599));
    EXPECT_TRUE(texture());
    // After 20 ms the delayed step isn't due yet, so no camera error may be logged. The 100 ms
    // further down carry it past its 50 ms.
    H().advance(20);
    OM->Get_CBManager()->Fixed_Update();
    EXPECT_TRUE(Open(C::ZR_FORM_BLANK));
    EXPECT_EQ(Form(C::ZR_FORM_EVENT_TYPE_1)->Get_FormNode(), nullptr) << "the event panel is released";
    EXPECT_EQ(Form(C::ZR_FORM_BANNER)->Get_FormNode(), nullptr);
    EXPECT_FALSE(errors.has("Find GUICamera error")) << "the post waits 50 ms";
    H().advance(100);
    OM->Get_CBManager()->Fixed_Update();
    // No interface camera: the post stops after hiding the mark and the cover.
    EXPECT_TRUE(errors.has("Find GUICamera error"));
    // The failed post takes down the texture and the blank cover and leaves no wait behind, so the
    // page can be used again. Sprite 2599 stays hidden until a later post succeeds.
    EXPECT_FALSE(texture());
    EXPECT_FALSE(Open(C::ZR_FORM_BLANK));
    EXPECT_FALSE(Msg().Is_Wait());
    EXPECT_TRUE(Open(C::ZR_FORM_MATCH_RESULT)) << "the page stays open";
    EXPECT_FALSE(Shown(2599));

    // With the interface camera the picture is taken and the post sprite comes back.
    cam->setName("GUICamera");
    // This pause keeps the second click clear of the first one's action lock.
    H().advance(500);
    ASSERT_TRUE(Click(C::ZR_FORM_MATCH_RESULT, 2501));
    H().advance(100);
    OM->Get_CBManager()->Fixed_Update();
    EXPECT_TRUE(Shown(2599));
    EXPECT_FALSE(texture());
}

TEST_F(MatchResultTest, CoversOfTheInterface) {
    // The blank cover opens over a page without switching the background.
    auto* bg = OM->Get_BGManager();
    ASSERT_NE(bg, nullptr);
    bg->Create();
    ASSERT_NE(bg->Get_FormBG(), nullptr);
    Show(C::ZR_FORM_MATCH_RESULT, true);
    EXPECT_EQ(bg->Get_FormBG()->Get_BGNo(), 4);
    // The result page has set background 4, so another number is put up first. Still finding 2
    // after the blank cover opens shows that the cover left the background alone.
    bg->Display(2);
    Show(C::ZR_FORM_BLANK, true);
    EXPECT_TRUE(Open(C::ZR_FORM_BLANK));
    EXPECT_EQ(bg->Get_FormBG()->Get_BGNo(), 2);
    // The loading message hides the loading cover in the interface only, and is taken in every mode.
    auto* loading = Form(C::ZR_FORM_LOADING);
    for (int mode : {0, 2}) {
        // The cover is opened in mode 2 on each pass, and the mode under test is set afterwards.
        // The message thus meets a visible cover: mode 2 hides it, mode 0 leaves it active.
        OM->Set_Mode(2);
        Show(C::ZR_FORM_LOADING, true);
        OM->Set_Mode(mode);
        EXPECT_TRUE(Recv(C::ZRS_CHAR_LOADING, 0, nullptr)) << mode;
        EXPECT_EQ(loading->Get_FormNode()->activeSelf(), mode != 2) << mode;
    }
}

class MatchRewardTest : public zr::test::PeripheryFixture {
protected:
    void SetUp() override {
        PeripheryFixture::SetUp();
        OM->Set_Mode(2);
        // Prize texts take their item names from this table, so it is loaded before any reply is
        // handled. Item 9999 is left out on purpose and used below as an unknown item.
        Put("zrItemInfo.bytes", zrcontent::Json::array({{{"item_no", 8001}, {"name_en", "Carrot"}},
                                                        {{"item_no", 103}, {"name_en", "Cash"}}}));
        OM->Get_ItemManager()->_Load_ItemInfo();
        Prize = dynamic_cast<zrFormMatchReward*>(Form(C::ZR_FORM_MATCH_REWARD));
        ASSERT_NE(Prize, nullptr);
    }
    zrFormMatchReward* Prize = nullptr;
};

TEST_F(MatchRewardTest, GroupsAndItemsByTheLayout) {
    // The race number must be set before the form is shown, because opening the form sends the
    // request with it.
    GUI->On_Action(C::ZRA_RF_RACE_NO, kNo, nullptr);
    Take();
    Show(C::ZR_FORM_MATCH_REWARD, true);
    EXPECT_EQ(Take(), V{"send 528/" + std::to_string(kNo) + "/0"});
    const std::string prizes = R"({"p1":[{"i":103,"c":5000},{"i":8001,"c":3}],"p2":[],
        "p3":[{"i":9999,"c":1}],"pa":[{"i":8001,"c":1},{"i":8001,"c":2},{"i":103,"c":10}]})";
    ASSERT_TRUE(Recv(C::ZRS_MATCH_REWARD, kNo, prizes));
    std::vector<float> headers;
    V texts;
    for (const auto& o : Prize->Get_List()) {
        plat::Node* n = o.Get_Object();
        ASSERT_NE(n, nullptr);
        EXPECT_TRUE(n->activeSelf());
        // Id 0 marks a group header and other ids an item row. The two are built from different
        // nodes with their own label numbers, so the label is searched for within the row's own
        // node.
        if (o.Get_ID() == 0) {
            EXPECT_EQ(n->name(), "PN_14901");
            headers.push_back(n->localPosition().y);
            texts.push_back(Prize->Find_Label(14901, n)->getText());
        } else {
            EXPECT_EQ(n->name(), "PN_14902");
            texts.push_back(Prize->Find_Label(14902, n)->getText());
        }
    }
    // A header takes 24, an item 104, and 38 follow each group. Place 1 with two items gives -25 -
    // 24 - 208 - 38 = -295, the empty Place 2 gives -295 - 24 - 38 = -357, and Place 3 with one
    // item gives -357 - 24 - 104 - 38 = -523.
    EXPECT_EQ(headers, (std::vector<float>{-25, -295, -357, -523}));
    // The unknown item 9999 keeps its row with an empty text, so it still takes up its height in
    // the layout.
    EXPECT_EQ(texts, (V{"Place 1", "Cash x 5000", "Carrot x 3", "Place 2", "Place 3", "", "Participation",
                        "Carrot x 1", "Carrot x 2", "Cash x 10"}));
    EXPECT_FLOAT_EQ(Prize->Get_List()[2].Get_Object()->localPosition().y, -25 - 24 - 104);

    // Showing again drops the rows; replies for another race, or without text, draw nothing.
    Show(C::ZR_FORM_MATCH_REWARD, false);
    Show(C::ZR_FORM_MATCH_REWARD, true);
    // The old rows go as soon as the form is shown, before a reply comes in. The list then stays
    // empty until one arrives for the chosen race.
    EXPECT_TRUE(Prize->Get_List().empty());
    ASSERT_TRUE(Recv(C::ZRS_MATCH_REWARD, kNo + 1, prizes));
    ASSERT_TRUE(Recv(C::ZRS_MATCH_REWARD, kNo, nullptr));
    EXPECT_TRUE(Prize->Get_List().empty());
    zr::test::ErrorLines errors;
    ASSERT_TRUE(Recv(C::ZRS_MATCH_REWARD, kNo, "[1]"));
    EXPECT_TRUE(errors.has("Recv_MatchReward RaceNo=6200 error"));
    // A missing group draws its header only.
    ASSERT_TRUE(Recv(C::ZRS_MATCH_REWARD, kNo, R"({"pa":[{"i":8001,"c":1}]})"));
    // Four headers are drawn whatever the reply contains, and the single item under pa makes five
    // entries.
    EXPECT_EQ(Prize->Get_List().size(), 5u);
    ASSERT_TRUE(Click(C::ZR_FORM_MATCH_REWARD, 14901));
    H().advance(300);
    EXPECT_FALSE(Open(C::ZR_FORM_MATCH_REWARD));
}

}  // namespace
