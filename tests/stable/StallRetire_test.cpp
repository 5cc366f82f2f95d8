// The breeding-horse page on the interface scene: the values, the buttons by
// sex and by the idle rule, the age line, the swipe band and its overlays, the
// action lock, the deletion through both dialogs and codes 41 and 54.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrFileManager.h"
#include "events/zrTutorialManager.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrBHorseManager.h"
#include "stable/zrFormHorseKeep.h"
#include "stable/zrFormStallRetire.h"
#include "tests/stable/HorseFixture.h"
#include "tests/stable/StableFixture.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"
#include "ui/zrTextureManager.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;
using zr::test::Horse;
using F = zrFormStallRetire;
namespace fs = std::filesystem;

// Holds one page object for the length of a test: SetUp looks it up once, then Show opens and
// closes it. The tests call its handlers directly and read the effects from labels, from the
// managers and from the record that Take hands out.
class StallRetireTest : public zr::test::StableFixture {
protected:
    void SetUp() override {
        StableFixture::SetUp();
        OM->Get_MessageManager()->Load_Message(true);
        Docs = fs::path(H().tempDir()) / "docs";
        fs::create_directories(Docs / "files");
        // The file manager is replaced by one rooted in the temporary directory, so the icon that
        // the deletion test writes and expects to be removed lies there.
        OM->Replace_Manager(
            zrObjectManager::SLOT_File,
            std::make_unique<zrFileManager>(zrFileManager::Platform::ANDROID, (Docs / "files").string()));
        Page = static_cast<F*>(GUI->Get_Form(C::ZR_FORM_STALL_RETIRE));
        ASSERT_NE(Page, nullptr);
    }
    zrBHorseManager* BM() { return OM->Get_BHorseManager(); }
    void Select(int id) { BM()->Set_SelID(id); }
    // Opens the page on horse id, past the lock of the opening, with the record emptied.
    void Page_On(int id) {
        // The selection comes first because the page shows the selected horse when it opens. The
        // 500 ms outlast a lock of 400 ms, and the final Take keeps the opening's own entries out
        // of later comparisons.
        Select(id);
        Show(C::ZR_FORM_STALL_RETIRE, true);
        H().advance(500);
        Take();
    }
    bool Shown(int32_t id) { return Page->Find_Button(id)->node()->activeSelf(); }
    bool Enabled(int32_t id) { return Page->Find_Button(id)->clickable; }
    std::string Label(int32_t id) { return Page->Find_Label(id)->getText(); }
    // Calls the handler without looking at clickable, so a disabled button can be pressed too and
    // the busy case reaches the check inside the handler. True means the page took the id, even if
    // nothing came of it.
    bool Press(int32_t id) {
        bool bSound = false;
        return Page->On_ButtonClick(nullptr, id, bSound);
    }
    std::string Advisor() {
        auto* m = OM->Get_MessageManager();
        return m->Is_Message2() ? m->Get_Text() : "";
    }
    fs::path Icon(int id) {
        return OM->Get_FileManager()->Get_DocumentPath(zrTextureManager::Icon_FileName(id));
    }
    fs::path Docs;
    F* Page = nullptr;
};

