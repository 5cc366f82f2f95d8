// The account screens on the interface scene: the e-mail pattern and input
// checks, the e-mail forms' submits, the verify-code prompt, the account
// form's binding state, and the start screen's inheritance form.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/zrConvert.h"
#include "core/zrProfile.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiLabel.h"
#include "startup/zrAccountEnv.h"
#include "startup/zrEmailCheck.h"
#include "startup/zrEmailManager.h"
#include "startup/zrFBManager.h"
#include "startup/zrFormAccount.h"
#include "startup/zrFormBindEmail.h"
#include "startup/zrFormInEmail.h"
#include "startup/zrFormInherit.h"
#include "startup/zrFormVerifyCode.h"
#include "tests/ui/FormFixture.h"
#include "ui/zrGUIManager.h"

namespace {

// Runs the account forms' handlers directly, with no server behind them. The e-mail rules come
// first as plain functions that return a message number, or 0 when the input may be sent. For the
// forms, the fixture fills the shared zrAccountEnv with callbacks that append strings to Events
// and Sent; a test types into a form, clicks by id and compares the recorded lists. Display both
// records and acts, so forms really open and close. Comparisons cover the whole list in order, so
// Events has to be cleared between steps.
TEST(EmailCheck, PatternAndInputRules) {
    // 122 refuses the address, 121 the password's length and 116 a repeat that differs. No row
    // breaks two of these at once, so the table does not fix which check comes first.
    struct Case {
        const char* email;
        const char* pass;
        const char* repeat;
        int32_t bind;     // message of the binding form, 0: sent
        int32_t inherit;  // message of the inheritance form, 0: sent
    } cases[] = {
        {"a@b.cd", "123456", "123456", 0, 0},          // six characters pass
        {"ab@c.d", "123456", "123456", 122, 122},      // one letter after the dot
        {"a@b.c", "123456", "123456", 122, 122},       // five characters
        {"ab@cd.ef]", "123456", "123456", 0, 0},       // closing bracket alone
        {"ab@[1.22.3.ef]", "123456", "123456", 0, 0},  // opening and closing bracket
        {"ab@[1.2.3.44]", "123456", "123456", 0, 0},
        {"a.b-c_d@x-y.example.com", "123456", "123456", 0, 0},
        {"ab@c.defgh", "123456", "123456", 122, 122},  // five letters at the end
        {"ab@c.1234", "123456", "123456", 122, 122},
        {"a b@cd.ef", "123456", "123456", 122, 122},
        {"ab@cd..ef", "123456", "123456", 122, 122},
        {"@abcd.ef", "123456", "123456", 122, 122},
        {"ab@cd.ef.", "123456", "123456", 122, 122},
        {"j\xC3\xB6rg@x.de", "123456", "123456", 0, 0},    // any script's letters
        {"ab@x.d\xC3\xA9", "123456", "123456", 122, 122},  // but ASCII letters at the end
        {"ab@cd.ef", "12345", "12345", 121, 121},
        {"ab@cd.ef", "123456", "123457", 116, 0},  // the repeat only in the binding
        {"ab@cd.ef", "p\xC3\xA4ss12", "p\xC3\xA4ss12", 0, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.email);
        EXPECT_EQ(zrEmailCheck::Check_Bind(c.email, c.pass, c.repeat), c.bind);
        EXPECT_EQ(zrEmailCheck::Check_Inherit(c.email, c.pass), c.inherit);
    }
}

// The environment is one global object holding pointers to this fixture's members and lambdas that
// capture it. It is therefore filled in SetUp and emptied in TearDown, before those members are
// destroyed.
class AccountForms : public zr::test::FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        ASSERT_TRUE(H().boot("Interface"));
        gui = OM->Get_GUIManager();
        gui->Create();
        auto& env = zrAccountEnv::Get();
        // env is a reference, so this resets the global itself and nothing set by an earlier test,
        // such as CharData or InheritFB, carries over. A copy would leave the forms reading the
        // old one.
        env = zrAccountEnv{};
        env.engine = &E();
        env.profile = &profile;
        env.email = &email;
        env.fb = &fb;
        // Only the type and the text are kept. A message without text is recorded as its type and
        // a trailing space.
        env.Send = [this](uint16_t t, int32_t, uint16_t, const std::string* s) {
            Sent.push_back(std::to_string(t) + " " + (s ? *s : ""));
        };
        env.ShowMessage = [this](int32_t n) { Events.push_back("msg " + std::to_string(n)); };
        env.ShowMessageEx = [this](int32_t n) { Events.push_back("advisor " + std::to_string(n)); };
        env.ShowWait = [this](int32_t n) { Events.push_back("wait " + std::to_string(n)); };
        env.PlaySound = [this](int32_t n) { Events.push_back("sound " + std::to_string(n)); };
        // The entry is written before the form is switched, so whatever opening or closing it
        // records lands after its own line.
        env.Display = [this](int32_t f, bool b) {
            Events.push_back((b ? "open " : "close ") + std::to_string(f));
            gui->Display(f, b);
        };
        env.AddCloseList = [this](int32_t f) { Events.push_back("close list " + std::to_string(f)); };
        env.Action = [this](int32_t t, int32_t v) {
            Events.push_back("action " + std::to_string(t) + " " + std::to_string(v));
        };
    }
    void TearDown() override {
        zrAccountEnv::Get() = zrAccountEnv{};
        FormFixture::TearDown();
    }
    // The cast gives null when the form under this id has another type, which is why tests assert
    // the result before using it.
    template <class T>
    T* Form(int32_t id) {
        return dynamic_cast<T*>(gui->Get_Form(id));
    }
    // Goes straight to the GUI manager and not through env.Display, so opening a form this way
    // adds no "open" entry to Events. The clock has to advance before the form is expected to be
    // active.
    void Open(int32_t id) {
        gui->Display(id, true);
        H().advance(250);
        ASSERT_TRUE(gui->Get_Form(id)->Get_Active());
    }
    // Calls the handler itself, so whether the button is visible or its form open plays no part.
    // The result is the flag the handler may set; where the tests expect true, the form has
    // recorded its own "sound 1".
    bool Click(zrIFormBase* f, int32_t id) {
        bool bSound = false;
        f->On_ButtonClick(nullptr, id, bSound);
        return bSound;
    }
    // Sets the value in one go without simulating keys. The id must exist on the form, as the
    // lookup is not checked.
    void Type(zrIFormBase* f, int32_t id, const std::string& s) { f->Find_Edit(id)->setValue(s); }

    zrGUIManager* gui = nullptr;
    zrProfile profile;
    zrEmailManager email;
    zrFBManager fb;
    // Two lists, so a sent message does not show up among the events: a successful binding leaves
    // one line in each.
    std::vector<std::string> Events, Sent;
};

