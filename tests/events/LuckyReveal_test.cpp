// The draw reveal forms and the ten-draw result: the box's states stepped
// from the clips, the card faces, the balances taken, and the turning of ten
// cards with the prize message's pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "breeding/zrFormMarketMenu.h"
#include "core/CommonForms.h"
#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "events/zrFormLuckyResult.h"
#include "events/zrLuckyReveal.h"
#include "events/zrTutorialManager.h"
#include "platform/engine/Node.h"
#include "platform/io/Json.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrCharManager.h"
#include "tests/breeding/ItemFixture.h"
#include "ui/zrBGManager.h"
#include "ui/zrCBManager.h"
#include "ui/zrFormBG.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;

// Pins the order in which the card back is chosen. A "msg" other than 0 wins first:
// {"msg":1,"sex":0} gives "rare_03". After that a horse is judged by "sex" alone, so item_no 9000
// with sex 0 stays "rare_01", while an item is judged by its number: 8000 is still "rare_01" and
// 8001 is the first tested number with "rare_02". A prize without keys falls to "rare_01".
TEST(LuckyRarityTest, MessageThenSexOrHighItemNumber) {
    const struct {
        const char* prize;
        bool horse;
        const char* back;
    } cases[] = {
        {R"({"msg":1,"sex":0})", true, "rare_03"},        {R"({"msg":2,"item_no":1})", false, "rare_03"},
        {R"({"msg":0,"sex":1})", true, "rare_02"},        {R"({"sex":2})", true, "rare_02"},
        {R"({"sex":0,"item_no":9000})", true, "rare_01"}, {R"({"item_no":8001})", false, "rare_02"},
        {R"({"item_no":8000})", false, "rare_01"},        {R"({})", false, "rare_01"},
    };
    // The parsed value is dereferenced without a check, so each literal in the table has to be
    // valid JSON.
    for (const auto& c : cases)
        EXPECT_EQ(zrLuckyReveal::Rarity(*plat::parseJson(c.prize), c.horse), c.back) << c.prize;
}

// Drives the real forms through their public entry points. Draw delivers a reply and opens a form,
// Step lets time pass, Press taps a button, and Take returns the log of sounds, sends and refresh
// codes while emptying it. A count therefore covers just what happened since the previous Take.
class LuckyRevealTest : public zr::test::ItemFixture {
protected:
    // The base set-up comes first because the draw menu's loading needs its managers. The closing
    // Take throws away what loading logged, so a test starts with an empty log.
    void SetUp() override {
        ItemFixture::SetUp();
        zrFormMarketMenu::Load_LuckyDraw();
        Take();
    }
    // The cast is unchecked: id has to name one of the three reveal forms (horse, pitem, citem).
    zrLuckyReveal* Reveal(int32_t id) { return static_cast<zrLuckyReveal*>(GUI->Get_Form(id)); }
    zrFormLuckyResult* Result() {
        return static_cast<zrFormLuckyResult*>(GUI->Get_Form(C::ZR_FORM_LUCKY_RESULT));
    }
    // Game time in frames of stepUs (20 ms unless told): the forms' Update, then
    // the due callbacks.
    void Step(int ms, int64_t stepUs = 20000) {
        // Whole milliseconds: 20000 gives 20, and a fraction is cut. stepUs must be at least 1000,
        // otherwise stepMs is 0 and the loop below never ends.
        const int stepMs = int(stepUs / 1000);
        for (int t = 0; t < ms; t += stepMs) {
            // The last round is shortened so that the requested times add up to ms: Step(50) asks
            // for 20, 20 and 10.
            H().advance(std::min(stepMs, ms - t), stepUs);
            GUI->Update();
            OM->Get_CBManager()->Fixed_Update();
        }
    }
    // A reply as the menu hands it on: the data code, then the form opened.
    void Draw(int32_t code, int32_t form, const std::string& text) {
        // The data goes in before Display, so the form opens on the new prizes. The text is passed
        // by address and has to live until the call returns.
        GUI->On_Action(code, 0, &text);
        GUI->Display(form, true);
        // One round gives the opened form its first update; the box is still dropping afterwards,
        // in state 0.
        Step(20);
    }
    plat::Node* Node(zrIFormBase* f, const std::string& name) {
        return zrIFormBase::Find_Object(f->Get_FormNode(), name);
    }
    // Asks for the whole chain of parents, so a part of a closed form counts as not active even if
    // its own switch is on. A name that is not found also gives false.
    bool Active(zrIFormBase* f, const std::string& name) {
        plat::Node* n = Node(f, name);
        return n && n->activeInHierarchy();
    }
    // Looks for the card first and for the part beneath it, because the cards share part names
    // such as "card_back". An absent card or part gives an empty string; a part that is found must
    // carry a sprite.
    std::string Face(zrIFormBase* f, const std::string& card, const char* part) {
        plat::Node* c = Node(f, card);
        plat::Node* p = c ? zrObjectManager::FindEx(part, plat::Handle<plat::Node>(c)).get() : nullptr;
        return p ? p->getComponent<plat::UiSprite>()->sprite : "";
    }
    // True while the clip runs, so it has to be asked soon after the turn; a clip that has ended
    // no longer counts.
    bool Opening(zrIFormBase* f, const std::string& card) {
        return Node(f, card)->getComponent<plat::UiClipPlayer>()->isPlaying("card_open");
    }
    // rfind with position 0 can match at the start only, which makes it a prefix test. Callers end
    // a code with "/" where a longer number could begin with the same digits.
    int Count(const V& log, const std::string& prefix) {
        int n = 0;
        for (auto& e : log) n += e.rfind(prefix, 0) == 0;
        return n;
    }
};

