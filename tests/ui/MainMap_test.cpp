// The main map, top bar and menu on the interface scene: what each opening,
// relogin, poll and press sends, the countdowns, the clock and the menu's
// page switching.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrSocketManager.h"
#include "core/zrTCPHead.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "tests/ui/FormFixture.h"
#include "ui/zrBGManager.h"
#include "ui/zrFormBG.h"
#include "ui/zrFormMainMap.h"
#include "ui/zrFormMainTop.h"
#include "ui/zrFormMenu.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

struct Sent {
    uint16_t usType;
    int32_t dwDa1;
    uint16_t usData;
    bool operator==(const Sent&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Sent& s) {
    return o << s.usType << "/" << s.dwDa1 << "/" << s.usData;
}

class MainScreens : public zr::test::FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        auto sm = std::make_unique<zrSocketManager>();
        Socket = sm.get();
        OM->Replace_Manager(zrObjectManager::SLOT_Socket, std::move(sm));
        GUI = Boot_Interface();
        ASSERT_NE(GUI, nullptr);
        OM->Get_BGManager()->Create();
        Map = static_cast<zrFormMainMap*>(GUI->Get_Form(Common::ZR_FORM_MAIN_MAP));
        Top = static_cast<zrFormMainTop*>(GUI->Get_Form(Common::ZR_FORM_MAIN_TOP));
        Menu = static_cast<zrFormMenu*>(GUI->Get_Form(Common::ZR_FORM_MENU));
        ASSERT_TRUE(Map && Top && Menu);
    }
    // Messages queued since the last call.
    std::vector<Sent> Take() {
        std::vector<Sent> out;
        auto& wb = Socket->Get_WriteBuf();
        if (!wb.Copy_Buf()) return out;
        const uint8_t* b = wb.Get_Buffer();
        for (int off = 0; off + 16 <= wb.Get_Length();) {
            zrTCPHead h;
            h.Set_Data(b + off, 16);
            out.push_back({h.usType, h.dwDa1, h.usData});
            off += 16 + h.usLength;
        }
        return out;
    }
    static std::vector<Sent> Plain(std::initializer_list<uint16_t> types) {
        std::vector<Sent> v;
        for (auto t : types) v.push_back({t, 0, 0});
        return v;
    }
    void Open_Map() {
        Map->Play(true, false, true);
        H().advance(250);
    }
    std::string Label(zrIFormBase* f, int32_t id) {
        auto* l = f->Find_Label(id);
        return l ? l->getText() : "(none)";
    }
    bool Sprite_On(zrIFormBase* f, int32_t id) {
        auto* s = f->Find_Sprite(id);
        return s && s->node()->activeSelf();
    }

    zrSocketManager* Socket = nullptr;
    zrGUIManager* GUI = nullptr;
    zrFormMainMap* Map = nullptr;
    zrFormMainTop* Top = nullptr;
    zrFormMenu* Menu = nullptr;
};

const Sent kMainMode{Common::ZRC_MAIN_MODE, 0, 1600};

TEST_F(MainScreens, FirstOpeningSendsTheListRequestsThenOnlyTheScreenReport) {
    OM->Set_First(true);
    Open_Map();
    namespace C = Common;
    auto want =
        Plain({C::ZRC_CHAR_ITEM, C::ZRC_RACE_HORSE, C::ZRC_BREED_HORSE, C::ZRC_CHAR_LEVEL_UP, C::ZRC_CUP_LIST,
               C::ZRC_DERBY_LIST, C::ZRC_CROWN_LIST, C::ZRC_HONOR_LIST, C::ZRC_BATTLE_LIST,
               C::ZRC_GROUP_BATTLE_LIST, C::ZRC_FRIEND_LIST, C::ZRC_FRIEND_CONFIRM_LIST,
               C::ZRC_FB_FRIEND_INVITE_LIST, C::ZRC_FRIEND_INVITE_RAND_LIST});
    // The record's tutorial step 0 reaches the end of an empty tutorial: events and banners too.
    want.push_back({C::ZRC_EVENT_LIST, 0, 0});
    want.push_back({C::ZRC_BANNER_DATA, 0, 0});
    want.push_back({C::ZRC_CHAT_WORLD_ALL, 1, 0});
    want.push_back({C::ZRC_CHAT_GROUP_ALL, 1, 0});
    want.push_back({C::ZRC_PRODUCT_DATA, 0, 0});
    want.push_back({C::ZRC_CL_RACE_LIST, 0, 0});  // the day's challenges, once a server day
    want.push_back(kMainMode);
    EXPECT_EQ(Take(), want);
    EXPECT_EQ(OM->Get_BGManager()->Get_FormBG()->Get_BGNo(), 13);

    OM->Set_First(false);
    Map->Play(false, false, true);
    H().advance(250);
    Open_Map();
    EXPECT_EQ(Take(), std::vector<Sent>{kMainMode});
}

