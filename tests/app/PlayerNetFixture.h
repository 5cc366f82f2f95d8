// A player logged in to the local game server's stable world, on the main map
// with the shipped tables loaded and the sign-in calendar closed; the roads of
// a mail claim and a horse purchase, and the two ways a request's answer can
// fail: the world never answers it, or the line drops with the answer.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrFileManager.h"
#include "core/zrInFlightList.h"
#include "core/zrSocketManager.h"
#include "groups/zrGroupManager.h"
#include "platform/io/Json.h"
#include "platform/io/Services.h"
#include "social/zrMailManager.h"
#include "stable/zrCharManager.h"
#include "stable/zrRHorseManager.h"
#include "tests/stable/StableNetFixture.h"
#include "tools/content/ContentGen.h"
#include "tools/server/ActionsPart.h"
#include "tools/server/GameServer.h"
#include "ui/zrEmojiManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace zr::test {

class PlayerNetFixture : public StableNetFixture {
protected:
    void SetUp() override {
        // The recorded store keeps its purchases in the documents folder and
        // answers on the engine's frames.
        plat::Services::reset();
        StableNetFixture::SetUp();
        if (HasFatalFailure()) return;
        plat::Services::get().store.keepIn(Root / "docs");
        plat::Services::get().queue.attach(H->engine());
        ASSERT_NO_FATAL_FAILURE(Before_Login());
        ASSERT_NO_FATAL_FAILURE(Login());
        // The tables the patch set ships (this login skips the patch road).
        auto tables = zrcontent::Table_Rows();
        for (const char* t : {"zrEmoji.bytes", "zrGroupInfo.bytes"})
            ASSERT_TRUE(OM->Get_FileManager()->Write_File(zrcontent::Make_Table(tables[t]), 0, t));
        OM->Get_EmojiManager()->Load_Emoji();
        OM->Get_GroupManager()->Load_Group();
        D = std::make_unique<plat::UiDriver>(H->engine());
        // A sign-in calendar the login brings closes first.
        if (Run([&] { return Open(Common::ZR_FORM_EVENT_TYPE_1); }, 3)) {
            ASSERT_NO_FATAL_FAILURE(Press("BU_14600"));
            ASSERT_TRUE(
                Run([&] { return !Open(Common::ZR_FORM_EVENT_TYPE_1) && Open(Common::ZR_FORM_MAIN_MAP); }));
        }
    }
    void TearDown() override {
        plat::Services::get().queue.detach();
        StableNetFixture::TearDown();
        plat::Services::reset();
    }
    // The world and the clock before the login.
    virtual void Before_Login() {}
    zrMessageManager& Msg() { return *OM->Get_MessageManager(); }
    size_t Count(uint16_t type) { return Local.tcp.countOfType(type); }
    int64_t Cash() { return OM->Get_CharManager()->Get_Cash(); }
    int64_t World_Cash() {
        auto j = plat::parseJson(World.charText());
        if (!j) return -1;
        // The client shows paid and free cash as one total.
        const auto& c = (*j)["cash"];
        const int64_t paid = c.is_string() ? std::stoll(c.get<std::string>()) : c.get<int64_t>();
        return paid + j->value("free_cash", int64_t(0));
    }
    std::string Why() {
        return " wait=" + std::to_string(Msg().Is_Wait()) + " box1=" + std::to_string(Msg().Is_Message1()) +
               " box2=" + std::to_string(Msg().Is_Message2()) + " text=" + Msg().Get_Text() +
               " relogins=" + std::to_string(Count(Common::ZRC_CHAR_RELOGIN)) +
               " loads=" + std::to_string(Count(Common::ZRC_CHAR_LOADING));
    }
    // The request has gone out and the wait box stands.
    void Sent(uint16_t request) {
        ASSERT_TRUE(Run([&] { return Count(request) == 1 && Msg().Is_Wait(); }, 15)) << Msg().Get_WaitText();
    }
    // The wait box has closed and the plain box tells the player the outcome
    // (by default: that it is checked).
    void Told(int iMsg = Common::ZR_MSG_ANSWER_LOST) {
        // Game time moves while the read thread comes back from its sleep of a
        // line that was down: boxes play their tweens on frames of game time.
        ASSERT_TRUE(Run([&] { return !Msg().Is_Wait() && Msg().Is_Message1(); }, 120)) << Why();
        EXPECT_EQ(Msg().Get_Text(), zrFormSteps::Message(iMsg));
    }