TEST_F(StallRetireTest, ButtonsBySexAndTheIdleRule) {
    // workFromNow is added to the current second: 0 puts the work time at now, which counts as
    // idle, and 1 puts it one second ahead, which counts as busy. The two male rows hold both
    // sides of that edge.
    const struct {
        const char* name;
        int sex, workFromNow;
        bool mate, stud, idle;
    } cases[] = {
        {"male, idle at its work time", 0, 0, false, true, true},
        {"male, busy a second before", 0, 1, false, true, false},
        {"female", 1, -400, true, false, true},
        {"gelding", 2, -400, false, false, true},
    };
    for (auto& c : cases) {
        Breed({Horse(11, 36, 50, 1000, 0, 0, c.sex)});
        Page_On(11);
        // The work time against the second of the checks; code 41 applies the rule again.
        BM()->Get_HorseByID(11)->Get_HorseData()->iWorkTime = Now() + c.workFromNow;
        GUI->On_Action(C::ZRA_RF_RETIRE, 0, nullptr);
        EXPECT_EQ(Shown(8201), c.mate) << c.name;
        EXPECT_EQ(Shown(8202), c.stud) << c.name;
        EXPECT_EQ(Enabled(8202), c.idle) << c.name;
        EXPECT_EQ(Enabled(8206), c.idle) << c.name;
        EXPECT_EQ(Page->Find_Sprite(8202)->sprite, c.sex == 0   ? "CO_0024"
                                                   : c.sex == 1 ? "CO_0023"
                                                                : "CO_0025");
        // The rule again at the press: busy gives 180, idle opens the stud offer or the delete dialog.
        if (c.sex == 0) {
            // The press is taken for idle and busy alike; what follows tells them apart, a form or
            // a message. The other sexes skip this part because their button 8202 is hidden.
            EXPECT_TRUE(Press(8202)) << c.name;
            H().advance(300);
            EXPECT_EQ(Advisor(), c.idle ? "" : zrFormSteps::Message(180)) << c.name;
            EXPECT_EQ(Open(C::ZR_FORM_MAT_SEED), c.idle) << c.name;
            if (c.idle) Show(C::ZR_FORM_MAT_SEED, false);
            OM->Get_MessageManager()->Click_OK();
            H().advance(500);
            // The waits since the first press add up to 800 ms, which could use up the one-second
            // margin of the busy row, so the work time is set afresh.
            BM()->Get_HorseByID(11)->Get_HorseData()->iWorkTime = Now() + c.workFromNow;
            EXPECT_TRUE(Press(8206)) << c.name;
            H().advance(300);
            EXPECT_EQ(Advisor(), c.idle ? "" : zrFormSteps::Message(180)) << c.name;
            EXPECT_EQ(Open(C::ZR_FORM_HORSE_DELETE), c.idle) << c.name;
            if (c.idle) Show(C::ZR_FORM_HORSE_DELETE, false);
            OM->Get_MessageManager()->Click_OK();
        }
        Show(C::ZR_FORM_STALL_RETIRE, false);
    }
}

TEST_F(StallRetireTest, ValuesAgesAndCrown) {
    plat::Json a = Horse(11, 36), b = Horse(12, 40);
    a["crown"] = 0;
    b["crown"] = 3;
    b["run_type"] = 2;
    b["genetic"] = 7;
    b["wet"] = 1;
    Breed({a, b});
    Page_On(11);
    // 36 months are 3 years with nothing over, so the months are left out; the 40 months of the
    // second horse are 3 x 12 + 4 and show both parts.
    EXPECT_EQ(Label(8203), "3 years");
    EXPECT_FALSE(Page->Find_Widget(8202)->node()->activeSelf());
    EXPECT_EQ(Label(8216), "1");
    EXPECT_EQ(Label(8217), "2");
    Show(C::ZR_FORM_STALL_RETIRE, false);
    Page_On(12);
    EXPECT_EQ(Label(8201), "H12");
    EXPECT_EQ(Label(8203), "3 years 4 months");
    EXPECT_TRUE(Page->Find_Widget(8202)->node()->activeSelf());
    EXPECT_EQ(Label(8221), "3");
    EXPECT_EQ(Label(8208), "[ffff00]S");
    EXPECT_EQ(Label(8218), "[00ff00]B-");
    EXPECT_EQ(Page->Find_Sprite(8206)->sprite, "CO_0028");
    EXPECT_EQ(Page->Find_Sprite(8204)->sprite, "CO_0057");
    EXPECT_EQ(Label(8216), "2");

    // Code 54 redraws the age of the selected horse only.
    BM()->Get_HorseByID(12)->Get_HorseData()->iAge = 48;
    GUI->On_Action(C::ZRA_RF_BREED_AGE, 11, nullptr);
    EXPECT_EQ(Label(8203), "3 years 4 months");
    GUI->On_Action(C::ZRA_RF_BREED_AGE, 12, nullptr);
    EXPECT_EQ(Label(8203), "4 years");
}

TEST_F(StallRetireTest, CodeFortyOneFollowsTheNewBusyTime) {
    Breed({Horse(11, 36, 50, 1000, Now() - 10, 0, 0)});
    Page_On(11);
    ASSERT_TRUE(Enabled(8202));
    // The work time moves from ten seconds past to an hour ahead in the record alone; the refresh
    // has to read it again and disable both buttons.
    BM()->Get_HorseByID(11)->Get_HorseData()->iWorkTime = Now() + 3600;
    GUI->On_Action(C::ZRA_RF_RETIRE, 0, nullptr);
    EXPECT_FALSE(Enabled(8202));
    EXPECT_FALSE(Enabled(8206));
}