// Walks one draw from drop to close. The box is in state 1 after the drop, 5 once it is open and 6
// while it leaves; the horse form's close button has no effect before state 5.
TEST_F(LuckyRevealTest, SingleHorseDropsShakesOpensOnOneTapAndClosesInStateFiveOnly) {
    zrLuckyReveal* r = Reveal(C::ZR_FORM_LUCKY_HORSE);
    Draw(C::ZRA_RF_LUCKY_HORSE_DATA, C::ZR_FORM_LUCKY_HORSE,
         R"({"mode":0,"point":12,"free_point":3,"horse":[{"msg":0,"skin":4,"name":"Comet","sex":1}]})");
    // The two balances of the reply are added: 12 + 3 = 15.
    EXPECT_EQ(OM->Get_CharManager()->Get_Point(), 15);
    EXPECT_EQ(Face(r, "WI_03801", "card_back"), "rare_02");
    EXPECT_EQ(Face(r, "WI_03801", "card_front"), "icon_4");
    EXPECT_EQ(Face(r, "WI_03801", "icon01"), "CO_0023");
    EXPECT_EQ(r->Find_Label(3801)->getText(), "Comet");
    EXPECT_FALSE(Active(r, "BU_03801"));
    Step(1000);  // the drop ends
    EXPECT_EQ(r->Get_State(), 1);
    EXPECT_TRUE(Active(r, "BU_03801"));
    // Press reports the tap as handled although it changes nothing, so the state on the next line
    // is the real check.
    EXPECT_TRUE(Press(r, nullptr, 3802));  // not yet in state 5
    EXPECT_EQ(r->Get_State(), 1);
    // Clears the sounds of the drop, so the count below sees the taps alone.
    Take();
    EXPECT_TRUE(Press(r, nullptr, 3801));
    EXPECT_TRUE(Press(r, nullptr, 3801));  // the second tap is ignored
    EXPECT_EQ(Count(Take(), "sound 27"), 1);
    EXPECT_EQ(r->Get_Box()->getPlaying(), "treasure_ani02a");
    Step(1200);
    EXPECT_EQ(r->Get_State(), 5);
    EXPECT_TRUE(Opening(r, "WI_03801"));
    EXPECT_TRUE(Active(r, "BU_03802"));
    // "msg" is 0 in this prize, so the message panel stays hidden and the close button is offered.
    EXPECT_FALSE(Active(r, "IT_03801"));
    EXPECT_TRUE(Press(r, nullptr, 3802));
    EXPECT_EQ(r->Get_State(), 6);
    EXPECT_EQ(r->Get_Box()->getPlaying(), "treasure_ani02a_out");
    Step(900);
    EXPECT_FALSE(r->Get_Active());
    // The form is already closed 900 ms after the tap, but the request has not gone out yet. It is
    // sent within the next 200 ms, so code that runs on closing can't count on it.
    EXPECT_EQ(Count(Take(), "send 453/"), 0);
    Step(200);
    EXPECT_EQ(Count(Take(), "send 453/"), 1);
}

