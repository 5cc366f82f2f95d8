// The five horse dialogs on the interface scene: the shared pattern (opening,
// escape, cancel, confirm with and without a callback), the name checks, the
// name dialog's title and the gelding result.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonRefresh.h"
#include "core/zrFileManager.h"
#include "events/zrTutorialManager.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrFormHorseDelete.h"
#include "stable/zrFormHorseKeep.h"
#include "stable/zrFormHorseName.h"
#include "stable/zrFormHorseRetire.h"
#include "stable/zrFormHorseSpay.h"
#include "tests/stable/StableFixture.h"
#include "tools/content/ContentGen.h"
#include "ui/zrEmojiManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;

// Fixture for the dialogs over the stall page. SetUp loads what the name check needs, opens the
// page and empties the event log. Callbacks and sounds then go into that one log, so a test can
// compare all that a click caused with an exact list.
class HorseDialogsTest : public zr::test::StableFixture {
protected:
    void SetUp() override {
        StableFixture::SetUp();
        OM->Get_MessageManager()->Load_Message(true);
        // The emoji list the name check reads (it wants a full list): high surrogates from D83C on.
        zrcontent::Json rows = zrcontent::Json::array();
        for (unsigned u = 0xD83C; u < 0xD83C + 150; ++u) {
            char b[8];
            std::snprintf(b, sizeof b, "%04X", u);
            rows.push_back({{"utf16", b}});
        }
        OM->Get_FileManager()->Write_File(zrcontent::Make_Table(rows), 0, "zrEmoji.bytes");
        OM->Get_EmojiManager()->Load_Emoji();
        Show(C::ZR_FORM_STALL_ACTIVE, true);
        // Drops what opening the page logged; the tests compare the whole log.
        Take();
    }
    // Sets a callback on the dialog that logs "cb <value>"; a null call clears it.
    void Hook(int32_t id, bool bSet) {
        // The callback's signature depends on the dialog, so the form's type selects the setter. A
        // form of none of these types passes through unchanged, which lets the cancel test hook
        // the spay dialog without a special case.
        auto* f = GUI->Get_Form(id);
        if (auto* r = dynamic_cast<zrFormHorseRetire*>(f))
            r->Set_CallBack(bSet ? zrDelegate([this] { Events.push_back("cb"); }) : nullptr);
        if (auto* d = dynamic_cast<zrFormHorseDelete*>(f))
            d->Set_CallBack(bSet ? zrDelegate([this] { Events.push_back("cb"); }) : nullptr);
        if (auto* k = dynamic_cast<zrFormHorseKeep*>(f))
            k->Set_CallBack(
                bSet ? zrDelegateInt([this](int32_t v) { Events.push_back("cb " + std::to_string(v)); })
                     : nullptr);
        if (auto* n = dynamic_cast<zrFormHorseName*>(f))
            n->Set_CallBack(bSet
                                ? zrDelegateStr([this](const std::string& s) { Events.push_back("cb " + s); })
                                : nullptr);
    }
    // Clears the flag first, so true afterwards means that the dialog itself asked for the usual
    // click sound to be skipped.
    bool Click(int32_t form, int32_t id, bool& bSound) {
        bSound = false;
        return GUI->Get_Form(form)->On_ButtonClick(nullptr, id, bSound);
    }
    // The edit field is reached whether or not the dialog is open, and its text survives opening
    // and closing.
    void Type(const std::string& s) { GUI->Get_Form(C::ZR_FORM_HORSE_NAME)->Find_Edit(3901)->setValue(s); }
};

constexpr int32_t kDialogs[] = {C::ZR_FORM_HORSE_RETIRE, C::ZR_FORM_HORSE_DELETE,
                                C::ZR_FORM_HORSE_KEEP_RECORD, C::ZR_FORM_HORSE_NAME, C::ZR_FORM_HORSE_SPAY};

