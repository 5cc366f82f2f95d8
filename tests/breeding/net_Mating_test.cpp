// Mating over loopback against the local server's stable world: from the
// breeding page through the stud choice, a hormone and the confirm box to the
// mating request, the world's foal and the birth effect closed again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "breeding/zrFormMat.h"
#include "breeding/zrFormMatEffect.h"
#include "breeding/zrMatManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrObjectManager.h"
#include "core/zrSocketManager.h"
#include "core/zrTCPHead.h"
#include "platform/ui/UiDriver.h"
#include "stable/zrBHorseManager.h"
#include "stable/zrChItemManager.h"
#include "tests/stable/StableNetFixture.h"
#include "tools/server/BreedingPart.h"
#include "tools/server/SocialPart.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"

namespace {

namespace C = Common;

class NetMating : public zr::test::StableNetFixture {
protected:
    // The default world with its mare first, so the first breeding card is hers.
    std::string World_Text() override {
        plat::Json w = plat::Json::parse(zrtools::StableWorld::defaultWorld());
        auto& b = w["bhorse"];
        std::rotate(b.begin(), b.begin() + 1, b.begin() + 2);
        return w.dump();
    }
    void SetUp() override {
        StableNetFixture::SetUp();
        H->clock().setEpochMicros(zr::test::kWorldNow * 1000000);
        ASSERT_NO_FATAL_FAILURE(Login());
        OM->Get_SocketManager()->OnMessage = [this](bool bSent, const zrTCPHead& h) {
            (bSent ? Sent : Got).push_back(std::to_string(h.usType) + "/" + std::to_string(h.dwDa1));
        };
        D = std::make_unique<plat::UiDriver>(H->engine());
        ASSERT_NO_FATAL_FAILURE(Open_HorsePage(true));
        ASSERT_EQ(OM->Get_BHorseManager()->Get_SelID(), 12);
    }
    void TearDown() override {
        if (OM && OM->Get_SocketManager()) OM->Get_SocketManager()->OnMessage = nullptr;
        StableNetFixture::TearDown();
    }
    int Count(std::vector<std::string>& v, uint16_t type) {
        const std::string t = std::to_string(type) + "/";
        return int(
            std::count_if(v.begin(), v.end(), [&](const std::string& s) { return s.rfind(t, 0) == 0; }));
    }
    bool Reply(uint16_t type) {
        return H->settle([&] { return Count(Got, type) > 0; }, 10);
    }
    std::string Text(const char* name) { return D->Text(name).value_or("?"); }
    std::vector<std::string> Sent, Got;
};

TEST_F(NetMating, FromTheBreedingPageToTheFoal) {
    auto* mat = static_cast<zrFormMat*>(OM->Get_GUIManager()->Get_Form(C::ZR_FORM_MAT));
    auto* effect = static_cast<zrFormMatEffect*>(OM->Get_GUIManager()->Get_Form(C::ZR_FORM_MAT_EFFECT));
    ASSERT_NO_FATAL_FAILURE(Press("BU_08201"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_MAT) && !Open(C::ZR_FORM_STALL_RETIRE); }));
    EXPECT_EQ(Text("LA_08701"), "Grey Lady");

    // The public group twice within 30 s: one request, the cached list the second time.
    ASSERT_NO_FATAL_FAILURE(Press("BU_08705"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_MAT_SELECT); }));
    ASSERT_NO_FATAL_FAILURE(Press("BU_08802"));
    ASSERT_TRUE(Reply(C::ZRS_MAT_SEED_PUBLIC));
    ASSERT_NO_FATAL_FAILURE(Press("BU_08801"));
    ASSERT_NO_FATAL_FAILURE(Press("BU_08802"));
    ASSERT_NO_FATAL_FAILURE(Sent_Marker());
    EXPECT_EQ(Count(Sent, C::ZRC_MAT_SEED_PUBLIC), 1);
    EXPECT_EQ(int(Local.tcp.countOfType(C::ZRC_MAT_SEED_PUBLIC)), 1);
    EXPECT_EQ(OM->Get_MatManager()->Get_PList().size(), 3u);

    // Take the first public stud: the sire and the costs show.
    ASSERT_NO_FATAL_FAILURE(Press("BU_08806"));
    EXPECT_EQ(Text("LA_08802"), "Iron Crown");
    ASSERT_NO_FATAL_FAILURE(Press("BU_08804"));
    ASSERT_TRUE(Run([&] { return !Open(C::ZR_FORM_MAT_SELECT); }));
    EXPECT_EQ(Text("LA_08714"), "Iron Crown");
    EXPECT_EQ(Text("LA_08727"), "5000");
    EXPECT_EQ(Text("LA_08728"), "5");
    EXPECT_EQ(Text("LA_08729"), "1000");

    // A hormone into the first slot.
    ASSERT_NO_FATAL_FAILURE(Press("BU_08721"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_HORMONE); }));
    ASSERT_NO_FATAL_FAILURE(Press("BU_09903"));
    ASSERT_NO_FATAL_FAILURE(Press("BU_09901"));
    ASSERT_TRUE(Run([&] { return !Open(C::ZR_FORM_HORMONE); }));
    EXPECT_EQ(*mat->Get_HoItem(), (zrFormMat::Slots{11001, 0, 0}));

    // Mate: the confirm box, then the request with its exact text.
    ASSERT_NO_FATAL_FAILURE(Press("BU_08701"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_CONFIRM); }));
    EXPECT_EQ(Text("LA_03502"), "6000");
    EXPECT_EQ(Text("LA_03501"), "5");
    ASSERT_NO_FATAL_FAILURE(Press("BU_03500"));
    ASSERT_TRUE(Reply(C::ZRS_MAT_DATA));
    EXPECT_EQ(World.breeding().lastMating(), R"(12/{"mode":1,"sel_id":701,"h1":11001,"h2":0,"h3":0})");

    // The foal: the count lowered, the slots empty, the birth effect open.
    H->frame();
    EXPECT_EQ(OM->Get_ChItemManager()->Get_Item(11001)->iCnt, 1);
    EXPECT_EQ(*mat->Get_HoItem(), (zrFormMat::Slots{0, 0, 0}));
    H->advance(500);
    ASSERT_TRUE(Open(C::ZR_FORM_MAT_EFFECT));
    EXPECT_EQ(Text("LA_09603"), "Iron Crown x Grey Lady");

    // A press during the opening clip does nothing.
    EXPECT_EQ(effect->Get_State(), 0);
    ASSERT_TRUE(D->Click("BU_09600"));
    EXPECT_EQ(effect->Get_State(), 0);
    ASSERT_TRUE(H->runUntil([&] { return effect->Get_State() == 1; }, 90));
    EXPECT_TRUE(Open(C::ZR_FORM_MAT_EFFECT));

    // Closing: the closing clip, then 453 one second after the press.
    D->Wait(450);
    Sent.clear();
    ASSERT_TRUE(D->Click("BU_09600"));
    EXPECT_EQ(effect->Get_State(), 2);
    H->advance(900);
    EXPECT_EQ(Count(Sent, C::ZRC_MAIL_GIFT_LIST), 0);
    EXPECT_FALSE(Open(C::ZR_FORM_MAT_EFFECT));
    H->advance(150);
    EXPECT_EQ(Count(Sent, C::ZRC_MAIL_GIFT_LIST), 1);
    ASSERT_TRUE(H->settle([&] { return World.social().lastGiftSort() == 0; }, 10));
}

}  // namespace