TEST_F(StallRetireTest, APressWithinTheLockDoesNothingButIsTaken) {
    Breed({Horse(11, 36, 50, 1000, 0, 0, 0)});
    Page_On(11);
    // Succeeds while the lock is free and takes it for 400 ms. The first press comes 200 ms later,
    // inside the lock; the second comes after 800 ms, well past it.
    ASSERT_TRUE(GUI->Check_SkipTick(400));
    H().advance(200);
    EXPECT_TRUE(Press(8200));
    H().advance(300);
    EXPECT_TRUE(Open(C::ZR_FORM_STALL_RETIRE));
    EXPECT_EQ(Take(), V{});
    H().advance(300);
    EXPECT_TRUE(Press(8200));
    H().advance(300);
    EXPECT_FALSE(Open(C::ZR_FORM_STALL_RETIRE));
    EXPECT_TRUE(Open(C::ZR_FORM_STALL_MENU));
    EXPECT_EQ(Take().front(), "sound 1");
    EXPECT_FALSE(Press(8207));
    EXPECT_FALSE(Press(8199));
}

TEST_F(StallRetireTest, EscapeGoesBackUnlessTheTutorialRuns) {
    Breed({Horse(11)});
    Page_On(11);
    OM->Get_TutorialManager()->Set_Tutorial(true);
    EXPECT_FALSE(Page->On_Escape());
    OM->Get_TutorialManager()->Set_Tutorial(false);
    EXPECT_TRUE(Page->On_Escape());
    H().advance(300);
    EXPECT_TRUE(Open(C::ZR_FORM_STALL_MENU));
    EXPECT_FALSE(Open(C::ZR_FORM_STALL_RETIRE));
    EXPECT_EQ(GUI->Get_CloseList().back()->Get_FormID(), C::ZR_FORM_STALL_MENU);
}

TEST_F(StallRetireTest, DeletionThroughBothDialogs) {
    // The value of keep is the last field of the request. Breed replaces the list, so the second
    // round starts with two horses again although the first round deleted one.
    for (int keep : {1, 0}) {
        Breed({Horse(11), Horse(12)});
        fs::create_directories(Icon(12).parent_path());
        // The file's existence matters here, not its content. The temporary stream closes at the
        // end of the statement, so the file is on disk before the page opens.
        std::ofstream(Icon(12)) << "png";
        Page_On(12);
        ASSERT_TRUE(Press(8206));
        H().advance(300);
        ASSERT_TRUE(Open(C::ZR_FORM_HORSE_DELETE));
        bool bSound = false;
        GUI->Get_Form(C::ZR_FORM_HORSE_DELETE)->On_ButtonClick(nullptr, 8401, bSound);
        H().advance(300);
        EXPECT_FALSE(Open(C::ZR_FORM_HORSE_DELETE));
        ASSERT_TRUE(Open(C::ZR_FORM_HORSE_KEEP_RECORD));
        GUI->Get_Form(C::ZR_FORM_HORSE_KEEP_RECORD)->On_ButtonClick(nullptr, keep ? 9301 : 9302, bSound);
        H().advance(300);
        EXPECT_FALSE(Open(C::ZR_FORM_HORSE_KEEP_RECORD));
        EXPECT_TRUE(OM->Get_MessageManager()->Is_Wait());
        EXPECT_EQ(OM->Get_MessageManager()->Get_WaitText(), zrFormSteps::Message(103));
        // The record was last emptied at the opening, so this single entry shows that neither the
        // press nor the first dialog sent a request of its own.
        EXPECT_EQ(Take(), V{"send 561/12/" + std::to_string(keep)});
        // The reply is given without a horse id, so the page has to keep the one it sent and
        // delete by it.
        EXPECT_EQ(Page->Get_DelID(), 12);

        // A refusal shows its message and changes nothing.
        ASSERT_TRUE(Recv(C::ZRS_BREED_HORSE_DEL, 1506, nullptr));
        EXPECT_FALSE(OM->Get_MessageManager()->Is_Wait());
        EXPECT_EQ(Advisor(), zrFormSteps::Message(1506));
        EXPECT_EQ(BM()->Get_NumHorse(), 2);
        EXPECT_EQ(BM()->Get_SelID(), 12);
        EXPECT_TRUE(fs::exists(Icon(12)));
        OM->Get_MessageManager()->Click_OK();

        ASSERT_TRUE(Recv(C::ZRS_BREED_HORSE_DEL, 0, nullptr));
        H().advance(300);
        EXPECT_EQ(Take(), (V{"sound 24", "rf 4/0", "rf 75/0"}));  // 75: the overview opens
        EXPECT_EQ(BM()->Get_SelID(), 0);
        EXPECT_EQ(BM()->Get_NumHorse(), 1);
        EXPECT_FALSE(fs::exists(Icon(12)));
        EXPECT_TRUE(Open(C::ZR_FORM_STALL_MENU));
        EXPECT_FALSE(Open(C::ZR_FORM_STALL_RETIRE));
        Show(C::ZR_FORM_STALL_MENU, false);
    }
    EXPECT_FALSE(Page->On_RecvMsg(C::ZRS_RACE_HORSE_DEL, 0, 0, nullptr));
}

