// One table of hostile servers against the logged-in client over loopback:
// each row makes the local game server's world hostile in one way, plays one
// exchange as the player, checks what the screen shows and what the world
// holds, and names the error lines it expects (any other line fails the row).
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "breeding/zrFormMarketProduct.h"
#include "breeding/zrIAPManager.h"
#include "platform/engine/Node.h"
#include "platform/io/Services.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "race/zrControlManager.h"
#include "race/zrRaceData.h"
#include "race/zrRaceManager.h"
#include "social/zrChatManager.h"
#include "social/zrFormChat.h"
#include "tests/app/PlayerNetFixture.h"
#include "tests/race/RefusedRace.h"
#include "tests/support/ErrorLines.h"
#include "tools/server/ChatPart.h"
#include "tools/server/RaceTimeline.h"
#include "tools/server/ShopPart.h"
#include "ui/zrFormMainTop.h"

namespace {

namespace C = Common;
using Fault = zrtools::GameServer::Fault;

class HostileNet;

// An error line a row expects: text it holds, and how many times (0: at least once).
struct Line {
    std::string part;
    int times = 0;
};

// One kind of hostile server: how the world turns hostile, what the player
// does, what the player then sees and the world holds, and the error lines
// the row expects.
struct Hostile {
    const char* name;
    void (HostileNet::*hostile)();
    void (HostileNet::*act)();
    void (HostileNet::*seen)();
    std::vector<Line> lines;
    friend void PrintTo(const Hostile& h, std::ostream* os) { *os << h.name; }
};

class HostileNet : public zr::test::PlayerNetFixture, public ::testing::WithParamInterface<Hostile> {
protected:
    void TearDown() override {
        timeline.stop();
        PlayerNetFixture::TearDown();
    }
    zrFormChat* Chat() { return static_cast<zrFormChat*>(OM->Get_GUIManager()->Get_Form(C::ZR_FORM_CHAT)); }
    std::string Top_Label(int32_t id) {
        auto* l = OM->Get_GUIManager()->Get_Form(C::ZR_FORM_MAIN_TOP)->Find_Label(id);
        return l ? l->getText() : "(none)";
    }
    // A world line pushed after the hostile message has reached the chat manager:
    // everything before it was read.
    void Marker() {
        plat::Json line = World.chat().chatSpeaker();
        const int64_t id = line.value("id", int64_t(0));
        ASSERT_TRUE(World.chat().pushChat(false, line));
        auto& w = OM->Get_ChatManager()->Get_WList();
        ASSERT_TRUE(Run([&] { return !w.empty() && w.back().value("id", int64_t(0)) == id; }, 15))
            << "the marker did not arrive";
    }

public:
    // ---- the reply never comes: a mail claim ----
    void Claim_Unanswered() { Local.tcp.setFault(C::ZRC_MAIL_GIFT_RECV, Fault::Unanswered); }
    void Claim() {
        ASSERT_NO_FATAL_FAILURE(Claim_Gift());
        ASSERT_NO_FATAL_FAILURE(Unanswered_Closes_At_The_Bound(C::ZRC_MAIL_GIFT_RECV, C::ZR_FORM_MAIL_GIFT));
    }
    void Claim_Reread() {
        // The world never took the claim: the re-read shows its gifts and totals.
        auto* mail = OM->Get_MailManager();
        EXPECT_TRUE(H->settle([&] {
            return mail->Get_GiftArray() && mail->Get_GiftArray()->size() == iGifts;
        })) << "the gift is still offered";
        EXPECT_TRUE(H->settle([&] { return Cash() == World_Cash() && Cash() == iCash; }))
            << Cash() << " " << World_Cash();
        EXPECT_EQ(Count(C::ZRC_MAIL_GIFT_RECV), 1u);
    }

    // ---- the line drops at the reply: a horse purchase ----
    void Purchase_Reply_Lost() { Local.tcp.setFault(C::ZRC_MARKET_HORSE_NAME, Fault::ReplyLost); }
    void Purchase() {
        ASSERT_NO_FATAL_FAILURE(Buy_Horse());
        ASSERT_NO_FATAL_FAILURE(Lost_Reply_Relogs(C::ZRC_MARKET_HORSE_NAME, C::ZR_FORM_HORSE_NAME));
    }
    void Purchase_Shown() {
        Horse_Bought();
        EXPECT_EQ(Count(C::ZRC_MARKET_HORSE_NAME), 1u) << "nothing is asked twice";
    }

