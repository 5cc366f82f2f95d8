// The personal menu's pages over loopback against the local server's default
// stable world: the career record with the world's last races, a horse ranking
// page that asks on opening, once, and draws from memory afterwards, and a gift
// code redeemed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "standings/zrRankPage.h"
#include "tests/stable/StableNetFixture.h"
#include "tools/server/RanksPart.h"
#include "tools/server/StableWorld.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

class NetStandings : public zr::test::StableNetFixture {
protected:
    void SetUp() override {
        StableNetFixture::SetUp();
        H->clock().setEpochMicros(zr::test::kWorldNow * 1000000);
        ASSERT_NO_FATAL_FAILURE(Login());
        D = std::make_unique<plat::UiDriver>(H->engine());
        ASSERT_NO_FATAL_FAILURE(Press("BU_00204"));
        ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_PERSONAL_MENU); }));
    }
    // Messages of a type the server received so far.
    int Received(uint16_t type) {
        auto log = Local.tcp.received();
        return int(
            std::count_if(log.begin(), log.end(), [&](const auto& r) { return r.message.type == type; }));
    }
    // Asks of ranking page 1 for one tab and mode the server received so far.
    int Asked(int32_t tab, int32_t mode) {
        auto log = Local.tcp.received();
        return int(std::count_if(log.begin(), log.end(), [&](const auto& r) {
            return r.message.type == C::ZRC_RANK_PAGE_1 && r.message.da1 == tab && r.message.data == mode;
        }));
    }
    std::string Text(const std::string& name) { return D->Text(name).value_or("<none>"); }
    zrFormRankPage* Page1() {
        return static_cast<zrFormRankPage*>(OM->Get_GUIManager()->Get_Form(C::ZR_FORM_RANK_PAGE1));
    }
    std::string Cell(size_t row, int32_t id) {
        auto* l = Page1()->Find_Label(id, Page1()->Get_Row(row));
        return l ? l->getText() : "<none>";
    }
};

TEST_F(NetStandings, TheRecordShowsTheWorldsLastRaces) {
    ASSERT_NO_FATAL_FAILURE(Press("BU_05001"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_PERSONAL_RECORD) && D->Shown("WI_05141"); }));
    EXPECT_EQ(Received(C::ZRC_CHAR_HISTORY), 1);
    EXPECT_EQ(Text("LA_05121"), "Spring Plate");
    EXPECT_EQ(Text("LA_05122"), "Morning Star");
    EXPECT_EQ(D->Sprite("PN_05123"), "CO_0046");
    EXPECT_EQ(Text("LA_05124"), "12/01");
    EXPECT_EQ(Text("LA_05133"), "5th");
    ASSERT_NO_FATAL_FAILURE(Press("BU_05100"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_PERSONAL_MENU) && !Open(C::ZR_FORM_PERSONAL_RECORD); }));
}

TEST_F(NetStandings, AHorseRankingListIsAskedOnOpeningOnceAndDrawnFromMemoryAfterwards) {
    ASSERT_NO_FATAL_FAILURE(Press("BU_05007"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_RANK_HORSE); }));
    ASSERT_NO_FATAL_FAILURE(Press("BU_06501"));
    // Opening lays the tab strip out: it reports tab 1, and the page asks for tab 1, mode 1.
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_RANK_PAGE1) && Cell(0, 6602) == "Horse 1-11"; }))
        << Cell(0, 6602);
    EXPECT_EQ(Asked(1, 1), 1);
    EXPECT_EQ(Cell(0, 6601), "[ffff00]1st[-]");
    EXPECT_EQ(Cell(99, 6601), "100");
    EXPECT_EQ(Cell(99, 6602), "Horse 100-11");
    const size_t own = size_t(zrtools::RanksPart::kRankOwnRow);
    EXPECT_EQ(Cell(own, 6603), "Rider");
    EXPECT_TRUE(Page1()->Find_Sprite(6607, Page1()->Get_Row(own))->node()->activeSelf());
    EXPECT_FALSE(Page1()->Find_Sprite(6607, Page1()->Get_Row(0))->node()->activeSelf());

    // A touch that leaves tab 1 centred, and the page closed and opened again, ask nothing.
    ASSERT_TRUE(D->Drag("SV_06600", 0, 0));
    ASSERT_NO_FATAL_FAILURE(Press("BU_06600"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_RANK_HORSE) && !Open(C::ZR_FORM_RANK_PAGE1); }));
    ASSERT_NO_FATAL_FAILURE(Press("BU_06501"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_RANK_PAGE1) && !Open(C::ZR_FORM_RANK_HORSE); }));

    // Tab 2 asks for its list; back on tab 1 it draws from memory.
    ASSERT_TRUE(D->Drag("SV_06600", -140, 0));
    ASSERT_TRUE(Run([&] { return Cell(0, 6602) == "Horse 1-21"; })) << Cell(0, 6602);
    ASSERT_TRUE(D->Drag("SV_06600", 140, 0));
    EXPECT_EQ(Page1()->Get_Depth(), 1);
    EXPECT_EQ(Cell(0, 6602), "Horse 1-11");
    // Mode 2 of tab 1 is asked last: once the server has it, every earlier ask has arrived.
    ASSERT_NO_FATAL_FAILURE(Press("BU_06608"));
    ASSERT_TRUE(Run([&] { return Asked(1, 2) == 1; }));
    EXPECT_EQ(Asked(1, 1), 1);
    EXPECT_EQ(Asked(2, 1), 1);
    EXPECT_EQ(Received(C::ZRC_RANK_PAGE_1), 3);

    ASSERT_NO_FATAL_FAILURE(Press("BU_06600"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_RANK_HORSE) && !Open(C::ZR_FORM_RANK_PAGE1); }));
}

TEST_F(NetStandings, AKnownGiftCodeIsRedeemedAndAnotherRefused) {
    ASSERT_NO_FATAL_FAILURE(Press("BU_05010"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_ITEM_CODE); }));
    zrMessageManager* msg = OM->Get_MessageManager();
    const struct {
        const char* code;
        int32_t message;
        const char* left;
    } cases[] = {{"NOT-A-CODE", zrtools::RanksPart::kGiftCodeRefused, "NOT-A-CODE"},
                 {zrtools::RanksPart::kGiftCode, 360, ""}};
    for (const auto& c : cases) {
        ASSERT_TRUE(D->Type("ED_07801", c.code, false));
        ASSERT_NO_FATAL_FAILURE(Press("BU_07801"));
        ASSERT_TRUE(Run([&] { return msg->Is_Message1(); })) << c.code;
        EXPECT_EQ(msg->Get_Text(), zrFormSteps::Message(c.message)) << c.code;
        EXPECT_EQ(Text("ED_07801"), c.left);
        msg->Answer_Message1(20100);
        D->Wait(300);
    }
    EXPECT_EQ(Received(C::ZRC_ITEM_CODE), 2);
}

}  // namespace
