// The creation manager and its forms on the creation scene: the name check and
// the name rules, the silks numbers and arrows, the random start, the swipes of
// the first-horse form, the creation states; the horse choice pop-up and the
// group invitation reply.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrFileManager.h"
#include "core/zrProfile.h"
#include "groups/zrGroupManager.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrCharManager.h"
#include "stable/zrCreateManager.h"
#include "stable/zrFormChooseHorse.h"
#include "stable/zrFormCreate.h"
#include "tests/stable/StableFixture.h"
#include "tools/content/ContentGen.h"
#include "ui/zrEmojiManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

// Fixture for the creation scene. SetUp loads the messages and the emoji table, lets the manager
// build its forms and sets mode 1, because a press in mode 2 is not taken. Clicks and server
// replies go in through the manager, and the results are read back from the player's record, the
// message box, the event log and the scene nodes.
class CreateForms : public zr::test::StableFixture {
protected:
    void SetUp() override {
        StableFixture::SetUp();
        Msg().Load_Message(true);
        // The name check wants this many rows: with 149 it answers 281 even for "Abc", so tests
        // that enter a valid name would fail.
        Load_Emoji(150);
        Create = OM->Get_CreateManager();
        Create->Create();
        OM->Set_Mode(1);
    }
    // Writes n rows as the emoji file and loads it back through a newly constructed manager, so a
    // test can go from 150 rows to 149. The codes run up from D83D, the first half of both emoji
    // used in this fixture's tests; 150 rows end at D8D2, still a UTF-16 high surrogate.
    void Load_Emoji(size_t n) {
        zrcontent::Json rows = zrcontent::Json::array();
        for (size_t i = 0; i < n; ++i) {
            char b[8];
            std::snprintf(b, sizeof b, "%04X", unsigned(0xD83D + i));
            rows.push_back({{"utf16", b}});
        }
        OM->Get_FileManager()->Write_File(zrcontent::Make_Table(rows), 0, "zrEmoji.bytes");
        *OM->Get_EmojiManager() = zrEmojiManager();
        OM->Get_EmojiManager()->Load_Emoji();
    }
    // The message the plain box shows, or 0.
    int32_t Shown() {
        if (!Msg().Is_Message1()) return 0;
        // The box is recognised by its text, so a number that a test expects must be in this list.
        // A box with another text gives -1, and of two numbers with equal text the one listed
        // first is returned.
        for (int32_t n : {5, 107, 113, 134, 135, 162, 274, 275, 276, 281, 333, 342, 464})
            if (Msg().Get_Text() == Msg().Get_Message(n)) return n;
        return -1;
    }
    // Loops call this after a case so that a box or wait display left up is not read as the next
    // case's result.
    void Close_Box() {
        if (Msg().Is_Message1()) Msg().Answer_Message1(20100);
        Msg().Close_Wait();
    }
    // Goes through the manager and not straight to a form, so finding the form for a button number
    // is tested too. The return value tells whether the number was taken; the sound flag is
    // dropped.
    bool Click(int32_t id) {
        bool bSound = false;
        return Create->On_ButtonClick(nullptr, id, bSound);
    }
    // Gives null when the form under this number has another type. Callers use the result at once,
    // so type and number must match.
    template <class T>
    T* Form(int32_t id) {
        return dynamic_cast<T*>(Create->Get_Form(id));
    }
    zrCharData& Record() { return *OM->Get_CharManager()->Get_PData(); }
    const zrTextureData& Silks() { return Record().TexData; }
    // The number is padded to five digits, so 594 looks for AN_00594. A node that is not found
    // reads as false, like a hidden one.
    bool Marker(int32_t id) {
        char name[16];
        std::snprintf(name, sizeof name, "AN_%05d", id);
        auto n = zrObjectManager::Find<plat::Node>(name);
        return n && n->activeSelf();
    }
    // Delivers the offer as a successful server reply. Ids start at 901 and skins at 1, so
    // Offer(3) puts horse 901 at index 0 and 903 at index 2.
    void Offer(int n) {
        plat::Json list = plat::Json::array();
        for (int i = 0; i < n; ++i) list.push_back({{"id", 901 + i}, {"horse_name", "H"}, {"skin", 1 + i}});
        Recv(C::ZRS_CHAR_CREATE_HORSE_LIST, 0, plat::Json{{"c_horse", list}}.dump());
    }