    // The world never answers `request` (keep-alives still are): the line
    // closes past the wait bound, a new one logs in again and reads the totals
    // again, and `form` closes.
    void Unanswered_Closes_At_The_Bound(uint16_t request, int32_t form) {
        ASSERT_NO_FATAL_FAILURE(Sent(request));
        const size_t relogins = Count(Common::ZRC_CHAR_RELOGIN);
        const size_t loads = Count(Common::ZRC_CHAR_LOADING);
        const int accepted = Local.tcp.acceptedCount();
        const int bound = OM->Get_SocketManager()->Get_WaitBound();
        // Long frames: keep-alives go and are answered all along, so only the
        // request's bound can close the line.
        H->setFrameMicros(H->maxFrameMicros());
        const int64_t from = H->clock().epochMicros();
        ASSERT_TRUE(H->roadUntil([&] { return Count(Common::ZRC_CHAR_RELOGIN) > relogins; },
                                 H->framesFor(bound + 30)))
            << "the wait box still stands";
        const double waited = double(H->clock().epochMicros() - from) / 1e6;
        EXPECT_GE(waited, bound - 1) << "closed before the bound";
        EXPECT_GT(Local.tcp.acceptedCount(), accepted) << "a new line";
        H->setFrameMicros(1000000 / 30);
        ASSERT_NO_FATAL_FAILURE(Told());
        EXPECT_TRUE(H->settle([&] { return Count(Common::ZRC_CHAR_LOADING) > loads; }, 30))
            << "the totals are read again";
        EXPECT_TRUE(Run([&] { return !Open(form); }, 5)) << "the request's form closes";
    }
    // The world does `request` and the line drops with its answer (the fault set
    // before the request went): the relogin tells the player the outcome is
    // checked, reads the totals again and closes `form`.
    void Lost_Reply_Relogs(uint16_t request, int32_t form) {
        const size_t relogins = Count(Common::ZRC_CHAR_RELOGIN);
        const size_t loads = Count(Common::ZRC_CHAR_LOADING);
        ASSERT_TRUE(Run([&] { return Count(request) == 1; }, 15));
        Local.tcp.setFault(request, zrtools::GameServer::Fault::None);
        ASSERT_NO_FATAL_FAILURE(Told());
        EXPECT_GT(Count(Common::ZRC_CHAR_RELOGIN), relogins);
        EXPECT_TRUE(H->settle([&] { return Count(Common::ZRC_CHAR_LOADING) > loads; }, 30))
            << "the totals are read again";
        EXPECT_TRUE(Run([&] { return !Open(form); }, 5)) << "the request's form closes";
    }

public:
    // ---- roads to requests ----
    void Buy_Horse() {
        ASSERT_NO_FATAL_FAILURE(Open_Market());
        ASSERT_NO_FATAL_FAILURE(Press("BU_03001"));
        ASSERT_TRUE(Run([&] { return Open(Common::ZR_FORM_MARKET_HORSE); }));
        ASSERT_NO_FATAL_FAILURE(Press("WI_03301/BU_03302"));
        ASSERT_TRUE(Run([&] { return Open(Common::ZR_FORM_HORSE_NAME); }));
        ASSERT_TRUE(D->Type("ED_03901", "Comet", false));
        iCash = Cash();
        iHorses = World.actions().raceIds().size();
        ASSERT_NO_FATAL_FAILURE(Press("BU_03901"));
    }
    void Horse_Bought() {
        EXPECT_EQ(World.actions().raceIds().size(), iHorses + 1) << "the world sold the horse";
        EXPECT_TRUE(H->settle([&] { return Cash() == World_Cash(); })) << Cash() << " " << World_Cash();
        EXPECT_LT(Cash(), iCash);
        EXPECT_TRUE(
            H->settle([&] { return OM->Get_RHorseManager()->Get_HorseList(0).size() == iHorses + 1; }));
    }
    void Claim_Gift() {
        auto* mail = OM->Get_MailManager();
        ASSERT_TRUE(Run([&] { return mail->Get_GiftArray() != nullptr; }));
        iGifts = mail->Get_GiftArray()->size();
        ASSERT_NO_FATAL_FAILURE(Press("BU_00301"));
        ASSERT_TRUE(Run([&] { return Open(Common::ZR_FORM_MAIL_TAB) && !Open(Common::ZR_FORM_MAIN_MAP); }));
        ASSERT_NO_FATAL_FAILURE(Press("BU_07102"));
        ASSERT_TRUE(Run([&] { return Open(Common::ZR_FORM_MAIL_GIFT); }));
        iCash = Cash();
        ASSERT_NO_FATAL_FAILURE(Press("BU_07502"));
    }
    void Gift_Claimed() {
        auto* mail = OM->Get_MailManager();
        EXPECT_TRUE(H->settle([&] {
            return mail->Get_GiftArray() && mail->Get_GiftArray()->size() == iGifts - 1;
        })) << "the claimed gift is no longer offered";
        EXPECT_TRUE(H->settle([&] { return Cash() == World_Cash() && Cash() == iCash + 500000; }))
            << Cash() << " " << World_Cash();
    }

    int64_t iCash = 0;
    size_t iHorses = 0;
    size_t iGifts = 0;
};

}  // namespace zr::test