TEST_F(MainScreens, RelogSendsTheTenListsOnlyInTheInterface) {
    namespace C = Common;
    Map->On_ReLogin();
    EXPECT_EQ(Take(), Plain({C::ZRC_CHAR_ITEM, C::ZRC_RACE_HORSE, C::ZRC_BREED_HORSE, C::ZRC_CHAR_LEVEL_UP,
                             C::ZRC_CUP_LIST, C::ZRC_DERBY_LIST, C::ZRC_HONOR_LIST, C::ZRC_CROWN_LIST,
                             C::ZRC_BATTLE_LIST, C::ZRC_GROUP_BATTLE_LIST}));
    OM->Set_Mode(3);
    Map->On_ReLogin();
    EXPECT_TRUE(Take().empty());
}

// Polls on the virtual clock: cups after more than 60 s, series and battles
// after more than 120 s, both counted from the first opening and unmoved by
// a relogin; nothing while the map is closed.
TEST_F(MainScreens, PollCadence) {
    namespace C = Common;
    OM->Set_First(true);
    Open_Map();
    Take();
    const int32_t t0 = Map->Get_Second();
    auto polls = [&](int seconds) {
        std::vector<std::pair<int, uint16_t>> seen;
        for (int s = 1; s <= seconds; ++s) {
            // The polls read the clock's second at each manager update; no tween or
            // frame count is checked, so a second is three frames at the engine's cap.
            H().advance(1000, H().maxFrameMicros());
            OM->Update();
            for (auto& m : Take())
                if (m.usType != C::ZRC_ROULETTE_DATA)
                    seen.push_back({zrObjectManager::Get_Second() - t0, m.usType});
        }
        return seen;
    };
    Map->On_ReLogin();
    Take();
    const auto seen = polls(125);
    const std::vector<std::pair<int, uint16_t>> want = {
        {61, C::ZRC_CUP_LIST},    {121, C::ZRC_CROWN_LIST},  {121, C::ZRC_HONOR_LIST},
        {121, C::ZRC_DERBY_LIST}, {121, C::ZRC_BATTLE_LIST}, {121, C::ZRC_GROUP_BATTLE_LIST},
        {122, C::ZRC_CUP_LIST},
    };
    EXPECT_EQ(seen, want);

    Map->Play(false, false, true);
    H().advance(250);
    Take();
    EXPECT_TRUE(polls(130).empty());
}

TEST_F(MainScreens, CountdownsShowHoursPastTwoDigitsAndHideAtZero) {
    EXPECT_EQ(zrFormMainMap::Format_Countdown(100000), "27:46:40");
    EXPECT_EQ(zrFormMainMap::Format_Countdown(1), "00:00:01");
    EXPECT_EQ(zrFormMainMap::Format_Countdown(3600 * 123 + 59), "123:00:59");
    Open_Map();
    H().advance(1000);  // off the ten-second refresh, which rereads the cup list
    const int32_t now = zrObjectManager::Get_Second();
    ASSERT_NE(now % 10, 0);
    Map->Set_CupTimes(now + 100000, now + 2);
    Map->Update();
    EXPECT_TRUE(Sprite_On(Map, 1603));
    EXPECT_EQ(Label(Map, 1603), "27:46:40");
    EXPECT_EQ(Label(Map, 1605), "00:00:02");
    H().advance(2000);
    Map->Update();
    EXPECT_FALSE(Sprite_On(Map, 1605));
    EXPECT_EQ(Label(Map, 1603), "27:46:38");
}

// The clock at UTC+8: 01:05 UTC shows 09 05, the colon only on odd seconds.
TEST_F(MainScreens, TopBarClockBlinksOnOddSeconds) {
    const int64_t utc0105 = 1767229500;  // 2026-01-01 01:05:00 UTC
    const struct {
        int64_t sec;
        const char* colon;
    } cases[] = {{utc0105 + 7, ":"}, {utc0105 + 8, ""}, {utc0105 + 59, ":"}};
    for (auto& c : cases) {
        H().clock().setEpochMicros(c.sec * 1000000);
        Top->Update();
        EXPECT_EQ(Label(Top, 309), "09");
        EXPECT_EQ(Label(Top, 311), "05");
        EXPECT_EQ(Label(Top, 310), c.colon) << c.sec;
    }
}