    zrCreateManager* Create = nullptr;
};

// Names with several faults fix the order of the checks. A brace wins over a quote, a line break
// and a trailing space (135), and a space at both ends reports the trailing one (134, not 276).
// The bytes E3 80 80 are the ideographic space U+3000, which counts as a space at either end.
TEST_F(CreateForms, NameCheckInItsOrder) {
    struct Case {
        std::string name;
        int32_t code;
    } cases[] = {
        {"Abc", 0},
        {"", 0},  // the callers test emptiness; the check reads nothing outside the text
        {"a{b", 135},
        {"a}b", 135},
        {"a\\b", 135},
        {"a\"b", 333},
        {"a\nb", 162},
        {"a\rb", 162},
        {" both ", 134},
        {"end ", 134},
        {"end\xE3\x80\x80", 134},
        {" lead", 276},
        {"\xE3\x80\x80lead", 276},
        {"{\"\n ", 135},
        {"face\xF0\x9F\x98\x80", 281},
    };
    for (auto& c : cases) EXPECT_EQ(zrCreateManager::Check_Char(c.name), c.code) << c.name;
    // One row short, the check refuses even a name without emoji; loading 150 rows again brings
    // back 0, so the refusal depends on the row count.
    Load_Emoji(149);
    EXPECT_EQ(zrCreateManager::Check_Char("Abc"), 281);
    Load_Emoji(150);
    EXPECT_EQ(zrCreateManager::Check_Char("Abc"), 0);
}

// Accepted lengths are 2 to 16 UTF-16 units. Fifteen letters and one emoji are 16 characters but
// 15 + 2 = 17 units, hence 275. Entering the text of message 107 itself is treated like an empty
// name.
TEST_F(CreateForms, NameEntryLengthsInUtf16Units) {
    const std::string emoji = "\xF0\x9F\x90\x8E";  // a surrogate pair: two units
    struct Case {
        std::string name;
        int32_t shown;
        bool sent;
    } cases[] = {
        {"A", 275, false},
        {"Ab", 0, true},
        {std::string(16, 'a'), 0, true},
        {std::string(17, 'a'), 275, false},
        {std::string(15, 'a') + emoji, 275, false},
        {"", 107, false},
        {Msg().Get_Message(107), 107, false},
        {" Ab", 276, false},
    };
    Form<zrFormCreateName>(400)->Display(true);
    H().advance(300);
    auto* in = dynamic_cast<plat::UiInput*>(Form<zrFormCreateName>(400)->Find_Edit(400));
    ASSERT_NE(in, nullptr);
    in->charLimit = 0;  // the rules, not the input box, are under test
    for (auto& c : cases) {
        Take();
        // A marker that equals no case's name, so the record matches the entry afterwards only if
        // the click stored it. Without it the empty name could match an already empty record.
        Record().stName = "unset";
        in->setValue(c.name);
        EXPECT_TRUE(Click(400));
        EXPECT_EQ(Shown(), c.shown) << c.name;
        const std::vector<std::string> sent{"send 102/0/0"};
        EXPECT_EQ(Take() == sent, c.sent) << c.name;
        EXPECT_EQ(Record().stName == c.name, c.sent) << c.name;
        if (c.sent) {
            // An accepted name leaves the wait display up until a reply; no reply comes here, so
            // Close_Box takes it down.
            EXPECT_TRUE(Msg().Is_Wait());
        }
        Close_Box();
    }
}

