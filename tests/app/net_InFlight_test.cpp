// Requests that go out with the wait box up, against the local game server:
// one the world never answers (keep-alives still are) closes the line past
// the wait bound, and the relogin reads again what it could have changed; one
// whose reply is lost as the line drops after the world did it shows the
// world's state after the relogin, its form closed and the checking text up.
// A request the relogin sends again itself (the store's receipt) is told by its
// own answer alone, and one the world never answers is given up at the second
// bound in a row with a box, not a loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "breeding/zrIAPManager.h"
#include "breeding/zrMatManager.h"
#include "breeding/zrTrainManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrFileManager.h"
#include "core/zrInFlightList.h"
#include "core/zrSocketManager.h"
#include "events/zrFormRoulette.h"
#include "events/zrFormTRaceMenu.h"
#include "groups/zrGroupManager.h"
#include "platform/io/Json.h"
#include "platform/io/Services.h"
#include "race/zrPathList.h"
#include "race/zrRaceManager.h"
#include "social/zrMailManager.h"
#include "stable/zrBHorseManager.h"
#include "stable/zrChItemManager.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "stable/zrItemManager.h"
#include "stable/zrRHorseManager.h"
#include "tests/app/PlayerNetFixture.h"
#include "tools/content/ContentGen.h"
#include "tools/server/BreedingPart.h"
#include "tools/server/GameServer.h"
#include "tools/server/ShopPart.h"
#include "tools/server/TrialPart.h"
#include "ui/zrEmojiManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using Fault = zrtools::GameServer::Fault;
using zrtools::StableWorld;

// The default world with horse 4 not trained yet.
std::string Train_World() {
    plat::Json w = plat::Json::parse(StableWorld::defaultWorld());
    for (auto& h : w["rhorse"])
        if (h["id"] == 4) h["train"] = 0;
    return w.dump();
}
// The default world with its mare first, so the first breeding card is hers.
std::string Mare_World() {
    plat::Json w = plat::Json::parse(StableWorld::defaultWorld());
    auto& b = w["bhorse"];
    std::rotate(b.begin(), b.begin() + 1, b.begin() + 2);
    return w.dump();
}

class InFlightNet;

// One exchange: its world, its request, the road to the request going out
// with the wait box up, and what the screen shows once the world did it.
struct Exchange {
    const char* name;
    std::string (*world)();
    uint16_t request;
    int32_t form;  // the form the exchange leaves open, 0 none
    void (InFlightNet::*start)();
    void (InFlightNet::*done)();  // checks after the relogin, the world having done it
    // The relogin sends the request again itself: its own answer tells the
    // player, and unanswered it is given up at the second bound.
    bool resent = false;
    void (InFlightNet::*before)() = nullptr;  // world and clock before the login
};

void PrintTo(const Exchange& x, std::ostream* os) {
    *os << x.name;
}

class InFlightNet : public zr::test::PlayerNetFixture, public ::testing::WithParamInterface<Exchange> {
protected:
    std::string World_Text() override { return GetParam().world(); }
    void Before_Login() override {
        if (GetParam().before) {
            ASSERT_NO_FATAL_FAILURE((this->*GetParam().before)());
        }
    }
    int64_t World_Point() {
        auto j = plat::parseJson(World.charText());
        return j ? j->value("point", int64_t(0)) + j->value("free_point", int64_t(0)) : -1;
    }
    int64_t Point() { return OM->Get_CharManager()->Get_Point(); }
    // A keep-alive sent from now reaches the world: whatever was sent before it arrived.
    void Marker() {
        const size_t alive = Count(8003);
        H->clock().setEpochMicros(H->clock().epochMicros() + 13'000'000);
        ASSERT_TRUE(H->settle([&] { return Count(8003) > alive; }, 30));
    }

public:
    // ---- roads to the request ----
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

