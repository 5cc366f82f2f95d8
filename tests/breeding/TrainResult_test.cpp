// The training result on the interface scene: filled from the training reply while
// hidden, the horse's record and the player's cash taken from it, the bars of the
// training values, the weight and fatigue, and the stage put back on closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "breeding/zrFormTrainResult.h"
#include "breeding/zrTrainManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrConvert.h"
#include "core/zrSetting.h"
#include "events/zrTutorialManager.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrCharManager.h"
#include "stable/zrRHorseManager.h"
#include "tests/stable/HorseFixture.h"
#include "tests/stable/StableFixture.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;
using F = zrFormTrainResult;

// Holds one horse, number 7, as the selected one, and feeds replies to the hidden result form
// through the same action the game raises.
class TrainResultTest : public zr::test::StableFixture {
protected:
    void SetUp() override {
        StableFixture::SetUp();
        OM->Get_RHorseManager()->ReLoad();
        OM->Get_TrainManager()->ReLoad();
        std::vector<plat::Json> horses{zr::test::Horse(7)};
        // The horse must be in the record before it is selected and before a reply is filled in,
        // since Data() looks it up by its number without a null check.
        ASSERT_TRUE(Recv(C::ZRS_RACE_HORSE, 3,
                         plat::dumpJson(plat::Json{{"rhorse", plat::Json(std::move(horses))}})));
        OM->Get_RHorseManager()->Set_SelID(7);
        Result = static_cast<F*>(GUI->Get_Form(C::ZR_FORM_TRAIN_RESULT));
        ASSERT_NE(Result, nullptr);
        // Throws away what the set-up recorded, so the tests see only their own events.
        Take();
    }
    void Fill(const plat::Json& reply) {
        const std::string text = plat::dumpJson(reply);
        // The 7 passed here does not choose the horse. The form works on the selected one: with
        // the selection at 0 this same call ends in the error "h == null".
        GUI->On_Action(C::ZRA_RF_TRAIN_RESULT, 7, &text);
    }
    zrHorseData* Data() { return OM->Get_RHorseManager()->Get_HorseByID(7)->Get_HorseData(); }
    std::string Label(int32_t id) { return Result->Find_Label(id)->getText(); }
    float Slider(int32_t id) { return Result->Find_Slider(id)->getValue(); }
    plat::UiSprite* Sprite(int32_t id) { return Result->Find_Sprite(id); }
    // Reads the node's own flag, because the form is hidden while it is filled and none of its
    // sprites would count as active in the hierarchy.
    bool On(int32_t id) { return Sprite(id)->node()->activeSelf(); }
    F* Result = nullptr;
};

TEST_F(TrainResultTest, TrainingBarsShowTheNewValueAndItsChange) {
    // v is the value after the training and d its change. Sprite bar + 20 draws the change and bar
    // + 30 the arrow.
    struct Case {
        const char *value, *change;
        int32_t bar;
        float v, d;
        float slider, fill;
        const char* arrow;  // "" hidden
        const char* label;
    } cases[] = {
        {"hs", "s", 14702, 40.7f, 2.3f, 0.40f, 0.023f, "up", "40%"},
        {"hg", "g", 14703, 99, 3, 0.99f, 0.01f, "up", "99%"},  // capped at 100 - 99
        {"he", "e", 14704, 30, -5, 0.35f, 0.05f, "down", "30%"},
        {"hm", "m", 14705, 55.5f, 0, 0.555f, 0, "", "55%"},
        {"hp", "p", 14706, 12.9f, -0.4f, 0.13f, 0.004f, "down", "12%"},
        {"ht", "t", 14707, 100, 0.5f, 1, 0, "up", "100%"},
    };
    // After a gain the slider stands at the whole part of the new value: 40.7 gives 0.40. After a
    // loss it stands at the whole part of the old one: 12.9 + 0.4 = 13.3 gives 0.13, and the
    // change is drawn as 0.004. Without a change the fraction stays, as in 55.5 to 0.555. Labels
    // drop the fraction throughout.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Fill({{"mode", 0}, {c.value, c.v}, {c.change, c.d}});
        EXPECT_NEAR(Slider(c.bar), c.slider, 1e-5);
        EXPECT_NEAR(Sprite(c.bar + 20)->fill, c.fill, 1e-5);
        EXPECT_EQ(Label(c.bar), c.label);
        // The arrow follows the sign of the change and not the drawn width: at a value of 100 a
        // gain of 0.5 has no room left to fill, yet the arrow still points up.
        EXPECT_EQ(On(c.bar + 30), *c.arrow != 0);
        if (*c.arrow) {
            EXPECT_EQ(Sprite(c.bar + 30)->sprite, c.arrow);
            EXPECT_EQ(Sprite(c.bar + 20)->dwColour,
                      std::string(c.arrow) == "up" ? F::COLOUR_UP : F::COLOUR_DOWN);
        }
    }
}

