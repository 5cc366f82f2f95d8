// The boxes on the interface scene: message boxes bound from the GUI manager
// (buttons by style, text labels, closing before the callback), the confirm
// box's kinds and escape, the tip box's modes and answers.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "events/zrTutorialManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "tests/ui/FormFixture.h"
#include "ui/zrFormConfirm.h"
#include "ui/zrFormMessage1.h"
#include "ui/zrFormMessage2.h"
#include "ui/zrFormTips.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"
#include "ui/zrSoundManager.h"

namespace {

class BoxesTest : public zr::test::FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        gui = Boot_Interface();
        ASSERT_NE(gui, nullptr);
        mm = OM->Get_MessageManager();
        // Follows the boot because the message forms come from the GUI manager.
        mm->Create();
        mm->Load_Message(true);
        confirm = dynamic_cast<zrFormConfirm*>(gui->Get_Form(Common::ZR_FORM_CONFIRM));
        tips = dynamic_cast<zrFormTips*>(gui->Get_Form(Common::ZR_FORM_TIPS));
        ASSERT_NE(confirm, nullptr);
        ASSERT_NE(tips, nullptr);
    }
    plat::Node* Node(int32_t form, const std::string& path) {
        auto* f = gui->Get_Form(form);
        return f && f->Get_FormNode() ? f->Get_FormNode()->findChild(path) : nullptr;
    }
    std::string Label(int32_t form, const std::string& name) {
        auto* n = Node(form, name);
        auto* l = n ? n->getComponent<plat::UiLabel>() : nullptr;
        return l ? l->getText() : "<none>";
    }
    // Reads the node's own switch, not its parents', so a part can count as shown while its form
    // is still closed.
    bool Shown(int32_t form, const std::string& name) {
        auto* n = Node(form, name);
        return n && n->activeSelf();
    }
    std::string Sprite(int32_t form, const std::string& name) {
        auto* n = Node(form, name);
        auto* s = n ? n->getComponent<plat::UiSprite>() : nullptr;
        return s ? s->sprite : "<none>";
    }
    void Open_Confirm() { confirm->Play(true, false, true); }
    void Settle() { H().advance(400); }  // tweens of 0.2 s end

    zrGUIManager* gui = nullptr;
    zrMessageManager* mm = nullptr;
    zrFormConfirm* confirm = nullptr;
    zrFormTips* tips = nullptr;
};

TEST_F(BoxesTest, MessageBoxesAreTheGuiFormsAndShowTheButtonsOfTheirStyle) {
    EXPECT_EQ(mm->Get_FormMessage1(), gui->Get_Form(Common::ZR_FORM_MESSAGE1));
    EXPECT_EQ(mm->Get_FormMessage2(), gui->Get_Form(Common::ZR_FORM_MESSAGE2));
    // Style 2 differs between the two boxes: the plain one offers yes and no, the advisor one just
    // OK.
    struct Case {
        bool advisor;
        int style;
        bool ok, yes, no;
    } cases[] = {
        {false, 0, true, false, false}, {false, 1, false, true, true}, {false, 2, false, true, true},
        {true, 0, true, false, false},  {true, 1, false, true, true},  {true, 2, true, false, false},
    };
    for (const auto& c : cases) {
        // Button ids count up from the form number: on the plain box 20100 is OK, 20101 yes and
        // 20102 no; the advisor box runs the same way from 20300.
        int32_t form = c.advisor ? 20300 : 20100, base = form;
        // The plain box gets style 2 from the overload taking an int callback, which has no style
        // argument. The typed null delegates select the overload.
        if (c.advisor)
            mm->Show_MessageEx(c.style, 1011);
        else if (c.style == 2)
            mm->Show_Message(1011, zrDelegateInt(nullptr));
        else
            mm->Show_Message(c.style, 1011, zrDelegate(nullptr));
        Settle();
        EXPECT_TRUE(mm->Is_Message()) << form << " style " << c.style;
        EXPECT_EQ(Label(form, c.advisor ? "LA_20301" : "LA_20100"), mm->Get_Message(1011));
        auto name = [](int32_t id) { return "BU_" + std::to_string(id); };
        EXPECT_EQ(Shown(form, name(base)), c.ok) << form << " style " << c.style;
        EXPECT_EQ(Shown(form, name(base + 1)), c.yes) << form << " style " << c.style;
        EXPECT_EQ(Shown(form, name(base + 2)), c.no) << form << " style " << c.style;
        // The plain box is answered with a button its style shows. The advisor box is answered
        // with its base id throughout, even for style 1 where that button is hidden, since the
        // answer goes to the manager without a press.
        c.advisor ? mm->Answer_Message2(base) : mm->Answer_Message1(c.style == 0 ? base : base + 2);
        Settle();
        EXPECT_FALSE(mm->Is_Message()) << form << " style " << c.style;
    }
}

