// The stable actions over loopback against the local server's default stable
// world: each flow from the page's button through its dialogs, yes/no box and
// confirm box to the request, its arguments and what the reply changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "core/zrServerManager.h"
#include "core/zrSocketManager.h"
#include "core/zrTCPHead.h"
#include "platform/ui/UiDriver.h"
#include "stable/zrBHorseManager.h"
#include "stable/zrChItemManager.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "stable/zrFormStallActive.h"
#include "stable/zrFormStallMenu.h"
#include "stable/zrRHorseManager.h"
#include "tests/stable/StableNetFixture.h"
#include "tools/server/ActionsPart.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"
#include "ui/zrTextureManager.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;
namespace fs = std::filesystem;

// Refresh codes with their values, as "code/value".
struct Values : zrIFormBase {
    // The id 9981 is handed to the form base. SetUp adds the object to the GUI manager as a form,
    // which is how refresh codes reach it.
    Values() : zrIFormBase(9981) {}
    // Appends in order of arrival and drops the text argument, so code 2 with value 4 becomes
    // "2/4". The race list test relies on that order.
    void On_Action(int32_t code, int32_t v, const std::string*) override {
        got.push_back(std::to_string(code) + "/" + std::to_string(v));
    }
    // Matches the whole entry, whatever its place or how often it came. An old entry counts too,
    // so clear got before a step that must raise the code anew.
    bool Has(const std::string& s) const { return std::find(got.begin(), got.end(), s) != got.end(); }
    std::vector<std::string> got;
};