TEST_F(MainScreens, TopBarShowsTheCharacter) {
    zrCharData* d = OM->Get_CharManager()->Get_PData();
    d->stName = "Rider";
    d->iCash64 = 1500000;
    d->iPoint = 1500000;
    d->iLevel = 12;
    Top->On_Action(Common::ZRA_RF_CASH_POINT, 0, nullptr);
    EXPECT_EQ(Label(Top, 304), "Rider");
    EXPECT_EQ(Label(Top, 301), "1.5M");
    EXPECT_EQ(Label(Top, 302), "1500000");
    EXPECT_EQ(Label(Top, 303), "12");
}

// A negative total in a reply never reaches the top bar: the old totals stay shown.
TEST_F(MainScreens, TopBarKeepsItsTotalsWhenAReplyHoldsNegativeOnes) {
    zrCharData* d = OM->Get_CharManager()->Get_PData();
    const char* replies[] = {
        R"({"cash":"-1","free_cash":-1,"point":-1,"free_point":-1})",
        R"({"cash":"-9223372036854775808","free_cash":-2147483648,"point":-2147483648,"free_point":0})",
        R"({"cash":"1500000","free_cash":4294967295,"point":4294967295,"free_point":0})",
    };
    for (const char* r : replies) {
        d->iCash64 = 1500000, d->iFreeCash = 0, d->iPoint = 30, d->iFreePoint = 0;
        const std::string text = r;
        OM->On_RecvMsg(Common::ZRS_CHAR_CASH_POINT, 0, 0, &text);
        EXPECT_EQ(Label(Top, 301), "1.5M") << r;
        EXPECT_EQ(Label(Top, 302), "30") << r;
    }
}

// Each menu button: the page it opens and the screen report it sends.
TEST_F(MainScreens, MenuTargetsAndTheScreenReport) {
    const struct {
        int32_t button, form;
    } cases[] = {{200, 1600}, {201, 8000}, {202, 3000}, {203, 11000}, {204, 5000}};
    for (auto& c : cases) {
        H().advance(500);
        bool bSound = false;
        EXPECT_TRUE(Menu->On_ButtonClick(nullptr, c.button, bSound));
        H().advance(250);
        auto sent = Take();
        ASSERT_FALSE(sent.empty()) << c.button;
        EXPECT_EQ(sent.back(), (Sent{Common::ZRC_MAIN_MODE, 0, uint16_t(c.form)})) << c.button;
        ASSERT_EQ(GUI->Get_CloseList().size(), 1u);
        EXPECT_EQ(GUI->Get_CloseList()[0]->Get_FormID(), c.form);
        EXPECT_TRUE(GUI->Get_Form(c.form)->Get_Active()) << c.form;
    }
    bool bSound = false;
    EXPECT_FALSE(Menu->On_ButtonClick(nullptr, 205, bSound));
}

// Home sends the screen report twice: the map's opening and the menu's.
TEST_F(MainScreens, HomeReportsTwiceAndASecondPressWithin400msIsSwallowed) {
    bool bSound = false;
    H().advance(500);
    EXPECT_TRUE(Menu->On_ButtonClick(nullptr, 200, bSound));
    // The map's first opening also asks for the day's challenges.
    EXPECT_EQ(Take(), (std::vector<Sent>{{Common::ZRC_CL_RACE_LIST, 0, 0}, kMainMode, kMainMode}));
    H().advance(399);
    EXPECT_TRUE(Menu->On_ButtonClick(nullptr, 202, bSound));
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(GUI->Get_CloseList()[0]->Get_FormID(), 1600);
    H().advance(2);
    EXPECT_TRUE(Menu->On_ButtonClick(nullptr, 202, bSound));
    EXPECT_EQ(Take(), (std::vector<Sent>{{Common::ZRC_MAIN_MODE, 0, 3000}}));
}

TEST_F(MainScreens, EscapeOnTheTopBarAsksBeforeLeaving) {
    int quits = 0;
    OM->QuitHook = [&] { ++quits; };
    EXPECT_FALSE(Top->On_Escape());  // not showing
    Top->Play(true, false, true);
    H().advance(250);
    EXPECT_TRUE(Top->On_Escape());
    auto* msg = OM->Get_MessageManager();
    ASSERT_TRUE(msg->Is_Message2());
    EXPECT_EQ(msg->Get_Style2(), 1);
    msg->Answer_Message2(20302);  // No
    EXPECT_EQ(quits, 0);
    Top->On_Escape();
    msg->Answer_Message2(20301);  // Yes
    EXPECT_EQ(quits, 1);
}

}  // namespace
