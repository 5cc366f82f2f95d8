// Mating on the interface scene: the candidate lists, the stud choice grid and
// its refreshes, the hormone grid and slots, the cost checks before the mating
// request, and the birth effect's foal display.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "breeding/zrFormMat.h"
#include "breeding/zrFormMatEffect.h"
#include "breeding/zrFormMatHormone.h"
#include "breeding/zrFormMatSelect.h"
#include "breeding/zrMatManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrSetting.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrBHorseManager.h"
#include "stable/zrChItemManager.h"
#include "tests/stable/HorseFixture.h"
#include "tests/stable/StableFixture.h"
#include "tests/support/Harness.h"
#include "ui/zrCBManager.h"
#include "ui/zrFormConfirm.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using plat::Json;
using zr::test::Horse;

// A stud offer with a fee.
Json Stud(int id, int fee = 0, int sex = 0) {
    // The base record is the same for each stud, so studs differ just in id, fee, sex and skin.
    Json h = Horse(id, 60, 50, 1200, 0, 1, sex);
    h["mat_p"] = fee;
    // Skins stay in 0 to 6 and follow the id: 700 gives 0, 701 gives 1.
    h["skin"] = id % 7;
    return h;
}

// A reply text with n offers under the given key. Ids run up from first and fees in steps of 1000,
// so three offers are 700 for 1000, 701 for 2000 and 702 for 3000. With n = 0 the key is still
// there, with an empty array.
Json Offers(const char* key, int n, int first = 700) {
    Json a = Json::array();
    for (int i = 0; i < n; ++i) a.push_back(Stud(first + i, 1000 * (i + 1)));
    return Json{{key, a}};
}

// Drives the mating manager and its four forms through server replies (Recv) and button presses
// (Press), then reads the results from the forms' state, their labels and the recorded Events.
// Take() empties that record, so a test calls it just before the step whose events it wants to see
// alone.
class MatingTest : public zr::test::StableFixture {
protected:
    // The base set-up runs first, since OM and GUI are used right after it. A static_cast leaves a
    // null pointer null, so the ASSERT at the end catches a missing form and the test body is then
    // not run.
    void SetUp() override {
        StableFixture::SetUp();
        OM->Get_MessageManager()->Load_Message(true);
        Mat = OM->Get_MatManager();
        Form = static_cast<zrFormMat*>(GUI->Get_Form(C::ZR_FORM_MAT));
        Select = static_cast<zrFormMatSelect*>(GUI->Get_Form(C::ZR_FORM_MAT_SELECT));
        Hormone = static_cast<zrFormMatHormone*>(GUI->Get_Form(C::ZR_FORM_HORMONE));
        Effect = static_cast<zrFormMatEffect*>(GUI->Get_Form(C::ZR_FORM_MAT_EFFECT));
        ASSERT_TRUE(Mat && Form && Select && Hormone && Effect);
    }
    // The breeding list: a mare 12, stallions 11 and 13, a gelding 14.
    void Breeding(std::vector<Json> horses = {
                      Horse(11, 60, 50, 1200, 0, 1, 0), Horse(12, 60, 50, 1200, 0, 1, 1),
                      Horse(13, 60, 50, 1200, 0, 1, 0), Horse(14, 60, 50, 1200, 0, 1, 2)}) {
        // A failed ASSERT in a helper leaves just the helper; the test that called it goes on.
        ASSERT_TRUE(Recv(C::ZRS_BREED_HORSE, 3, plat::dumpJson(Json{{"bhorse", Json(std::move(horses))}})));
    }
    // Pairs of item number and count become item rows with ids from 1 up. The extra row at the end
    // makes each hormone list prove that it filters: even with no pairs given, the reply is not
    // empty.
    void Items(std::vector<std::pair<int, int>> hormones) {
        Json a = Json::array();
        int id = 1;
        for (auto [no, cnt] : hormones) a.push_back({{"id", id++}, {"item_no", no}, {"cnt", cnt}});
        a.push_back({{"id", id}, {"item_no", 1001}, {"cnt", 1}});  // no hormone
        ASSERT_TRUE(Recv(C::ZRS_CHAR_ITEM, 0, plat::dumpJson(Json{{"item", a}})));
    }
    // Cash goes out as decimal text and points as a number. The free parts are 0, so the two
    // arguments are the whole balance.
    void Balance(int cash, int point) {
        ASSERT_TRUE(Recv(
            C::ZRS_CHAR_CASH_POINT, 0,
            plat::dumpJson(Json{
                {"cash", std::to_string(cash)}, {"free_cash", 0}, {"point", point}, {"free_point", 0}})));
    }
    // The ids in cell order. A filler cell counts as 0, so a comparison also checks the size of
    // the grid.
    std::vector<int> Ids(const std::vector<zrObject>& list) {
        std::vector<int> out;
        for (auto& o : list) out.push_back(o.Get_ID());
        return out;
    }
    // The button of the first cell with this id, or null when no cell has it.
    plat::UiButton* Cell(const std::vector<zrObject>& list, int id) {
        for (auto& o : list)
            if (o.Get_ID() == id) return o.Get_Object()->getComponent<plat::UiButton>();
        return nullptr;
    }
    // Empty unless the advisor box is up, so a comparison with a text also fails when that text
    // came in the plain box.
    std::string Advisor() {
        return OM->Get_MessageManager()->Is_Message2() ? OM->Get_MessageManager()->Get_Text() : "";
    }
    // Closes the advisor box alone; the plain box, 20100, has to be closed by the test itself.
    // Time moves on afterwards so that the closing is done before the next press.
    void Close_Boxes() {
        if (OM->Get_MessageManager()->Is_Message2()) GUI->Display(20300, false);
        H().advance(300);
    }
    // Looks for one exact entry among the events since the last Take(), in whatever place it
    // stands.
    bool Sent(const std::string& m) {
        return std::find(Events.begin(), Events.end(), "send " + m) != Events.end();
    }

