// The stable page on the interface scene: state badges by the server clock,
// an empty race list, sorting, centring, card pictures, the breeding mode and
// the card icons' render, read and unload rules.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrCacheManager.h"
#include "core/zrFileManager.h"
#include "core/zrProfile.h"
#include "core/zrSetting.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Resources.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiPopupList.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTexture.h"
#include "stable/zrBHorseManager.h"
#include "stable/zrFormStallMenu.h"
#include "stable/zrRHorseManager.h"
#include "tests/stable/HorseFixture.h"
#include "tests/stable/StableFixture.h"
#include "tests/support/Harness.h"
#include "ui/zrTextureManager.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;
using zr::test::Horse;
namespace fs = std::filesystem;

// Reads the stable page through its two carousels, one for race horses and one for breeding
// horses. Race and Breed send a list, the page builds a card node for every horse, and the helpers
// look inside those nodes by child name. A rebuild replaces the nodes, so tests call Card(i) again
// after each change and hold on to an old pointer just to show that a card was or was not rebuilt.
class StallMenuTest : public zr::test::StableFixture {
protected:
    void SetUp() override {
        StableFixture::SetUp();
        OM->Get_Profile()->Set_Sort(0);
        OM->Get_RHorseManager()->ReLoad();
        Menu = static_cast<zrFormStallMenu*>(GUI->Get_Form(C::ZR_FORM_STALL_MENU));
        ASSERT_NE(Menu, nullptr);
        Take();
    }
    plat::Node* Card(size_t i) { return Menu->Get_RHList().at(i).Get_Object().get(); }
    plat::Node* BCard(size_t i) { return Menu->Get_BHList().at(i).Get_Object().get(); }
    // Accepts a missing card or child and gives null for either, so a lookup that fails shows up
    // as a null result here rather than as a crash inside the helper.
    static plat::UiSprite* Sprite(plat::Node* c, const char* name) {
        plat::Node* n = c ? c->findChild(name) : nullptr;
        return n ? n->getComponent<plat::UiSprite>() : nullptr;
    }
    static bool On(plat::Node* c, const char* name) {
        plat::Node* n = c ? c->findChild(name) : nullptr;
        return n && n->activeSelf();
    }
    // "race", "ready", "join", "green" (dot and label) or "none".
    static std::string Badge(plat::Node* c) {
        // The picture badge is looked at first and its sprite name is the state. Green has no
        // picture of its own and needs both the label and the green dot, so the label alone counts
        // as none.
        if (On(c, "PN_08013")) return Sprite(c, "PN_08013")->sprite;
        if (On(c, "LA_08023") && Sprite(c, "PN_08011")->sprite == "green_dot") return "green";
        return "none";
    }
    std::string Label(int32_t id) {
        auto* l = Menu->Find_Label(id);
        // A missing label gives "(none)", which keeps it apart from one that exists but is empty.
        return l ? l->getText() : "(none)";
    }
    std::vector<int32_t> Ids(const std::vector<zrHObject>& l) {
        std::vector<int32_t> out;
        for (auto& o : l) out.push_back(o.Get_ID());
        return out;
    }
    zrFormStallMenu* Menu = nullptr;
};

// Server second minus iWorkTime decides the badge; the pass runs about every
// 2 s of tick count while the page shows, and on code 71.
TEST_F(StallMenuTest, BadgesFollowTheServerClock) {
    // Time runs from before the start to after the finish. A start 11 s ahead is still "ready"; at
    // 9 s ahead the race badge is up, and it stays through 299 s. From 300 s the training state
    // decides: a trained horse may join again, an untrained one gets the green dot.
    const struct {
        int32_t iRel;  // server second - iWorkTime
        int iTrain;
        const char* badge;
    } cases[] = {{-11, 1, "ready"}, {-9, 1, "race"}, {299, 1, "race"}, {300, 1, "join"}, {300, 0, "green"}};
    std::vector<plat::Json> horses;
    // Ages rise with the index and the carousel puts younger horses first, so card i belongs to
    // row i.
    for (int i = 0; i < 5; ++i) horses.push_back(Horse(100 + i, 36 + i, 50, 1000, 0, cases[i].iTrain));
    Race(horses);
    Show(C::ZR_FORM_STALL_MENU, true);
    // Horses are stored by id; give each its work time relative to now.
    auto* rm = OM->Get_RHorseManager();
    // More than two seconds of ticks, so the Update below is due for a badge pass. The work times
    // are set after the wait, otherwise the two seconds would move rows such as -11 and 299 across
    // their limits.
    H().advance(2100);
    for (int i = 0; i < 5; ++i)
        rm->Get_HorseByID(100 + i)->Get_HorseData()->iWorkTime = Now() - cases[i].iRel;
    GUI->Update();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Badge(Card(size_t(i))), cases[i].badge) << cases[i].iRel;

    // Not before the next two seconds: a change shows only on the next pass or on 71.
    H().advance(500);
    // Horse 100 jumps from 11 s before its start to 300 s after it. The Update just below comes
    // too early for a pass and leaves "ready"; the refresh code does the pass at once and gives
    // "join".
    rm->Get_HorseByID(100)->Get_HorseData()->iWorkTime = Now() - 300;
    GUI->Update();
    EXPECT_EQ(Badge(Card(0)), "ready");
    GUI->On_Action(C::ZRA_RF_STALL_STATE, 0, nullptr);
    EXPECT_EQ(Badge(Card(0)), "join");
}