// With a message, state 5 comes first with neither panel nor close button, and the panel follows
// within a further second. Its own button, 3703, then starts the closing after a delay.
TEST_F(LuckyRevealTest, APrizeMessageReplacesTheCloseButtonAndItsButtonClosesLater) {
    zrLuckyReveal* r = Reveal(C::ZR_FORM_LUCKY_PITEM);
    Draw(C::ZRA_RF_LUCKY_PITEM_DATA, C::ZR_FORM_LUCKY_PITEM,
         R"({"mode":0,"point":1,"free_point":0,"pitem":[{"msg":1,"item_no":8001}]})");
    // Item 8001 alone would give "rare_02"; the message takes precedence.
    EXPECT_EQ(Face(r, "WI_03701", "card_back"), "rare_03");
    Step(1000);
    Press(r, nullptr, 3701);
    Step(1200);
    EXPECT_EQ(r->Get_State(), 5);
    EXPECT_FALSE(Active(r, "BU_03702"));
    EXPECT_FALSE(Active(r, "IT_03701"));
    Step(1000);
    EXPECT_TRUE(Active(r, "IT_03701"));
    EXPECT_TRUE(Press(r, nullptr, 3703));
    // Brackets the delay: still state 5 after 260 ms, state 6 after 260 + 60 = 320 ms.
    Step(260);
    EXPECT_EQ(r->Get_State(), 5);
    Step(60);
    EXPECT_EQ(r->Get_State(), 6);
}

// Both item forms number their buttons from the form id: id + 1 opens the box, id + 2 closes it.
// For the pitem form these are 3701 and 3702.
TEST_F(LuckyRevealTest, ItemFormsCloseInAnyStateAndASingleDrawWithoutPrizeStillGetsItsCloseButton) {
    for (int32_t f : {C::ZR_FORM_LUCKY_PITEM, C::ZR_FORM_LUCKY_CITEM}) {
        // The reply carries no prize list at all, yet the box has to reach state 5 and offer its
        // close button, or the player would be stuck on the form.
        zrLuckyReveal* r = Reveal(f);
        Draw(f == C::ZR_FORM_LUCKY_PITEM ? C::ZRA_RF_LUCKY_PITEM_DATA : C::ZRA_RF_LUCKY_CITEM_DATA, f,
             R"({"mode":0})");
        Step(1000);
        Press(r, nullptr, f + 1);
        Step(1200);
        EXPECT_EQ(r->Get_State(), 5) << f;
        EXPECT_TRUE(Active(r, "BU_0" + std::to_string(f + 2))) << f;
        // Hiding and drawing again puts the form back to state 0, which the early close below
        // needs.
        GUI->Display(f, false);
        Draw(f == C::ZR_FORM_LUCKY_PITEM ? C::ZRA_RF_LUCKY_PITEM_DATA : C::ZRA_RF_LUCKY_CITEM_DATA, f,
             R"({"mode":0})");
        // Unlike the horse form, an item form accepts its close button while the box is still
        // dropping.
        EXPECT_TRUE(Press(r, nullptr, f + 2));  // state 0
        EXPECT_EQ(r->Get_State(), 6) << f;
        GUI->Display(f, false);
    }
}

