// The client against the local game server's stable world: login into the
// interface, the player record and both horse lists in parts, and pushed
// messages reaching the records.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrDeploy.h"
#include "core/zrFileManager.h"
#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "core/zrSocketManager.h"
#include "core/zrTCPHead.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiKinds.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrBHorseManager.h"
#include "stable/zrChItemManager.h"
#include "stable/zrCharManager.h"
#include "stable/zrFormHorseHistory.h"
#include "stable/zrFormJockeySelect.h"
#include "stable/zrFormStallMenu.h"
#include "stable/zrFormTitle.h"
#include "stable/zrJockeyManager.h"
#include "stable/zrRHorseManager.h"
#include "stable/zrTitleManager.h"
#include "startup/zrLoginSetup.h"
#include "tests/stable/HorseFixture.h"
#include "tests/stable/StableNetFixture.h"
#include "tests/startup/StartFixture.h"
#include "tests/support/ErrorLines.h"
#include "tests/support/Harness.h"
#include "tools/content/ContentGen.h"
#include "tools/server/HistoryPart.h"
#include "tools/server/LocalContent.h"
#include "tools/server/LocalServer.h"
#include "tools/server/StableWorld.h"
#include "ui/zrFormSteps.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
namespace fs = std::filesystem;

using zr::test::Codes;
using zr::test::kWorldNow;

// The stable tests share one scripted world. World_Text supplies it as JSON text, Login takes the
// client through to the interface, and each test then compares the managers' records with that
// text. The ids, ages and amounts below are chosen so that sorting, wide numbers and part
// boundaries show up in the checks, so a change to one entry usually changes an expected value
// further down. A test that needs other content loads another world before it calls Login.
class NetStableWorld : public zr::test::StableNetFixture {
protected:
    std::string World_Text() override {
        // Five horses a list, two a part: three parts each.
        plat::Json full = zr::test::Full_Horse();
        // Negative times count back from the world's clock: -600 has to arrive as kWorldNow - 600,
        // which the login test checks.
        full["work_time"] = -600;
        // The cash is 2^53 + 1, the first whole number a double cannot hold, and is written as
        // text so that no JSON number rounds it. The race horses are deliberately out of age
        // order. Items 21 and 22 both belong to horse 1 and compete for one slot. Six jockeys are
        // listed although an offer carries five, and race 99 is the one that is refused, with code
        // 417.
        plat::Json w = {{"create_state", 3},
                        {"login_tag", 4242},
                        {"part_size", 2},
                        {"char",
                         {{"user_id", 77},
                          {"name", "Rider"},
                          {"level", 12},
                          {"cash", "9007199254740993"},
                          {"point", 320},
                          {"free_point", 30},
                          {"g_pos", 2},
                          {"group_name", "Oaks"}}},
                        {"rhorse",
                         {zr::test::Horse(1, 30), full, zr::test::Horse(3, 50), zr::test::Horse(4, 20),
                          zr::test::Horse(5, 60)}},
                        {"bhorse",
                         {zr::test::Horse(15), zr::test::Horse(11), zr::test::Horse(13), zr::test::Horse(12),
                          zr::test::Horse(14)}},
                        {"item",
                         {{{"id", 21}, {"item_no", 6001}, {"cnt", 1}, {"horse_id", 1}},
                          {{"id", 22}, {"item_no", 6002}, {"cnt", 1}, {"horse_id", 1}},
                          {{"id", 23}, {"item_no", 1001}, {"cnt", 1}, {"horse_id", 1}, {"star", 13}},
                          {{"id", 24}, {"item_no", 8001}, {"cnt", 255}, {"horse_id", 0}}}},
                        {"jockey", {1, 2, 3, 4, 5, 6}},
                        {"jockey_refuse", {{"r_no", 99}, {"code", 417}}}};
        return w.dump();
    }
};

// Keeps the list's own order, so a comparison with the result checks the sorting as well as which
// horses are present.
std::vector<int> Ids(const zrHorseList& l) {
    std::vector<int> out;
    for (const auto& h : l.Get_HorseList()) out.push_back(h->Get_ID());
    return out;
}