// Starts each test logged in, on the page of race horse 4, with refresh codes and socket traffic
// being recorded. A test that never calls Page_On therefore acts on horse 4.
class NetStableActions : public zr::test::StableNetFixture {
protected:
    // The default world, with grades on horse 4 that a gelding can show.
    std::string World_Text() override {
        // Patches the parsed default world, so horse 4's grades are the only difference from it.
        plat::Json w = plat::Json::parse(zrtools::StableWorld::defaultWorld());
        for (auto& h : w["rhorse"])
            if (h["id"] == 4) {
                // Gelding is expected to raise temper from this 3 to 4 and to leave grass at 2;
                // change these numbers together with the gelding test.
                h["grass"] = 2, h["mud"] = 3, h["speed"] = 4, h["power"] = 5, h["energy"] = 6,
                h["temper"] = 3;
            }
        return w.dump();
    }
    void SetUp() override {
        // The base goes first: the harness H is used on the very next statement.
        StableNetFixture::SetUp();
        // The client's clock at the world's, so the world's work times read as they are meant.
        H->clock().setEpochMicros(zr::test::kWorldNow * 1000000);
        // A fatal assertion inside a called function only leaves that function. This wrapper makes
        // SetUp stop as well, instead of going on without a login.
        ASSERT_NO_FATAL_FAILURE(Login());
        // The GUI manager takes ownership of the form; Codes only borrows it and must not be used
        // once the manager has dropped it.
        Codes = static_cast<Values*>(OM->Get_GUIManager()->Add_Form(std::make_unique<Values>()));
        // Both directions are kept as "type/da1/data": "554/1/1" is message 554 for horse 1 with
        // data 1. The hook is set after Login returns, so what was exchanged before that is not
        // recorded.
        OM->Get_SocketManager()->OnMessage = [this](bool bSent, const zrTCPHead& h) {
            (bSent ? Sent : Got)
                .push_back(std::to_string(h.usType) + "/" + std::to_string(h.dwDa1) + "/" +
                           std::to_string(h.usData));
        };
        D = std::make_unique<plat::UiDriver>(H->engine());
        // Menu, then the first race card: the page of horse 4, the youngest.
        ASSERT_NO_FATAL_FAILURE(Open_HorsePage(false));
        // The tests press buttons and compare requests on the strength of this selection, so a
        // different first card must stop them here.
        ASSERT_EQ(RM()->Get_SelID(), 4);
    }
    void TearDown() override {
        // The hook writes into this object's vectors, so it is taken off before the base tears
        // down. The null checks matter because TearDown also runs after a SetUp that failed early.
        if (OM && OM->Get_SocketManager()) OM->Get_SocketManager()->OnMessage = nullptr;
        StableNetFixture::TearDown();
    }
    zrRHorseManager* RM() { return OM->Get_RHorseManager(); }
    zrMessageManager* Msg() { return OM->Get_MessageManager(); }
    // Shows the page on another race horse.
    void Page_On(int32_t id) {
        // The selection comes before the refresh code, so a form that answers the code already
        // finds the new horse selected.
        RM()->Set_SelID(id);
        OM->Get_GUIManager()->On_Action(C::ZRA_RF_RHORSE_DATA, id, nullptr);
    }
    // Waits for a reply of that type (and the frames that handle it).
    bool Reply(uint16_t type) {
        // The slash ends the number, so type 55 cannot match "556/4/0". The search covers
        // everything in Got: an earlier reply of the same type satisfies it at once, which is why
        // repeated flows clear Got first.
        const std::string t = std::to_string(type) + "/";
        return Run([&] {
            for (auto& g : Got)
                if (g.rfind(t, 0) == 0) return true;
            return false;
        });
    }
    // The advisor box's text once it shows ("" when it does not).
    std::string Advisor() {
        // The result of this short wait is ignored and the box is asked again below, so a box that
        // never opens shows up as an empty text in the caller's comparison.
        Run([&] { return Msg()->Is_Message2(); }, 2);
        return Msg()->Is_Message2() ? Msg()->Get_Text() : "";
    }
    // Looks through everything sent since SetUp, as Sent is never cleared. To show that something
    // was not sent, tests note Sent.size() and scan from there.
    bool Was_Sent(const std::string& m) const { return std::find(Sent.begin(), Sent.end(), m) != Sent.end(); }
    // The spendable totals the world sent last (16).
    void Balance(const std::string& cash, int point) {
        // Both free amounts are zero, so the client's totals must equal the two arguments. Only
        // the client's view changes: the world keeps its own sums and reports those after a
        // purchase.
        ASSERT_TRUE(World.push(C::ZRS_CHAR_CASH_POINT, 0,
                               R"({"cash":")" + cash + R"(","free_cash":0,"point":)" + std::to_string(point) +
                                   R"(,"free_point":0})"));
        // The push arrives over the socket some frames later; a button pressed before that would
        // be judged against the old totals.
        ASSERT_TRUE(Run([&] {
            return OM->Get_CharManager()->Get_Point() == point &&
                   std::to_string(OM->Get_CharManager()->Get_Cash()) == cash;
        }));
    }
    // Builds the path with the client's own naming function, so the checks look at the very file
    // the texture manager uses.
    fs::path Icon(int32_t id) {
        return OM->Get_FileManager()->Get_DocumentPath(zrTextureManager::Icon_FileName(id));
    }
    Values* Codes = nullptr;
    // Sent grows for the whole test; Got may be cleared between rounds. Both hold "type/da1/data"
    // strings.
    V Sent, Got;
};