    void Buy_Product() {
        ASSERT_NO_FATAL_FAILURE(Press("BU_00202"));
        ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_MARKET_MENU); }));
        ASSERT_NO_FATAL_FAILURE(Press("BU_03003"));
        ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_MARKET_PRODUCT) && OM->Get_IAPManager()->Get_Init(); }));
        iPoint = Point();
        ASSERT_NO_FATAL_FAILURE(Press("WI_03201/BU_03201"));
    }
    void Product_Bought() {
        EXPECT_TRUE(H->settle([&] { return Point() == World_Point() && Point() > iPoint; }))
            << Point() << " " << World_Point();
        EXPECT_TRUE(plat::Services::get().store.pending().empty()) << "the store completed the purchase";
        const auto receipts = World.shop().receipts();
        ASSERT_EQ(receipts.size(), 2u);
        EXPECT_EQ(receipts[0], receipts[1]);
    }
    // Unanswered twice: the store keeps the purchase for the next start.
    void Product_Held() {
        EXPECT_EQ(plat::Services::get().store.pending(), std::vector<std::string>{"zr.points.60"});
        const auto& held = OM->Get_IAPManager()->Get_Pending();
        ASSERT_EQ(held.size(), 1u);
        EXPECT_EQ(held[0].productId, "zr.points.60");
        EXPECT_EQ(Point(), iPoint);
    }
    void World_Now() { H->clock().setEpochMicros(zr::test::kWorldNow * 1000000); }
    void Train() {
        auto tables = zrcontent::Table_Rows();
        for (const char* t : {"zrItemInfo.bytes", "zrTrainInfo.bytes"})
            ASSERT_TRUE(OM->Get_FileManager()->Write_File(zrcontent::Make_Table(tables[t]), 0, t));
        ASSERT_EQ(OM->Get_ItemManager()->_Load_ItemInfo(), 1);
        ASSERT_EQ(OM->Get_TrainManager()->_Load_TrainInfo(), 1);
        ASSERT_TRUE(Run([&] { return Items(8401) == 4; })) << "the inventory";
        ASSERT_NO_FATAL_FAILURE(Open_HorsePage(false));
        ASSERT_EQ(OM->Get_RHorseManager()->Get_SelID(), 4);
        ASSERT_NO_FATAL_FAILURE(Press("BU_08101"));
        ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_TRAIN_SELECT); }));
        ASSERT_NO_FATAL_FAILURE(Press("BU_09113"));  // 8401, the first cell of tab 0
        ASSERT_NO_FATAL_FAILURE(Press("BU_09104"));
        ASSERT_NO_FATAL_FAILURE(Press("BU_09113"));  // 8101, the first of tab 1
        ASSERT_NO_FATAL_FAILURE(Press("BU_09101"));
    }
    void Trained() {
        bool seen = false;
        for (const auto& part : World.raceParts()) {
            const plat::Json list = plat::Json::parse(part.payload);
            for (const auto& h : list["rhorse"])
                if (h["id"] == 4) seen = h["train"] == 1;
        }
        EXPECT_TRUE(seen) << "the world trained horse 4";

        auto* rm = OM->Get_RHorseManager();
        // The list may be read again after the relogin: the horse can be missing a moment.
        EXPECT_TRUE(H->settle([&] {
            auto* h = rm->Get_HorseByID(4);
            return h && h->Get_HorseData() && h->Get_HorseData()->iTrain == 1;
        })) << "the horse shows trained";
        EXPECT_TRUE(H->settle([&] { return Items(8101) == 2 && Items(8401) == 3; }))
            << Items(8101) << " " << Items(8401);
    }
    int Items(int no) {
        const zrPItemData* p = OM->Get_ChItemManager()->Get_Item(no);
        return p ? p->iCnt : -1;
    }
    void Mate() {
        ASSERT_NO_FATAL_FAILURE(Open_HorsePage(true));
        ASSERT_EQ(OM->Get_BHorseManager()->Get_SelID(), 12);
        ASSERT_NO_FATAL_FAILURE(Press("BU_08201"));
        ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_MAT) && !Open(C::ZR_FORM_STALL_RETIRE); }));
        ASSERT_NO_FATAL_FAILURE(Press("BU_08705"));
        ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_MAT_SELECT); }));
        ASSERT_NO_FATAL_FAILURE(Press("BU_08802"));
        ASSERT_TRUE(Run([&] { return OM->Get_MatManager()->Get_PList().size() == 3; }));
        ASSERT_NO_FATAL_FAILURE(Press("BU_08806"));
        ASSERT_NO_FATAL_FAILURE(Press("BU_08804"));
        ASSERT_TRUE(Run([&] { return !Open(C::ZR_FORM_MAT_SELECT); }));
        ASSERT_NO_FATAL_FAILURE(Press("BU_08701"));
        ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_CONFIRM); }));
        iCash = Cash();
        iPoint = Point();
        ASSERT_NO_FATAL_FAILURE(Press("BU_03500"));
    }
    void Mated() {
        EXPECT_EQ(World.breeding().lastMating(), R"(12/{"mode":1,"sel_id":701,"h1":0,"h2":0,"h3":0})");
        // The mating's cost: 1000 and the stud's fee in cash, 5 points.
        EXPECT_TRUE(H->settle([&] { return Point() == World_Point() && Point() == iPoint - 5; }))
            << Point() << " " << World_Point();
        EXPECT_TRUE(H->settle([&] { return Cash() == World_Cash() && Cash() == iCash - 6000; }))
            << Cash() << " " << World_Cash();
    }
    zrFormRoulette& Wheel() {
        return *static_cast<zrFormRoulette*>(OM->Get_GUIManager()->Get_Form(C::ZR_FORM_ROULETTE));
    }
    // No ride reminder over the board: the world's races an hour on.
    void No_Reminder() { ASSERT_TRUE(World.setSettings(R"({"race_lead":3600})")); }
    void Claim_Wheel() {
        std::ifstream f(plat::test::repoRoot() + "/assets/tables/zrPathInfo.json", std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        ASSERT_TRUE(OM->Get_FileManager()->Write_File(zrcontent::Make_Table(zrcontent::Json::parse(ss.str())),
                                                      0, zrPathList::FILE_NAME));
        ASSERT_TRUE(OM->Get_RaceManager()->Load_PathInfo());
        ASSERT_NO_FATAL_FAILURE(Press("BU_01615"));
        auto* board = static_cast<zrFormTRaceMenu*>(OM->Get_GUIManager()->Get_Form(C::ZR_FORM_TRACE_MENU));
        ASSERT_TRUE(Run([&] {
            return Open(C::ZR_FORM_TRACE_MENU) && board->Get_TRaceList().size() == 2 &&
                   board->Get_TRecordList().size() == 2;
        }));
        ASSERT_NO_FATAL_FAILURE(Press("PN_19911/BU_19911"));
    }
    void Wheel_Claimed() {
        EXPECT_EQ(int(Local.tcp.countOfType(C::ZRC_TRACE_ROULETTE)), 1);
        // The board went back to the main map; the claimed spin is owed by the
        // world: once the box is answered, the map's next poll opens its wheel.
        EXPECT_TRUE(Open(C::ZR_FORM_MAIN_MAP));
        Msg().Click_OK();
        EXPECT_TRUE(Run([&] { return Open(C::ZR_FORM_ROULETTE); }, 100)) << "the claimed wheel opens";
        EXPECT_EQ(Wheel().Get_RouID(), zrtools::TrialPart::kWheelID);
    }

    int64_t iPoint = 0;
};