// Each row clicks the submit button once. A good row shows the wait box and sends message 54; a
// refused one shows a single message and sends nothing.
TEST_F(AccountForms, BindingFormSendsTheAddressAsTypedAndOnlyTheDigest) {
    auto* f = Form<zrFormBindEmail>(5400);
    ASSERT_TRUE(f);
    Open(5400);
    struct Case {
        const char *email, *pass, *repeat;
        const char* event;  // "" when the binding is sent
    } cases[] = {
        {"Ann.B@Example.com", "secret1", "secret1", "wait 103"},
        {"ab@cd.ef", "secret1", "secreT1", "msg 116"},
        {"ab@cd.e", "secret1", "secret1", "msg 122"},
        {"ab@cd.ef", "short", "short", "msg 121"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.email);
        Events.clear();
        Sent.clear();
        Type(f, 5401, c.email);
        Type(f, 5402, c.pass);
        Type(f, 5403, c.repeat);
        Click(f, 5401);
        ASSERT_EQ(Events, std::vector<std::string>{c.event});
        if (std::string(c.event) == "wait 103") {
            ASSERT_EQ(Sent.size(), 1u);
            // The address keeps its capitals here, unlike in the inheritance form, and the
            // password appears only as its MD5 text.
            EXPECT_EQ(Sent[0], std::string("54 ") + R"({"Email":")" + c.email + R"(","Password":")" +
                                   zrProfile::Md5(c.pass) + R"("})");
        } else {
            EXPECT_TRUE(Sent.empty());
        }
        // The inputs keep what was typed.
        EXPECT_EQ(f->Find_Edit(5401)->getValue(), c.email);
        EXPECT_EQ(f->Find_Edit(5403)->getValue(), c.repeat);
        // No log line may contain the typed password, for refused rows as well. This is a plain
        // substring search, so a test password must not be a word that ordinary log lines use.
        for (auto& l : Logs) EXPECT_EQ(l.find(c.pass), std::string::npos) << l;
    }
    // Back goes to the bind form without a close-list entry, with its own sound.
    Events.clear();
    EXPECT_TRUE(Click(f, 5402));
    EXPECT_EQ(Events, (std::vector<std::string>{"sound 1", "close 5400", "open 5300"}));
}