// Covers both outcomes: horse 4 moves to the breeding stable, then horse 2 is refused and must be
// left as it was.
TEST_F(NetStableActions, RetiringMovesTheHorseToTheBreedingStableWithAnIconWithoutTheBelt) {
    ASSERT_NO_FATAL_FAILURE(Press("BU_08105"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_HORSE_RETIRE); }));
    // With the old picture gone, finding the file later proves that it was written again.
    fs::remove(Icon(4));
    ASSERT_NO_FATAL_FAILURE(Press("BU_08301"));
    EXPECT_EQ(Msg()->Get_WaitText(), zrFormSteps::Message(103));
    ASSERT_TRUE(Reply(C::ZRS_RACE_HORSE_RETIRE));
    ASSERT_TRUE(Run([&] { return OM->Get_BHorseManager()->Get_HorseByID(4) != nullptr; }));
    EXPECT_TRUE(Was_Sent("556/4/0"));
    // The breeding card is there before the reply asks for its icon.
    auto first = [&](const std::string& t) {
        // Gives the first entry of a type, or the end when there is none. The end counts as
        // Got.size(), so a card 560 that never came cannot pass as earlier than 557.
        return std::find_if(Got.begin(), Got.end(), [&](const std::string& g) { return g.rfind(t, 0) == 0; });
    };
    EXPECT_LT(first("560/") - Got.begin(), first("557/") - Got.begin());
    EXPECT_EQ(RM()->Get_HorseByID(4), nullptr);
    EXPECT_EQ(RM()->Get_SelID(), 0);
    EXPECT_TRUE(Codes->Has("3/0"));
    // This code carries the retired horse's id. Deleting a horse also raises "3/0", but must not
    // raise this one.
    EXPECT_TRUE(Codes->Has("2/4"));
    EXPECT_TRUE(fs::exists(Icon(4))) << "rendered again for the breeding card";
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_STALL_MENU) && !Open(C::ZR_FORM_STALL_ACTIVE); }));
    auto* menu = static_cast<zrFormStallMenu*>(OM->Get_GUIManager()->Get_Form(C::ZR_FORM_STALL_MENU));
    ASSERT_TRUE(Run([&] { return menu->Get_BHList().size() == 4; }));
    EXPECT_EQ(menu->Get_RHList().size(), 4u);
    for (auto& r : menu->Get_RHList()) EXPECT_NE(r.Get_ID(), 4);
    // The world's side of the move: the retired horse is the last of its breeding ids.
    EXPECT_EQ(World.actions().breedIds().back(), 4);

    // The world's scripted refusal: horse 2 stays.
    ASSERT_NO_FATAL_FAILURE(Press("WI_08002"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_STALL_ACTIVE); }));
    Page_On(2);
    // The first retirement left a reply of the same type in Got; without this, Reply would return
    // before the refusal arrived.
    Got.clear();
    ASSERT_NO_FATAL_FAILURE(Press("BU_08105"));
    ASSERT_NO_FATAL_FAILURE(Press("BU_08301"));
    ASSERT_TRUE(Reply(C::ZRS_RACE_HORSE_RETIRE));
    ASSERT_TRUE(Run([&] { return Msg()->Is_Message2(); }));
    EXPECT_EQ(Advisor(), zrFormSteps::Message(1501));
    EXPECT_NE(RM()->Get_HorseByID(2), nullptr);
    // A refusal keeps the selection, where the successful retirement above reset it to 0.
    EXPECT_EQ(RM()->Get_SelID(), 2);
}

TEST_F(NetStableActions, DeletingWithAndWithoutTheRecord) {
    auto* items = OM->Get_ChItemManager();
    // The expected count is read from the world's own item list, so it follows changes to that
    // data.
    const size_t owned = plat::Json::parse(World.itemText())["item"].size();
    ASSERT_TRUE(Run([&] { return items->Get_List().size() == owned; }));
    for (int keep : {1, 0}) {
        // The first round sends "554/1/1" and keeps the record, the second "554/4/0" and does not.
        // Horse 1 goes first because its items must come back.
        const int32_t id = keep ? 1 : 4;  // horse 1 wears three items
        Page_On(id);
        // Otherwise the "3/0" of the first round would satisfy the check in the second.
        Codes->got.clear();
        ASSERT_TRUE(fs::exists(Icon(id))) << "the overview saved every card's icon";
        ASSERT_NO_FATAL_FAILURE(Press("BU_08106"));
        ASSERT_NO_FATAL_FAILURE(Press("BU_08401"));
        ASSERT_TRUE(
            Run([&] { return Open(C::ZR_FORM_HORSE_KEEP_RECORD) && !Open(C::ZR_FORM_HORSE_DELETE); }));
        ASSERT_NO_FATAL_FAILURE(Press(keep ? "BU_09301" : "BU_09302"));
        ASSERT_TRUE(Reply(C::ZRS_RACE_HORSE_DEL));
        ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_STALL_MENU) && !Open(C::ZR_FORM_STALL_ACTIVE); }));
        EXPECT_TRUE(Was_Sent("554/" + std::to_string(id) + "/" + std::to_string(keep)));
        EXPECT_EQ(World.actions().keepFlag(id), keep);
        EXPECT_FALSE(Open(C::ZR_FORM_HORSE_KEEP_RECORD));
        EXPECT_EQ(RM()->Get_HorseByID(id), nullptr);
        EXPECT_EQ(RM()->Get_SelID(), 0);
        // Deleting also removes the saved picture, while retiring writes it again.
        EXPECT_FALSE(fs::exists(Icon(id)));
        EXPECT_TRUE(Codes->Has("3/0"));
        EXPECT_FALSE(Codes->Has("2/" + std::to_string(id)));
        const zrHorseEQ eq = items->Get_HorseEQ(id);
        EXPECT_EQ(eq.iMask + eq.iWhip + eq.iCloth, 0) << "every item back unequipped";
        // Together with the empty slots above, this shows that the items were taken off the horse
        // and not deleted with it.
        EXPECT_EQ(items->Get_List().size(), owned);
        Got.clear();
        // The deletion ended on the menu, so a card is opened to give the next round a horse page
        // to start from.
        ASSERT_NO_FATAL_FAILURE(Press("WI_08002"));
        ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_STALL_ACTIVE); }));
    }
}