TEST_P(InFlightNet, AnUnansweredRequestClosesTheLineAtTheWaitBoundAndTheReloginReadsAgain) {
    const Exchange& x = GetParam();
    Local.tcp.setFault(x.request, Fault::Unanswered);
    ASSERT_NO_FATAL_FAILURE((this->*x.start)());
    ASSERT_NO_FATAL_FAILURE(Sent(x.request));
    const size_t relogins = Count(C::ZRC_CHAR_RELOGIN);
    const size_t loads = Count(C::ZRC_CHAR_LOADING);
    const int accepted = Local.tcp.acceptedCount();
    const int bound = OM->Get_SocketManager()->Get_WaitBound();
    // Long frames: keep-alives go and are answered all along, so only the
    // request's bound can close the line.
    H->setFrameMicros(H->maxFrameMicros());
    const int64_t from = H->clock().epochMicros();
    ASSERT_TRUE(H->roadUntil([&] { return Count(C::ZRC_CHAR_RELOGIN) > relogins; }, H->framesFor(bound + 30)))
        << "the wait box still stands";
    const double waited = double(H->clock().epochMicros() - from) / 1e6;
    EXPECT_GE(waited, bound - 1) << "closed before the bound";
    EXPECT_GT(Local.tcp.acceptedCount(), accepted) << "a new line";
    if (x.resent) {
        // Sent again by the relogin and unanswered again: the second bound gives it up.
        ASSERT_TRUE(H->settle([&] { return Count(x.request) == 2; }, 30)) << Why();
        ASSERT_TRUE(
            H->roadUntil([&] { return Count(C::ZRC_CHAR_RELOGIN) > relogins + 1; }, H->framesFor(bound + 30)))
            << Why();
    }
    H->setFrameMicros(1000000 / 30);
    ASSERT_NO_FATAL_FAILURE(Told(x.resent ? C::ZR_MSG_NO_ANSWER : C::ZR_MSG_ANSWER_LOST));
    EXPECT_TRUE(H->settle([&] { return Count(C::ZRC_CHAR_LOADING) > loads; }, 30))
        << "the totals are read again";
    if (x.form) {
        EXPECT_TRUE(Run([&] { return !Open(x.form); }, 5)) << "the request's form closes";
    }
    // No further bound: past another one the line stands and nothing went again.
    const size_t after = Count(C::ZRC_CHAR_RELOGIN), asked = Count(x.request);
    H->setFrameMicros(H->maxFrameMicros());
    EXPECT_FALSE(H->roadUntil([&] { return Count(C::ZRC_CHAR_RELOGIN) > after; }, H->framesFor(bound + 5)));
    H->setFrameMicros(1000000 / 30);
    ASSERT_NO_FATAL_FAILURE(Marker());
    EXPECT_EQ(Count(C::ZRC_CHAR_RELOGIN), after) << "a loop of relogins";
    EXPECT_EQ(Count(x.request), asked);
    if (x.resent) {
        ASSERT_NO_FATAL_FAILURE(Product_Held());
    }
}