// In these cases the stored value is the button's distance from the first button of its group: 552
// - 530 = 22 for the cap's first colour, 513 - 500 = 13 for its pattern. The member pointer lets
// one loop check fields of all three forms.
TEST_F(CreateForms, SilksButtonsSetTheirMembers) {
    struct Case {
        int32_t form, id;
        int32_t zrTextureData::*member;
        int32_t value;
    } cases[] = {
        {500, 530, &zrTextureData::iBgCap, 0},     {500, 552, &zrTextureData::iBgCap, 22},
        {500, 560, &zrTextureData::iCoCap, 0},     {500, 513, &zrTextureData::iPaCap, 13},
        {600, 634, &zrTextureData::iPaShirt, 34},  {600, 657, &zrTextureData::iBgShirt, 22},
        {700, 782, &zrTextureData::iCoSleeve, 22}, {700, 700, &zrTextureData::iPaSleeve, 0},
    };
    for (auto& c : cases) {
        EXPECT_TRUE(Click(c.id)) << c.id;
        EXPECT_EQ(Silks().*c.member, c.value) << c.id;
    }
    EXPECT_FALSE(Click(599));
}

// Moving the centred child switches the two arrow markers. With 551 centred 595 is hidden, one
// step back at 550 both are shown, and the direct On_Center call leaves 594 hidden and 595 shown.
TEST_F(CreateForms, ArrowsFollowTheCentredChild) {
    auto* cap = Form<zrFormCreateCap>(500);
    cap->Display(true);
    H().advance(300);
    auto grid = zrObjectManager::Find<plat::Node>("Grid_00531");
    ASSERT_TRUE(grid);
    auto* center = grid->getComponent<plat::UiCenterOnChild>();
    ASSERT_NE(center, nullptr);
    center->centerOn(grid->findChild("BU_00551"));
    EXPECT_TRUE(Marker(594));
    EXPECT_FALSE(Marker(595));
    center->centerOn(grid->findChild("BU_00550"));
    EXPECT_TRUE(Marker(594));
    EXPECT_TRUE(Marker(595));
    cap->On_Center(2, "row_3");
    EXPECT_FALSE(Marker(594));
    EXPECT_TRUE(Marker(595));
    // The digits are read as decimal despite the leading zeros. A name with anything after the
    // digits gives 0 as a whole, not the 5 it begins with.
    EXPECT_EQ(zrCreateSteps::Button_No("BU_00551"), 551);
    EXPECT_EQ(zrCreateSteps::Button_No("BU_5x"), 0);
    EXPECT_EQ(zrCreateSteps::Button_No("row"), 0);
}

// Pattern and colours are drawn at construction, so the generator is seeded before the form is
// made and a failing seed can be run again. The bounds differ on purpose of the rule checked: the
// first colour ends at 19, the second at 20, and neither starts at 0.
TEST_F(CreateForms, RandomStartNeverHasEqualColours) {
    for (uint32_t seed = 1; seed <= 2000; ++seed) {
        E().random().seed(seed);
        zrFormCreateSleeve f(nullptr);
        EXPECT_NE(f.Get_Co1(), f.Get_Co2()) << seed;
        EXPECT_GE(f.Get_Co1(), 1);
        EXPECT_LE(f.Get_Co1(), 19);
        EXPECT_GE(f.Get_Co2(), 1);
        EXPECT_LE(f.Get_Co2(), 20);
        EXPECT_GE(f.Get_Pattern(), 1);
        EXPECT_LE(f.Get_Pattern(), 12);
    }
}

TEST_F(CreateForms, SwipesBetweenOfferedHorses) {
    Offer(3);
    auto* horse = Form<zrFormCreateHorse>(900);
    horse->Display(true);
    H().advance(300);
    ASSERT_TRUE(horse->Get_Active());
    // A swipe is a press and a release d apart on the same height. The distance must exceed 50:
    // -50 does nothing, -51 goes to the next horse.
    auto swipe = [&](float d) {
        Create->On_MouseDown(400, 300);
        Create->On_MouseUp(400 + d, 300);
    };
    swipe(-50);
    EXPECT_EQ(horse->Get_Index(), 0);
    // A swipe to the right asks for the previous horse. At index 0 there is none, so the index
    // stays and no slide starts.
    swipe(51);
    EXPECT_EQ(horse->Get_Index(), 0);
    EXPECT_FALSE(horse->Get_Sliding());
    swipe(-51);
    EXPECT_EQ(horse->Get_Index(), 1);
    EXPECT_TRUE(Marker(900));
    EXPECT_TRUE(Marker(901));
    ASSERT_TRUE(horse->Get_Sliding());
    swipe(-51);  // during the slide: ignored, arrows as they were
    EXPECT_EQ(horse->Get_Index(), 1);
    EXPECT_TRUE(Marker(900));
    EXPECT_TRUE(Marker(901));
    auto node = zrObjectManager::Find<plat::Node>("horse_create");
    // The slide has two halves. After 300 it is still running, and 400 more bring it to its end
    // with the horse node back at x = 0; the next swipe must wait for that.
    H().advance(300);
    EXPECT_TRUE(horse->Get_Sliding());  // the second half runs
    H().advance(400);
    EXPECT_FALSE(horse->Get_Sliding());
    EXPECT_FLOAT_EQ(node->localPosition().x, 0);
    // Index 2 is the last of three horses, so the forward arrow 901 goes out at once, before the
    // slide ends.
    swipe(-51);
    EXPECT_EQ(horse->Get_Index(), 2);
    EXPECT_FALSE(Marker(901));
    // Outside the creation mode the swipe is nobody's.
    OM->Set_Mode(2);
    EXPECT_FALSE(Create->On_MouseDown(400, 300));
}

