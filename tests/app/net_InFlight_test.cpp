// Requests that go out with the wait box up, against the local game server:
// one the world never answers (keep-alives still are) closes the line past
// the wait bound, and the relogin reads again what it could have changed; one
// whose reply is lost as the line drops after the world did it shows the
// world's state after the relogin, its form closed and the checking text up.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrFileManager.h"
#include "core/zrInFlightList.h"
#include "core/zrSocketManager.h"
#include "groups/zrGroupManager.h"
#include "platform/io/Json.h"
#include "social/zrMailManager.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "stable/zrRHorseManager.h"
#include "tests/app/PlayerNetFixture.h"
#include "tools/content/ContentGen.h"
#include "tools/server/GameServer.h"
#include "ui/zrEmojiManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using Fault = zrtools::GameServer::Fault;

class InFlightNet;

// One exchange: its world, its request, the road to the request going out
// with the wait box up, and what the screen shows once the world did it.
struct Exchange {
    const char* name;
    std::string (*world)();
    uint16_t request;
    int32_t form;  // the form the exchange leaves open
    void (InFlightNet::*start)();
    void (InFlightNet::*done)();  // checks after the relogin, the world having done it
};

class InFlightNet : public zr::test::PlayerNetFixture, public ::testing::WithParamInterface<Exchange> {
protected:
    std::string World_Text() override { return GetParam().world(); }

public:
    void Create_Group() {
        ASSERT_NO_FATAL_FAILURE(Press("BU_00203"));
        ASSERT_NO_FATAL_FAILURE(Press("BU_11001"));
        ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_GROUP_CREATE); }));
        ASSERT_TRUE(D->Type("ED_11101", "Dawn Gallop"));
        ASSERT_TRUE(D->Type("ED_11102", "We ride at dawn."));
        ASSERT_NO_FATAL_FAILURE(Press("BU_11101"));
        ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_CONFIRM); }, 10)) << Msg().Get_Text();
        iCash = Cash();
        ASSERT_NO_FATAL_FAILURE(Press("BU_03500"));
    }
    void Group_Made() {
        EXPECT_TRUE(H->settle([&] { return Cash() == World_Cash() && Cash() == iCash - 500000; }))
            << Cash() << " " << World_Cash();
        const zrCharData* d = OM->Get_CharManager()->Get_PData();
        EXPECT_EQ(d->iGPos, 1);
        EXPECT_EQ(d->stGroupName, "Dawn Gallop");
    }
};

TEST_P(InFlightNet, AnUnansweredRequestClosesTheLineAtTheWaitBoundAndTheReloginReadsAgain) {
    const Exchange& x = GetParam();
    Local.tcp.setFault(x.request, Fault::Unanswered);
    ASSERT_NO_FATAL_FAILURE((this->*x.start)());
    ASSERT_NO_FATAL_FAILURE(Unanswered_Closes_At_The_Bound(x.request, x.form));
}

TEST_P(InFlightNet, AReplyLostWithTheLineShowsWhatTheWorldDidAfterTheRelogin) {
    const Exchange& x = GetParam();
    Local.tcp.setFault(x.request, Fault::ReplyLost);
    ASSERT_NO_FATAL_FAILURE((this->*x.start)());
    ASSERT_NO_FATAL_FAILURE(Lost_Reply_Relogs(x.request, x.form));
    (this->*x.done)();
    EXPECT_EQ(Count(x.request), 1u) << "nothing is asked twice";
}

const Exchange kExchanges[] = {
    {"MailClaim", zrtools::StableWorld::defaultWorld, C::ZRC_MAIL_GIFT_RECV, C::ZR_FORM_MAIL_GIFT,
     &InFlightNet::Claim_Gift, &InFlightNet::Gift_Claimed},
    {"HorsePurchase", zrtools::StableWorld::defaultWorld, C::ZRC_MARKET_HORSE_NAME, C::ZR_FORM_HORSE_NAME,
     &InFlightNet::Buy_Horse, &InFlightNet::Horse_Bought},
    {"GroupCreation", zrtools::StableWorld::groupWorld, C::ZRC_GROUP_CREATE, C::ZR_FORM_GROUP_CREATE,
     &InFlightNet::Create_Group, &InFlightNet::Group_Made},
};

INSTANTIATE_TEST_SUITE_P(Exchanges, InFlightNet, ::testing::ValuesIn(kExchanges),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