TEST_F(StallMenuTest, EmptyRaceListHidesTheViewAndSliderAndKeepsTheCounter) {
    Race({Horse(1), Horse(2)});
    EXPECT_EQ(Label(8016), "[ffff00]1[-][eeeeee]/[-]2");
    // With no horse left the view and its slider are hidden, but the counter is not rewritten: it
    // still reads 1 of 2 from the list before.
    Race({});
    EXPECT_TRUE(Menu->Get_RHList().empty());
    plat::Node* sv = zrObjectManager::Find<plat::UiScrollView>("SV_08001")->node();
    EXPECT_FALSE(sv->activeSelf());
    EXPECT_FALSE(Menu->Find_Slider(8001, nullptr, true)->node()->activeSelf());
    EXPECT_EQ(Label(8016), "[ffff00]1[-][eeeeee]/[-]2");
}

TEST_F(StallMenuTest, SortingKeepsTheChoiceUnsavedAndRebuildsOnlyTheRaceCarousel) {
    // ages 40, 30, 50; scores 10, 30, 20
    Race({Horse(1, 40, 10), Horse(2, 30, 30), Horse(3, 50, 20)});
    Breed({Horse(7, 60, 0, 1000, 0, 1, 1)});
    // Sort 0 is by age, youngest first: 30, 40, 50 gives horses 2, 1, 3. Sort 1 below is by score,
    // lowest first: 10, 20, 30 gives 1, 3, 2.
    EXPECT_EQ(Ids(Menu->Get_RHList()), (std::vector<int32_t>{2, 1, 3}));
    auto* pl = zrObjectManager::Find<plat::UiPopupList>("PL_08099").get();
    ASSERT_NE(pl, nullptr);
    plat::Node* first = Card(0);
    plat::Node* breed = BCard(0);
    // Choosing the order already in use must not rebuild anything, which the unchanged card
    // pointer shows.
    pl->Select(0);  // in use: nothing
    EXPECT_EQ(Card(0), first);
    pl->Select(1);
    EXPECT_EQ(OM->Get_Profile()->Get_Sort(), 1);
    EXPECT_EQ(Ids(Menu->Get_RHList()), (std::vector<int32_t>{1, 3, 2}));
    EXPECT_NE(Card(0), first);
    // The breeding carousel has no sort of its own, so its card must be the very same node after
    // the race cards were replaced.
    EXPECT_EQ(BCard(0), breed);
}

TEST_F(StallMenuTest, CentringPlaysOnlyForANewCardAndMovesTheCounter) {
    Race({Horse(1, 30), Horse(2, 40), Horse(3, 50)});
    GUI->On_Action(C::ZRA_RF_RACE_HORSE, 0, nullptr);  // the centre marks of a code rebuild
    ASSERT_EQ(Menu->Get_RCenter(), Card(0));
    auto* center = zrObjectManager::Find<plat::UiCenterOnChild>("SV_08001").get();
    Take();
    // Centring the card that is already in the middle is silent. The sound and the counter belong
    // to a change of card.
    center->centerOn(Card(0));
    EXPECT_EQ(Take(), V{});
    center->centerOn(Card(2));
    EXPECT_EQ(Take(), V{"sound 9"});
    // The index counts from 1: the card at position 2 is number 3, as the counter shows it.
    EXPECT_EQ(Menu->Get_RHIndex(), 3);
    EXPECT_EQ(Label(8016), "[ffff00]3[-][eeeeee]/[-]3");
    EXPECT_EQ(Label(8001), "H3");
    // The centred card is raised so that it is drawn over its neighbours, and the card that lost
    // the centre must be back at 399, or two cards would compete for the front.
    EXPECT_EQ(Card(2)->getComponent<plat::UiWidget>()->depth, zrFormStallMenu::CENTER_DEPTH - 1);
    EXPECT_EQ(Card(0)->getComponent<plat::UiWidget>()->depth, 399);
    // Fewer horses: the counter keeps the old position over the new count.
    Race({Horse(1, 30)});
    // Just the total is written anew here, so the position 3 now stands over a count of 1.
    EXPECT_EQ(Label(8016), "[ffff00]3[-][eeeeee]/[-]1");
}