TEST_F(NetStableActions, RestoringFatigueChecksTheCashAndFillsTheGauge) {
    // The value is set on the client's copy, 500 past the server's current second count; the
    // restore must bring it to 0.
    RM()->Get_Horse()->Get_HorseData()->iFatigue = OM->Get_ServerManager()->Get_Second() + 500;
    // One short of the price of 50 that the confirm box shows, so this tests the exact limit.
    Balance("49", 100);
    const size_t before = Sent.size();
    ASSERT_NO_FATAL_FAILURE(Press("BU_08108"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_CONFIRM); }));
    EXPECT_EQ(*D->Text("LA_03502"), "50");
    ASSERT_NO_FATAL_FAILURE(Press("BU_03500"));
    ASSERT_TRUE(Run([&] { return Msg()->Is_Message2(); }));
    EXPECT_EQ(Advisor(), zrFormSteps::Message(166));
    // Scans only what was sent since the mark, and skips over unrelated traffic instead of
    // demanding silence.
    for (size_t i = before; i < Sent.size(); ++i)
        EXPECT_NE(Sent[i].rfind("567/", 0), 0u) << "nothing is sent";
    ASSERT_NO_FATAL_FAILURE(Press("BU_20300"));

    Balance("5000", 100);
    ASSERT_NO_FATAL_FAILURE(Press("BU_08108"));
    ASSERT_NO_FATAL_FAILURE(Press("BU_03500"));
    EXPECT_TRUE(Was_Sent("567/4/0"));
    ASSERT_TRUE(Reply(C::ZRS_HORSE_RESTORE_AP));
    // The pushed 5000 does not enter into this: the world answers from its own sum, 1525000 - 50 =
    // 1524950.
    ASSERT_TRUE(Run([&] { return OM->Get_CharManager()->Get_Cash() == 1524950; }))
        << "16 with the cost taken from the world's free cash";
    EXPECT_EQ(RM()->Get_Horse()->Get_HorseData()->iFatigue, 0);
    ASSERT_TRUE(Run([&] { return *D->Text("LA_08116") == "100%"; }));
}