TEST_F(NetStableWorld, LoginFillsTheRecordAndBothListsInParts) {
    ASSERT_NO_FATAL_FAILURE(Login());
    const zrCharData* d = OM->Get_CharManager()->Get_PData();
    EXPECT_EQ(d->stName, "Rider");
    EXPECT_EQ(d->iLevel, 12);
    EXPECT_EQ(d->iCash64, 9007199254740993LL);
    // The total adds both kinds of points from the record: 320 + 30 = 350.
    EXPECT_EQ(OM->Get_CharManager()->Get_Point(), 350);
    EXPECT_EQ(d->stGroupName, "Oaks");
    EXPECT_EQ(OM->Get_Profile()->Get_UID(), "77");

    // Sorted by age (the profile's sort 0); the breeding list keeps the world's order.
    auto* rm = OM->Get_RHorseManager();
    // The ages are 20, 30, 50 and 60 for horses 4, 1, 3 and 5, and 4464 for horse 501, so the
    // horse sent second ends up last.
    EXPECT_EQ(Ids(*rm), (std::vector<int>{4, 1, 3, 5, 501}));
    EXPECT_EQ(Ids(*OM->Get_BHorseManager()), (std::vector<int>{15, 11, 13, 12, 14}));
    // Each list arrives in three parts but is announced to the forms once, so a form never has to
    // redraw a half-filled list.
    EXPECT_EQ(Listener->Count(C::ZRA_RF_RACE_HORSE), 1);
    EXPECT_EQ(Listener->Count(C::ZRA_RF_BREED_HORSE), 1);
    // Five horses at two a part make 2 + 2 + 1. The flag tells the client where a part stands: 0
    // on the first, 1 on the middle one and 2 on the last.
    std::vector<int32_t> flags;
    for (auto& r : World.raceParts()) flags.push_back(r.da1);
    EXPECT_EQ(flags, (std::vector<int32_t>{0, 1, 2}));

    const zrHorseData* h = rm->Get_HorseByID(501)->Get_HorseData();
    EXPECT_EQ(h->iAge, 4464);
    EXPECT_EQ(h->iLvPower, 3);
    EXPECT_EQ(h->fPower, 3.0f);
    EXPECT_EQ(h->iWorkTime, kWorldNow - 600);  // written against the world's clock
    EXPECT_EQ(h->stHorseName, "Blue Wind");
    EXPECT_EQ(h->ItemEQ.iOther, 9002);
    EXPECT_EQ(h->stParentFFFF, "P-ffff");
    EXPECT_EQ(h->fMaxEnergy, 100.5f);
}

TEST_F(NetStableWorld, PushedMessagesReachTheRecords) {
    ASSERT_NO_FATAL_FAILURE(Login());
    // The first two pushes carry JSON text, the third carries its value in the header number. In
    // the second, the number 1 picks the horse whose record is changed.
    ASSERT_TRUE(World.push(C::ZRS_CHAR_CASH_POINT, 0, R"({"cash":"10","free_cash":5,"point":1})"));
    ASSERT_TRUE(World.push(C::ZRS_HORSE_TRAIN, 1, R"({"train":1,"tr_speed":55.5})"));
    ASSERT_TRUE(World.push(C::ZRS_WPOINT_VALUE, 640));
    auto* rm = OM->Get_RHorseManager();
    // Only the last push is waited for. The two checks below have no wait of their own and rely on
    // the pushes being handled in the order they were sent.
    ASSERT_TRUE(Run([&] { return OM->Get_CharManager()->Get_PData()->iWPoint == 640; }));
    // Paid and free cash are summed: 10 + 5 = 15, replacing the large amount from the login.
    EXPECT_EQ(OM->Get_CharManager()->Get_Cash(), 15);
    EXPECT_EQ(rm->Get_HorseByID(1)->Get_HorseData()->fTrSpeed, 55.5f);
}