    // None of these is owned here. They are fetched in SetUp, and a test that reloads the
    // interface has to fetch its form again.
    zrMatManager* Mat = nullptr;
    zrFormMat* Form = nullptr;
    zrFormMatSelect* Select = nullptr;
    zrFormMatHormone* Hormone = nullptr;
    zrFormMatEffect* Effect = nullptr;
};

// The list is an optional: no value means that the mode has no source, an empty list that the
// source holds no fitting horse.
TEST_F(MatingTest, CandidateListsByMode) {
    // No breeding horse: no own list; only mares and geldings: an empty one.
    EXPECT_FALSE(Mat->Get_HorseList(0).has_value());
    Breeding({Horse(12, 60, 50, 1200, 0, 1, 1), Horse(14, 60, 50, 1200, 0, 1, 2)});
    ASSERT_TRUE(Mat->Get_HorseList(0).has_value());
    EXPECT_TRUE(Mat->Get_HorseList(0)->empty());
    Breeding();
    // Of the four horses, 12 (sex 1) and 14 (sex 2) drop out. The order of the reply is kept, so
    // index 1 is 13.
    ASSERT_EQ(Mat->Get_HorseList(0)->size(), 2u);
    EXPECT_EQ((*Mat->Get_HorseList(0))[1]->Get_ID(), 13);
    EXPECT_FALSE(Mat->Get_HorseList(4).has_value());

    // Each reply replaces its list and broadcasts its code, also without its key.
    const struct {
        uint16_t type;
        const char* key;
        int mode, code;
    } lists[] = {{C::ZRS_MAT_SEED_PUBLIC, "p_list", 1, C::ZRA_RF_MAT_PLIST},
                 {C::ZRS_MAT_SEED_FRIEND, "f_list", 2, C::ZRA_RF_MAT_FLIST},
                 {C::ZRS_MAT_SEED_GROUP, "g_list", 3, C::ZRA_RF_MAT_GLIST}};
    for (auto l : lists) {
        Json two = Offers(l.key, 2);
        two[l.key].push_back(Stud(700));  // equal ids are kept apart
        ASSERT_TRUE(Recv(l.type, 0, plat::dumpJson(two)));
        EXPECT_EQ(Mat->Get_HorseList(l.mode)->size(), 3u) << l.key;
        Take();
        // Recv still returns true for a broken text, so its result tells that the message was
        // taken, not that it changed anything. The size of 3 and the missing broadcast show that.
        ASSERT_TRUE(Recv(l.type, 0, "{\"p\":[1,\"x\"] "));  // does not parse: logged, kept
        EXPECT_EQ(Mat->Get_HorseList(l.mode)->size(), 3u) << l.key;
        EXPECT_TRUE(Take().empty());
        ASSERT_TRUE(Recv(l.type, 0, "{\"other\":[]}"));
        EXPECT_TRUE(Mat->Get_HorseList(l.mode)->empty()) << l.key;
        // Exactly one broadcast: the comparison covers the whole record, so a second refresh would
        // fail it too.
        EXPECT_EQ(Take(), std::vector<std::string>{"rf " + std::to_string(l.code) + "/0"});
    }

    // Own horses first; mode 0 finds a mare too; other modes nothing.
    ASSERT_TRUE(
        Recv(C::ZRS_MAT_SEED_PUBLIC, 0, plat::dumpJson(Json{{"p_list", {Stud(11, 500), Stud(701, 900)}}})));
    // Id 11 is now both an own horse and a public offer. Comparing the pointers shows which of the
    // two was found.
    EXPECT_EQ(Mat->Get_Horse(11), OM->Get_BHorseManager()->Get_HorseByID(11));
    // With two arguments the mode comes first: mode 1 has to look in the public list, past the own
    // horse with the same id.
    EXPECT_NE(Mat->Get_Horse(1, 11), Mat->Get_Horse(11));
    EXPECT_EQ(Mat->Get_Horse(701)->Get_HorseData()->iMatP, 900);
    // The lookup is wider than the candidate list: mare 12 is found here though Get_HorseList(0)
    // leaves her out.
    EXPECT_NE(Mat->Get_Horse(0, 12), nullptr);
    EXPECT_EQ(Mat->Get_Horse(5, 701), nullptr);
    EXPECT_EQ(Mat->Get_Horse(999), nullptr);
}

