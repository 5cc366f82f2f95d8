// Loopback with the local game server's world: the first interface load after
// login waits under box 19 until the event list arrives; the calendar asks for
// its days and pops up once; the task page from the personal menu claims a
// reward, and the world's update moves the task and lowers the badges.
#include <gtest/gtest.h>

#include <string>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "events/zrEventManager.h"
#include "events/zrFormEvType1.h"
#include "events/zrFormTask.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "tests/stable/StableNetFixture.h"
#include "tools/server/EventsPart.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using zrtools::EventsPart;

class EventsNet : public zr::test::StableNetFixture {
protected:
    zrIFormBase* Form(int32_t id) { return OM->Get_GUIManager()->Get_Form(id); }
    bool Open(int32_t id) { return Form(id)->Get_Active(); }
    bool Shown(int32_t form, const char* kind, int32_t id, plat::Node* row = nullptr) {
        auto* f = Form(form);
        plat::Node* n = std::string(kind) == "sprite"
                            ? (f->Find_Sprite(id, row) ? f->Find_Sprite(id, row)->node() : nullptr)
                            : (f->Find_Button(id, row) ? f->Find_Button(id, row)->node() : nullptr);
        return n && n->activeSelf();
    }
    // Waits until the element shows, then clicks it as a player would.
    void Press(const std::string& name) {
        plat::UiDriver d(H->engine());
        ASSERT_TRUE(Run([&] { return d.Shown(name); }, 15)) << name << " did not show";
        d.Wait(450);
        auto r = d.Click(name);
        ASSERT_TRUE(r) << name << ": " << r.why;
    }
};

TEST_F(EventsNet, EventsCloseBox19TheCalendarPopsUpOnceAndATaskIsClaimed) {
    ASSERT_NO_FATAL_FAILURE(Login());
    auto* mm = OM->Get_MessageManager();
    auto* em = OM->Get_EventManager();
    ASSERT_TRUE(Local.tcp.waitForType(C::ZRC_EVENT_LIST));
    EXPECT_EQ(mm->Get_WaitText(), mm->Get_Message(19));
    ASSERT_TRUE(Run([&] { return !mm->Is_Wait() && !em->Get_EvList().empty(); }));
    EXPECT_EQ(em->Get_EvList().size(), 6u);

    // The calendar record asks for its days; the answer opens the calendar with three stamps.
    auto req = Local.tcp.waitForType(C::ZRC_EVENT_LOAD_DATA);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->da1, EventsPart::kCalendar);
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_EVENT_TYPE_1); }));
    for (int d = 0; d < 10; ++d) EXPECT_EQ(Shown(C::ZR_FORM_EVENT_TYPE_1, "sprite", 14611 + d), d < 3) << d;

    // Closed with its button: the panel goes 800 ms later, and a second calendar shows nothing.
    ASSERT_NO_FATAL_FAILURE(Press("BU_14600"));
    auto* cal = Form(C::ZR_FORM_EVENT_TYPE_1);
    H->advance(700);
    EXPECT_NE(cal->Get_FormPanel(), nullptr);
    H->advance(150);
    EXPECT_EQ(cal->Get_FormPanel(), nullptr);
    ASSERT_TRUE(World.push(C::ZRS_EVENT_LOAD_DATA, EventsPart::kCalendar,
                           R"({"type":1,"data":[{"item":1,"day":1}]})"));
    ASSERT_TRUE(H->settle([&] { return Local.tcp.receivedCount() > 0; }));
    H->advance(300);
    EXPECT_FALSE(Open(C::ZR_FORM_EVENT_TYPE_1));

    // The personal menu, its task button, the world's tasks.
    ASSERT_NO_FATAL_FAILURE(Press("BU_00204"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_PERSONAL_MENU); }));
    EXPECT_TRUE(Shown(C::ZR_FORM_PERSONAL_MENU, "sprite", 5002));
    EXPECT_TRUE(Shown(C::ZR_FORM_MENU, "sprite", 201));
    ASSERT_NO_FATAL_FAILURE(Press("BU_05008"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_TASK); }));
    auto* task = static_cast<zrFormTask*>(Form(C::ZR_FORM_TASK));
    auto ids = [](const std::vector<zrObject>& rows) {
        std::vector<int32_t> out;
        for (const auto& r : rows) out.push_back(r.Get_ID());
        return out;
    };
    EXPECT_EQ(ids(task->Get_List()), (std::vector<int32_t>{301, EventsPart::kClaimable, 201}));
    EXPECT_EQ(ids(task->Get_EndList()), (std::vector<int32_t>{202, 303}));
    EXPECT_TRUE(Shown(C::ZR_FORM_TASK, "sprite", 7031));

    // Claim: 806, the new totals, then the world's update moves the task.
    const int64_t cash = OM->Get_CharManager()->Get_PData()->iCash64;
    plat::Node* row = task->Get_List()[1].Get_Object();
    bool bSound = false;
    Local.tcp.clearLog();
    ASSERT_TRUE(task->On_ButtonClick(task->Find_Button(7012, row), 7012, bSound));
    auto claim = Local.tcp.waitForType(C::ZRC_EVENT_GET);
    ASSERT_TRUE(claim);
    EXPECT_EQ(claim->da1, EventsPart::kClaimable);
    ASSERT_TRUE(Run([&] { return em->Get_Task(EventsPart::kClaimable)->Get_Get() == 1 && !mm->Is_Wait(); }));
    EXPECT_EQ(OM->Get_CharManager()->Get_PData()->iCash64, cash + 1500);
    EXPECT_EQ(ids(task->Get_List()), (std::vector<int32_t>{301, 201}));
    EXPECT_EQ(ids(task->Get_EndList()), (std::vector<int32_t>{202, EventsPart::kClaimable, 303}));
    EXPECT_FALSE(Shown(C::ZR_FORM_TASK, "sprite", 7031));
    EXPECT_FALSE(Shown(C::ZR_FORM_PERSONAL_MENU, "sprite", 5002));
    // The menu badge now counts the world's three friend requests alone.
    EXPECT_EQ(Form(C::ZR_FORM_MENU)->Find_Label(201)->getText(), "3");

    // A claim the world refuses shows its message.
    zrFormSteps::Send(C::ZRC_EVENT_GET, 201);
    ASSERT_TRUE(Run([&] { return mm->Is_Message2(); }));
    EXPECT_EQ(mm->Get_Text(), mm->Get_Message(EventsPart::kRefused));
}

class EmptyEventsNet : public zr::test::StableNetFixture {};

TEST_F(EmptyEventsNet, AnEmptyListClosesBox19Too) {
    World.events().setEmpty(true);
    ASSERT_NO_FATAL_FAILURE(Login());
    auto* mm = OM->Get_MessageManager();
    ASSERT_TRUE(Local.tcp.waitForType(C::ZRC_EVENT_LIST));
    ASSERT_TRUE(Run([&] { return !mm->Is_Wait(); }));
    EXPECT_EQ(mm->Get_WaitText(), mm->Get_Message(19));
    EXPECT_TRUE(OM->Get_EventManager()->Get_EvList().empty());
    ASSERT_NO_FATAL_FAILURE(Sent_Marker());
    EXPECT_EQ(Local.tcp.countOfType(C::ZRC_EVENT_LOAD_DATA), 0u);
}

}  // namespace