    // ---- all positions bad: a server race whose 1012s are all cut ----
    void Race_Positions_Cut() {
        ASSERT_TRUE(zr::test::Load_PathInfo(*OM));
        timeline.setOptions(zr::test::Refused_Positions(78));
    }
    void Race() {
        auto r = zr::test::Server_Race(78);
        auto* race = OM->Get_RaceManager();
        race->Set_RaceData(r);
        race->Set_RaceLoc(4);
        OM->Set_Mode(3);
        race->Create_Map();
        ASSERT_NE(race->Get_ControlManager(), nullptr);
        ASSERT_TRUE(timeline.start());
        ASSERT_TRUE(timeline.waitFinished(20000));
        // Every message is in, in no game time; the own place (third) with them.
        ASSERT_TRUE(H->settle([&] { return r->ResTime[11] != 0; }, 10));
        EXPECT_EQ(r->ResLoc[2], 4);
        EXPECT_EQ(race->Get_ControlManager()->Get_EndTick(), 0) << "no finish yet";
        iTick = OM->Get_TickCount();
    }
    void Race_Left() {
        auto* c = OM->Get_RaceManager()->Get_ControlManager();
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(H->runUntil([&] { return c->Get_EndTick() != 0; }, H->framesFor(10)));
        EXPECT_LE(c->Get_EndTick() - iTick, zrControlManager::RESULT_END_MS + 100)
            << "ended within its bound";
        ASSERT_TRUE(H->roadUntil([&] { return OM->Get_Mode() == 2; }, H->framesFor(30)));
        EXPECT_TRUE(Run([&] { return Open(C::ZR_FORM_MAIN_MAP); }, 15)) << "the interface is back";
        EXPECT_TRUE(Run([&] { return Count(524) >= 1; }, 15)) << "the result was asked";
    }

    // ---- an oversized legal message: a world chat of 63,010 bytes ----
    void Long_Chat() {
        ASSERT_NO_FATAL_FAILURE(Press("BU_01607"));
        ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_CHAT); }));
        iAccepted = Local.tcp.acceptedCount();
        plat::Json line = World.chat().chatSpeaker();
        // A player's line (not a notice), so its text shows in the bubble's 15714.
        line["char_id"] = 600, line["name"] = "Rider 600", line["msg"] = "";
        const size_t room = 63010 - line.dump().size();
        stLong.clear();
        for (size_t i = 0; i < room; ++i) stLong += char('a' + i % 26);
        line["msg"] = stLong;
        ASSERT_EQ(line.dump().size(), 63010u);
        iLongId = line.value("id", int64_t(0));
        ASSERT_TRUE(World.chat().pushChat(false, line));
    }
    void Chat_Shows_It() {
        const auto& rows = Chat()->Get_WList();
        ASSERT_TRUE(Run(
            [&] {
                for (const auto& o : rows)
                    if (o.Get_Json() && o.Get_Json()->value("id", int64_t(0)) == iLongId) return true;
                return false;
            },
            15))
            << "the long line is not shown";
        for (const auto& o : rows)
            if (o.Get_Json() && o.Get_Json()->value("id", int64_t(0)) == iLongId) {
                EXPECT_EQ(o.Get_Json()->value("msg", ""), stLong) << "arrived whole";
                ASSERT_NE(o.Get_Sprite(), nullptr);
                auto* label = Chat()->Find_Label(15714, o.Get_Sprite()->node());
                ASSERT_NE(label, nullptr);
                EXPECT_EQ(label->getText(), stLong);
            }
        ASSERT_NO_FATAL_FAILURE(Marker());
        EXPECT_EQ(Local.tcp.acceptedCount(), iAccepted) << "the line stayed open";
    }

    // ---- many rows: 19,000 store products ----
    void Many_Products() {
        ASSERT_NO_FATAL_FAILURE(Open_Market());
        ASSERT_NO_FATAL_FAILURE(Open_Points_Store(2));
    }
    void Store_List() {
        // The first product is the store's; the rest are empty entries, so that
        // 19,000 fit one message.
        std::string payload = R"({"iap":[{"product_id":"zr.points.60","point":1001})";
        for (size_t i = 1; i < 19000; ++i) payload += ",{}";
        payload += "]}";
        ASSERT_TRUE(World.push(C::ZRS_PRODUCT_DATA, 0, payload));
        ASSERT_NO_FATAL_FAILURE(Marker());
        ASSERT_NO_FATAL_FAILURE(Press("WI_03201/BU_03201"));
    }
    void Store_Capped() {
        auto* f =
            static_cast<zrFormMarketProduct*>(OM->Get_GUIManager()->Get_Form(C::ZR_FORM_MARKET_PRODUCT));
        EXPECT_TRUE(Run([&] {
            return f->Get_List().size() == zrFormMarketProduct::MAX_ROWS &&
                   f->Get_List().front().Get_ID() == 1001;
        })) << f->Get_List().size()
            << " rows";
        EXPECT_EQ(f->Get_Array()->size(), zrFormMarketProduct::MAX_ROWS) << "the store holds as many";
        ASSERT_TRUE(Run([&] { return Count(C::ZRC_IAP_BUY) == 1; })) << "the purchase went";
        EXPECT_TRUE(Run([&] { return World.shop().receipts().size() == 1; }));
    }

    // ---- negative totals: a totals reply with cash -1 ----
    void Negative_Cash() {
        iCash = Cash();
        stCash = Top_Label(301);
        const zrCharData* d = OM->Get_CharManager()->Get_PData();
        ASSERT_TRUE(World.push(C::ZRS_CHAR_CASH_POINT, 0,
                               R"({"cash":"-1","free_cash":)" + std::to_string(d->iFreeCash) +
                                   R"(,"point":)" + std::to_string(d->iPoint) + R"(,"free_point":)" +
                                   std::to_string(d->iFreePoint) + "}"));
        ASSERT_NO_FATAL_FAILURE(Marker());
    }
    void Totals_Kept() {
        EXPECT_EQ(Cash(), iCash);
        EXPECT_EQ(Top_Label(301), stCash);
        EXPECT_EQ(World_Cash(), iCash) << "the world's totals are the shown ones";
    }
    void Nothing() {}

    zrtools::RaceTimeline timeline{Local};
    int64_t iTick = 0;
    int iAccepted = 0;
    int64_t iLongId = 0;
    std::string stLong, stCash;
};