TEST_F(MatingTest, StudChoiceGridsRefreshesAndTheOwnFee) {
    Breeding();
    Show(C::ZR_FORM_MAT, true);
    Show(C::ZR_FORM_MAT_SELECT, true);
    // Own stallions: two horses in eight cells.
    EXPECT_EQ(Ids(Select->Get_List()), (std::vector<int>{11, 13, 0, 0, 0, 0, 0, 0}));
    // Cells come in whole rows of four, with at least two rows: 5 offers fill up to 8 cells, 9
    // need a third row and give 12, and 0 still give 8.
    const struct { int n, cells; } grids[] = {{5, 8}, {9, 12}, {0, 8}};
    for (auto g : grids) {
        ASSERT_TRUE(Recv(C::ZRS_MAT_SEED_PUBLIC, 0, plat::dumpJson(Offers("p_list", g.n))));
        // 8802 turns the grid to the public list, and 8801 turns it back to the own stallions.
        Press(Select, nullptr, 8802);
        EXPECT_EQ(int(Select->Get_List().size()), g.cells) << g.n;
        const auto& cells = Select->Get_List();
        // The step is 92 both ways: cell 3 is the last of the first row at x = 3 * 92 = 276, and
        // cell 4 opens the second row at y = -92.
        if (g.n >= 5) {
            EXPECT_EQ(cells[4].Get_Object()->localPosition().y, -92);
            EXPECT_EQ(cells[3].Get_Object()->localPosition().x, 276);
        }
    }

    // Selection in group 1, then a friend list (off screen) keeps it; a public one drops it.
    ASSERT_TRUE(Recv(C::ZRS_MAT_SEED_PUBLIC, 0, plat::dumpJson(Offers("p_list", 3))));
    Press(Select, Cell(Select->Get_List(), 701), 8806);
    EXPECT_EQ(Select->Get_SelID(), 701);
    // 701 is the second offer, so its fee is 2 * 1000.
    EXPECT_EQ(Select->Get_MatP(), 2000);
    EXPECT_EQ(Select->Find_Label(8813)->getText(), "2000");
    ASSERT_TRUE(Recv(C::ZRS_MAT_SEED_FRIEND, 0, plat::dumpJson(Offers("f_list", 2))));
    EXPECT_EQ(Select->Get_SelID(), 701);
    ASSERT_TRUE(Recv(C::ZRS_MAT_SEED_PUBLIC, 0, plat::dumpJson(Offers("p_list", 3))));
    // An id of 0 means no choice. Confirming with 8804 then brings message 258 instead of handing
    // a stud over.
    EXPECT_EQ(Select->Get_SelID(), 0);
    Press(Select, nullptr, 8804);
    EXPECT_EQ(Advisor(), zrFormSteps::Message(258));
    Close_Boxes();

    // An own stallion with a fee in its record goes over with 0.
    auto* own = OM->Get_BHorseManager()->Get_HorseByID(13);
    // The fee is written straight into the record, so that the 0 expected below can't simply be an
    // unset field.
    own->Get_HorseData()->iMatP = 7000;
    Press(Select, nullptr, 8801);
    Press(Select, Cell(Select->Get_List(), 13), 8806);
    EXPECT_EQ(Select->Get_MatP(), 0);
    Press(Select, nullptr, 8804);
    // 8804 hands over three things together: the id, the mode it was chosen in and the fee.
    EXPECT_EQ(Form->Get_SelID(), 13);
    EXPECT_EQ(Form->Get_Mode(), 0);
    EXPECT_EQ(Form->Get_MatP(), 0);
    EXPECT_EQ(Form->Find_Label(8727)->getText(), "0");
}

