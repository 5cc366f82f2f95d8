// The GUI manager: hook-by-mode dispatch over the form list, the action
// lock, the close list, the debug line, the page and pop-up tests, the
// badge, the frame counter and freeing panels.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonRefresh.h"
#include "events/zrFormTask.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiLabel.h"
#include "social/zrFormFriendList.h"
#include "tests/ui/FormFixture.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"
#include "ui/zrMessageManager.h"
#include "ui/zrSceneLoader.h"

namespace {

using zr::test::FormFixture;

// Writes every hook it gets into a shared journal and takes what it is told to.
struct Recorder : zrIFormBase {
    Recorder(int32_t id, std::string n, std::vector<std::string>* j, bool take)
        : zrIFormBase(id), name(std::move(n)), journal(j), bTake(take) {}
    // The one place that decides the answer: hooks returning bool pass on bTake, so one flag makes
    // a form take or refuse every such hook.
    bool Note(const char* hook) {
        journal->push_back(name + ":" + hook);
        return bTake;
    }
    void Update() override {
        Note("update");
        // Runs after the entry is written, so whatever the callback triggers is journalled behind
        // this form's own line.
        if (onUpdate) onUpdate();
    }
    void Fixed_Update() override { Note("fixed"); }
    void On_Invoke() override { Note("invoke"); }
    void On_ReLogin() override { Note("relogin"); }
    // Does not call the base, so a recorder binds no panel and the dispatch tests need no scene.
    void ReLoad() override { Note("reload"); }
    void On_Action(int32_t code, int32_t, const std::string*) override {
        journal->push_back(name + ":action" + std::to_string(code));
        if (onAction) onAction(code);
    }
    void On_MouseUp(float, float) override { Note("up"); }
    bool On_MouseMove(float, float) override { return Note("move"); }
    bool On_MouseDown(float, float) override { return Note("down"); }
    bool On_Escape() override { return Note("escape"); }
    bool On_ButtonClick(plat::UiButton*, int32_t, bool&) override { return Note("click"); }
    bool On_ButtonHold(plat::UiButton*, int32_t) override { return Note("hold"); }
    bool On_TweenPlay(int32_t, plat::UiPlayTween*) override { return Note("tween"); }
    bool On_RecvMsg(uint16_t, int32_t, uint16_t, const std::string*) override { return Note("msg"); }