TEST_F(NetStableActions, GeldingAMale) {
    auto* page = OM->Get_GUIManager()->Get_Form(C::ZR_FORM_STALL_ACTIVE);
    // The button is enabled for a male only; the flow itself refuses the others too.
    for (auto [id, msg] : {std::pair{2, 469}, {3, 470}}) {
        Page_On(id);
        bool bSound = false;
        D->Wait(450);
        // Calls the page's handler directly, since a disabled button could not be pressed through
        // the driver. It returns true even when the flow refuses the horse.
        EXPECT_TRUE(page->On_ButtonClick(nullptr, 8107, bSound));
        EXPECT_EQ(Advisor(), zrFormSteps::Message(msg));
        ASSERT_NO_FATAL_FAILURE(Press("BU_20300"));
    }
    Page_On(4);
    const size_t before = Sent.size();
    // Too little for the price, yet the question and the confirm box still come first; the refusal
    // appears only after both were accepted.
    Balance("200000", 24);
    ASSERT_NO_FATAL_FAILURE(Press("BU_08107"));
    EXPECT_EQ(Advisor(), "Geld Sun Arrow?");
    ASSERT_NO_FATAL_FAILURE(Press("BU_20301"));
    ASSERT_NO_FATAL_FAILURE(Press("BU_03500"));
    ASSERT_TRUE(Run([&] { return Msg()->Is_Message2(); }));
    EXPECT_EQ(Advisor(), zrFormSteps::Message(139));
    for (size_t i = before; i < Sent.size(); ++i)
        EXPECT_NE(Sent[i].rfind("572/", 0), 0u) << "nothing is sent";
    ASSERT_NO_FATAL_FAILURE(Press("BU_20300"));

    Balance("1500000", 320);
    const std::string grass = *D->Text("LA_08108");
    ASSERT_NO_FATAL_FAILURE(Press("BU_08107"));
    ASSERT_NO_FATAL_FAILURE(Press("BU_20301"));
    ASSERT_NO_FATAL_FAILURE(Press("BU_03500"));
    EXPECT_TRUE(Was_Sent("572/4/0"));
    ASSERT_TRUE(Reply(C::ZRS_HORSE_SPAY));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_HORSE_SPAY); }));
    const zrHorseData* d = RM()->Get_Horse()->Get_HorseData();
    // Sex becomes 2 and temper goes from the 3 set in World_Text to 4, while grass keeps its 2.
    EXPECT_EQ(d->iSex, 2);
    EXPECT_EQ(d->iLvTemper, 4);
    EXPECT_EQ(d->iLvGrass, 2);
    EXPECT_EQ(*D->Sprite("PN_08102"), "CO_0025");
    EXPECT_EQ(*D->Text("LA_08108"), grass) << "the grade labels wait for the next redraw";
    EXPECT_EQ(*D->Text("LA_08506"), "[ff00ff]B+");
    EXPECT_EQ(*D->Text("LA_08513"), "[ff1100]A-");
    EXPECT_TRUE(D->Active("PN_08506"));
    EXPECT_FALSE(D->Active("PN_08501"));
    EXPECT_TRUE(Codes->Has("83/4"));
    // More than the 320 pushed above although a cost was taken, because the reply carries the
    // world's own total.
    ASSERT_TRUE(Run([&] { return OM->Get_CharManager()->Get_Point() == 325; })) << "16 with the cost taken";
    ASSERT_NO_FATAL_FAILURE(Press("BU_08501"));
    ASSERT_TRUE(Run([&] { return !Open(C::ZR_FORM_HORSE_SPAY); }));
}

TEST_F(NetStableActions, ARefusedTicketStillSetsTheCount) {
    // Deliberately differs from the world's count, so the 2 seen later can only have come from the
    // reply. Page_On then brings the 7 onto the label.
    OM->Get_CharManager()->Get_PData()->iSpTrain = 7;
    Page_On(1);
    EXPECT_EQ(*D->Text("LA_08100"), "7");
    ASSERT_NO_FATAL_FAILURE(Press("BU_08110"));
    EXPECT_EQ(Msg()->Get_Text(), zrFormSteps::Message(405));
    ASSERT_NO_FATAL_FAILURE(Press("BU_20101"));
    EXPECT_TRUE(Was_Sent("570/1/0"));
    ASSERT_TRUE(Reply(C::ZRS_HORSE_SP_TRAIN));
    ASSERT_TRUE(Run([&] { return Msg()->Is_Message2(); }));
    // The refusal has the message number 1504 in da1 and the remaining count 2 in data, so the
    // client must read the count even when the result is an error.
    EXPECT_EQ(Got.back(), "571/1504/2");
    EXPECT_EQ(Advisor(), zrFormSteps::Message(1504));
    EXPECT_EQ(*D->Text("LA_08100"), "2");
    EXPECT_EQ(OM->Get_CharManager()->Get_PData()->iSpTrain, 2);
    EXPECT_FALSE(D->Active("BU_08110"));
    EXPECT_EQ(RM()->Get_Horse()->Get_HorseData()->iTrain, 1);
}