TEST_P(InFlightNet, AReplyLostWithTheLineShowsWhatTheWorldDidAfterTheRelogin) {
    const Exchange& x = GetParam();
    Local.tcp.setFault(x.request, Fault::ReplyLost);
    ASSERT_NO_FATAL_FAILURE((this->*x.start)());
    const size_t relogins = Count(C::ZRC_CHAR_RELOGIN);
    const size_t loads = Count(C::ZRC_CHAR_LOADING);
    ASSERT_TRUE(Run([&] { return Count(x.request) == 1; }, 15));
    Local.tcp.setFault(x.request, Fault::None);
    if (x.resent) {
        // One box, the answer to the request the relogin sent again; nothing read again.
        ASSERT_NO_FATAL_FAILURE(Told(127));
        ASSERT_NO_FATAL_FAILURE(Marker());
        EXPECT_EQ(Count(C::ZRC_CHAR_LOADING), loads) << "read again as if lost";
        EXPECT_EQ(Count(x.request), 2u) << "the relogin sends it again";
    } else {
        ASSERT_NO_FATAL_FAILURE(Told());
        EXPECT_TRUE(H->settle([&] { return Count(C::ZRC_CHAR_LOADING) > loads; }, 30))
            << "the totals are read again";
        EXPECT_EQ(Count(x.request), 1u) << "nothing is asked twice";
    }
    EXPECT_GT(Count(C::ZRC_CHAR_RELOGIN), relogins);
    if (x.form) {
        EXPECT_TRUE(Run([&] { return !Open(x.form); }, 5)) << "the request's form closes";
    }
    (this->*x.done)();
}

const Exchange kExchanges[] = {
    {"MailClaim", zrtools::StableWorld::defaultWorld, C::ZRC_MAIL_GIFT_RECV, C::ZR_FORM_MAIL_GIFT,
     &InFlightNet::Claim_Gift, &InFlightNet::Gift_Claimed},
    {"HorsePurchase", zrtools::StableWorld::defaultWorld, C::ZRC_MARKET_HORSE_NAME, C::ZR_FORM_HORSE_NAME,
     &InFlightNet::Buy_Horse, &InFlightNet::Horse_Bought},
    {"GroupCreation", zrtools::StableWorld::groupWorld, C::ZRC_GROUP_CREATE, C::ZR_FORM_GROUP_CREATE,
     &InFlightNet::Create_Group, &InFlightNet::Group_Made},
    {"StorePurchase", zrtools::StableWorld::defaultWorld, C::ZRC_IAP_BUY, 0, &InFlightNet::Buy_Product,
     &InFlightNet::Product_Bought, true},
    {"Mating", Mare_World, C::ZRC_MAT_DATA, C::ZR_FORM_MAT, &InFlightNet::Mate, &InFlightNet::Mated, false,
     &InFlightNet::World_Now},
    {"Training", Train_World, C::ZRC_TRAIN_EXEC, C::ZR_FORM_TRAIN_SELECT, &InFlightNet::Train,
     &InFlightNet::Trained, false, &InFlightNet::World_Now},
    {"WheelClaim", zrtools::StableWorld::defaultWorld, C::ZRC_TRACE_ROULETTE, C::ZR_FORM_TRACE_MENU,
     &InFlightNet::Claim_Wheel, &InFlightNet::Wheel_Claimed, false, &InFlightNet::No_Reminder},
};

INSTANTIATE_TEST_SUITE_P(Exchanges, InFlightNet, ::testing::ValuesIn(kExchanges),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