TEST_F(TrainResultTest, ReplyFillsTheRecordWeightAndGrade) {
    // The lower weight and the standard weight come from the horse's record and not from the
    // reply. The weight text checked below needs both together with the new 474.
    Data()->iDMin = 1200;
    Data()->iStWeight = 470;
    // One reply with every group of keys. The cash is sent as text because it goes beyond 32 bits,
    // and the unknown key at the end must do no harm.
    Fill({{"mode", 1},
          {"cash", "12345678901"},
          {"free_cash", 40},
          {"hs", 41.5},
          {"he", 20},
          {"hp", 30},
          {"ht", 40},
          {"hg", 50},
          {"hm", 60},
          {"hw", 474},
          {"hf", 0},
          {"ss", 3},
          {"se", 4},
          {"sp", 5},
          {"st", 6},
          {"sg", 7},
          {"sm", 8},
          {"w", 2.6},
          {"bogus", 1}});
    const zrHorseData& d = *Data();
    EXPECT_FLOAT_EQ(d.fTrSpeed, 41.5f);
    EXPECT_FLOAT_EQ(d.fTrMud, 60);
    EXPECT_EQ(d.iWeight, 474);
    // An hf of 0 is a real value, the rested horse, and must be stored and not be taken for an
    // absent key.
    EXPECT_EQ(d.iFatigue, 0);
    EXPECT_EQ(d.iTsSpeed, 3);
    EXPECT_EQ(d.iTsMud, 8);
    auto* ch = OM->Get_CharManager()->Get_PData();
    EXPECT_EQ(ch->iCash64, 12345678901LL);
    EXPECT_EQ(ch->iFreeCash, 40);
    const V events = Take();
    // Paid and free cash both change, but the display is to be refreshed once for the pair.
    EXPECT_EQ(std::count(events.begin(), events.end(), "rf " + std::to_string(C::ZRA_RF_CASH_POINT) + "/0"),
              1);
    EXPECT_EQ(Label(14709), "474 lb");
    EXPECT_EQ(Label(14710), zrConvert::Get_WeString(1200, 474, 470));
    // 2.6 is cut to its whole part and not rounded, so the label reads 2.
    EXPECT_EQ(Label(14708), "2");
    EXPECT_EQ(Sprite(14706)->sprite, "up");
    // Exactly one of the four sprites may be on; mode 1 lights 14712.
    for (int32_t id = 14710; id <= 14713; ++id) EXPECT_EQ(On(id), id == 14712) << id;

    struct Case {
        int mode;
        int32_t sprite;
    } grades[] = {{0, 14711}, {1, 14712}, {5, 14713}};
    // Modes 0, 1 and 5 light 14711, 14712 and 14713 in turn. Each pass checks all four sprites, so
    // one left on from the reply before would be caught.
    for (const auto& g : grades) {
        Fill({{"mode", g.mode}});
        for (int32_t id = 14710; id <= 14713; ++id) EXPECT_EQ(On(id), id == g.sprite) << g.mode << " " << id;
    }
}