    std::string name;
    std::vector<std::string>* journal;
    bool bTake;
    std::function<void()> onUpdate;
    std::function<void(int32_t)> onAction;
};

class GUIDispatchTest : public FormFixture {
protected:
    // The only taker stands in the middle. A walk that stops at the first taker therefore reaches
    // A and B but not C, while a full walk reaches all three.
    void SetUp() override {
        FormFixture::SetUp();
        a = Add(9010, "A", false);
        b = Add(9020, "B", true);
        c = Add(9030, "C", false);
    }
    // The manager owns the form; the returned pointer is borrowed and stays usable only while the
    // form is in the list.
    Recorder* Add(int32_t id, const char* n, bool take) {
        return static_cast<Recorder*>(gui.Add_Form(std::make_unique<Recorder>(id, n, &journal, take)));
    }
    // Separate from the object manager's own GUI manager, so its list holds nothing but the forms
    // added here.
    zrGUIManager gui;
    std::vector<std::string> journal;
    Recorder *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(GUIDispatchTest, EachHookInEachMode) {
    // The cases keep references to these lists, so they have to be named objects that outlive the
    // table.
    const std::vector<std::string> all = {"A", "B", "C"}, toB = {"A", "B"}, none = {};
    bool bSound = false;
    struct Case {
        const char* hook;
        // Walks without a result use the comma operator: the call runs and the lambda then answers
        // false.
        std::function<bool()> run;  // returns the walk's result (false for walks without one)
        std::vector<int> modes;
        const std::vector<std::string>& reached;
        bool result;
    } cases[] = {
        {"update", [&] { return gui.Update(), false; }, {0, 1, 2, 3, 99}, all, false},
        {"fixed", [&] { return gui.Fixed_Update(), false; }, {0, 2, 3}, all, false},
        {"invoke", [&] { return gui.On_Invoke(), false; }, {0, 2, 3}, all, false},
        {"relogin", [&] { return gui.On_ReLogin(), false; }, {0, 2, 3}, all, false},
        {"action7", [&] { return gui.On_Action(7, 0, nullptr), false; }, {0, 2, 3}, all, false},
        {"reload", [&] { return gui.ReLoad(), false; }, {2}, all, false},
        {"reload", [&] { return gui.ReLoad(), false; }, {0, 1, 3, 99}, none, false},
        {"up", [&] { return gui.On_MouseUp(1, 2), false; }, {2}, all, false},
        {"up", [&] { return gui.On_MouseUp(1, 2), false; }, {0, 3}, none, false},
        {"down", [&] { return gui.On_MouseDown(1, 2); }, {2}, toB, true},
        {"down", [&] { return gui.On_MouseDown(1, 2); }, {0, 1, 3}, none, false},
        {"move", [&] { return gui.On_MouseMove(1, 2); }, {2}, toB, true},
        {"move", [&] { return gui.On_MouseMove(1, 2); }, {1, 3}, none, false},
        {"escape", [&] { return gui.On_Escape(); }, {0, 2, 3}, toB, true},
        {"click", [&] { return gui.On_ButtonClick(nullptr, 9021, bSound); }, {0, 1, 2, 3}, toB, true},
        {"hold", [&] { return gui.On_ButtonHold(nullptr, 9021); }, {2, 3}, toB, true},
        {"tween", [&] { return gui.On_TweenPlay(9021, nullptr); }, {0, 2}, toB, true},
        {"msg", [&] { return gui.On_RecvMsg(50, 0, 0, nullptr); }, {0, 1, 2, 3, 99}, toB, true},
    };
    // Updates, invokes, actions and messages reach the forms in each mode listed, for updates and
    // messages even in the unknown mode 99. Reload and the mouse hooks get through in mode 2 only;
    // elsewhere the journal stays empty and the mouse hooks with a result answer false.
    for (const auto& k : cases) {
        for (int mode : k.modes) {
            OM->Set_Mode(mode);
            journal.clear();
            bool r = k.run();
            std::vector<std::string> want;
            for (auto& n : k.reached) want.push_back(n + ":" + k.hook);
            EXPECT_EQ(journal, want) << k.hook << " in mode " << mode;
            EXPECT_EQ(r, k.result) << k.hook << " in mode " << mode;
        }
    }
}

TEST_F(GUIDispatchTest, NoTakerMeansFalse) {
    // With nobody taking the message the walk goes through all three forms and answers false.
    b->bTake = false;
    EXPECT_FALSE(gui.On_RecvMsg(50, 0, 0, nullptr));
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(GUIDispatchTest, FormAddedDuringAWalkIsReached) {
    a->onUpdate = [&] {
        // The list grows while it is being walked, so the walk may not rely on a length or
        // position in memory taken at its start. The check for 9040 keeps the form from being
        // added twice.
        if (!gui.Get_Form(9040)) Add(9040, "D", false);
    };
    gui.Update();
    EXPECT_EQ(journal, (std::vector<std::string>{"A:update", "B:update", "C:update", "D:update"}));
}

TEST_F(GUIDispatchTest, NestedRaiseFinishesBeforeTheOuterWalkGoesOn) {
    // The code test stops the recursion: the nested action has another code, so A does not raise
    // again. The inner walk (19) reaches all three forms before B and C see the outer one (1).
    a->onAction = [&](int32_t code) {
        if (code == Common::ZRA_RF_CASH_POINT) gui.On_Action(Common::ZRA_RF_STONE, 0, nullptr);
    };
    gui.On_Action(Common::ZRA_RF_CASH_POINT, 0, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:action1", "A:action19", "B:action19", "C:action19",
                                                 "B:action1", "C:action1"}));
}

TEST_F(GUIDispatchTest, AThrowingHookIsLoggedAndTheWalkGoesOn) {
    // The exception is caught around the single form, so B and C still get their update and the
    // one error line names form 9010.
    a->onUpdate = [] { throw std::runtime_error("boom"); };
    gui.Update();
    EXPECT_EQ(journal, (std::vector<std::string>{"A:update", "B:update", "C:update"}));
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_NE(Errors[0].find("Update error FormID=9010"), std::string::npos) << Errors[0];
}

// Counted from the first press: accepted at 0 and locked to 400, refused at 399, accepted at 400
// and locked to 800. At 800 the lock is set to 1400, so presses at 800 and 1399 fail and both at
// 1400 pass. Had the refusal at 399 started a new lock, the press at 400 would have failed.
TEST_F(GUIDispatchTest, SkipTickLock) {
    // Each step: ms to move on first, then the operation and what it answers.
    struct Step {
        int advanceMs;
        bool set;  // Set_SkipTick, else Check_SkipTick
        int tick;
        bool accepted;
    } steps[] = {
        {0, false, 400, true},     // first press accepted, locks 400 ms
        {399, false, 400, false},  // inside the lock: refused, no new lock
        {1, false, 400, true},     // 400 ms after the accepted one
        {400, true, 600, true},    // an animated switch locks 600 ms
        {0, false, 0, false},     {599, false, 0, false},
        {1, false, 0, true},  // accepted without a new lock...
        {0, false, 0, true},  // ...so the next one at once is too
    };
    for (const auto& s : steps) {
        H().clock().advanceMs(s.advanceMs);
        // The lock's rest, as asked before the step, says whether it is taken.
        const int64_t left = gui.Get_SkipLeftMs();
        if (s.set) {
            gui.Set_SkipTick(s.tick);
        } else {
            EXPECT_EQ(gui.Check_SkipTick(s.tick), s.accepted) << "at " << OM->Get_TickCount();
            EXPECT_EQ(left == 0, s.accepted) << left;
        }
    }
    // 600 ms after the lock was set at the last step's time.
    gui.Set_SkipTick(600);
    H().clock().advanceMs(250);
    // 600 ms of lock less the 250 ms that went by leaves 350.
    EXPECT_EQ(gui.Get_SkipLeftMs(), 350);
}

TEST_F(GUIDispatchTest, FrameCounterJoinsOnceAtTheEndAndLeaves) {
    gui.Set_FPS(true);
    gui.Set_FPS(true);
    const auto& list = gui.Get_FormList();
    // Three recorders plus one frame counter: switching it on twice adds it once. Switching it off
    // twice is accepted as well.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list.back()->Get_FormID(), Common::ZR_FORM_FPS);
    gui.Set_FPS(false);
    EXPECT_EQ(gui.Get_Form(Common::ZR_FORM_FPS), nullptr);
    EXPECT_EQ(gui.Get_FormList().size(), 3u);
    gui.Set_FPS(false);
}

// Stand-ins with fixed counts for the badge.
struct FriendList : zrFormFriendList {
    int32_t Ref_ConfCont() override { return n; }
    int32_t n = 0;
};
struct Task : zrFormTask {
    int32_t Ref_ConfCont() override { return n; }
    int32_t n = 0;
};

TEST_F(FormFixture, BadgeCountsRequestsAndTasks) {
    // Built before the menu form is made, because the form is already bound to its panel when it
    // comes back from Add_Form.
    Build("panel IT_00200\n  sprite PN_00201\n  label LA_00201\n");
    zrGUIManager gui;
    auto* menu = gui.Add_Form(zrIFormBase::Make<zrIFormBase>(Common::ZR_FORM_MENU));
    auto* fl = static_cast<FriendList*>(gui.Add_Form(std::make_unique<FriendList>()));
    auto* task = static_cast<Task*>(gui.Add_Form(std::make_unique<Task>()));
    plat::Node* sprite = menu->Get_FormNode()->findChild("PN_00201");
    auto* label = menu->Find_Label(201);

    fl->n = 2, task->n = 1;
    // The badge shows the sum, 2 + 1 = 3, and writes it to the label both as text and as value. At
    // a sum of 0 the sprite is switched off.
    gui.Ref_ConfCount();
    EXPECT_TRUE(sprite->activeSelf());
    EXPECT_EQ(label->getText(), "3");
    EXPECT_EQ(label->iValue, 3);

    fl->n = 0, task->n = 0;
    gui.Ref_ConfCount();
    EXPECT_FALSE(sprite->activeSelf());

    zrGUIManager empty;  // without the menu nothing shows and nothing fails
    empty.Ref_ConfCount();
}

// The whole catalogue on the interface scene.
class GUIPagesTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        gui = Boot_Interface();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // pointer without checking it.
        ASSERT_NE(gui, nullptr);
    }
    bool Open(int32_t id) { return gui->Get_Form(id)->Get_Active(); }
    // The 300 ms let the opening or closing tween finish; the open state depends on scale and
    // position and could otherwise be read halfway.
    void Show(int32_t id, bool on) {
        gui->Display(id, on);
        H().advance(300);
    }
    zrGUIManager* gui = nullptr;
};