// Lines the headless client gives on any road, whatever the server does: the
// local content ships no sounds, skins, equipment bundle or profile pictures.
const char* const kHarnessLines[] = {"Play sound index=",    "Texture/Horse/Skin/", "Load asset error",
                                     "Get_LevelData2 error", "FB picture ",         "Find_Sprite 30502"};

TEST_P(HostileNet, ThePlayerIsNeverStrandedAndSeesTheWorld) {
    const Hostile& x = GetParam();
    zr::test::ErrorLines errors;
    ASSERT_NO_FATAL_FAILURE((this->*x.hostile)());
    ASSERT_NO_FATAL_FAILURE((this->*x.act)());
    ASSERT_NO_FATAL_FAILURE((this->*x.seen)());
    const auto lines = errors.taken();
    for (const auto& want : x.lines) {
        const auto n = std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(want.part) != std::string::npos;
        });
        if (want.times)
            EXPECT_EQ(n, want.times) << want.part;
        else
            EXPECT_GT(n, 0) << "no line with: " << want.part;
    }
    for (const auto& l : lines) {
        bool known = false;
        for (const auto& want : x.lines) known = known || l.find(want.part) != std::string::npos;
        for (const char* env : kHarnessLines) known = known || l.find(env) != std::string::npos;
        EXPECT_TRUE(known) << "undeclared error line: " << l;
    }
}

const Hostile kHostiles[] = {
    {"ReplyNeverComes",
     &HostileNet::Claim_Unanswered,
     &HostileNet::Claim,
     &HostileNet::Claim_Reread,
     // once, or again while long frames pass the bound before the relogin's answer
     {{"Message 460 no answer in 30 s"}}},
    {"LineDropsAtTheReply",
     &HostileNet::Purchase_Reply_Lost,
     &HostileNet::Purchase,
     &HostileNet::Purchase_Shown,
     {}},
    {"AllPositionsBad",
     &HostileNet::Race_Positions_Cut,
     &HostileNet::Race,
     &HostileNet::Race_Left,
     {{"RaceNo=78 pos length=100 error"},
      {"Own result without a finish: race ends", 1},
      // the headless client loads no race scene: no gate, runners, cameras or model sets
      {"Find StartingGate == null"},
      {"Find ModelSet == null"},
      {"Find Camera_Finish == null"},
      {"Find Camera Path error"},
      {"_MSetList == null"}}},
    {"OversizedLegalMessage", &HostileNet::Nothing, &HostileNet::Long_Chat, &HostileNet::Chat_Shows_It, {}},
    {"ManyRows",
     &HostileNet::Many_Products,
     &HostileNet::Store_List,
     &HostileNet::Store_Capped,
     {{"Recv_Product count = 19000 > 100", 1}}},
    {"NegativeTotals",
     &HostileNet::Nothing,
     &HostileNet::Negative_Cash,
     &HostileNet::Totals_Kept,
     {{"Set_CPJson error cash=-1", 1}}},
};

INSTANTIATE_TEST_SUITE_P(Rows, HostileNet, ::testing::ValuesIn(kHostiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