TEST_F(StallRetireTest, NoSelectedHorseWritesTheErrorLinesAndSendsNothing) {
    Breed({Horse(11)});
    Page_On(11);
    Select(99);
    auto* k = dynamic_cast<zrFormHorseKeep*>(GUI->Get_Form(C::ZR_FORM_HORSE_KEEP_RECORD));
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(Press(8206));  // nothing without a horse
    H().advance(500);
    EXPECT_FALSE(Open(C::ZR_FORM_HORSE_DELETE));
    Select(11);
    EXPECT_TRUE(Press(8206));
    bool bSound = false;
    GUI->Get_Form(C::ZR_FORM_HORSE_DELETE)->On_ButtonClick(nullptr, 8401, bSound);
    // The selection changes between the two dialogs. The second one looks the horse up when it is
    // answered, finds none under 99, and logs the id instead of sending a request.
    Select(99);
    Errors.clear();
    k->On_ButtonClick(nullptr, 9301, bSound);
    EXPECT_EQ(Take(), V{});
    EXPECT_TRUE(Logged_Error("Set_CBRecord get horse error id=99"));
    GUI->On_Action(C::ZRA_RF_RETIRE, 0, nullptr);
    EXPECT_TRUE(Logged_Error("Set_Data Retire get horse error id=99 count=1"));
}

// The middle one of three horses is selected, so a swipe either way has a neighbour to go to. An
// unchanged selection then means a refused swipe, not the end of the list.
class StallRetireSwipeTest : public StallRetireTest {
protected:
    void SetUp() override {
        StallRetireTest::SetUp();
        Breed({Horse(11, 30), Horse(12, 40), Horse(13, 50)});
        Page_On(12);
    }
    // Returns the page's answer to the press. The release is passed on even after a refusal, so a
    // release without a taken press must change nothing.
    bool Swipe(float x0, float x1, float y = 300) {
        const bool taken = Page->On_MouseDown(x0, y);
        Page->On_MouseUp(x1, y);
        return taken;
    }
};

TEST_F(StallRetireSwipeTest, TheBandAndTheOverlays) {
    // The device is 1280 x 720: s = 1.6, band 144 .. 1088.
    EXPECT_FALSE(Swipe(400, 300, 143));
    EXPECT_FALSE(Swipe(400, 300, 1089));
    // These forms are shown one at a time and hidden again, so each has to block the swipe by
    // itself.
    for (int32_t id : {8600, 8700, 9200, 9000, 9500, 8400, 9300}) {
        Show(id, true);
        EXPECT_FALSE(Swipe(400, 300)) << id;
        Show(id, false);
    }
    OM->Get_MessageManager()->Show_Wait(103);
    EXPECT_FALSE(Swipe(400, 300));
    OM->Get_MessageManager()->Close_Wait();
    H().advance(500);
    EXPECT_EQ(BM()->Get_SelID(), 12);
    EXPECT_TRUE(Swipe(400, 370));  // 30 px: the lock only
    EXPECT_EQ(BM()->Get_SelID(), 12);
    EXPECT_FALSE(GUI->Check_SkipTick(400));
}

TEST_F(StallRetireSwipeTest, ASwipeChangesTheHorseUnderTheCover) {
    ASSERT_NE(Page->Get_Horse1(), nullptr);
    // The selection moves at the release, ahead of the picture: 11 is selected at once, its name
    // is checked after 400 ms, and the slide is over by 1000 ms.
    EXPECT_TRUE(Swipe(300, 400));  // rightwards: the previous horse
    EXPECT_EQ(BM()->Get_SelID(), 11);
    EXPECT_TRUE(Page->Get_Sliding());
    H().advance(400);
    EXPECT_EQ(Label(8201), "H11");
    EXPECT_EQ(Take(), V{"sound 9"});
    H().advance(600);
    EXPECT_FALSE(Page->Get_Sliding());
    EXPECT_FALSE(GUI->Get_Form(F::BLANK_FORM)->Get_Active());
    // At the first horse a swipe towards the start changes nothing.
    H().advance(600);
    // Horse 11 has none before it, so the press is taken but no slide starts; the list does not
    // wrap round to 13.
    EXPECT_TRUE(Swipe(300, 400));
    EXPECT_EQ(BM()->Get_SelID(), 11);
    EXPECT_FALSE(Page->Get_Sliding());
}

}  // namespace