// The change is cut towards zero before anything is shown: -1.8 becomes -1 with an arrow, while
// 0.6 and -0.99 become 0 and show neither arrow nor text. -32768 is the lowest 16-bit value and
// still counts.
TEST_F(TrainResultTest, WeightChangeBelowOnePoundShowsNothing) {
    struct Case {
        double w;
        const char* arrow;  // "" hidden
        const char* label;
    } cases[] = {
        {0.6, "", ""}, {-1.8, "down", "-1"}, {-0.99, "", ""}, {1, "up", "1"}, {-32768, "down", "-32768"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        Fill({{"w", c.w}});
        EXPECT_EQ(On(14706), *c.arrow != 0);
        if (*c.arrow) {
            EXPECT_EQ(Sprite(14706)->sprite, c.arrow);
        }
        EXPECT_EQ(Label(14708), c.label);
    }
}

// Values no bar or label can show (beyond the percent scale, a change past a whole bar,
// a weight change past a 16-bit weight, a fatigue change past 32 bits, or text) read as
// absent: the record keeps its value, a change counts as none, and each out-of-range
// number is named in one error line.
TEST_F(TrainResultTest, OutOfRangeValuesReadAsAbsent) {
    // Fatigue arrives as a point in time, so the replies are built from the current second.
    const int64_t now = zrObjectManager::Get_Second();
    const struct {
        plat::Json reply;
        V named;
    } cases[] = {
        {{{"hs", -1e30}, {"s", -1e30}, {"w", -1e30}, {"f", -1e30}}, {"hs", "s", "w", "f"}},
        {{{"hs", 1e30}, {"s", 1e30}, {"w", 1e30}, {"f", 1e30}}, {"hs", "s", "w", "f"}},
        {{{"hs", 100.5}, {"s", 100.5}, {"w", 32768}, {"f", 3e9}}, {"hs", "s", "w", "f"}},
        {{{"hs", -0.5}, {"s", -100.5}, {"w", -32769}, {"f", -3e9}}, {"hs", "s", "w", "f"}},
        {{{"hs", "NaN"}, {"s", "NaN"}, {"w", "-1e30"}, {"f", "Infinity"}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(plat::dumpJson(c.reply));
        // Gives the record a known value of 40 first. The bad reply after it must leave that value
        // in the record, on the bar and in the label. The error list is emptied in between, so
        // only the bad reply's lines are counted.
        Fill({{"hs", 40}});
        Errors.clear();
        plat::Json reply = c.reply;
        reply["hf"] = now + 500;
        Fill(reply);
        EXPECT_FLOAT_EQ(Data()->fTrSpeed, 40);
        EXPECT_EQ(Label(14702), "40%");
        EXPECT_FLOAT_EQ(Slider(14702), 0.4f);
        EXPECT_FALSE(On(14732)) << "no change, no arrow";
        EXPECT_EQ(Label(14708), "");
        EXPECT_FALSE(On(14706));
        EXPECT_EQ(Label(14701), "100%");
        EXPECT_FALSE(On(14731));
        V named;
        // A key is taken as named only if its line appears exactly once, so a missing and a
        // repeated message both fail the comparison. The replies with text in place of numbers
        // expect no such line.
        for (const char* key : {"hs", "s", "w", "f"})
            if (std::count(Errors.begin(), Errors.end(),
                           std::string("Payload \"") + key + "\" = " + plat::dumpJson(c.reply[key]) +
                               " out of range, ignored") == 1)
                named.push_back(key);
        EXPECT_EQ(named, c.named);
    }
    // The ends of each range are shown.
    Fill({{"hs", 100}, {"s", -100}, {"w", -32768}, {"hf", now + 500}, {"f", -2147483648.0}});
    EXPECT_EQ(Label(14702), "100%");
    EXPECT_TRUE(On(14732));
    EXPECT_EQ(Label(14708), "-32768");
    EXPECT_TRUE(On(14731));
}

TEST_F(TrainResultTest, FatigueBarFromTheRestTime) {
    // The time is read once for all cases. A rest of 500 seconds draws as one half, so even one
    // second of drift would move the slider by 0.001, well beyond the tolerance of 1e-5.
    const int64_t now = zrObjectManager::Get_Second();
    struct Case {
        int64_t rest;  // hf - now; hf 0 when below 0
        double f;
        float slider, fill;
        const char* arrow;
        const char* label;
    } cases[] = {
        {-1, 300, 1, 0, "", "100%"},            // rested: a full bar whatever f says
        {500, 200, 0.7f, 0.2f, "down", "50%"},  // more tired
        {500, -100, 0.5f, 0.1f, "up", "50%"},   // rested by food
        {250, 0, 0.75f, 0, "", "100%"},
    };
    // The bar shows what is left, so 500 seconds of rest leave 0.5. With f at 200 the horse stood
    // at 0.7 before: the slider stays there, and the lost 0.2 is drawn over it with a down arrow.
    // With f at -100 the slider stands at the new 0.5, and the gained 0.1 is drawn with an up
    // arrow.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rest);
        Fill({{"hf", c.rest < 0 ? 0 : now + c.rest}, {"f", c.f}});
        EXPECT_NEAR(Slider(14701), c.slider, 1e-5);
        EXPECT_NEAR(Sprite(14721)->fill, c.fill, 1e-5);
        EXPECT_EQ(On(14731), *c.arrow != 0);
        if (*c.arrow) {
            EXPECT_EQ(Sprite(14731)->sprite, c.arrow);
        }
        EXPECT_EQ(Label(14701), c.label);
    }
    // No conversion without a positive ap_max: the bar full, one error line.
    OM->Get_Setting()->iApMax = 0;
    Errors.clear();
    // The same reply drew 0.7 and a down arrow in the table above, so the full bar here comes only
    // from ap_max being 0, by which nothing can be divided.
    Fill({{"hf", now + 500}, {"f", 200}});
    EXPECT_FLOAT_EQ(Slider(14701), 1);
    EXPECT_EQ(Label(14701), "100%");
    EXPECT_FALSE(On(14731));
    EXPECT_EQ(std::count(Errors.begin(), Errors.end(), "Recv_Result ap_max = 0"), 1);
}

TEST_F(TrainResultTest, AbsentCashKeepsThePlayersAndBadRepliesChangeNothing) {
    OM->Get_CharManager()->Set_Cash(5000, false);
    OM->Get_CharManager()->Set_FreeCash(70, false);
    // The reply has no cash keys. An absent key must not be read as 0, or the training would wipe
    // out the player's money.
    Fill({{"mode", 0}, {"hs", 33}});
    EXPECT_EQ(OM->Get_CharManager()->Get_PData()->iCash64, 5000);
    EXPECT_EQ(OM->Get_CharManager()->Get_PData()->iFreeCash, 70);
    EXPECT_FLOAT_EQ(Data()->fTrSpeed, 33);

    const std::string bad = "{\"hs\":";
    // First a text that breaks off, then no text at all. After both the record still holds the 33
    // of the last good reply.
    GUI->On_Action(C::ZRA_RF_TRAIN_RESULT, 7, &bad);
    GUI->On_Action(C::ZRA_RF_TRAIN_RESULT, 7, nullptr);
    EXPECT_FLOAT_EQ(Data()->fTrSpeed, 33);
    EXPECT_TRUE(Logged_Error("Recv_Result json error"));

    // Without a selected horse the whole reply is dropped. The cash of "1" is not taken either, so
    // the horse is looked up before the totals are set.
    OM->Get_RHorseManager()->Set_SelID(0);
    Fill({{"hs", 90}, {"cash", "1"}});
    EXPECT_TRUE(Logged_Error("Recv_Result h == null"));
    EXPECT_EQ(OM->Get_CharManager()->Get_PData()->iCash64, 5000);
}

TEST_F(TrainResultTest, SlotsArePackedAndClosingReturnsTheStageToStanding) {
    // Slots 1 and 2 are empty on purpose. The numbers behind them move up in their order and the
    // zeros go to the end.
    const int32_t slots[F::MAX_TRAIN] = {8002, 0, 0, 8101, 8402};
    Result->Set_TrainID(slots);
    // A null array leaves the slots as they are; the check below would find only zeros if it
    // cleared them.
    Result->Set_TrainID(nullptr);
    EXPECT_EQ(std::vector<int32_t>(Result->Get_TrainID(), Result->Get_TrainID() + F::MAX_TRAIN),
              (std::vector<int32_t>{8002, 8101, 8402, 0, 0}));
    // Only the three filled slots show a sprite. The third now holds 8402, whose picture is named
    // after its number.
    for (int k = 0; k < F::MAX_TRAIN; ++k) EXPECT_EQ(On(14701 + k), k < 3) << k;
    EXPECT_EQ(Sprite(14703)->sprite, "eq_8402");

    zrTrainManager* tm = OM->Get_TrainManager();
    auto close = [&](bool bEscape) {
        // Puts the stage into another state first, so that the standing pose and ground found
        // afterwards come from the closing.
        tm->Set_Train(7, false);
        Show(C::ZR_FORM_TRAIN_RESULT, true);
        Take();
        // The click handler may clear this flag to silence the usual click. The button does so and
        // plays its own sound. Escape never gets the flag, so it stays true, and the comparison
        // below covers both ways.
        bool bSound = true;
        EXPECT_TRUE(bEscape ? Result->On_Escape() : Result->On_ButtonClick(nullptr, 14700, bSound));
        EXPECT_NE(bSound, !bEscape);  // the button's click sound is replaced
        H().advance(300);
        EXPECT_FALSE(Result->Get_Active());
        EXPECT_EQ(tm->Get_Pose(), "horse_wait");
        EXPECT_EQ(tm->Get_Ground(), "stage_01");
        // The whole record is compared, so either way of closing gives exactly one sound and no
        // other event.
        EXPECT_EQ(Take(), V{"sound 1"});
    };
    close(false);
    close(true);

    // A running tutorial keeps Escape away.
    Show(C::ZR_FORM_TRAIN_RESULT, true);
    // The form is shown again because the last close has hidden it; a refused Escape must leave it
    // active.
    OM->Get_TutorialManager()->Set_Tutorial(true);
    EXPECT_FALSE(Result->On_Escape());
    EXPECT_TRUE(Result->Get_Active());
}

}  // namespace