TEST_F(NetStableWorld, TheInventoryArrivesWithTheMainMap) {
    ASSERT_NO_FATAL_FAILURE(Login());
    auto* items = OM->Get_ChItemManager();
    // The items are not part of what Login waits for, so the test runs the client until all four
    // entries are there before it reads any slot.
    ASSERT_TRUE(Run([&] { return items->Get_List().size() == 4; }));
    // The slots are worked out from the item list by horse id. Items 6001 and 6002 both claim the
    // whip slot of horse 1 and the one later in the list wins; 1001 goes to the mask slot. Item
    // 8001 has horse id 0 and belongs to no horse.
    const zrHorseEQ eq = items->Get_HorseEQ(1);
    EXPECT_EQ(eq.iWhip, 6002) << "the later whip";
    EXPECT_EQ(eq.iMask, 1001);
    EXPECT_EQ(items->Get_PItem(23)->iStar, 13);
    EXPECT_EQ(items->Get_Item(8001)->iCnt, 255);
}

// The texts of the jockey offers the forms were given.
struct Offers : zrIFormBase {
    // The id has to be one that no other form in the manager uses.
    Offers() : zrIFormBase(9980) {}
    // Other broadcasts, and a jockey broadcast without text, are ignored. The text is parsed on
    // the spot, so nothing here depends on the pointer after the call returns.
    void On_Action(int32_t code, int32_t, const std::string* text) override {
        if (code == Common::ZRA_RF_MATCH_JOCKEY && text) got.push_back(plat::Json::parse(*text));
    }
    std::vector<plat::Json> got;
};

TEST_F(NetStableWorld, JockeyOffersAreAskedOncePerRaceAndHorse) {
    // The table the creation state loads, with two costs past 16 bits.
    zrcontent::Json rows = zrcontent::Json::array();
    rows.push_back({{"j_no", 1}, {"price", 40000}, {"point", 70000}, {"name_en", "Max Vale"}});
    rows.push_back({{"j_no", 2}, {"price", 0}, {"point", 0}});
    // Both the table and the error catcher must be in place before Login, because the table is
    // read during the login and its range errors are reported at that moment.
    ASSERT_TRUE(OM->Get_FileManager()->Write_File(zrcontent::Make_Table(rows), 0, "zrJockey.bytes"));
    zr::test::ErrorLines errors;
    ASSERT_NO_FATAL_FAILURE(Login());
    auto* jm = OM->Get_JockeyManager();
    auto j = jm->Get_JockeyData(1);
    ASSERT_TRUE(j);
    // The fields are 16 bits wide and keep the low bits of a larger cost: 40000 - 65536 = -25536
    // and 70000 - 65536 = 4464. The row is still loaded, and each cut value leaves an error line.
    EXPECT_EQ(j->iPrice, -25536);
    EXPECT_EQ(j->iPoint, 4464);
    EXPECT_TRUE(errors.has("Jockey 1 price 40000 is out of range"));
    EXPECT_TRUE(errors.has("Jockey 1 point 70000 is out of range"));

    // The GUI manager takes ownership of the form; the raw pointer is only a view of it and is
    // valid while the manager keeps the form.
    auto* offers = static_cast<Offers*>(OM->Get_GUIManager()->Add_Form(std::make_unique<Offers>()));
    auto got = [&](size_t n) { return Run([&] { return offers->got.size() >= n; }); };
    jm->Load_Jockey(7, 12);
    ASSERT_TRUE(got(1));
    EXPECT_EQ(offers->got[0]["r_no"], 7);
    EXPECT_EQ(offers->got[0]["h_id"], 12);
    EXPECT_EQ(offers->got[0]["jockey"].size(), 5u);
    EXPECT_EQ(int(Local.tcp.countOfType(Common::ZRC_MATCH_JOCKEY)), 1);

    // A hit answers at once and sends nothing; horse 13 of race 7 is asked.
    jm->Load_Jockey(7, 12);
    // There is no Run here on purpose: a kept offer is delivered inside Load_Jockey itself, so the
    // second entry must already be present.
    ASSERT_EQ(offers->got.size(), 2u);
    EXPECT_EQ(offers->got[1], offers->got[0]);
    jm->Load_Jockey(7, 13);
    ASSERT_TRUE(got(3));
    EXPECT_EQ(offers->got[2]["h_id"], 13);
    EXPECT_EQ(int(Local.tcp.countOfType(Common::ZRC_MATCH_JOCKEY)), 2);

    // A refusal shows its message and is not kept: the next request asks again.
    int refused = 0;
    // The hook counts only received replies with code 417, not the client's own requests. It
    // captures a local by reference, so it has to be cleared before the test returns, as the last
    // line does.
    OM->Get_SocketManager()->OnMessage = [&](bool bSent, const zrTCPHead& h) {
        refused += !bSent && h.usType == Common::ZRS_MATCH_JOCKEY && h.dwDa1 == 417;
    };
    jm->Load_Jockey(99, 12);
    ASSERT_TRUE(Run([&] { return refused == 1; }));
    // The two kept offers are horses 12 and 13 of race 7; the refusal added none.
    EXPECT_EQ(jm->Get_Buffer().size(), 2u);
    jm->Load_Jockey(99, 12);
    // The request is counted at the server because a refusal gives the forms nothing to wait for.
    // Four is two requests for race 7 and two for race 99.
    ASSERT_TRUE(Run([&] { return int(Local.tcp.countOfType(Common::ZRC_MATCH_JOCKEY)) == 4; }));
    EXPECT_EQ(offers->got.size(), 3u);

    // Two requests before the first reply: both are kept, the older answers.
    jm->Load_Jockey(8, 12);
    jm->Load_Jockey(8, 12);
    ASSERT_TRUE(got(5));
    // The buffer does not merge equal keys: the two offers for race 7 and the two replies for race
    // 8 make four. A lookup takes the earliest match, so the lower sequence number is the one
    // repeated afterwards.
    EXPECT_EQ(jm->Get_Buffer().size(), 4u);
    const int first = offers->got[3]["seq"];
    EXPECT_LT(first, offers->got[4]["seq"].get<int>());
    jm->Load_Jockey(8, 12);
    ASSERT_EQ(offers->got.size(), 6u);
    EXPECT_EQ(offers->got[5]["seq"], first);
    // Two requests each for races 7, 99 and 8 make six; the two calls answered from the buffer
    // sent nothing. The second refusal is counted by now, since its request went out before those
    // for race 8.
    EXPECT_EQ(int(Local.tcp.countOfType(Common::ZRC_MATCH_JOCKEY)), 6);
    EXPECT_EQ(refused, 2);
    OM->Get_SocketManager()->OnMessage = nullptr;
}