TEST_F(CreateForms, FirstHorseSendsTheShownHorse) {
    auto* horse = Form<zrFormCreateHorse>(900);
    horse->Display(true);
    H().advance(300);
    auto* in = horse->Find_Edit(900);
    ASSERT_NE(in, nullptr);
    // A valid name gets the click past the name rules, so that the missing horse is what stops it.
    in->setValue("Swift");
    EXPECT_TRUE(Click(903));  // no horses offered yet
    EXPECT_EQ(Shown(), 5);
    EXPECT_TRUE(Logged_Error("Horse == null"));
    Close_Box();
    Recv(C::ZRS_CHAR_CREATE_HORSE_LIST, 0, "{\"c_horse\":");  // does not parse: logged, nothing changes
    EXPECT_EQ(Create->Get_CLength(), 0);
    Offer(2);
    Recv(C::ZRS_CHAR_CREATE_HORSE_LIST, 0, "{\"other\":[]}");  // no list: the earlier one stays
    EXPECT_EQ(Create->Get_CLength(), 2);
    // With two horses the valid indexes are 0 and 1; one past the end and a negative index both
    // give null.
    EXPECT_EQ(Create->Get_CHorse(2), nullptr);
    EXPECT_EQ(Create->Get_CHorse(-1), nullptr);
    Take();
    EXPECT_TRUE(Click(903));
    // The middle number is the id of the shown horse: index 0 of the offer is 901.
    EXPECT_EQ(Take(), std::vector<std::string>{"send 106/901/0"});
    Recv(C::ZRS_CHAR_CREATE_HORSE, 274, nullptr);  // a failure keeps the form open
    EXPECT_EQ(Shown(), 274);
    H().advance(300);
    EXPECT_TRUE(horse->Get_Active());
}

// The state code decides whose silks win. State 1 keeps the choice made in the forms but takes sex
// and name from the record, state 2 takes the server's silks and opens the horse form, and state 0
// clears the user id and returns to the name form.
TEST_F(CreateForms, StatesKeepOrReplaceTheSilks) {
    OM->Get_Profile()->Set_UID("777");
    Click(530);  // the cap form's colour 1 is 0 now
    // bg_cap is 9 here and 0 in the form, so the value found afterwards tells which side it came
    // from.
    const std::string server = R"({"name":"Rider","sex":1,"bg_cap":9,"co_cap":8,"pa_cap":7})";
    Recv(C::ZRS_CHAR_CREATE_STATE, 1, server);
    EXPECT_EQ(OM->Get_Mode(), 1);
    EXPECT_EQ(Silks().iBgCap, 0);  // the forms' choice
    EXPECT_EQ(Silks().iSex, 1);    // the record's sex
    EXPECT_EQ(OM->Get_Profile()->Get_UID(), "777");
    H().advance(300);
    EXPECT_TRUE(Create->Get_Form(500)->Get_Active());
    EXPECT_TRUE(Create->Get_Form(1000)->Get_Active());
    EXPECT_EQ(Form<zrFormCreateName>(400)->Find_Edit(400)->getValue(), "Rider");

    Recv(C::ZRS_CHAR_CREATE_STATE, 2, server);
    EXPECT_EQ(Silks().iBgCap, 9);  // the server's
    H().advance(300);
    EXPECT_TRUE(Create->Get_Form(900)->Get_Active());
    // In state 2 there is no way back from the horse form: button 902 is hidden and escape is
    // refused.
    EXPECT_FALSE(Create->Get_Form(900)->Find_Button(902)->node()->activeSelf());
    EXPECT_FALSE(Create->Get_Form(900)->On_Escape());

    Take();
    Recv(C::ZRS_CHAR_CREATE_STATE, 0, nullptr);
    EXPECT_EQ(OM->Get_Profile()->Get_UID(), "");
    auto sent = Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "send 17/0/0");
    H().advance(300);
    EXPECT_TRUE(Create->Get_Form(400)->Get_Active());
}