TEST_F(GUIPagesTest, CloseListKeepsOneEntryAndClosesOnlyOpenPages) {
    Show(Common::ZR_FORM_PERSONAL_MENU, true);
    gui->Add_CloseList(Common::ZR_FORM_PERSONAL_MENU);
    // Adding the same page again keeps the single entry, and an unknown id is dropped on adding.
    gui->Add_CloseList(Common::ZR_FORM_PERSONAL_MENU);
    gui->Add_CloseList(4242);  // no such form: nothing
    ASSERT_EQ(gui->Get_CloseList().size(), 1u);

    gui->Clear_CloseList();
    H().advance(300);
    EXPECT_FALSE(Open(Common::ZR_FORM_PERSONAL_MENU));
    EXPECT_TRUE(gui->Get_CloseList().empty());

    // The player closed the page himself: nothing is played, the list empties.
    Show(Common::ZR_FORM_STALL_MENU, true);
    gui->Add_CloseList(Common::ZR_FORM_STALL_MENU);
    Show(Common::ZR_FORM_STALL_MENU, false);
    // The log count stands for "nothing was played": it must be the same after clearing a list
    // whose only page is already closed.
    size_t before = Logs.size();
    gui->Clear_CloseList();
    EXPECT_TRUE(gui->Get_CloseList().empty());
    EXPECT_EQ(Logs.size(), before);
    EXPECT_FALSE(Open(Common::ZR_FORM_STALL_MENU));
}