// The default world in the live client: the menu opens the stable page with the
// world's horses, the first race card opens that horse's page, back returns.
TEST_F(NetStableWorld, MenuOpensTheStableAndTheFirstCardItsHorsePage) {
    std::string err;
    // This replaces the world from World_Text and has to come before Login, which is when the
    // client receives the horses.
    ASSERT_TRUE(World.load(zrtools::StableWorld::defaultWorld(), &err)) << err;
    ASSERT_NO_FATAL_FAILURE(Login());
    plat::UiDriver d(H->engine());
    // An ASSERT inside a lambda leaves only the lambda. Callers therefore wrap each press in
    // ASSERT_NO_FATAL_FAILURE; without it the test would carry on after a button that never
    // appeared.
    auto press = [&](const std::string& name) {
        ASSERT_TRUE(Run([&] { return d.Shown(name); }, 15)) << name << " did not show";
        d.Wait(450);
        auto r = d.Click(name);
        ASSERT_TRUE(r) << name << ": " << r.why;
    };
    auto* gui = OM->Get_GUIManager();
    // The id must belong to a registered form, because the result of Get_Form is used without a
    // null check.
    auto open = [&](int32_t id) { return gui->Get_Form(id)->Get_Active(); };
    ASSERT_NO_FATAL_FAILURE(press("BU_00201"));
    ASSERT_TRUE(Run([&] { return open(C::ZR_FORM_STALL_MENU); }));
    auto* menu = static_cast<zrFormStallMenu*>(gui->Get_Form(C::ZR_FORM_STALL_MENU));
    auto* rm = OM->Get_RHorseManager();
    ASSERT_EQ(menu->Get_RHList().size(), rm->Get_HorseList().size());
    EXPECT_EQ(menu->Get_RHList().size(), 5u);
    EXPECT_EQ(menu->Get_BHList().size(), 3u);
    // The first card's id is taken before the click, so the checks after it compare the selection
    // and the page's name label with the horse that was really on the card.
    const int32_t first = menu->Get_RHList().front().Get_ID();
    EXPECT_EQ(first, rm->Get_HorseList().front()->Get_ID());

    ASSERT_NO_FATAL_FAILURE(press("WI_08002"));
    // Both conditions are waited for together, as the change of pages is complete only when the
    // new page is active and the old one is not.
    ASSERT_TRUE(Run([&] { return open(C::ZR_FORM_STALL_ACTIVE) && !open(C::ZR_FORM_STALL_MENU); }));
    EXPECT_EQ(rm->Get_SelID(), first);
    EXPECT_EQ(*d.Text("LA_08101"), rm->Get_HorseByID(first)->Get_HorseData()->stHorseName);

    ASSERT_NO_FATAL_FAILURE(press("BU_08100"));
    ASSERT_TRUE(Run([&] { return open(C::ZR_FORM_STALL_MENU) && !open(C::ZR_FORM_STALL_ACTIVE); }));
}