// Cash is read from text because it may exceed 32 bits, as 5000000000 does. Text with a stray
// character ("12x") and a plain number (5) are both refused, and "free_cash" of the same reply is
// still taken.
TEST_F(LuckyRevealTest, CashComesAsDecimalTextAndABadOneLeavesTheCash) {
    zrCharData* d = OM->Get_CharManager()->Get_PData();
    const struct {
        const char* text;
        int64_t cash;
        int32_t free;
    } cases[] = {
        {R"({"mode":0,"cash":"5000000000","free_cash":7})", 5000000000, 7},
        {R"({"mode":0,"cash":"12x","free_cash":8})", 77, 8},
        {R"({"mode":0,"cash":5,"free_cash":9})", 77, 9},
    };
    for (const auto& c : cases) {
        // Put back each round, since the first case overwrites it and the later ones expect 77 to
        // survive.
        d->iCash64 = 77;
        const std::string t = c.text;
        GUI->On_Action(C::ZRA_RF_LUCKY_CITEM_DATA, 0, &t);
        EXPECT_EQ(d->iCash64, c.cash) << c.text;
        EXPECT_EQ(d->iFreeCash, c.free) << c.text;
    }
}

// The form was neither given data nor opened here. The open code's first value picks the card: 7
// turns WI_04007 and leaves WI_04001 alone.
TEST_F(LuckyRevealTest, OpenCodesTurnTheCardInAnyState) {
    zrLuckyReveal* r = Reveal(C::ZR_FORM_LUCKY_CITEM);
    GUI->On_Action(C::ZRA_RF_LUCKY_CITEM_OPEN, 7, nullptr);
    EXPECT_TRUE(Opening(r, "WI_04007"));
    EXPECT_FALSE(Opening(r, "WI_04001"));
}