TEST_F(GUIPagesTest, MidFormSkipsMenuTopBarBoxesAndMail) {
    // All six are open together and still there is no middle form; the first ordinary page opened
    // after them is the one returned.
    for (int id : {Common::ZR_FORM_MENU, Common::ZR_FORM_MAIN_TOP, Common::ZR_FORM_WAIT,
                   Common::ZR_FORM_MAIL_TAB, Common::ZR_FORM_MAIL_GIFT, Common::ZR_FORM_MAIL_LETTER})
        Show(id, true);
    EXPECT_EQ(gui->Get_MidForm(), nullptr);
    Show(Common::ZR_FORM_STALL_MENU, true);
    ASSERT_NE(gui->Get_MidForm(), nullptr);
    EXPECT_EQ(gui->Get_MidForm()->Get_FormID(), Common::ZR_FORM_STALL_MENU);
}

TEST_F(GUIPagesTest, PopFormNeedsInterfaceNoBoxNoLoadNoTrainingRunNoPrompt) {
    auto* mm = OM->Get_MessageManager();
    auto* sl = OM->Get_SceneLoader();
    // The baseline. Each obstacle below is then set alone and removed again, so every refusal has
    // a single cause, and the final check shows that none of them left anything behind.
    EXPECT_TRUE(gui->Check_PopForm());  // the training-run form exists but is closed
    OM->Set_Mode(0);
    EXPECT_FALSE(gui->Check_PopForm());
    OM->Set_Mode(2);
    mm->Show_Wait(103);
    EXPECT_FALSE(gui->Check_PopForm());
    mm->Close_Wait();
    sl->Set_Loading(true);
    EXPECT_FALSE(gui->Check_PopForm());
    sl->Set_Loading(false);
    for (int id : {Common::ZR_FORM_TRAIN_EXEC, Common::ZR_FORM_VERIFY_CODE}) {
        Show(id, true);
        EXPECT_FALSE(gui->Check_PopForm()) << id;
        Show(id, false);
    }
    EXPECT_TRUE(gui->Check_PopForm());
}