TEST_F(HorseDialogsTest, OpeningLeavesThePageAndEscapeWaitsForTheTutorial) {
    for (int32_t id : kDialogs) {
        Show(id, true);
        EXPECT_TRUE(Open(id)) << id;
        EXPECT_TRUE(Open(C::ZR_FORM_STALL_ACTIVE)) << id << ": the page below stays";
        // While the tutorial runs, escape is refused and the dialog stays; the time is advanced so
        // that a close begun by mistake would show.
        OM->Get_TutorialManager()->Set_Tutorial(true);
        EXPECT_FALSE(GUI->Get_Form(id)->On_Escape()) << id;
        H().advance(300);
        EXPECT_TRUE(Open(id)) << id;
        OM->Get_TutorialManager()->Set_Tutorial(false);
        EXPECT_TRUE(GUI->Get_Form(id)->On_Escape()) << id;
        H().advance(300);
        EXPECT_FALSE(Open(id)) << id;
        // One log covers the opening, the refused escape and the close, so the close is the one
        // step that makes a sound.
        EXPECT_EQ(Take(), V{"sound 1"}) << id;
        EXPECT_FALSE(GUI->Get_Form(id)->On_Escape()) << id << ": a closed dialog takes no escape";
    }
}

// The keep-record dialog is absent because both of its tested buttons are answers that go to the
// callback. The callback is set first, so running it by mistake would add "cb" to the log.
TEST_F(HorseDialogsTest, CancelClosesWithSoundOneAndRunsNoCallback) {
    const struct {
        int32_t form, button;
    } cases[] = {{C::ZR_FORM_HORSE_RETIRE, 8302},
                 {C::ZR_FORM_HORSE_DELETE, 8402},
                 {C::ZR_FORM_HORSE_NAME, 3902},
                 {C::ZR_FORM_HORSE_SPAY, 8501}};
    for (auto& c : cases) {
        Hook(c.form, true);
        Show(c.form, true);
        bool bSound = false;
        EXPECT_TRUE(Click(c.form, c.button, bSound)) << c.form;
        EXPECT_TRUE(bSound) << c.form << ": the click sound is skipped";
        H().advance(300);
        EXPECT_FALSE(Open(c.form)) << c.form;
        EXPECT_EQ(Take(), V{"sound 1"}) << c.form;
    }
}

TEST_F(HorseDialogsTest, AConfirmRunsTheCallbackAndNeverClosesItsDialog) {
    // Entered once for both rounds; without a valid name the name dialog would stop at its check
    // and not reach the callback.
    Type("Swift");
    const struct {
        int32_t form, button;
        const char* got;  // with a callback
    } cases[] = {{C::ZR_FORM_HORSE_RETIRE, 8301, "cb"},
                 {C::ZR_FORM_HORSE_DELETE, 8401, "cb"},
                 {C::ZR_FORM_HORSE_KEEP_RECORD, 9301, "cb 1"},
                 {C::ZR_FORM_HORSE_KEEP_RECORD, 9302, "cb 0"},
                 {C::ZR_FORM_HORSE_NAME, 3901, "cb Swift"}};
    // The round with callbacks comes first, so the second also shows that a null clears them: the
    // click is still taken, but nothing is logged.
    for (bool bSet : {true, false})
        for (auto& c : cases) {
            Hook(c.form, bSet);
            Show(c.form, true);
            bool bSound = false;
            EXPECT_TRUE(Click(c.form, c.button, bSound)) << c.button;
            EXPECT_FALSE(bSound) << c.button << ": the click sound plays";
            H().advance(300);
            EXPECT_TRUE(Open(c.form)) << c.button;
            EXPECT_EQ(Take(), bSet ? V{c.got} : V{}) << c.button;
            // Confirming leaves the dialog open for the caller to close, so the test does it
            // before the next case, which may use the same dialog.
            Show(c.form, false);
        }
    bool bSound = false;
    for (int32_t id : kDialogs) EXPECT_FALSE(Click(id, id + 9, bSound)) << id;
    EXPECT_FALSE(Click(C::ZR_FORM_HORSE_SPAY, 8502, bSound));
}

// Accepted lengths are 2 to 16 UTF-16 units, not bytes: the character E9 A6 AC takes three bytes
// but is one unit, so it is too short alone and passes when doubled. With spaces at both ends the
// trailing one is reported, 134 before 276.
TEST_F(HorseDialogsTest, NameChecksInOrder) {
    const struct {
        std::string name;
        int32_t msg;
    } cases[] = {
        {"", 113},
        {"A", 274},
        {"Ab", 0},
        {"Abcdefghijklmnop", 0},
        {"Abcdefghijklmnopq", 274},
        {" Abc ", 134},
        {" Abc", 276},
        {"Ab\xF0\x9F\x98\x80", 281},
        {"A{b", 135},
        {"A\"b", 333},
        {"\xE9\xA6\xAC", 274},  // one UTF-16 unit
        {"\xE9\xA6\xAC\xE9\xA6\xAC", 0},
    };
    for (auto& c : cases) EXPECT_EQ(zrFormHorseName::Check_Name(c.name), c.msg) << "[" << c.name << "]";
}

