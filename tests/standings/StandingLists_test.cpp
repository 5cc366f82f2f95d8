// Standings, records, reward tables, the honor title grid and the W-point shop
// on the booted interface scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "breeding/zrTrainManager.h"
#include "competitions/zrRewardTable.h"
#include "competitions/zrStandingList.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrSetting.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTexture.h"
#include "platform/ui/UiWidget.h"
#include "race/zrPathList.h"
#include "race/zrRaceManager.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "stable/zrItemManager.h"
#include "stable/zrStallText.h"
#include "stable/zrTitleManager.h"
#include "standings/zrBattleManager.h"
#include "standings/zrFormBattleRecord.h"
#include "standings/zrFormBattleReward.h"
#include "standings/zrFormHonorRank.h"
#include "standings/zrFormPersonalWPoint.h"
#include "tests/stable/PeripheryFixture.h"
#include "tests/support/ErrorLines.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;
using J = nlohmann::json;

// A fixed clock makes the throttle checks exact to the second; the tests count their times from
// here through At.
constexpr int64_t kStart = 1'800'000'000;

// Puts the standing, reward and shop forms on a fixed clock with a small item table and training
// table. Tests prepare the data a form needs with Battle or Crown_Races, show the form, and read
// its requests from the record with Take. They then deliver the answer with Recv and inspect the
// copied rows. The shop tests below build on the same set-up.
class StandingListsTest : public zr::test::PeripheryFixture {
protected:
    void SetUp() override {
        PeripheryFixture::SetUp();
        Set_Clock(kStart);
        // Items 8006 and 8401 are in both tables: the name comes from this one, the price and
        // effects from the training table. Items 1001 and 2001 have no training entry, which the
        // tooltip test relies on.
        Put("zrItemInfo.bytes",
            zrcontent::Json::array({{{"item_no", 1001}, {"enable", 1}, {"name_en", "Saddle"}},
                                    {{"item_no", 2001}, {"enable", 1}, {"name_en", "Bridle"}},
                                    {{"item_no", 8006}, {"enable", 1}, {"name_en", "Drill"}},
                                    {{"item_no", 8401}, {"enable", 1}, {"name_en", "Oats"}}}));
        Put("zrTrainInfo.bytes",
            zrcontent::Json::array(
                {{{"train_no", 8006},
                  {"price", 2500},
                  {"speed", 10},
                  {"energy", 3},
                  {"power", 3},
                  {"temper", 3},
                  {"grass", 3},
                  {"fatigue", 120}},
                 {{"train_no", 8401}, {"price", 300}, {"fatigue", 50}, {"weight", -0.5}}}));
        // The loaders read the content supplied above, so both Put calls must come first. A result
        // of 1 means the table was loaded.
        ASSERT_EQ(OM->Get_ItemManager()->_Load_ItemInfo(), 1);
        ASSERT_EQ(OM->Get_TrainManager()->_Load_TrainInfo(), 1);
        // Drops whatever the set-up recorded, so that a test's first Take shows its own actions.
        Take();
    }
    // Seconds are counted from kStart, not from the last call: At(60) followed by At(61) moves the
    // clock by one second.
    void At(int64_t dt) { Set_Clock(kStart + dt); }
    // Replaces the current battle by one of type 1 with empty tables. Keys in extra overwrite the
    // defaults or add to them, so a test names just what matters to it.
    void Battle(J extra = J::object()) {
        J b = {{"type", 1}, {"name", "B"}, {"reward", ""}, {"target", ""}, {"rew_no", 0}};
        for (auto& [k, v] : extra.items()) b[k] = v;
        // The inner braces turn b into an array of one battle, which is the shape the reply needs.
        ASSERT_TRUE(Recv(C::ZRS_BATTLE_LIST, 0, J{{"battle_list", {b}}}.dump()));
    }
    // With n = 0 the reply is an empty list, which takes away the crown races that some forms need
    // before they ask.
    void Crown_Races(int n) {
        J a = J::array();
        for (int k = 0; k < n; ++k)
            a.push_back({{"t", 6}, {"no", 3000 + k}, {"sp", 3101}, {"se", kStart + 5000}});
        ASSERT_TRUE(Recv(C::ZRS_CROWN_LIST, 0, J{{"crown_list", a}}.dump()));
    }
    // Hides and shows a form; the record of what it did.
    V Reshow(int32_t id) {
        Show(id, false);
        // Throws away what hiding recorded, so the result holds the requests of the new showing
        // alone.
        Take();
        Show(id, true);
        return Take();
    }
    zrFormStandingList* List(int32_t id) { return dynamic_cast<zrFormStandingList*>(Form(id)); }
    // An unknown id or a kind other than widget and panel also gives false. A check for false
    // therefore does not prove that the node exists.
    bool Active(zrIFormBase* f, int32_t id, const char* kind) {
        plat::Node* n = nullptr;
        if (std::string(kind) == "widget") n = f->Find_Widget(id) ? f->Find_Widget(id)->node() : nullptr;
        if (std::string(kind) == "panel") n = f->Find_Panel(id) ? f->Find_Panel(id)->node() : nullptr;
        return n && n->activeSelf();
    }
    // The copies named name under the form's panel, in creation order.
    std::vector<plat::Node*> Copies(int32_t form, const std::string& name) {
        std::vector<plat::Node*> out;
        // Walks the whole tree below the form with a stack. Children are looked at even under an
        // inactive node, since only the copy's own active flag is tested.
        std::vector<plat::Node*> todo{Form(form)->Get_FormNode()};
        while (!todo.empty()) {
            plat::Node* n = todo.back();
            todo.pop_back();
            for (size_t k = 0; k < n->childCount(); ++k) {
                plat::Node* c = n->child(k);
                // An inactive node of the same name, such as an unused template, is passed over.
                if (c->name() == name && c->activeSelf()) out.push_back(c);
                todo.push_back(c);
            }
        }
        // The stack visits branches in an order of its own, so the result is sorted by falling y:
        // index 0 is the topmost copy. The y values are local, so the comparison has meaning for
        // copies under the same parent.
        std::sort(out.begin(), out.end(),
                  [](plat::Node* a, plat::Node* b) { return a->localPosition().y > b->localPosition().y; });
        return out;
    }
    std::string Sprite(zrIFormBase* f, int32_t id, plat::Node* row) {
        // A missing sprite gives a readable text in the failure message instead of a null access.
        auto* s = f->Find_Sprite(id, row);
        return s ? s->sprite : "<none>";
    }
};