TEST_F(MatingTest, HormoneGridsAndSlots) {
    // The same rounding as in the stud grid: whole rows of four and never fewer than eight cells.
    const struct { int n, cells; } grids[] = {{9, 12}, {3, 8}, {0, 8}};
    for (auto g : grids) {
        std::vector<std::pair<int, int>> hs;
        for (int i = 0; i < g.n; ++i) hs.push_back({11001 + i, 2});
        Items(hs);
        // The items have to arrive before the form opens, and the form is hidden at the end of the
        // pass so that the next one opens on the new list.
        Show(C::ZR_FORM_HORMONE, true);
        EXPECT_EQ(int(Hormone->Get_List().size()), g.cells) << g.n;
        int items = 0;
        // Only filled cells count. With n = 0 the bag still holds item 1001, which must not show
        // up here.
        for (auto& o : Hormone->Get_List()) items += o.Get_ID() != 0;
        EXPECT_EQ(items, g.n);
        Show(C::ZR_FORM_HORMONE, false);
    }

    // A slotted number is missing for the other slots; a count of 0 is listed but disabled.
    Items({{11001, 2}, {11002, 0}, {11003, 1}});
    Form->Clear();
    Show(C::ZR_FORM_MAT, true);
    // 8721 and 8722 are the first and second slot. Pressing an empty one opens the hormone form,
    // and the pick goes into the slot that was pressed.
    Press(Form, nullptr, 8722);
    H().advance(300);
    ASSERT_TRUE(Open(C::ZR_FORM_HORMONE));
    plat::UiButton* empty = Cell(Hormone->Get_List(), 11002);
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->clickable);
    EXPECT_FALSE(Hormone->Find_Sprite(9903, empty->node())->node()->activeSelf());
    // A pick alone fills nothing; 9901 confirms it and closes the form. The slots then read {0,
    // 11003, 0}, as 8722 is index 1.
    Press(Hormone, Cell(Hormone->Get_List(), 11003), 9903);
    Press(Hormone, nullptr, 9901);
    H().advance(300);
    EXPECT_FALSE(Open(C::ZR_FORM_HORMONE));
    EXPECT_EQ(*Form->Get_HoItem(), (zrFormMat::Slots{0, 11003, 0}));
    EXPECT_TRUE(Form->Find_Sprite(8722)->node()->activeSelf());
    Press(Form, nullptr, 8721);
    H().advance(300);
    // 11003 sits in the second slot and is left out, while 11002 stays listed with its count of 0.
    EXPECT_EQ(Ids(Hormone->Get_List()), (std::vector<int>{11001, 11002, 0, 0, 0, 0, 0, 0}));
    Show(C::ZR_FORM_HORMONE, false);
    // A filled slot is emptied at once, and its hormone is listed again.
    Press(Form, nullptr, 8722);
    EXPECT_EQ(*Form->Get_HoItem(), (zrFormMat::Slots{0, 0, 0}));
    EXPECT_FALSE(Form->Find_Sprite(8722)->node()->activeSelf());
    // Emptying a slot doesn't open the form; that takes a press on an empty slot.
    EXPECT_FALSE(Open(C::ZR_FORM_HORMONE));
    Press(Form, nullptr, 8721);
    H().advance(300);
    EXPECT_EQ(Ids(Hormone->Get_List()), (std::vector<int>{11001, 11002, 11003, 0, 0, 0, 0, 0}));
}