// These forms are created on the stack over a small panel tree built from text, not taken from the
// GUI manager. The five-character password is refused with 121; with a sixth the request goes out
// and the e-mail manager holds the address in lower case.
TEST_F(AccountForms, InheritanceFormLowersTheAddressAndHidesTheSocialButton) {
    Build(R"(panel IT_20500
  input ED_20500
  input ED_20501
  button BU_20500
panel IT_20400
  button BU_20401
  button BU_20402
)");
    zrFormInEmail in;
    in.ReLoad();
    Type(&in, 20500, "Ann.B@Example.COM");
    Type(&in, 20501, "12345");
    Click(&in, 20500);
    EXPECT_EQ(Events, std::vector<std::string>{"msg 121"});
    Events.clear();
    Type(&in, 20501, "123456");
    Click(&in, 20500);
    EXPECT_EQ(Events, std::vector<std::string>{"wait 103"});
    EXPECT_EQ(email.Get_Email(), "ann.b@example.com");

    for (bool bInFB : {false, true}) {
        // The answer has to be in place before On_Visible, which the check follows. A new form per
        // pass keeps the first result from influencing the second.
        zrAccountEnv::Get().InheritFB = [bInFB] { return bInFB; };
        zrFormInherit f;
        f.ReLoad();
        f.On_Visible();
        EXPECT_EQ(f.Find_Button(20402)->node()->activeSelf(), bInFB);
    }
}