// ---------------------------------------------------------------- periphery screens
// The default world's histories, titles, offers and profile over loopback.

class NetPeriphery : public NetStableWorld {
protected:
    // Gui is set last. After a fatal failure in SetUp googletest skips the test body, so no test
    // runs with a null Gui.
    void SetUp() override {
        NetStableWorld::SetUp();
        std::string err;
        ASSERT_TRUE(World.load(zrtools::StableWorld::defaultWorld(), &err)) << err;
        ASSERT_NO_FATAL_FAILURE(Login());
        Gui = OM->Get_GUIManager();
    }
    bool Open(int32_t id) { return Gui->Get_Form(id)->Get_Active(); }
    // Calls the form's handler directly, without a pointer press or a button object, and returns
    // whether the form accepted the id. The sound flag is dropped.
    bool Click(int32_t form, int32_t id) {
        bool b = false;
        return Gui->Get_Form(form)->On_ButtonClick(nullptr, id, b);
    }
    // A missing label and a blank one both give an empty string, so a check for "" cannot tell
    // them apart. With a row given, the search is for that row's label, which is needed because
    // rows repeat the same ids.
    std::string Text(int32_t form, int32_t id, plat::Node* row = nullptr) {
        auto* l = Gui->Get_Form(form)->Find_Label(id, row);
        return l ? l->getText() : "";
    }
    zrGUIManager* Gui = nullptr;
};

TEST_F(NetPeriphery, AnOpeningAsksTheHistoryAndTheFourRepliesFillTheGroups) {
    auto* page = dynamic_cast<zrFormHorseHistory*>(Gui->Get_Form(C::ZR_FORM_HORSE_HISTORY));
    auto* rm = OM->Get_RHorseManager();
    ASSERT_TRUE(page && !rm->Get_HorseList().empty());
    // The horse is set before the page is displayed, because the opening itself sends the history
    // request.
    page->Set_Horse(C::ZR_FORM_STALL_ACTIVE, rm->Get_HorseList().front().get());
    Gui->Display(C::ZR_FORM_HORSE_HISTORY, true);
    // Label ids step by ten for each group: the first label of group 2 is 9001 + 20 = 9021.
    auto cell = [&](int g, int i) {
        return Text(9000, 9001 + 10 * g, page->Get_List(g)[size_t(i)].Get_Object());
    };
    // The wait covers groups 1 to 3, including the tenth row of group 3, before group 4 is checked
    // to be blank.
    ASSERT_TRUE(
        Run([&] { return cell(2, 0) == "Autumn Cup" && cell(1, 0) == "Spring Plate" && cell(3, 9) != ""; }));
    EXPECT_EQ(cell(4, 0), "");
    EXPECT_EQ(Text(9000, 9012, page->Get_List(1)[1].Get_Object()), "5th");
}