// Follows both forms through a ten-draw. The result form's state is the number of cards turned; a
// message with "msg" 1 stops the count until button 15202 is pressed, and button 15201 closes both
// forms once the state is 10.
TEST_F(LuckyRevealTest, TenDrawTurnsTenCardsPausesOnTheMessageAndClosesBothForms) {
    zrLuckyReveal* r = Reveal(C::ZR_FORM_LUCKY_PITEM);
    zrFormLuckyResult* res = Result();
    // Four prizes only; the third has its message; a second message "msg" 2 does not pause.
    Draw(C::ZRA_RF_LUCKY_PITEM_DATA, C::ZR_FORM_LUCKY_PITEM,
         R"({"mode":1,"point":0,"free_point":0,"pitem":[{"item_no":1001},{"item_no":8002},)"
         R"({"msg":1,"item_no":1003},{"msg":2,"item_no":1004}]})");
    EXPECT_EQ(Face(res, "WI_15203", "card_back"), "rare_03");
    EXPECT_EQ(Face(res, "WI_15202", "card_back"), "rare_02");
    Step(1000);
    Take();
    Press(r, nullptr, 3701);
    // The ten-draw opens with sound 28, where the single horse draw plays 27.
    EXPECT_EQ(Count(Take(), "sound 28"), 1);
    Step(1300);
    EXPECT_TRUE(res->Get_Active());
    EXPECT_EQ(r->Get_State(), 5);
    // The reveal form has opened its box but offers no close button, because the result form now
    // lies over it and takes over the closing.
    EXPECT_FALSE(Active(r, "BU_03702"));
    // Up to just before the first card in the longest frames; the cards' turns
    // follow their clips frame by frame, so from there on 20 ms frames.
    Step(1900, H().maxFrameMicros());
    EXPECT_EQ(res->Get_State(), 0);           // nothing before 2,000 ms
    EXPECT_TRUE(Press(res, nullptr, 15202));  // no message yet: nothing
    EXPECT_FALSE(res->Get_Stop());
    Step(3000);
    EXPECT_EQ(res->Get_State(), 3);
    // Three cards are turned and the third holds "msg" 1, so the count stands still although 3000
    // ms would have allowed more.
    EXPECT_TRUE(res->Get_Stop());
    EXPECT_TRUE(Active(res, "IT_15201"));
    V log = Take();
    EXPECT_EQ(Count(log, "rf 30/"), 3);
    EXPECT_EQ(Count(log, "sound 30"), 1);
    // The reveal form's own third card turns along with the result's. Its clip may have ended by
    // now, so a clip time above 0 is accepted as well.
    EXPECT_TRUE(Opening(r, "WI_03703") ||
                Node(r, "WI_03703")->getComponent<plat::UiClipPlayer>()->getTime() > 0);
    EXPECT_TRUE(Press(res, nullptr, 15201));  // before the tenth: nothing
    EXPECT_TRUE(res->Get_Active());
    EXPECT_TRUE(Press(res, nullptr, 15202));
    Step(6000);
    EXPECT_EQ(res->Get_State(), 10);
    // The log was emptied at the pause, so this counts the cards after it: 10 - 3 = 7. The fourth
    // card's "msg" 2 did not stop them, and the cards beyond the four prizes turn too.
    EXPECT_EQ(Count(Take(), "rf 30/"), 7);
    EXPECT_TRUE(Press(res, nullptr, 15201));
    // The delay of the result's close lies between 180 and 220 ms; the box starts to leave after
    // it.
    Step(180);
    EXPECT_EQ(r->Get_State(), 5);
    Step(40);
    EXPECT_EQ(r->Get_State(), 6);
    EXPECT_EQ(r->Get_Box()->getPlaying(), "treasure_ani01_out");
    Step(1000);
    EXPECT_FALSE(r->Get_Active());
    EXPECT_FALSE(res->Get_Active());
}

// On the last card the end of the count and the pause fall together. The panel must still come up,
// with the name from that prize in its label.
TEST_F(LuckyRevealTest, AMessageOnTheTenthCardStillShows) {
    zrFormLuckyResult* res = Result();
    std::string arr = "[";
    // Builds nine empty prizes and a tenth with the message, k == 9.
    for (int k = 0; k < 10; ++k)
        arr += std::string(k ? "," : "") + (k == 9 ? R"({"msg":1,"skin":3,"name":"Last"})" : "{}");
    const std::string t = R"({"mode":1,"horse":)" + arr + "]}";
    GUI->On_Action(C::ZRA_RF_LUCKY_HORSE_DATA, 0, &t);
    // The result form is opened directly; the horse form takes no part in this test.
    GUI->Display(C::ZR_FORM_LUCKY_RESULT, true);
    Step(8000);
    EXPECT_EQ(res->Get_State(), 10);
    EXPECT_TRUE(Active(res, "IT_15201"));
    EXPECT_EQ(res->Find_Label(15200)->getText(), "Last");
}

// Closing is called on the form itself, so no box has to be opened first. The tutorial moves
// between 440 and 540 ms after the close; with the tutorial off, or on the pitem form, the state
// stays as it was.
TEST_F(LuckyRevealTest, OnlyTheHorseCloseDuringTheTutorialMovesItOn500MsLater) {
    auto* cd = OM->Get_CharManager()->Get_PData();
    const struct {
        int32_t form, code;
        bool tutorial;
        int32_t next;
    } cases[] = {{C::ZR_FORM_LUCKY_HORSE, C::ZRA_RF_LUCKY_HORSE_DATA, true, 1},
                 {C::ZR_FORM_LUCKY_HORSE, C::ZRA_RF_LUCKY_HORSE_DATA, false, 0},
                 {C::ZR_FORM_LUCKY_PITEM, C::ZRA_RF_LUCKY_PITEM_DATA, true, 0}};
    for (const auto& c : cases) {
        OM->Get_TutorialManager()->Set_Tutorial(c.tutorial);
        const int32_t before = cd->iTuState;  // each step moves the state by one
        Draw(c.code, c.form, R"({"mode":0})");
        Reveal(c.form)->Close();
        Step(440);
        EXPECT_EQ(cd->iTuState, before) << c.form;
        Step(100);
        EXPECT_EQ(cd->iTuState, before + c.next) << c.form << " " << c.tutorial;
        EXPECT_FALSE(Reveal(c.form)->On_Escape());
        // Lets the closing run out before the next case, which may open the same form again.
        Step(1000);
    }
}