TEST_F(NetStableActions, SigningUpOpensTheRaceListIntoTheCloseList) {
    const size_t before = Sent.size();
    ASSERT_NO_FATAL_FAILURE(Press("BU_08109"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_REGULAR_LIST) && !Open(C::ZR_FORM_STALL_ACTIVE); }));
    auto& got = Codes->got;
    // The second search starts from this entry, so "13/0" counts only when it follows "73/1".
    auto at = std::find(got.begin(), got.end(), "73/1");
    ASSERT_NE(at, got.end());
    EXPECT_NE(std::find(at, got.end(), "13/0"), got.end()) << "the horse's class after the return mode";
    auto& cl = OM->Get_GUIManager()->Get_CloseList();
    EXPECT_TRUE(std::any_of(cl.begin(), cl.end(),
                            [](zrIFormBase* f) { return f->Get_FormID() == Common::ZR_FORM_REGULAR_LIST; }));
    // The page asks nothing itself; the list asks once for the horse's class (and polls
    // for new races when a minute turns).
    int lists = 0;
    // Requests 501/0/0 are counted and 507 is let through; anything else starting with 5 fails.
    // "556/4/0" would be an error here, "16/0/0" would not.
    for (size_t i = before; i < Sent.size(); ++i) {
        lists += Sent[i] == "501/0/0";
        if (Sent[i] == "501/0/0" || Sent[i].rfind("507/", 0) == 0) continue;
        EXPECT_EQ(Sent[i].rfind("5", 0), std::string::npos) << Sent[i];
    }
    EXPECT_EQ(lists, 1);
}

// Uses the same delete and keep-record buttons as a race horse, but must end in request 561
// instead of 554.
TEST_F(NetStableActions, DeletingABreedingHorseFromItsPage) {
    ASSERT_NO_FATAL_FAILURE(Press("BU_08100"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_STALL_MENU); }));
    ASSERT_NO_FATAL_FAILURE(Press("BU_08001"));
    ASSERT_NO_FATAL_FAILURE(Press("WI_08051"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_STALL_RETIRE) && !Open(C::ZR_FORM_STALL_MENU); }));
    auto* bm = OM->Get_BHorseManager();
    const int32_t id = bm->Get_SelID();
    // Fatal on purpose, as the name, request and icon checked below all belong to horse 11.
    ASSERT_EQ(id, 11);
    EXPECT_EQ(*D->Text("LA_08201"), "Old Oak");
    EXPECT_TRUE(D->Active("BU_08202")) << "a male: the stud offer";
    EXPECT_FALSE(D->Active("BU_08201"));
    ASSERT_TRUE(fs::exists(Icon(id)));
    ASSERT_NO_FATAL_FAILURE(Press("BU_08206"));
    ASSERT_NO_FATAL_FAILURE(Press("BU_08401"));
    ASSERT_NO_FATAL_FAILURE(Press("BU_09301"));
    ASSERT_TRUE(Reply(C::ZRS_BREED_HORSE_DEL));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_STALL_MENU) && !Open(C::ZR_FORM_STALL_RETIRE); }));
    EXPECT_TRUE(Was_Sent("561/11/1"));
    EXPECT_EQ(World.actions().keepFlag(11), 1);
    EXPECT_EQ(bm->Get_HorseByID(11), nullptr);
    EXPECT_EQ(bm->Get_SelID(), 0);
    EXPECT_FALSE(fs::exists(Icon(11)));
    // The breeding list has its own refresh code: 4 here, where a race horse's deletion gives 3.
    EXPECT_TRUE(Codes->Has("4/0"));
}

}  // namespace