TEST_F(CreateForms, DeviceReportKeysInOrder) {
    const std::string spec = zrCreateManager::Get_Spec();
    const std::vector<std::string> keys{"\"model\"", "\"sys\"", "\"cpu\"", "\"gpu\"", "\"memory\""};
    size_t at = 0;
    // The search starts at the previous key's position, so a key that comes too early is not
    // found. The text is searched rather than parsed because parsing could lose the order.
    for (auto& k : keys) {
        size_t p = spec.find(k, at);
        ASSERT_NE(p, std::string::npos) << spec;
        at = p;
    }
    EXPECT_NE(spec.find("\"cpu\":\"ARMv8 (8)\""), std::string::npos) << spec;
    EXPECT_NE(spec.find("\"memory\":\"3584(3072+512) Screen=720x1280\""), std::string::npos) << spec;
}

TEST_F(CreateForms, ConfirmationSendsTheTenKeysInOrder) {
    zrTextureData t;
    // Ten different values, so that two swapped members show up in the text. The pattern numbers
    // also return in the sprite names below, padded to three digits: 4 becomes 004 and 10 becomes
    // 010.
    t.iSex = 1, t.iBgCap = 2, t.iCoCap = 3, t.iPaCap = 4, t.iBgShirt = 5;
    t.iCoShirt = 6, t.iPaShirt = 7, t.iBgSleeve = 8, t.iCoSleeve = 9, t.iPaSleeve = 10;
    EXPECT_EQ(zrFormCreateConfirm::Get_Silks(t),
              R"({"sex":1,"bg_cap":2,"co_cap":3,"pa_cap":4,"bg_shirt":5,"co_shirt":6,"pa_shirt":7,)"
              R"("bg_sleeve":8,"co_sleeve":9,"pa_sleeve":10})");
    Record().TexData = t;
    Record().stName = "Rider";
    Create->Get_Form(800)->Refresh();
    auto* f = Create->Get_Form(800);
    EXPECT_EQ(f->Find_Sprite(809)->sprite, "female");
    EXPECT_EQ(f->Find_Sprite(800)->sprite, "cap_pattern_004");
    EXPECT_EQ(f->Find_Sprite(806)->sprite, "sleeves_pattern_010");
}

// ---------------------------------------------------------------- horse choice

class ChooseHorse : public CreateForms {
protected:
    void SetUp() override {
        CreateForms::SetUp();
        OM->Set_Mode(2);
        Form = dynamic_cast<zrFormChooseHorse*>(GUI->Get_Form(C::ZR_FORM_CHOOSE_HORSE));
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use Form
        // without a null check.
        ASSERT_NE(Form, nullptr);
    }
    // The pop-up's fixed-step poll, then the opening tween.
    void Step() {
        Form->Fixed_Update();
        H().advance(300);
    }
    // Asks the pop-up directly; the inherited Click would go to the creation manager instead.
    bool ClickGUI(int32_t id) {
        bool bSound = false;
        return Form->On_ButtonClick(nullptr, id, bSound);
    }
    bool Row(int i) {
        auto* b = Form->Find_Button(17901 + i);
        return b && b->node()->activeSelf();
    }
    // Hides the base fixture's Form template, so inside these tests Form means this pointer.
    zrFormChooseHorse* Form = nullptr;
};