TEST_F(MatingTest, CostsExactlyEnoughAndOneShort) {
    Breeding();
    // The mare is the selected own horse, and her id is what the request 780/12/0 carries.
    OM->Get_BHorseManager()->Set_SelID(12);
    ASSERT_TRUE(Recv(C::ZRS_MAT_SEED_PUBLIC, 0, plat::dumpJson(Json{{"p_list", {Stud(701, 4000)}}})));
    Form->Clear();
    Show(C::ZR_FORM_MAT, true);
    // Nothing is chosen yet, so the form answers with the same message, 258, as the select form.
    Press(Form, nullptr, 8701);
    EXPECT_EQ(Advisor(), zrFormSteps::Message(258));
    Close_Boxes();
    Form->Set_MatM(1, 701, 4000);
    const zrSetting& st = *OM->Get_Setting();
    // Cash is the base price plus the stud's fee of 4000. Points have no fee part.
    const int cash = st.iMatCash + 4000, point = st.iMatPoint;
    auto* confirm = static_cast<zrFormConfirm*>(GUI->Get_Form(C::ZR_FORM_CONFIRM));
    const struct {
        int cash, point;
        int msg;  // 0: sent
    } cases[] = {{cash - 1, point, 166}, {cash, point - 1, 139}, {cash, point, 0}};
    for (auto c : cases) {
        Balance(c.cash, c.point);
        Take();
        Press(Form, nullptr, 8701);
        H().advance(300);
        // The question opens whatever the balance is; the costs are checked after 3500 is pressed.
        // Its labels show the price, not what the player has.
        ASSERT_TRUE(confirm->Get_Active());
        EXPECT_EQ(confirm->Find_Label(3502)->getText(), std::to_string(cash));
        EXPECT_EQ(confirm->Find_Label(3501)->getText(), std::to_string(point));
        EXPECT_EQ(confirm->Find_Label(3503)->getText(), zrFormSteps::Message(1007));
        Press(confirm, nullptr, 3500);
        H().advance(300);
        if (c.msg) {
            EXPECT_EQ(Advisor(), zrFormSteps::Message(c.msg)) << c.cash << "/" << c.point;
            EXPECT_FALSE(Sent("780/12/0"));
            Close_Boxes();
        } else {
            EXPECT_TRUE(Sent("780/12/0"));
        }
    }
    // Empty slots are written as 0 rather than left out. The text is compared as a whole, so the
    // order of the keys counts too.
    EXPECT_EQ(zrFormMat::Mat_Text(1, 701, {11001, 0, 11003}),
              R"({"mode":1,"sel_id":701,"h1":11001,"h2":0,"h3":11003})");
}