TEST_F(AccountForms, VerifyPromptClosesOnlyOnTheRightSum) {
    auto* f = Form<zrFormVerifyCode>(21200);
    ASSERT_TRUE(f);
    OM->Set_Mode(2);
    // Taken before the prompt opens, so the refusal that follows can only come from the prompt.
    EXPECT_TRUE(gui->Check_PopForm());
    Open(21200);
    // While it is open no timed pop-up may open.
    EXPECT_FALSE(gui->Check_PopForm());
    const int a = f->Get_Ran1(), b = f->Get_Ran2();
    EXPECT_EQ(f->Find_Label(21200)->getText(), std::to_string(a) + " + " + std::to_string(b) + " = ");
    EXPECT_EQ(f->Find_Edit(21200)->getValue(), "");
    const std::string sum = std::to_string(a + b);
    // The answer must match the sum's text exactly. With 3 and 4 only "7" passes: " 7", "07", "7 "
    // and "8" give 458, while an empty input has its own message, 457.
    struct Case {
        std::string answer;
        const char* event;
    } cases[] = {{"", "advisor 457"},
                 {" " + sum, "advisor 458"},
                 {"0" + sum, "advisor 458"},
                 {sum + " ", "advisor 458"},
                 {std::to_string(a + b + 1), "advisor 458"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Events.clear();
        Type(f, 21200, c.answer);
        EXPECT_TRUE(Click(f, 21200));
        EXPECT_EQ(Events, (std::vector<std::string>{"sound 1", c.event}));
        // A wrong answer neither draws new numbers nor clears the input, so the sum computed above
        // stays valid for the whole test.
        EXPECT_EQ(f->Get_Ran1(), a);
        EXPECT_EQ(f->Find_Edit(21200)->getValue(), c.answer);
    }
    // The back key is taken but the prompt stays.
    Events.clear();
    EXPECT_TRUE(f->On_Escape());
    EXPECT_EQ(Events, std::vector<std::string>{"sound 1"});
    // Gives a closing form the time to finish, otherwise the next check would pass even if the key
    // had closed it.
    H().advance(250);
    EXPECT_TRUE(f->Get_Active());

    Type(f, 21200, sum);
    Click(f, 21200);
    H().advance(250);
    EXPECT_FALSE(f->Get_Active());
    EXPECT_TRUE(gui->Check_PopForm());

    // Every opening draws anew, each number from 1 to 9.
    std::set<int> seen;
    // 400 numbers are drawn; if they are spread evenly, the chance of missing one of the nine is
    // below one in 10^19. Comparing the whole set also catches a 0 or a 10.
    for (int i = 0; i < 200; ++i) {
        f->On_Visible();
        seen.insert(f->Get_Ran1());
        seen.insert(f->Get_Ran2());
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(AccountForms, AccountFormShowsTheBinding) {
    auto* f = Form<zrFormAccount>(5200);
    ASSERT_TRUE(f);
    // 5000000000 does not fit in 32 bits, so label 5204 shows that the value is not cut on its way
    // to the screen.
    zrAccountEnv::Get().CharData = [] { return zrAccountChar{"Rider", 12, 300, 5000000000LL, 1234}; };
    profile.Set_FB("10001");
    profile.Set_Email("a@b.cd");
    // Both identities stay set in the profile, so the binding kind alone picks the text. Kind 3 is
    // treated like 0: the bind button shows and the text is hidden.
    struct Case {
        int32_t iBind;
        bool bButton;
        const char* shown;  // nullptr: no binding text
    } cases[] = {{0, true, nullptr}, {1, false, "10001"}, {2, false, "a@b.cd"}, {3, true, nullptr}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.iBind);
        profile.Set_Bind(c.iBind);
        f->On_Visible();
        EXPECT_EQ(f->Find_Button(5201)->node()->activeSelf(), c.bButton);
        EXPECT_EQ(f->Find_Label(5210)->node()->activeSelf(), c.shown != nullptr);
        if (c.shown) {
            EXPECT_EQ(f->Find_Label(5210)->getText(), c.shown);
        }
    }
    EXPECT_EQ(f->Find_Label(5201)->getText(), "Rider");
    EXPECT_EQ(f->Find_Label(5204)->getText(), "5000000000");
    // The expected text comes from the same converter, so this checks which value reaches the
    // label, not its format.
    EXPECT_EQ(f->Find_Label(5209)->getText(), zrConvert::Convert_UID(1234));

    // Refresh code 1 refills the values.
    zrAccountEnv::Get().CharData = [] { return zrAccountChar{"Rider", 13, 301, 1, 1234}; };
    f->On_Action(1, 0, nullptr);
    EXPECT_EQ(f->Find_Label(5203)->getText(), "301");

    struct Btn {
        int32_t id;
        std::vector<std::string> events;
    } buttons[] = {
        {5201, {"close 5200", "open 5300", "close list 5300"}},
        {5200, {"sound 1", "close 5200", "open 5000", "close list 5000"}},
        {5202, {"close 5200", "open 5500", "close list 5500"}},
        {5203, {"action 25 3", "open 15100"}},
        {5204, {"open 15900"}},
    };
    // The handlers run on the same form object even after an earlier row has closed it. Buttons
    // 5203 and 5204 open their form without closing this one, and only 5200 handles its own sound.
    for (auto& b : buttons) {
        SCOPED_TRACE(b.id);
        Events.clear();
        EXPECT_EQ(Click(f, b.id), b.id == 5200);
        EXPECT_EQ(Events, b.events);
    }
}

}  // namespace