TEST_F(NetPeriphery, TitlesAreListedAndOneIsPutInUse) {
    auto* page = dynamic_cast<zrFormTitle*>(Gui->Get_Form(C::ZR_FORM_TITLE));
    ASSERT_NE(page, nullptr);
    // This road skips the patch step: the title table goes in by hand.
    const auto table = zrcontent::Make_Table(zrcontent::Table_Rows().at("zrTitleInfo.bytes"));
    ASSERT_TRUE(OM->Get_FileManager()->Write_File(table, 0, "zrTitleInfo.bytes"));
    ASSERT_TRUE(OM->Get_TitleManager()->Load_Title());
    Gui->Display(C::ZR_FORM_TITLE, true);
    ASSERT_TRUE(Run([&] { return page->Get_List().size() == 3; }));
    EXPECT_EQ(page->Get_TitleNo(), 1001);
    // Centring a row selects it; the button then puts the selected title in use. The third row is
    // title 1002, while the page opened on 1001.
    page->_CB_Center(page->Get_List()[2].Get_Object());
    EXPECT_TRUE(Click(C::ZR_FORM_TITLE, 6201));
    ASSERT_TRUE(Run([&] { return OM->Get_CharManager()->Get_PData()->iTitleNo == 1002; }));
    EXPECT_EQ(Text(300, 300), "Track Master");
    // The wait box of the first request has to be gone before the next request is sent.
    EXPECT_TRUE(Run([&] { return !OM->Get_MessageManager()->Is_Wait(); }));
    // A title the player does not own is refused and changes nothing.
    zrFormSteps::Send(C::ZRC_CHAR_TITLE_SELECT, 1500);
    // The refusal text marks the moment the reply has been handled. Only after that does an
    // unchanged title number prove anything.
    ASSERT_TRUE(Run(
        [&] { return OM->Get_MessageManager()->Get_Text() == "This action is not available right now."; }));
    EXPECT_EQ(OM->Get_CharManager()->Get_PData()->iTitleNo, 1002);
}

TEST_F(NetPeriphery, AnOfferReachesTheJockeyButtons) {
    auto* page = dynamic_cast<zrFormJockeySelect*>(Gui->Get_Form(C::ZR_FORM_JOCKEY_SELECT));
    ASSERT_NE(page, nullptr);
    Gui->Display(C::ZR_FORM_JOCKEY_SELECT, true);
    OM->Get_JockeyManager()->Load_Jockey(7, 12);
    ASSERT_TRUE(Run([&] { return page->Get_Jockey().size() == 5; }));
    EXPECT_TRUE(page->Find_Grid(15001)->node()->activeSelf());
    char pic[8];
    // Sprite names are the jockey number padded to four digits, so jockey 7 would be "0007".
    std::snprintf(pic, sizeof pic, "%04d", page->Get_Jockey()[0]);
    EXPECT_EQ(page->Find_Sprite(15005)->sprite, pic);
}

TEST_F(NetPeriphery, AProfileOpensTheCardAndItsInvitationsAreAnswered) {
    auto* mm = OM->Get_MessageManager();
    // The server pushes the profile without a request, and its arrival alone opens the card.
    ASSERT_TRUE(World.history().pushProfile(601));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_CHAR_INFO) && Text(13800, 13801) == "Rival"; }));
    EXPECT_TRUE(Click(C::ZR_FORM_CHAR_INFO, 13803));
    // The two invitations end differently: after the first the card stays open, after the second
    // it closes. The wait box must be closed as well, so that the text read is the reply's.
    ASSERT_TRUE(Run([&] { return !mm->Is_Wait() && mm->Get_Text() == "The invitation has been sent."; }));
    EXPECT_TRUE(Open(C::ZR_FORM_CHAR_INFO));
    EXPECT_TRUE(Click(C::ZR_FORM_CHAR_INFO, 13802));
    ASSERT_TRUE(Run([&] { return !mm->Is_Wait() && mm->Get_Text() == "Your invitation has been sent."; }));
    ASSERT_TRUE(Run([&] { return !Open(C::ZR_FORM_CHAR_INFO); }));
}

}  // namespace