TEST_F(MatingTest, RefusedOrBrokenMatingRepliesKeepTheSlots) {
    Items({{11001, 2}, {11002, 255}});
    Form->Clear();
    *Form->Get_HoItem() = {11001, 11002, 0};
    auto* msg = OM->Get_MessageManager();
    // The level refusal in the advisor box with the setting, another code in the plain box.
    ASSERT_TRUE(Recv(C::ZRS_MAT_DATA, 429, "{}"));
    EXPECT_EQ(Advisor(), "Mating opens at level " + std::to_string(OM->Get_Setting()->iMatLevel) + ".");
    Close_Boxes();
    ASSERT_TRUE(Recv(C::ZRS_MAT_DATA, 166, "{}"));
    EXPECT_TRUE(msg->Is_Message1());
    EXPECT_EQ(msg->Get_Text(), zrFormSteps::Message(166));
    // Close_Boxes would not close this one, as it is the plain box.
    GUI->Display(20100, false);
    H().advance(300);
    // A foal that does not parse: logged, nothing used.
    ASSERT_TRUE(Recv(C::ZRS_MAT_DATA, 0, "{\"id\":"));
    EXPECT_EQ(*Form->Get_HoItem(), (zrFormMat::Slots{11001, 11002, 0}));
    EXPECT_FALSE(Open(C::ZR_FORM_MAT_EFFECT));
    // A foal: one of each slotted hormone used (an unlimited count stays), the slots empty.
    ASSERT_TRUE(Recv(C::ZRS_MAT_DATA, 0, "{\"id\":2001}"));
    // Two less the one used. 11002 was slotted as well, but its 255 doesn't go down.
    EXPECT_EQ(OM->Get_ChItemManager()->Get_Item(11001)->iCnt, 1);
    EXPECT_EQ(OM->Get_ChItemManager()->Get_Item(11002)->iCnt, 255);
    EXPECT_EQ(*Form->Get_HoItem(), (zrFormMat::Slots{0, 0, 0}));
    EXPECT_TRUE(std::find(Events.begin(), Events.end(), "sound 26") != Events.end());
}

// The foal's text is handed to the forms as a broadcast, without a server reply, so the effect
// form has to be shown first. The second pass also proves that a new foal replaces the sprite of
// the one before.
TEST_F(MatingTest, TheFoalShowsItsMarksAndSex) {
    Show(C::ZR_FORM_MAT_EFFECT, true);
    const struct {
        int sex;
        const char* sprite;
    } sexes[] = {{1, "CO_0023"}, {0, "CO_0024"}};
    for (auto s : sexes) {
        Json foal = Horse(2001, 0, 0, 1200, 0, 0, s.sex);
        foal["pm"] = "Sire", foal["pf"] = "Dam";
        // Four keys are set, yet just two of the seven sprites may show: index 2 (9623) and index
        // 6 (9627).
        foal["a_s"] = 1, foal["a_gn"] = 1, foal["a_p"] = 2, foal["a_g"] = "1";
        const std::string text = plat::dumpJson(foal);
        GUI->On_Action(C::ZRA_RF_MAT_DATA, 0, &text);
        EXPECT_EQ(Effect->Find_Sprite(9606)->sprite, s.sprite);
        EXPECT_EQ(Effect->Find_Label(9603)->getText(), "Sire x Dam");
        // grass, mud, speed, power, energy, temper, genetic
        const bool shown[] = {false, false, true, false, false, false, true};
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(Effect->Find_Sprite(9621 + i)->node()->activeSelf(), shown[i]) << i;
    }
}

TEST_F(MatingTest, WithoutItsClipsTheBirthFormClosesByItsButton) {
    // Under the new name the widget is no longer found when the reload looks the forms' parts up
    // again. The form is then fetched anew, since the old pointer belongs to the time before the
    // reload.
    if (plat::Node* w = Effect->Find_Widget(9600)->node()) w->setName("WI_09600_gone");
    GUI->ReLoad();
    Effect = static_cast<zrFormMatEffect*>(GUI->Get_Form(C::ZR_FORM_MAT_EFFECT));
    Show(C::ZR_FORM_MAT_EFFECT, true);
    EXPECT_EQ(Effect->Get_State(), 1);
    Take();
    EXPECT_TRUE(Press(Effect, nullptr, 9600));
    H().advance(300);
    EXPECT_FALSE(Open(C::ZR_FORM_MAT_EFFECT));
    Later(600);
    // The request does not go out with the press: it is still missing after 600 and there after
    // 200 more. The form itself is closed well before that.
    EXPECT_FALSE(Sent("453/0/0"));
    Later(200);
    EXPECT_TRUE(Sent("453/0/0"));
}

}  // namespace