TEST_F(HorseDialogsTest, ANameThatFailsShowsItsMessageAndKeepsTheText) {
    Hook(C::ZR_FORM_HORSE_NAME, true);
    Show(C::ZR_FORM_HORSE_NAME, true);
    auto* msg = OM->Get_MessageManager();
    EXPECT_EQ(GUI->Get_Form(C::ZR_FORM_HORSE_NAME)->Find_Edit(3901)->charLimit, 16);
    Type("Ab ");
    bool bSound = false;
    // The click counts as handled even though the name is refused. The text is left untrimmed for
    // correction, and the empty log shows that the callback set above did not run.
    EXPECT_TRUE(Click(C::ZR_FORM_HORSE_NAME, 3901, bSound));
    EXPECT_TRUE(msg->Is_Message2());
    EXPECT_EQ(msg->Get_Text(), zrFormSteps::Message(134));
    EXPECT_EQ(GUI->Get_Form(C::ZR_FORM_HORSE_NAME)->Find_Edit(3901)->getValue(), "Ab ");
    EXPECT_EQ(Take(), V{});
}

TEST_F(HorseDialogsTest, TheTitleFollowsCode47) {
    auto* f = GUI->Get_Form(C::ZR_FORM_HORSE_NAME);
    GUI->On_Action(C::ZRA_RF_NAME_TITLE, 1, nullptr);
    EXPECT_EQ(f->Find_Sprite(3900)->sprite, "Title_0097");
    GUI->On_Action(C::ZRA_RF_NAME_TITLE, 0, nullptr);
    EXPECT_EQ(f->Find_Sprite(3900)->sprite, "Title_0062");
    // The neighbouring code carries 1, which would bring Title_0097 if it were taken; the title is
    // at 0062 beforehand so that such a change would be seen.
    GUI->On_Action(C::ZRA_RF_NAME_TITLE + 1, 1, nullptr);
    EXPECT_EQ(f->Find_Sprite(3900)->sprite, "Title_0062");
}

TEST_F(HorseDialogsTest, TheGeldingResult) {
    auto* f = static_cast<zrFormHorseSpay*>(GUI->Get_Form(C::ZR_FORM_HORSE_SPAY));
    auto text = [&](int32_t id) { return f->Find_Label(id)->getText(); };
    auto mark = [&](int32_t id) { return f->Find_Sprite(id)->node()->activeSelf(); };
    // Keys ending in 1 and 2 are the levels on the two sides, and the bare key is the mark. Level
    // 3 reads B+, 4 reads A- and 7 reads S. The object leaves out te2 and several marks to test
    // what absence does.
    const std::string j = R"({"gr1":3,"gr2":3,"gr":0,"mu1":2,"mu2":4,"mu":1,"sp1":7,"sp2":7,
                              "po1":1,"po2":1,"en1":5,"en2":6,"en":1,"te1":4})";
    f->Set_StrJson(&j);
    EXPECT_EQ(text(8501), "[ff00ff]B+");
    EXPECT_EQ(text(8509), "[ff1100]A-");
    EXPECT_EQ(text(8503), "[ffff00]S");
    EXPECT_EQ(text(8506), "[ff1100]A-");
    EXPECT_EQ(text(8513), "[ffff00]?") << "a missing level";
    // Marks follow the key order gr, mu, sp, po, en, te. Only mu and en carry 1; a 0, as for gr,
    // and an absent key both leave the mark hidden.
    const bool marks[] = {false, true, false, false, true, false};
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(mark(8501 + i), marks[i]) << i;

    // Nothing without a text; a text that does not parse is logged and changes nothing.
    f->Set_StrJson(nullptr);
    // Cut off in the middle, so parsing fails. It names gr1, whose label must still show the
    // earlier B+.
    const std::string bad = "{\"gr1\":";
    f->Set_StrJson(&bad);
    EXPECT_EQ(text(8501), "[ff00ff]B+");
    EXPECT_TRUE(mark(8502));
    EXPECT_TRUE(Logged_Error("Set_StrJson Spay error json={\"gr1\":"));
}

}  // namespace