TEST_F(ChooseHorse, OpensWhenAPopUpMayAndShowsItsRows) {
    // The list arrives while a box is up and stays pending. The first Step must not open the form;
    // the Step after Close_Box does.
    Msg().Show_Message(0, 5, false);  // a box is up: no pop-up yet
    EXPECT_TRUE(Recv(C::ZRS_PRO_CHORSE_LIST, 0,
                     R"([{"id":951,"name":"Star","skin":4},{"id":952,"name":"Moon","skin":5}])"));
    Step();
    EXPECT_FALSE(Form->Get_Active());
    Close_Box();
    Step();
    ASSERT_TRUE(Form->Get_Active());
    EXPECT_TRUE(Row(0));
    EXPECT_TRUE(Row(1));
    EXPECT_FALSE(Row(2));
    EXPECT_EQ(Form->Find_Label(17912)->node()->activeSelf(), true);
    // Confirming with no row chosen shows 464. Button 17902 then picks index 1, the horse named
    // Moon with id 952, which is what the question and the request carry.
    EXPECT_TRUE(ClickGUI(17900));
    EXPECT_EQ(Shown(), 464);
    Close_Box();
    EXPECT_TRUE(ClickGUI(17902));
    EXPECT_EQ(Form->Get_Index(), 1);
    Take();
    EXPECT_TRUE(ClickGUI(17900));
    ASSERT_TRUE(Msg().Is_Message1());
    EXPECT_EQ(Msg().Get_Text(), "Take Moon into your stable?");
    Msg().Answer_Message1(20101);
    EXPECT_EQ(Take(), std::vector<std::string>{"send 831/952/0"});

    // A failure: the form stays with its rows drawn and the list forgotten.
    EXPECT_TRUE(Recv(C::ZRS_PRO_CHOOSE_HORSE, 5, nullptr));
    EXPECT_FALSE(Form->Get_Pending());
    Msg().Close_Wait();
    Step();
    EXPECT_TRUE(Form->Get_Active());
    EXPECT_TRUE(Row(1));
    // The row is still drawn and its click is taken, but with the list forgotten there is nothing
    // to choose: the index is -1 and confirming shows 464 again.
    EXPECT_TRUE(ClickGUI(17901));
    EXPECT_EQ(Form->Get_Index(), -1);
    EXPECT_TRUE(ClickGUI(17900));
    EXPECT_EQ(Shown(), 464);
}

TEST_F(ChooseHorse, MoreThanFiveRowsShowFiveAndLog) {
    plat::Json rows = plat::Json::array();
    for (int i = 0; i < 7; ++i) rows.push_back({{"id", 960 + i}, {"name", "H"}, {"skin", 1}});
    Recv(C::ZRS_PRO_CHORSE_LIST, 0, rows.dump());
    Step();
    ASSERT_TRUE(Form->Get_Active());
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Row(i)) << i;
    EXPECT_TRUE(Logged_Error("Choose horse list of 7 rows, 5 shown"));
    // Text that does not parse while the list is pending: logged, the list stays.
    EXPECT_TRUE(Recv(C::ZRS_PRO_CHORSE_LIST, 0, "[{\"id\":"));
    EXPECT_TRUE(Form->Get_Pending());
    EXPECT_FALSE(Errors.empty());
    // Success closes the form, unlike the failure in the test above.
    EXPECT_TRUE(Recv(C::ZRS_PRO_CHOOSE_HORSE, 0, nullptr));
    Step();
    EXPECT_FALSE(Form->Get_Active());
}

TEST_F(ChooseHorse, GroupInvitationReply) {
    struct Case {
        int32_t code, shown;
    } cases[] = {{0, 342}, {276, 276}};
    for (auto& c : cases) {
        // The wait display is put up first so that its absence afterwards is the reply's doing.
        // Code 0 shows 342, while the failure code 276 is itself the message number.
        Msg().Show_Wait(103);
        EXPECT_TRUE(Recv(C::ZRS_GROUP_INVITE, c.code, nullptr));
        EXPECT_FALSE(Msg().Is_Wait());
        EXPECT_EQ(Shown(), c.shown);
        Close_Box();
    }
}

}  // namespace