// The draw menu sets background 13. Opening or hiding a form above it must leave that number
// alone, or the menu would come back on the wrong picture.
TEST_F(LuckyRevealTest, RevealAndResultFormsKeepTheMenusBackground) {
    auto* bg = OM->Get_BGManager();
    bg->Create();
    GUI->Display(C::ZR_FORM_LUCKY_DRAW, true);
    // Fatal on purpose: without 13 as the starting value the comparisons in the loop would prove
    // nothing.
    ASSERT_EQ(bg->Get_FormBG()->Get_BGNo(), 13);
    for (int32_t f :
         {C::ZR_FORM_LUCKY_HORSE, C::ZR_FORM_LUCKY_PITEM, C::ZR_FORM_LUCKY_CITEM, C::ZR_FORM_LUCKY_RESULT}) {
        GUI->Display(f, true);
        EXPECT_EQ(bg->Get_FormBG()->Get_BGNo(), 13) << f;
        GUI->Display(f, false);
    }
}

// The message's button closes after a delay, so a second tap could start a second close, with
// another request and another tutorial step. Exactly one of each is allowed.
TEST_F(LuckyRevealTest, TwoTapsOnThePrizeMessageCloseOnceAndMoveTheTutorialOneStep) {
    auto* cd = OM->Get_CharManager()->Get_PData();
    plat::Json rows = plat::Json::array();  // steps with a message: none ends the tutorial
    for (int k = 1; k <= 20; ++k) rows.push_back({{"state", k}, {"tu", 21001}});
    OM->Get_TutorialManager()->Set_Table(rows);
    OM->Get_TutorialManager()->Set_Tutorial(true);
    zrLuckyReveal* r = Reveal(C::ZR_FORM_LUCKY_HORSE);
    Draw(C::ZRA_RF_LUCKY_HORSE_DATA, C::ZR_FORM_LUCKY_HORSE,
         R"({"mode":0,"horse":[{"msg":1,"skin":2,"name":"Star"}]})");
    Step(1000);
    Press(r, nullptr, 3801);
    // Covers the opening (1200 ms) and the wait for the message (up to 1000 ms more).
    Step(2300);
    ASSERT_TRUE(Active(r, "IT_03801"));
    const int32_t before = cd->iTuState;
    Take();
    EXPECT_TRUE(Press(r, nullptr, 3803));
    // Longer than the button's delay of at most 320 ms, so the second tap meets a box that is
    // already on its way out.
    Step(600);
    EXPECT_TRUE(Press(r, nullptr, 3803));  // the box is leaving
    // Long enough for a delayed second close to show up in the counts below.
    Step(3000);
    EXPECT_EQ(cd->iTuState, before + 1);
    EXPECT_EQ(Count(Take(), "send 453/"), 1);
    EXPECT_FALSE(r->Get_Active());
    // The next opening closes again.
    Draw(C::ZRA_RF_LUCKY_HORSE_DATA, C::ZR_FORM_LUCKY_HORSE, R"({"mode":0})");
    // The guard against a second close must be lifted by a new opening, or the form could not be
    // closed again.
    r->Close();
    EXPECT_EQ(r->Get_State(), 6);
}

}  // namespace