TEST_F(BoxesTest, ClicksThroughTheGuiCloseTheBoxBeforeTheCallback) {
    std::vector<std::string> seen;
    mm->Show_Message(1, 14, zrDelegate([&] {
                         // The close was played before this runs: the box is on its way out.
                         seen.push_back("yes");
                         mm->Show_Message(0, "next", zrDelegate([&] { seen.push_back("ok"); }));
                     }));
    Settle();
    bool bSound = false;
    EXPECT_TRUE(gui->On_ButtonClick(nullptr, 20101, bSound));
    Settle();
    // Both boxes use the same form. If the close were played after the callback, it would take
    // "next" down with it, so finding that box open here proves the order.
    EXPECT_TRUE(mm->Is_Message1());
    EXPECT_EQ(Label(20100, "LA_20100"), "next");
    EXPECT_TRUE(gui->On_ButtonClick(nullptr, 20100, bSound));
    Settle();
    EXPECT_EQ(seen, (std::vector<std::string>{"yes", "ok"}));
    EXPECT_FALSE(mm->Is_Message());
}

TEST_F(BoxesTest, AdvisorBoxCountsOnlyWithItsPictureOnScreenAndWearsTheDrawnFace) {
    auto* m2 = mm->Get_FormMessage2();
    // The face is drawn, so the test can pin just the ranges: 1..3 for eye, hair and mouth, 1..4
    // for wear. The sprite name is then built from the drawn number, for example eye 2 gives
    // "eyes002".
    for (int32_t v : {m2->Get_Eye(), m2->Get_Hair(), m2->Get_Mouth()}) EXPECT_TRUE(v >= 1 && v <= 3) << v;
    EXPECT_TRUE(m2->Get_Wear() >= 1 && m2->Get_Wear() <= 4);
    char eyes[16];
    std::snprintf(eyes, sizeof eyes, "eyes%03d", m2->Get_Eye());
    EXPECT_EQ(Sprite(20300, "PN_20301"), eyes);
    mm->Show_MessageEx(0, "hello");
    Settle();
    EXPECT_TRUE(mm->Is_Message2());
    // The box stays open throughout; moving this node alone changes the answer. The limit is
    // inclusive: x = 49 does not count, x = 50 does.
    Node(20300, "TE_20300")->setLocalPosition({49, 0, 0});
    EXPECT_FALSE(mm->Is_Message2());
    Node(20300, "TE_20300")->setLocalPosition({50, 0, 0});
    EXPECT_TRUE(mm->Is_Message2());
}

TEST_F(BoxesTest, WaitBoxShowsItsTextAndCloses) {
    mm->Show_Wait(103);
    Settle();
    EXPECT_TRUE(mm->Is_Message());
    EXPECT_EQ(Label(20200, "LA_20200"), mm->Get_Message(103));
    mm->Close_Wait();
    Settle();
    EXPECT_FALSE(mm->Is_Message());
    // Closed before its opening tween has shown it (a relogin answered in the
    // frame of the reconnect): it stays closed.
    mm->Show_Wait(391);
    // No settling in between, so the close arrives while the opening is still pending. An opening
    // that finished afterwards would leave the wait box up with nothing to close it.
    mm->Close_Wait();
    Settle();
    EXPECT_FALSE(mm->Is_Wait());
}

TEST_F(BoxesTest, ConfirmKindsPickTitleAndDefaultText) {
    // The default text number is 1001 + kind, so kind 6 shows 1007 and kind 13 shows 1014. Row
    // order matters: 6 follows 10 to prove the first sprite comes back, and 12 comes last because
    // the check after the loop expects its picture.
    struct Case {
        int kind;
        std::optional<std::string> text;
        const char* title;  // "" when the second sprite shows instead
        int textNo;         // expected default text, 0 when the given text shows
    } cases[] = {
        {0, std::nullopt, "Title_0029", 1001},
        {1, std::nullopt, "Title_0029", 1002},
        {2, std::nullopt, "Title_0028", 1003},
        {3, std::nullopt, "Title_0028", 1004},
        {10, "Own text", "", 0},
        {6, std::nullopt, "Title_0094", 1007},  // after kind 10
        {13, std::nullopt, "", 1014},
        {12, std::nullopt, "Title_0114", 1013},
    };
    for (const auto& c : cases) {
        // Display fills the nodes without opening the form, so they can be read at once without
        // Open_Confirm or settling.
        confirm->Display(c.kind, 250, 0, nullptr, nullptr, c.text);
        bool second = *c.title == 0;
        EXPECT_EQ(Shown(3500, "PN_03501"), !second) << c.kind;
        EXPECT_EQ(Shown(3500, "PN_03502"), second) << c.kind;
        if (!second) {
            EXPECT_EQ(Sprite(3500, "PN_03501"), c.title) << c.kind;
        }
        // The given text is dereferenced just when textNo is 0; the other rows hold an empty
        // optional.
        EXPECT_EQ(Label(3500, "LA_03503"), c.textNo ? mm->Get_Message(c.textNo) : *c.text) << c.kind;
        EXPECT_EQ(Label(3500, "LA_03502"), "250");
        EXPECT_EQ(Label(3500, "LA_03501"), "0");  // the currency not charged
    }
    // A kind outside 0..13 keeps the last picture.
    confirm->Display(99, 0, 0, nullptr, nullptr);
    EXPECT_EQ(Sprite(3500, "PN_03501"), "Title_0114");
    EXPECT_TRUE(Shown(3500, "PN_03501"));
}