TEST_F(GUIPagesTest, DebugLineInTheTopBar) {
    auto* label = gui->Get_Form(Common::ZR_FORM_MAIN_TOP)->Find_Label(304);
    ASSERT_NE(label, nullptr);
    struct Case {
        // The cases run in order on one label. A line may have 128 characters; one of 129 is
        // dropped whole, not cut, so the previous text remains. A carriage return with line feed
        // ends the shown text, while a bare line feed is kept.
        std::string in;
        std::string shown;
    } cases[] = {
        {std::string(128, 'a'), std::string(128, 'a')},
        {std::string(129, 'b'), std::string(128, 'a')},  // ignored: the previous line stays
        {"first\r\nsecond", "first"},
        {"one\ntwo", "one\ntwo"},
    };
    for (const auto& c : cases) {
        gui->Display(c.in);
        EXPECT_EQ(label->getText(), c.shown);
    }
}

TEST_F(FormFixture, DebugLineWithoutItsLabelLogsTheMissOnce) {
    // A top bar that lacks label 304 (its other labels show the record when it is made).
    Build("panel IT_00300\n  label LA_00301\n  label LA_00302\n  label LA_00303\n");
    auto* gui = OM->Get_GUIManager();
    gui->Create();
    // Drops whatever was logged while the forms were made, so the list compared below starts with
    // this test's own line.
    Errors.clear();
    OM->Set_Debug(true);
    // The error is sent to the top bar, where the missing label causes an error of its own.
    // Exactly two lines show that this second error does not set off another round, and the stored
    // text remains the first one.
    zrObjectManager::Error_Log("some error");  // goes to the top bar while debugging
    EXPECT_EQ(gui->Get_Display(), "some error");
    EXPECT_EQ(Errors, (std::vector<std::string>{"some error", "Don't find in resources LA_00304"}));
    Expect_Miss("LA_00304");
}

TEST_F(GUIPagesTest, UnloadFormFreesTheEventAndBannerPanels) {
    // Only the panels go; the forms stay in the list. Code that gets such a form from the manager
    // afterwards has to expect a null panel.
    gui->Unload_Form();
    EXPECT_EQ(gui->Get_Form(Common::ZR_FORM_EVENT_TYPE_1)->Get_FormPanel(), nullptr);
    EXPECT_EQ(gui->Get_Form(Common::ZR_FORM_BANNER)->Get_FormPanel(), nullptr);
    EXPECT_NE(gui->Get_Form(Common::ZR_FORM_MENU)->Get_FormPanel(), nullptr);
    EXPECT_NE(gui->Get_Form(Common::ZR_FORM_EVENT_TYPE_1), nullptr);  // still listed
}

}  // namespace