// Each form remembers when it last asked and stays quiet until more than its throttle has passed.
// For 60 s, a showing at 60 sends nothing and one at 61 sends again. A showing that lacks the
// needed races or battle must not start the throttle, and an interface load clears it.
TEST_F(StandingListsTest, ThrottlesAndTheirConditions) {
    const struct {
        int32_t form;
        int throttle;
        std::string send;
        int cond;  // 0 none, 1 crown races, 2 a battle
    } cases[] = {
        {C::ZR_FORM_CROWN_RANK, 60, "send 863/0/0", 1},     {C::ZR_FORM_CROWN_RECORD, 600, "send 869/0/0", 0},
        {C::ZR_FORM_HONOR_RECORD, 600, "send 841/0/0", 0},  {C::ZR_FORM_BATTLE_RANK, 60, "send 125/2/0", 2},
        {C::ZR_FORM_BATTLE_RECORD, 600, "send 127/2/0", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        // Every case starts with no battle and no crown races. Forms without a condition then get
        // a battle, those with one are first shown lacking it.
        ASSERT_TRUE(Recv(C::ZRS_BATTLE_LIST, 0, "{\"battle_list\":[]}"));
        Crown_Races(0);
        if (c.cond == 0) Battle();
        Take();
        At(0);
        Show(c.form, true);
        if (c.cond != 0) {
            EXPECT_EQ(Take(), V{}) << "without its condition nothing goes out";
            Show(c.form, false);
            if (c.cond == 1) Crown_Races(2);
            // Type 2 differs from the default, so the 2 in "send 125/2/0" and "send 127/2/0" shows
            // that the type travels with the request.
            if (c.cond == 2) Battle({{"type", 2}});
            Take();
            // The clock still stands at 0. The request goes out now, so the empty showing before
            // it did not count as an ask.
            Show(c.form, true);
        }
        EXPECT_EQ(Take(), V{c.send});
        At(c.throttle);
        EXPECT_EQ(Reshow(c.form), V{}) << "exactly the throttle later";
        At(c.throttle + 1);
        EXPECT_EQ(Reshow(c.form), V{c.send});
        Show(c.form, false);
        GUI->ReLoad();
        // One second after the last request, well inside the throttle, so what goes out next is
        // due to the reload.
        At(c.throttle + 2);
        Show(c.form, true);
        EXPECT_EQ(Take(), V{c.send}) << "an interface load resets the time";
        Show(c.form, false);
        Take();
    }
}

TEST_F(StandingListsTest, BattleTypeWidgetsSwitchAtEveryShowing) {
    const struct {
        int32_t form, one, other;
    } cases[] = {{C::ZR_FORM_BATTLE_RANK, 17400, 17410}, {C::ZR_FORM_BATTLE_RECORD, 17600, 17610}};
    for (const auto& c : cases) {
        auto* f = Form(c.form);
        // Going back to type 1 at the end checks that the switch works both ways and not just away
        // from the initial state.
        for (int type : {1, 2, 1}) {
            Battle({{"type", type}});
            Reshow(c.form);
            EXPECT_EQ(Active(f, c.one, "widget"), type == 1) << c.form << " type " << type;
            EXPECT_EQ(Active(f, c.other, "widget"), type != 1) << c.form << " type " << type;
        }
        // Type 1 was the last one drawn. With the battle gone there is nothing to choose by, and
        // the form leaves its widgets as they were.
        ASSERT_TRUE(Recv(C::ZRS_BATTLE_LIST, 0, "{\"battle_list\":[]}"));
        Reshow(c.form);
        EXPECT_TRUE(Active(f, c.one, "widget")) << "without a battle the widgets stay";
        Show(c.form, false);
    }
}

TEST_F(StandingListsTest, BattleRankRowsPicturesAndTap) {
    Battle();
    Show(C::ZR_FORM_BATTLE_RANK, true);
    Take();
    // A social picture needs both a real id and the setting: an empty id or "0" does not count,
    // and neither does 7001 with the setting off.
    const struct {
        std::string fb;
        bool fbIcon;
        bool social;
    } pics[] = {{"", true, false}, {"0", true, false}, {"7001", true, true}, {"7001", false, false}};
    for (const auto& p : pics) {
        SCOPED_TRACE(p.fb + (p.fbIcon ? " on" : " off"));
        // Set before the reply because the rows decide about their picture while they are being
        // built.
        OM->Get_Setting()->bFBIcon = p.fbIcon;
        J rows = J::array();
        for (int k = 0; k < 4; ++k)
            rows.push_back({{"char_id", 600 + k},
                            {"name", "O" + std::to_string(k)},
                            {"level", 10 + k},
                            {"ba", 100 - k},
                            {"fb", p.fb},
                            {"pa_shirt", 1}});
        ASSERT_TRUE(Recv(C::ZRS_BATTLE_RANK, 0, J{{"battle_rank", rows}}.dump()));
        auto* f = List(C::ZR_FORM_BATTLE_RANK);
        ASSERT_EQ(f->Get_List().size(), 4u);
        plat::Node* fourth = f->Get_List()[3].Get_Object();
        // Rows are 90 units apart from 210 down, which puts the fourth at -60.
        EXPECT_EQ(fourth->localPosition().y, 210 - 3 * 90);
        EXPECT_EQ(fourth->name(), "WI_17411");
        // Places one to three have pictures of their own, as p_3 on the third row shows. From the
        // fourth on the row uses p_0 and the number in the label tells the place.
        EXPECT_EQ(Sprite(f, 17411, fourth), "p_0");
        EXPECT_EQ(Sprite(f, 17411, f->Get_List()[2].Get_Object()), "p_3");
        EXPECT_EQ(Label(C::ZR_FORM_BATTLE_RANK, 17411, fourth), "4");
        EXPECT_EQ(Label(C::ZR_FORM_BATTLE_RANK, 17414, fourth), "97");
        auto* tex = f->Find_Texture(17411, fourth);
        // Right after the reply a row waiting for a social picture still has an empty texture,
        // while the others already carry the pattern.
        EXPECT_EQ(tex->getMainTexture() == nullptr, p.social) << "the shirt pattern fills the texture";
        EXPECT_TRUE(f->Check_Texture(tex));
    }
    auto* f = List(C::ZR_FORM_BATTLE_RANK);
    // Check_Texture answers whether a texture belongs to one of this form's rows. It must reject
    // null, a texture of another form, and a row texture when a different list is asked.
    EXPECT_FALSE(f->Check_Texture(nullptr));
    EXPECT_FALSE(f->Check_Texture(Form(C::ZR_FORM_BATTLE_MENU)->Find_Texture(17101)));
    EXPECT_FALSE(
        List(C::ZR_FORM_CROWN_RANK)->Check_Texture(f->Find_Texture(17411, f->Get_List()[0].Get_Object())));

    plat::Node* row = f->Get_List()[1].Get_Object();
    // The second row is owner 601, the number that must appear in the request. A wait box stays up
    // until the answer, so the test closes it by hand.
    EXPECT_TRUE(Press(f, row->getComponent<plat::UiButton>(), 17411));
    EXPECT_EQ(Take(), (V{"rf 44/0", "send 422/601/1"}));
    EXPECT_TRUE(Msg().Is_Wait());
    Msg().Close_Wait();
    EXPECT_TRUE(Press(f, nullptr, 17411)) << "a tap off the rows is consumed";
    EXPECT_EQ(Take(), V{});
    EXPECT_TRUE(Click(C::ZR_FORM_BATTLE_RANK, 17400));
    H().advance(300);
    EXPECT_TRUE(Open(C::ZR_FORM_BATTLE_MENU));
    EXPECT_FALSE(Open(C::ZR_FORM_BATTLE_RANK));
}

// The battle type decides how a record row names its holder: type 1 by the title's name and
// picture, other types by the style. Style 2 reads message 502. The test goes on to the text
// helpers and the honor record, which share the same list base.
TEST_F(StandingListsTest, RecordRowsTitlesStylesTimesAndDates) {
    const struct {
        int type;
        std::string sprite, label;
    } cases[] = {{1, "n1001", "<title>"}, {2, "n1000", "<style>"}};
    for (const auto& c : cases) {
        Battle({{"type", c.type}});
        Reshow(C::ZR_FORM_BATTLE_RECORD);
        // The reply holds a title and a style together, so the two rounds differ only through the
        // battle's type.
        ASSERT_TRUE(Recv(C::ZRS_BATTLE_RECORD, 0,
                         J{{"battle_record",
                            {{{"char_id", 9},
                              {"title_no", 1001},
                              {"style", 2},
                              {"created_at", "2026-03-05 10:00:00"},
                              {"name", "W"},
                              {"ba", 5},
                              {"win1", 1},
                              {"win2", 2},
                              {"win3", 3}}}}}
                             .dump()));
        auto* f = List(C::ZR_FORM_BATTLE_RECORD);
        ASSERT_EQ(f->Get_List().size(), 1u);
        plat::Node* row = f->Get_List()[0].Get_Object();
        EXPECT_EQ(Sprite(f, 17611, row), c.sprite);
        const std::string want =
            c.type == 1 ? OM->Get_TitleManager()->Get_Name(1001) : Msg().Get_Message(502);
        EXPECT_EQ(Label(C::ZR_FORM_BATTLE_RECORD, 17611, row), want);
        // The date loses its leading zeros and its time of day.
        EXPECT_EQ(Label(C::ZR_FORM_BATTLE_RECORD, 17612, row), "2026-3-5");
        EXPECT_EQ(Shown(f, "sprite", 17601, row), c.type == 1) << "the template's type sprites";
        EXPECT_EQ(Shown(f, "sprite", 17602, row), c.type != 1);
        Show(C::ZR_FORM_BATTLE_RECORD, false);
        // Moves 1000 s on per round, past the record form's 600 s throttle, so the next showing is
        // free to ask again.
        At(1000 * c.type);
    }
    // The value is in milliseconds: 83456 is 1 min 23.456 s, and the last field shows hundredths,
    // cut and not rounded, hence 45. Minutes come first, so an hour field does not exist.
    EXPECT_EQ(zrFormStandingList::Race_Time(83456), "01:23:45");
    EXPECT_EQ(zrFormStandingList::Race_Time(0), "00:00:00");
    EXPECT_EQ(zrFormStandingList::Date_Text("2026-11-25 00:00:00"), "2026-11-25");
    // Text that holds no date gives an empty label, not a partial one.
    EXPECT_EQ(zrFormStandingList::Date_Text("soon"), "");

    Show(C::ZR_FORM_HONOR_RECORD, true);
    ASSERT_TRUE(
        Recv(C::ZRS_HONOR_RECORD, 0,
             J{{"honor_record", {{{"id", 1}, {"re_time", 83456}, {"re_loc", 2}, {"map_no", 99}}}}}.dump()));
    plat::Node* row = List(C::ZR_FORM_HONOR_RECORD)->Get_List()[0].Get_Object();
    EXPECT_EQ(Label(C::ZR_FORM_HONOR_RECORD, 19516, row), "01:23:45");
    EXPECT_EQ(Label(C::ZR_FORM_HONOR_RECORD, 19517, row), "-M")
        << "an unknown course keeps the template's text";
    // Error lines are collected from here on, so the broken reply that follows has to be placed
    // after it.
    zr::test::ErrorLines err;
    ASSERT_TRUE(Recv(C::ZRS_HONOR_RECORD, 0, "{\"honor_record\":["));
    EXPECT_EQ(List(C::ZR_FORM_HONOR_RECORD)->Get_List().size(), 1u) << "an unreadable reply keeps the rows";
    EXPECT_TRUE(err.has("honor_record"));
}

// ---- reward tables

TEST_F(StandingListsTest, CleaningOfNestedTexts) {
    // The tables arrive as JSON text inside a text, with escaped quotes and written-out line
    // breaks. Both have to go before the table can be parsed.
    EXPECT_EQ(zrRewardBlocks::Clean(R"({\"reward\":[\n{\"n\":1}]})"), R"({"reward":[{"n":1}]})");
    // The order decides the result. Taking backslash-n out first leaves one backslash before c,
    // and the second pass removes it. With the backslashes removed first, the n would stay behind
    // and give "a/bnc".
    EXPECT_EQ(zrRewardBlocks::Clean(R"(a\/b\\nc)"), "a/bc") << "backslash-n first, then every backslash";
}

// A header lies 25 below the start of its block and the items follow from 25 below the header, 90
// apart. The first block takes 25 + 180 + 20 = 225 units, which moves the second header from -25
// to -250. The empty block takes 45, so the third header is at -295 and its item at -320.
TEST_F(StandingListsTest, BlocksHeadersAndPositions) {
    // Blocks of 2, 0 and 1 items: 25 + 90k + 20 units each.
    const J table = {
        {"reward",
         {{{"n1", 1}, {"n2", 1}, {"item", {{{"item_no", 1001}, {"cnt", 255}}, {{"item_no", 7}, {"cnt", 1}}}}},
          {{"n1", 2}, {"n2", 5}, {"item", J::array()}},
          {{"n1", 6}, {"n2", 10}, {"item", {{{"item_no", 2001}, {"cnt", 3}}}}}}}};
    Battle({{"reward", table.dump()}, {"rew_no", 0}});
    Show(C::ZR_FORM_BATTLE_REWARD, true);
    auto heads = Copies(C::ZR_FORM_BATTLE_REWARD, "PN_17311");
    auto items = Copies(C::ZR_FORM_BATTLE_REWARD, "PN_17312");
    ASSERT_EQ(heads.size(), 3u);
    ASSERT_EQ(items.size(), 3u);
    std::vector<float> hy, iy;
    for (auto* n : heads) hy.push_back(n->localPosition().y);
    for (auto* n : items) iy.push_back(n->localPosition().y);
    EXPECT_EQ(hy, (std::vector<float>{-25, -250, -295}));
    EXPECT_EQ(iy, (std::vector<float>{-50, -140, -320}));
    // Equal bounds give the text for a single place, message 428. Different bounds give message
    // 420 with both numbers.
    EXPECT_EQ(Label(C::ZR_FORM_BATTLE_REWARD, 17311, heads[0]),
              zrStallText::Fill(Msg().Get_Message(428), {1}));
    EXPECT_EQ(Label(C::ZR_FORM_BATTLE_REWARD, 17311, heads[1]),
              zrStallText::Fill(Msg().Get_Message(420), {2, 5}));
    EXPECT_EQ(Label(C::ZR_FORM_BATTLE_REWARD, 17312, items[0]), "Saddle x 255") << "255 is a count here";
    // The unknown item gets an empty label but keeps its slot at -140, so the blocks after it do
    // not move up.
    EXPECT_EQ(Label(C::ZR_FORM_BATTLE_REWARD, 17312, items[1]), "") << "an unknown item";
    auto* f = Form(C::ZR_FORM_BATTLE_REWARD);
    EXPECT_FALSE(Active(f, 17301, "widget")) << "rew_no 0: no banner";
    // The widget stands at 210 without a banner and at 15 with one, as the next test shows.
    EXPECT_EQ(f->Find_Widget(17310)->node()->localPosition().y, 210);

    // A second opening after the battle changed keeps the first table.
    Battle({{"type", 2}, {"reward", J{{"reward", {{{"n1", 9}, {"n2", 9}}}}}.dump()}, {"rew_no", 1}});
    Reshow(C::ZR_FORM_BATTLE_REWARD);
    EXPECT_EQ(Copies(C::ZR_FORM_BATTLE_REWARD, "PN_17311").size(), 3u);
    EXPECT_FALSE(Active(f, 17301, "widget"));
    EXPECT_TRUE(Active(f, 17330, "widget")) << "the type widgets follow every showing";
}

TEST_F(StandingListsTest, BannerWithAnEmptyIconAndTableErrors) {
    zr::test::ErrorLines err;
    // The array and the object are left open, so the table fails to parse even after cleaning. The
    // banner depends on rew_no alone and still has to appear, with no picture because the icon is
    // empty.
    Battle({{"reward", "{\\\"reward\\\":["}, {"rew_no", 3}, {"icon", ""}});
    Show(C::ZR_FORM_BATTLE_REWARD, true);
    auto* f = dynamic_cast<zrFormBattleReward*>(Form(C::ZR_FORM_BATTLE_REWARD));
    EXPECT_TRUE(err.has("{\"reward\":[ reward error")) << "the cleaned text";
    // False means that no table has been drawn yet. The form tries again at a later showing and
    // sets it once a table is built.
    EXPECT_FALSE(f->Get_Refresh());
    EXPECT_TRUE(Active(f, 17301, "widget")) << "shown without a download";
    EXPECT_EQ(f->Get_Banner().Get_Picture(), nullptr);
    EXPECT_EQ(f->Find_Widget(17310)->node()->localPosition().y, 15);
    // Valid text this time, but the entry has no item array. That is logged, and the block still
    // gets its header.
    Battle({{"reward", "{\\\"reward\\\":[{\\\"n1\\\":1,\\\"n2\\\":1}]}"}, {"rew_no", 3}});
    Reshow(C::ZR_FORM_BATTLE_REWARD);
    EXPECT_TRUE(f->Get_Refresh()) << "tried again at the next showing";
    EXPECT_TRUE(err.has("Dup_Item Array == null"));
    EXPECT_EQ(Copies(C::ZR_FORM_BATTLE_REWARD, "PN_17311").size(), 1u);
}

TEST_F(StandingListsTest, HonorAndCrownCounts) {
    // The same count of 255 is treated differently per form: the honor table shows it as 1, the
    // crown table as it stands. Other counts such as 4 are not changed.
    OM->Get_Setting()->stHonReward =
        R"({\"reward\":[\n{\"n\":3,\"item\":[{\"item_no\":1001,\"cnt\":255},{\"item_no\":2001,\"cnt\":4}]}]})";
    Show(C::ZR_FORM_HONOR_REWARD, true);
    auto items = Copies(C::ZR_FORM_HONOR_REWARD, "PN_19402");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(Label(C::ZR_FORM_HONOR_REWARD, 19402, items[0]), "Saddle x 1");
    EXPECT_EQ(Label(C::ZR_FORM_HONOR_REWARD, 19402, items[1]), "Bridle x 4");
    EXPECT_EQ(Label(C::ZR_FORM_HONOR_REWARD, 19401, Copies(C::ZR_FORM_HONOR_REWARD, "PN_19401")[0]),
              zrStallText::Fill(Msg().Get_Message(475), {3}));
    EXPECT_EQ(Copies(C::ZR_FORM_HONOR_REWARD, "PN_19401")[0]->localPosition().y, -25);

    // The crown table asks at every showing until a reply is drawn.
    Show(C::ZR_FORM_CROWN_REWARD, true);
    // The request needs the special race number of the crown list, so without races there is
    // nothing to ask for.
    EXPECT_EQ(Take(), V{}) << "no crown races";
    Crown_Races(2);
    // 3101 is the sp of the races just sent. Two showings in a row both ask, since no reply has
    // been drawn in between.
    EXPECT_EQ(Reshow(C::ZR_FORM_CROWN_REWARD), V{"send 867/3101/0"});
    EXPECT_EQ(Reshow(C::ZR_FORM_CROWN_REWARD), V{"send 867/3101/0"});
    ASSERT_TRUE(
        Recv(C::ZRS_CROWN_REWARD, 0,
             J{{"reward", {{{"n1", 1}, {"n2", 1}, {"item", {{{"item_no", 1001}, {"cnt", 255}}}}}}}}.dump()));
    auto crown = Copies(C::ZR_FORM_CROWN_REWARD, "PN_04702");
    ASSERT_EQ(crown.size(), 1u);
    EXPECT_EQ(Label(C::ZR_FORM_CROWN_REWARD, 4702, crown[0]), "Saddle x 255");
    EXPECT_EQ(Copies(C::ZR_FORM_CROWN_REWARD, "PN_04701")[0]->localPosition().y, -20);
    // The drawn reply ends the asking.
    EXPECT_EQ(Reshow(C::ZR_FORM_CROWN_REWARD), V{});
}

// The box shows the first entry, in the order given, whose n1 does not exceed the points. With
// 1500 points the falling table passes 3000 and stops at 1000, while the rising one stops at its
// first entry, 0. With 0 points the box stays hidden although the entry 0 would match, and it also
// stays hidden when no entry is reached.
TEST_F(StandingListsTest, TargetReachedBothOrdersAndZeroPoints) {
    const J down = {{{"n1", 3000}, {"item", {{{"item_no", 2001}, {"cnt", 2}}}}},
                    {{"n1", 1000}, {"item", {{{"item_no", 1001}, {"cnt", 1}}}}},
                    {{"n1", 0}, {"item", J::array()}}};
    // The same three entries back to front, so the two results differ through the order alone.
    J up = J::array({down[2], down[1], down[0]});
    const struct {
        J ary;
        int pt;
        std::string box;  // "" hidden
    } cases[] = {{down, 1500, "1000 PT"}, {up, 1500, "0 PT"}, {down, 0, ""}, {J::array({down[0]}), 500, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ary.dump() + " " + std::to_string(c.pt));
        // A fresh interface for each case keeps the table drawn for the one before from deciding
        // the result.
        GUI->ReLoad();
        Battle({{"target", J{{"target", c.ary}}.dump()}});
        // Set before the showing, because that is when the form compares the points with the
        // table.
        OM->Get_BattleManager()->iPT = c.pt;
        Reshow(C::ZR_FORM_BATTLE_TARGET);
        auto* f = Form(C::ZR_FORM_BATTLE_TARGET);
        EXPECT_EQ(Active(f, 17201, "panel"), !c.box.empty());
        if (!c.box.empty()) {
            EXPECT_EQ(Label(C::ZR_FORM_BATTLE_TARGET, 17221), c.box);
        }
        // The list and its scroll view stand in the same place whether the box is shown or not.
        EXPECT_EQ(Copies(C::ZR_FORM_BATTLE_TARGET, "PN_17201").front()->localPosition().y, 190);
        EXPECT_EQ(f->Find_ScrollView(17201)->node()->localPosition().y, -223);
        Show(C::ZR_FORM_BATTLE_TARGET, false);
    }
}

// ---- honor titles

TEST_F(StandingListsTest, TitleCellsPlacesTintsAndFading) {
    J rows = J::array();
    // The get values run 0, 1, 2 in turn, so every third title is not held and the whole grid must
    // not lead to a claim.
    for (int i = 0; i < 25; ++i)
        rows.push_back({{"sp_race", i}, {"name", "T" + std::to_string(i)}, {"get", i % 3}});
    rows[0]["get"] = 0;
    Show(C::ZR_FORM_HONOR_RANK, true);
    EXPECT_EQ(Take(), V{"send 839/0/0"});
    ASSERT_TRUE(Recv(C::ZRS_HONOR_RANK, 0, J{{"honor_rank", rows}}.dump()));
    auto* f = dynamic_cast<zrFormHonorRank*>(Form(C::ZR_FORM_HONOR_RANK));
    ASSERT_EQ(f->Get_List().size(), 25u);
    // Neighbouring cells in a row are 206 units apart: index 10 is at 102 and index 11 at 308.
    plat::Node* eleventh = f->Get_List()[10].Get_Object();
    EXPECT_EQ(eleventh->localPosition().x, 102);
    EXPECT_EQ(eleventh->localPosition().y, -385);
    EXPECT_EQ(f->Get_List()[11].Get_Object()->localPosition().x, 308);
    EXPECT_EQ(Sprite(f, 19611, f->Get_List()[7].Get_Object()), "n1003");
    // Indices 5 and 9 share one tint, 20 and 24 another, so a band shifted by a single cell would
    // be noticed.
    for (int i : {5, 9, 20, 24}) {
        const uint32_t want = i < 10 ? 0x5bff27ffu : 0x27f6ffffu;
        EXPECT_EQ(f->Find_Sprite(19612, f->Get_List()[size_t(i)].Get_Object())->dwColour, want) << i;
    }
    EXPECT_FLOAT_EQ(f->Get_List()[1].Get_Object()->getComponent<plat::UiWidget>()->alpha, 1);
    EXPECT_FLOAT_EQ(f->Get_List()[2].Get_Object()->getComponent<plat::UiWidget>()->alpha, 0.35f) << "get 2";
    EXPECT_EQ(Take(), V{}) << "a title not held: no claim";
}

// A reply leads to a claim when it has at least one title and none of them is missing. A get of 1
// or 2 counts as held, while a row without the key counts as not held. The one exception is the
// grid asked for after a granted claim, which must not claim again.
TEST_F(StandingListsTest, ClaimRules) {
    const struct {
        std::string rows;
        bool claims;
    } cases[] = {
        {R"([{"get":1},{"sp_race":2}])", false},
        {"[]", false},
        {R"([{"get":2},{"get":2}])", true},
        {R"([{"get":1}])", true},
    };
    Show(C::ZR_FORM_HONOR_RANK, true);
    Take();
    for (const auto& c : cases) {
        ASSERT_TRUE(Recv(C::ZRS_HONOR_RANK, 0, "{\"honor_rank\":" + c.rows + "}"));
        EXPECT_EQ(Take(), c.claims ? V{"send 843/0/0"} : V{}) << c.rows;
        // The wait box goes up together with the claim. It is closed here so that the next case
        // starts without one.
        EXPECT_EQ(Msg().Is_Wait(), c.claims);
        Msg().Close_Wait();
    }
    // Refused: the server's message, the grid stays.
    ASSERT_TRUE(Recv(C::ZRS_HONOR_GET_ITEM, 474, nullptr));
    EXPECT_EQ(Msg().Get_Text(), Msg().Get_Message(474));
    EXPECT_EQ(Take(), V{});
    Msg().Click_OK();
    // Granted: the popup, sound 7 and the grid asked at once; its reply does not claim.
    Msg().Show_Wait(103);
    ASSERT_TRUE(Recv(C::ZRS_HONOR_GET_ITEM, 0, nullptr));
    H().advance(300);
    EXPECT_FALSE(Msg().Is_Wait());
    EXPECT_TRUE(Open(C::ZR_FORM_HONOR_ITEM));
    EXPECT_EQ(Take(), (V{"sound 7", "send 839/0/0"}));
    ASSERT_TRUE(Recv(C::ZRS_HONOR_RANK, 0, R"({"honor_rank":[{"get":1}]})"));
    EXPECT_EQ(Take(), V{}) << "no claim loop";
    // The same grid as before, yet now it claims: the exception covers a single reply and is used
    // up by the first.
    ASSERT_TRUE(Recv(C::ZRS_HONOR_RANK, 0, R"({"honor_rank":[{"get":1}]})"));
    EXPECT_EQ(Take(), V{"send 843/0/0"}) << "a later complete grid claims again";
    EXPECT_TRUE(Click(C::ZR_FORM_HONOR_ITEM, 19800));
    H().advance(300);
    EXPECT_FALSE(Open(C::ZR_FORM_HONOR_ITEM));
}

// ---- the W-point shop

class WPointTest : public StandingListsTest {
protected:
    void SetUp() override {
        // The base comes first because the rows take their names from the item table it loads.
        StandingListsTest::SetUp();
        Show(C::ZR_FORM_PERSONAL_WPOINT, true);
        EXPECT_EQ(Take(), (V{"send 593/0/0", "send 591/0/0"}));
        // The three rows cover the kinds the tests need: a training item with a count, a training
        // item with 255 for unlimited, and a plain item. The first description holds a written-out
        // backslash-n, which the row has to turn into a real line break.
        ASSERT_TRUE(Recv(C::ZRS_WPOINT_ITEM_LIST, 0,
                         J{{"witem",
                            {{{"id", 1}, {"item_no", 8006}, {"cnt", 2}, {"wpoint", 30}, {"desc", "a\\nb"}},
                             {{"id", 2}, {"item_no", 8401}, {"cnt", 255}, {"wpoint", 40}},
                             {{"id", 3}, {"item_no", 1001}, {"cnt", 1}, {"wpoint", 5}}}}}
                             .dump()));
        F = dynamic_cast<zrFormPersonalWPoint*>(Form(C::ZR_FORM_PERSONAL_WPOINT));
        ASSERT_EQ(F->Get_List().size(), 3u);
    }
    plat::Node* Row(size_t i) { return F->Get_List()[i].Get_Object(); }
    plat::UiButton* In_Row(size_t i, int32_t id) { return F->Find_Button(id, Row(i)); }
    // The balance is the message's number itself; this reply carries no text.
    void Balance(int v) { ASSERT_TRUE(Recv(C::ZRS_WPOINT_VALUE, v, nullptr)); }
    zrFormPersonalWPoint* F = nullptr;
};

TEST_F(WPointTest, RowsBalanceAndShowingAgain) {
    EXPECT_EQ(Label(C::ZR_FORM_PERSONAL_WPOINT, 17512, Row(0)), "Drill x 2");
    // A count of 255 means unlimited in the shop, so the name stands alone.
    EXPECT_EQ(Label(C::ZR_FORM_PERSONAL_WPOINT, 17512, Row(1)), "Oats");
    EXPECT_EQ(Label(C::ZR_FORM_PERSONAL_WPOINT, 17514, Row(0)), "a\nb");
    EXPECT_EQ(Row(2)->localPosition().y, -8 - 96 * 2);
    EXPECT_EQ(Label(C::ZR_FORM_PERSONAL_WPOINT, 17500), "");
    Balance(40);
    EXPECT_EQ(Label(C::ZR_FORM_PERSONAL_WPOINT, 17500), "40");
    EXPECT_EQ(Reshow(C::ZR_FORM_PERSONAL_WPOINT), V{"send 591/0/0"}) << "the list is kept";
    // The old balance is cleared at each showing, so the label is empty until the new reply comes
    // and never shows an outdated amount.
    EXPECT_EQ(Label(C::ZR_FORM_PERSONAL_WPOINT, 17500), "");
    zr::test::ErrorLines err;
    ASSERT_TRUE(Recv(C::ZRS_WPOINT_ITEM_LIST, 0, "{\"witem\""));
    EXPECT_EQ(F->Get_List().size(), 3u) << "an unreadable list keeps the rows";
    ASSERT_TRUE(Recv(C::ZRS_WPOINT_ITEM_LIST, 0, "{\"witem\":[]}"));
    EXPECT_TRUE(F->Get_List().empty());
    // The list is asked again because it is empty, while the showing further up kept its three
    // rows and asked for the balance alone.
    EXPECT_EQ(Reshow(C::ZR_FORM_PERSONAL_WPOINT), (V{"send 593/0/0", "send 591/0/0"}));
}

// The price is checked against the last balance received before the question is put. An equal
// amount is enough: 30 buys the first row, 29 brings up the shortfall box and sends nothing.
TEST_F(WPointTest, ExchangeChecksAndConfirms) {
    const struct {
        size_t row;
        int balance;
        std::string text;  // "" the shortfall box
    } cases[] = {
        {0, 30, "counted"},
        {0, 29, ""},
        {1, 40, "unlimited"},
        {1, 39, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + std::to_string(c.balance));
        // Each case sets its own balance, since the exchange reads the last value received and
        // nothing in the set-up provides one.
        Balance(c.balance);
        Take();
        ASSERT_TRUE(Press(F, In_Row(c.row, 17512), 17512));
        if (c.text.empty()) {
            EXPECT_EQ(Msg().Get_Text(), Msg().Get_Message(415));
            EXPECT_EQ(Msg().Get_Style1(), 0);
            Msg().Click_OK();
            EXPECT_EQ(Take(), V{});
            continue;
        }
        // The counted text has three places, price, name and count. The unlimited text leaves the
        // count out.
        const std::string want = c.text == "counted"
                                     ? zrStallText::Fill_Text(Msg().Get_Message(413), {"30", "Drill", "2"})
                                     : zrStallText::Fill_Text(Msg().Get_Message(445), {"40", "Oats"});
        EXPECT_EQ(Msg().Get_Text(), want);
        EXPECT_EQ(Msg().Get_Style1(), 1);
        // 20101 is the consenting answer. The request and the wait box follow only after it.
        Msg().Answer_Message1(20101);
        EXPECT_TRUE(Msg().Is_Wait());
        // The request names the entry's id, not its row. The ids were sent as 1 and 2, so here
        // they equal the row plus 1.
        EXPECT_EQ(Take(), V{"send 595/" + std::to_string(c.row + 1) + "/0"});
        ASSERT_TRUE(Recv(C::ZRS_WPOINT_EXCHANGE, 0, nullptr));
        EXPECT_FALSE(Msg().Is_Wait());
        EXPECT_EQ(Take(), V{}) << "the list is not asked again";
    }
    Msg().Show_Wait(103);
    // The server can refuse for lack of points as well. Its number 415 selects the same text as
    // the form's own check.
    ASSERT_TRUE(Recv(C::ZRS_WPOINT_EXCHANGE, 415, nullptr));
    EXPECT_FALSE(Msg().Is_Wait());
    EXPECT_EQ(Msg().Get_Text(), Msg().Get_Message(415));
}

// A held button fills the tooltip from the training table in pairs of name and value, 17501 with
// 17502 up to 17507 with 17508. Item 8006 has five effects for four pairs, so all are filled and
// the next item shows whether the old ones are cleared.
TEST_F(WPointTest, TrainingTooltip) {
    ASSERT_TRUE(F->On_ButtonHold(In_Row(0, 17513), 17513));
    EXPECT_EQ(Label(C::ZR_FORM_PERSONAL_WPOINT, 17509), "2500");
    EXPECT_EQ(Label(C::ZR_FORM_PERSONAL_WPOINT, 17501), Msg().Get_Message(61));
    // The table's speed of 10 is shown as 9.5, and a 3 as 2.9 further down, so the labels do not
    // repeat the raw values.
    EXPECT_EQ(Label(C::ZR_FORM_PERSONAL_WPOINT, 17502), "[ffff00]+9.5[-]");
    EXPECT_EQ(Label(C::ZR_FORM_PERSONAL_WPOINT, 17507), Msg().Get_Message(64))
        << "the fourth of five effects";
    EXPECT_EQ(Label(C::ZR_FORM_PERSONAL_WPOINT, 17508), "[ffff00]+2.9[-]");
    H().advance(300);
    plat::Node* tip = F->Find_Panel(17502)->node();
    EXPECT_TRUE(tip->activeSelf());
    EXPECT_EQ(tip->localScale().x, 1);
    EXPECT_EQ(tip->localPosition().y, -43 - 8) << "the scroll view's y plus the first row's";

    ASSERT_TRUE(F->On_ButtonHold(In_Row(1, 17513), 17513));
    EXPECT_EQ(Label(C::ZR_FORM_PERSONAL_WPOINT, 17501), Msg().Get_Message(68));
    EXPECT_EQ(Label(C::ZR_FORM_PERSONAL_WPOINT, 17503), Msg().Get_Message(69));
    // The weight of -0.5 is shown as -5, ten times the table's value and in another colour than
    // the gains.
    EXPECT_EQ(Label(C::ZR_FORM_PERSONAL_WPOINT, 17504), "[00ffff]-5[-]");
    EXPECT_EQ(Label(C::ZR_FORM_PERSONAL_WPOINT, 17505), "") << "emptied first";

    // Item 1001 has no training entry, so the price of 300 from the item before stays in place.
    ASSERT_TRUE(F->On_ButtonHold(In_Row(2, 17513), 17513));
    EXPECT_EQ(Label(C::ZR_FORM_PERSONAL_WPOINT, 17509), "300") << "not a training item: no tooltip change";
    EXPECT_TRUE(Click(C::ZR_FORM_PERSONAL_WPOINT, 17502));
    // The tooltip is closed by shrinking it, so its scale has to be read after the animation has
    // run.
    H().advance(400);
    EXPECT_EQ(tip->localScale().x, 0) << "played back";
}

TEST_F(WPointTest, HelpAndClose) {
    EXPECT_TRUE(Click(C::ZR_FORM_PERSONAL_WPOINT, 17501));
    EXPECT_EQ(Take(), V{"rf 25/5"});
    Show(C::ZR_FORM_HELP, false);
    bool bSound = false;
    // The close button needs no node, since the id alone decides. bSound comes back true to ask
    // for the click sound, which is the "sound 1" found in the record below.
    ASSERT_TRUE(F->On_ButtonClick(nullptr, 17500, bSound));
    EXPECT_TRUE(bSound);
    H().advance(300);
    EXPECT_TRUE(Open(C::ZR_FORM_PERSONAL_MENU));
    EXPECT_FALSE(Open(C::ZR_FORM_PERSONAL_WPOINT));
    EXPECT_EQ(Take(), V{"sound 1"});
    EXPECT_FALSE(F->On_Escape()) << "hidden";
    // Closing led to the personal menu, and its button 5012 leads back into the shop.
    ASSERT_TRUE(Click(C::ZR_FORM_PERSONAL_MENU, 5012));
    H().advance(300);
    EXPECT_TRUE(Open(C::ZR_FORM_PERSONAL_WPOINT));
}

}  // namespace
