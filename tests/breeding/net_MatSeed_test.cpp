// The stud offer and the stud log over loopback against the local server's
// default stable world, from the breeding-horse page: a public 7-day offer
// confirmed, sent and making the horse busy on both sides; the world's log.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "breeding/zrFormMatLog.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiLabel.h"
#include "stable/zrBHorseManager.h"
#include "stable/zrHorseList.h"
#include "stable/zrStallText.h"
#include "tests/stable/StableNetFixture.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

// Drives the stud offer and the stud log through their buttons, starting from the breeding page
// with horse 11 selected. The offer is followed from the form through the confirm box to the
// request, then checked in the client's horse data and in the world's own list. The log test reads
// the rows the world sends and returns to the page.
class NetMatSeed : public zr::test::StableNetFixture {
protected:
    void SetUp() override {
        StableNetFixture::SetUp();
        // Set before the login, since the busy times checked later are counted from this moment;
        // the clock takes microseconds.
        H->clock().setEpochMicros(zr::test::kWorldNow * 1000000);
        ASSERT_NO_FATAL_FAILURE(Login());
        D = std::make_unique<plat::UiDriver>(H->engine());
        ASSERT_NO_FATAL_FAILURE(Open_HorsePage(true));
        ASSERT_EQ(OM->Get_BHorseManager()->Get_SelID(), 11);
    }
    zrMessageManager* Msg() { return OM->Get_MessageManager(); }
};

TEST_F(NetMatSeed, APublicSevenDayOfferIsConfirmedSentAndMakesTheHorseBusy) {
    ASSERT_NO_FATAL_FAILURE(Press("BU_08202"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_MAT_SEED); }));
    ASSERT_NO_FATAL_FAILURE(Press("BU_09205"));
    ASSERT_NO_FATAL_FAILURE(Press("BU_09206"));
    ASSERT_TRUE(D->Type("ED_09200", "5000"));
    // Cleared before the press so that the counts below cover this offer alone.
    Local.tcp.clearLog();
    ASSERT_NO_FATAL_FAILURE(Press("BU_09201"));
    ASSERT_TRUE(Run([&] { return Msg()->Is_Message2(); }));
    EXPECT_EQ(Msg()->Get_Text(), zrStallText::Fill(zrFormSteps::Message(255), {7, 7}));
    ASSERT_NO_FATAL_FAILURE(Sent_Marker());
    // Pressing the offer button only opens the box; the request must wait for the confirm press.
    EXPECT_EQ(Local.tcp.countOfType(C::ZRC_MAT_SEED), 0u);
    ASSERT_NO_FATAL_FAILURE(Press("BU_20301"));
    auto offer = Local.tcp.waitForType(C::ZRC_MAT_SEED);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->da1, 11);
    EXPECT_EQ(offer->data, 0);
    EXPECT_EQ(offer->payload, R"({"price":5000,"p":true,"g":false,"f":true,"day":7})");
    // The busy time is read next, so both the form's closing and the end of the wait are needed
    // first.
    ASSERT_TRUE(Run([&] { return !Open(C::ZR_FORM_MAT_SEED) && !Msg()->Is_Wait(); }));
    const int64_t busy = OM->Get_BHorseManager()->Get_HorseByID(11)->Get_HorseData()->iWorkTime;
    const int64_t now = zrHorseList::Server_Second();
    // The busy time is an absolute second: 7 * 86400 = 604800 after the offer. Up to five seconds
    // may pass before now is read, hence the lower bound.
    EXPECT_GT(busy, now + 7 * 86400 - 5);
    EXPECT_LE(busy, now + 7 * 86400);
    // The world keeps the horse busy as well: its list sends the new time.
    bool seen = false;
    for (auto& part : World.breedParts()) {
        const plat::Json list = plat::Json::parse(part.payload);
        // A later list overwrites the result of an earlier one, so the last list holding horse 11
        // decides.
        for (auto& h : list["bhorse"])
            if (h["id"] == 11) seen = h["work_time"] == zr::test::kWorldNow + 7 * 86400;
    }
    EXPECT_TRUE(seen);
    EXPECT_TRUE(Open(C::ZR_FORM_STALL_RETIRE));
}

TEST_F(NetMatSeed, TheLogShowsTheWorldsRows) {
    ASSERT_NO_FATAL_FAILURE(Press("BU_08205"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_MAT_LOG); }));
    auto* log = static_cast<zrFormMatLog*>(OM->Get_GUIManager()->Get_Form(C::ZR_FORM_MAT_LOG));
    ASSERT_TRUE(Run([&] { return log->Get_List().size() == 2; }));
    auto label = [&](size_t r, int32_t id) {
        // Rows share the same label ids, so the search is limited to the row's own object.
        return log->Find_Label(id, log->Get_List()[r].Get_Object())->getText();
    };
    EXPECT_EQ(label(0, 9501), "2026/11/30");
    EXPECT_EQ(label(0, 9503), "Little Oak");
    EXPECT_EQ(label(1, 9501), "2026-10-02");
    EXPECT_EQ(log->Get_List()[1].Get_ID(), 9002);
    ASSERT_NO_FATAL_FAILURE(Press("BU_09500"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_STALL_RETIRE) && !Open(C::ZR_FORM_MAT_LOG); }));
}

}  // namespace