TEST_F(BoxesTest, ConfirmButtonsAndEscape) {
    std::vector<std::string> ran;
    auto show = [&] {
        // Records whether the form still counts as active while the callback runs; the expected
        // "confirm-open" pins that it does.
        confirm->Display(
            6, 10, 20, [&] { ran.push_back(confirm->Get_Active() ? "confirm-open" : "confirm"); },
            [&] { ran.push_back("cancel"); });
        Open_Confirm();
        Settle();
    };
    bool bSound = false;
    show();
    EXPECT_TRUE(confirm->On_ButtonClick(nullptr, 3500, bSound));
    show();
    EXPECT_TRUE(confirm->On_ButtonClick(nullptr, 3501, bSound));
    EXPECT_FALSE(confirm->On_ButtonClick(nullptr, 3502, bSound));
    Settle();
    // Escape with the box closed is not taken.
    EXPECT_FALSE(confirm->On_Escape());
    // During the tutorial escape passes on and the box stays.
    show();
    OM->Get_TutorialManager()->Show_Tutorial();
    EXPECT_FALSE(confirm->On_Escape());
    EXPECT_TRUE(confirm->Get_Active());
    // Two entries for the whole test: the unknown button and both refused escapes ran neither
    // callback.
    EXPECT_EQ(ran, (std::vector<std::string>{"confirm-open", "cancel"}));
}

TEST_F(BoxesTest, ConfirmEscapeCancelsWithTheCloseSound) {
    int cancels = 0;
    confirm->Display(6, 10, 20, nullptr, [&] { ++cancels; });
    Open_Confirm();
    Settle();
    EXPECT_TRUE(confirm->On_Escape());
    // Checked before settling: the cancel callback runs inside On_Escape, not when the closing
    // tween ends.
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(OM->Get_SoundManager()->Get_LastSound(), 1);
    Settle();
    EXPECT_FALSE(confirm->Get_Active());
    // Each Display replaces both callbacks; null ones only close.
    confirm->Display(6, 10, 20, nullptr, nullptr);
    Open_Confirm();
    Settle();
    bool bSound = false;
    EXPECT_TRUE(confirm->On_ButtonClick(nullptr, 3501, bSound));
    // Still 1: a cancel callback left over from the first Display would have made it 2.
    EXPECT_EQ(cancels, 1);
}

TEST_F(BoxesTest, TipsModesAndAnswers) {
    auto* cd = OM->Get_CharManager()->Get_PData();
    cd->iFreeCash = 1200;
    cd->iFreePoint = 35;
    // Mode 0 shows the free cash and the other modes the free points. The first button of either
    // pair answers 1 and the second 3, while 16200 closes without calling back, so got keeps its
    // 0.
    struct Case {
        int mode;
        int button;
        int answer;  // 0: no callback
        const char* amount;
    } cases[] = {{0, 16201, 1, "1200"},
                 {0, 16202, 3, "1200"},
                 {2, 16203, 1, "35"},
                 {1, 16204, 3, "35"},
                 {0, 16200, 0, "1200"}};
    for (const auto& c : cases) {
        int got = 0;
        // Unlike the confirm box, Display here also opens the form.
        tips->Display(c.mode, [&](int32_t v) { got = v; });
        Settle();
        EXPECT_TRUE(tips->Get_Active());
        EXPECT_EQ(Shown(16200, "WI_16201"), c.mode == 0);
        EXPECT_EQ(Shown(16200, "WI_16202"), c.mode != 0);
        std::string want = mm->Get_Message(c.mode == 0 ? 367 : 368);
        // Replaces the three characters of "{0}" with the amount, so mode 0 expects message 367
        // with 1200 in it.
        want.replace(want.find("{0}"), 3, c.amount);
        EXPECT_EQ(Label(16200, "LA_16201"), want);
        bool bSound = false;
        EXPECT_TRUE(tips->On_ButtonClick(nullptr, c.button, bSound));
        EXPECT_EQ(bSound, c.button == 16200);
        EXPECT_EQ(got, c.answer) << c.button;
        Settle();
        EXPECT_FALSE(tips->Get_Active());
    }
    bool bSound = false;
    EXPECT_FALSE(tips->On_ButtonClick(nullptr, 16205, bSound));
    tips->Display(0, nullptr);
    Settle();
    // Escape is taken even though no callback was given.
    EXPECT_TRUE(tips->On_Escape());
}

}  // namespace