TEST_F(StallMenuTest, CardPicturesByLevelAndSex) {
    plat::Json lv0 = Horse(1);
    lv0["level"] = 0;
    plat::Json lv3 = Horse(2, 40);
    lv3["level"] = 3;
    Race({lv0, lv3});
    Breed({Horse(5, 60, 0, 1000, 0, 1, 0), Horse(6, 70, 0, 1000, 0, 1, 1)});
    // Sprite numbers start at 1 and the values at 0, so level 0 is card_01 and level 3 is card_04.
    // Breeding cards go by sex instead, again one higher: sex 1 gives card_retire_02 and gender_2.
    EXPECT_EQ(Card(0)->getComponent<plat::UiSprite>()->sprite, "card_01");
    EXPECT_EQ(Card(1)->getComponent<plat::UiSprite>()->sprite, "card_04");
    EXPECT_EQ(BCard(0)->getComponent<plat::UiSprite>()->sprite, "card_retire_01");
    EXPECT_EQ(BCard(1)->getComponent<plat::UiSprite>()->sprite, "card_retire_02");
    EXPECT_EQ(Sprite(BCard(1), "PN_08014")->sprite, "gender_2");
}

TEST_F(StallMenuTest, BreedingModeHidesSortAndGaugeAndIgnoresTheSexCode) {
    Race({Horse(1)});
    Breed({Horse(5, 60, 0, 1000, 0, 1, 1)});
    Take();
    Show(C::ZR_FORM_STALL_MENU, true);
    // The number after the slash is the mode: 0 when the page opens on the race horses, 1 after
    // button 8001 switches to the breeding horses.
    EXPECT_EQ(Take(), V{"rf 75/0"});
    EXPECT_TRUE(Menu->Find_Panel(8099)->node()->activeSelf());
    bool bSound = false;
    ASSERT_TRUE(Menu->On_ButtonClick(nullptr, 8001, bSound));
    EXPECT_EQ(Menu->Get_Mode(), 1);
    EXPECT_EQ(Take(), V{"rf 75/1"});
    EXPECT_FALSE(Menu->Find_Panel(8099)->node()->activeSelf());
    EXPECT_FALSE(Menu->Find_Slider(8003, nullptr, true)->node()->activeSelf());
    EXPECT_FALSE(Menu->Find_Slider(8004, nullptr, true)->node()->activeSelf());
    EXPECT_EQ(Label(8001), "H5");
    OM->Get_RHorseManager()->Set_SelID(1);
    // The record changes to sex 2, but in the breeding mode the refresh is ignored, so the race
    // card still shows gender_1, the picture for sex 0.
    OM->Get_RHorseManager()->Get_HorseByID(1)->Get_HorseData()->iSex = 2;
    GUI->On_Action(C::ZRA_RF_HORSE_SEX, 1, nullptr);
    EXPECT_EQ(Sprite(Card(0), "PN_08012")->sprite, "gender_1");
}

TEST_F(StallMenuTest, ARaceCardSelectsItsHorseAndOpensTheHorsePage) {
    Race({Horse(1, 30), Horse(2, 40)});
    Show(C::ZR_FORM_STALL_MENU, true);
    bool bSound = false;
    // The horse is found through the card that owns the button. Without one the press is still
    // reported as handled, but no horse is selected and the page stays.
    EXPECT_TRUE(Menu->On_ButtonClick(nullptr, 8002, bSound));  // no card: nothing
    EXPECT_TRUE(Open(C::ZR_FORM_STALL_MENU));
    // Card 1 holds the older horse, id 2. It is selected and the horse page takes the place of the
    // stable page, so that page opens on the right horse.
    EXPECT_TRUE(Menu->On_ButtonClick(Card(1)->getComponent<plat::UiButton>(), 8002, bSound));
    H().advance(300);
    EXPECT_EQ(OM->Get_RHorseManager()->Get_SelID(), 2);
    EXPECT_FALSE(Open(C::ZR_FORM_STALL_MENU));
    EXPECT_TRUE(Open(C::ZR_FORM_STALL_ACTIVE));
}

// Icons on a documents folder holding the coat layers; no inventory, so an icon
// shows the record's own items.
class StallIconTest : public StallMenuTest {
protected:
    void SetUp() override {
        // The process id keeps test programs that run side by side out of each other's folder.
        // Leftovers of an earlier run are removed first, since an old icon file would be read
        // instead of rendered.
        docs = fs::temp_directory_path() / ("zr_stall_icons_" + std::to_string(::getpid()));
        fs::remove_all(docs);
        fs::copy(plat::test::repoRoot() + "/assets/textures", docs, fs::copy_options::recursive);
        StallMenuTest::SetUp();
        // Replaced after the base SetUp, which has the managers in place by then, and before any
        // list is sent, so that the first icons already go to the test folder.
        OM->Replace_Manager(zrObjectManager::SLOT_File,
                            std::make_unique<zrFileManager>(zrFileManager::Platform::IOS, docs.string()));
        OM->Replace_Manager(zrObjectManager::SLOT_ChItem, std::make_unique<zrIManager>());
        OM->Get_Setting()->iHorseIconSize = 64;
        OM->Get_CacheManager()->Create(256);
        OM->Get_TextureManager()->Create_Tex();
        OM->Get_TextureManager()->ReLoad();
        // Without the camera no icon can be rendered and the tests below would check the wrong
        // path. TearDown runs even if this fails, so the folder is still removed.
        ASSERT_NE(OM->Get_TextureManager()->Get_Camera(), nullptr);
    }
    void TearDown() override { fs::remove_all(docs); }
    static plat::Json Coat(int id, int age) {
        plat::Json j = Horse(id, age);
        for (const char* k : {"hair", "tail", "head", "leg"}) j[k] = 1;
        j["skin"] = 1001;
        return j;
    }
    // A running total for the engine, so tests compare it before and after a step and not with a
    // fixed number.
    int Unloads() { return plat::Engine::current()->resources().unloadCalls(); }
    fs::path docs;
};

TEST_F(StallIconTest, IconsAreWrittenOnTheFirstBuildAndReadOnTheNext) {
    // No icon file exists yet, so both are rendered and saved under the horse's id.
    Race({Coat(1, 30), Coat(2, 40)});
    for (int id : {1, 2})
        EXPECT_TRUE(fs::exists(docs / ("Texture/Icon/horse_" + std::to_string(id) + ".png")));
    EXPECT_NE(Card(0)->findChild("TE_08001")->getComponent<plat::UiTexture>()->getMainTexture(), nullptr);
    // Without the icon camera nothing could be rendered: the second build reads the files.
    plat::Engine::current()->destroyImmediate(zrObjectManager::Find<plat::Node>("CA_08003").get());
    // The texture manager holds on to the camera it found earlier; it has to look again before it
    // notices that the node is gone.
    OM->Get_TextureManager()->ReLoad();
    ASSERT_EQ(OM->Get_TextureManager()->Get_Camera(), nullptr);
    Errors.clear();
    Race({Coat(1, 30), Coat(2, 40)});
    // Rendering is impossible by now, so an empty error list together with a picture on the card
    // means that the files were read.
    EXPECT_EQ(Errors, V{});
    EXPECT_NE(Card(1)->findChild("TE_08001")->getComponent<plat::UiTexture>()->getMainTexture(), nullptr);
    // A horse with no file and no camera: no picture, one line per rebuild.
    Race({Coat(3, 30), Coat(4, 40)});
    // Both horses lack a file, yet a single line is logged, and it names horse 3, the younger one
    // and so the first card.
    EXPECT_EQ(Errors, V{"Save_IconFile no icon id=3"});
    EXPECT_EQ(Card(0)->findChild("TE_08001")->getComponent<plat::UiTexture>()->getMainTexture(), nullptr);
}

TEST_F(StallIconTest, BelowEightyMegabytesAssetsUnloadAfterTheFourthIcon) {
    const struct {
        int iMB;
        int iUnloads;
    } cases[] = {{64, 3}, {512, 1}};
    int id = 10;
    for (auto& c : cases) {
        // Works on a copy of the device profile, so graphics memory is the one property that
        // differs between the rows.
        plat::DeviceProfile d = plat::Engine::current()->device();
        d.graphicsMemoryMB = c.iMB;
        plat::Engine::current()->setDevice(d);
        std::vector<plat::Json> five;
        // The ids run on across the rows, 10 to 14 and then 15 to 19. Reusing them would let the
        // second row read the first row's files, and nothing would be rendered or unloaded.
        for (int i = 0; i < 5; ++i) five.push_back(Coat(id++, 30 + i));
        const int before = Unloads();
        Race(five);
        EXPECT_EQ(Unloads() - before, c.iUnloads) << c.iMB;
        // Read back from the files: nothing rendered, nothing unloaded.
        const int again = Unloads();
        GUI->On_Action(C::ZRA_RF_RACE_HORSE, 0, nullptr);
        EXPECT_EQ(Unloads(), again) << c.iMB;
    }
}

}  // namespace
