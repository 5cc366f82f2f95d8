// The player record and its manager: which keys a fill stores, the currency
// update with its effect codes and sound, the messages it consumes, level-up,
// group change and the hourly verification timer on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrProfile.h"
#include "core/zrServerManager.h"
#include "core/zrSetting.h"
#include "stable/zrCharManager.h"
#include "tests/stable/StableFixture.h"

namespace {

namespace C = Common;
using V = std::vector<std::string>;

// Feeds server messages to the player manager and checks the record, the broadcasts, sounds and
// sends that follow, and the forms that open. Tests drive it through Recv, or call its setters and
// Update directly, then compare fields of D, the manager's own record, with the log that Take
// returns and empties. That log is shared by a whole test, so a step must take what earlier steps
// left before it compares. Forms open with a delay, so the clock is advanced by 300 before a test
// looks at them.
class CharTest : public zr::test::StableFixture {
protected:
    void SetUp() override {
        StableFixture::SetUp();
        Char = OM->Get_CharManager();
        ASSERT_NE(Char, nullptr);
        D = Char->Get_PData();
        // Drops what the fixture's own start logged, so the first Take in a test holds just that
        // test's events.
        Take();
    }
    zrCharManager* Char = nullptr;
    zrCharData* D = nullptr;
};

// A fill is a merge: a key in the text overwrites its field, an absent one leaves it alone. The
// fields set by hand first are the proof, since a fill that reset the record would lose them.
TEST_F(CharTest, FillStoresPresentKeysOnlyWithTheirWidths) {
    D->stName = "Rider";
    D->iLevel = 7;
    D->iUserID = 31;
    // The cash comes as text because 9007199254740993 is 2^53 + 1, which a double can't hold; a
    // detour through floating point would store ...992.
    ASSERT_TRUE(Recv(C::ZRS_CHAR_DATA, 0, R"({"cash":"9007199254740993"})"));
    EXPECT_EQ(D->iCash64, 9007199254740993LL);
    EXPECT_EQ(D->stName, "Rider");
    EXPECT_EQ(D->iLevel, 7);
    // The text names no such key, so 10 is the value the record held before the fill.
    EXPECT_EQ(D->NumRWare, 10);
    EXPECT_EQ(Take(), (V{"rf 76/0", "rf 1/0"}));
    // The message has no user_id, so the profile's id can only stem from the 31 already in the
    // record.
    EXPECT_EQ(OM->Get_Profile()->Get_UID(), "31");

    // Widths: 16-bit fields keep the low bits; a number beyond 64 bits is absent.
    ASSERT_TRUE(Recv(C::ZRS_CHAR_RESULT, 0,
                     R"({"level":65537,"num_win1":4294967297,"user_id":1e30,"name":"Jo","g_pos":2,)"
                     R"("bg_cap":65541,"sp_tr":3})"));
    // 65537 is 65536 + 1, so 16 bits keep 1. In the same way num_win1 of 2^32 + 1 gives 1 and
    // bg_cap of 65536 + 5 gives 5. The user_id of 1e30 fits no 64-bit integer and counts as
    // absent, so 31 stays.
    EXPECT_EQ(D->iLevel, 1);
    EXPECT_EQ(D->NumWin1, 1);
    EXPECT_EQ(D->iUserID, 31);
    EXPECT_EQ(D->stName, "Jo");
    EXPECT_EQ(D->iGPos, 2);
    EXPECT_EQ(D->TexData.iBgCap, 5);
    EXPECT_EQ(D->iSpTrain, 3);
    EXPECT_EQ(Take(), V{});  // message 9 broadcasts nothing

    // A missing or broken text changes nothing and is still consumed.
    const std::string broken = "{\"level\":";
    // No text at all and a text cut off in the middle are separate paths; both must return true,
    // as the message is consumed even when nothing can be read from it.
    EXPECT_TRUE(Recv(C::ZRS_CHAR_DATA, 0, nullptr));
    EXPECT_TRUE(Recv(C::ZRS_CHAR_DATA, 0, &broken));
    EXPECT_EQ(D->iLevel, 1);
    EXPECT_EQ(Char->Get_UserID(), 31);
}

// In the expected events 33 stands for cash and 34 for points, with 0 after a rise and 1 after a
// fall. The first case keeps the total at 1500 (1000 + 500, then 1100 + 400) and still gives 33/1,
// so comparing totals alone would miss it. The sound comes once even when both codes go out.
// Absent keys differ: stone becomes 0, sp_tr keeps its 7. Without cash as a decimal text the whole
// update is dropped, and stone stays 4.
TEST_F(CharTest, CurrencyUpdateCodesSoundAndStores) {
    struct Case {
        const char* name;
        const char* json;
        V events;
        int64_t cash;
        int32_t freeCash, point, freePoint, stone, spTr;
    } cases[] = {
        {"100 moved from free to paid cash",
         R"({"cash":"1100","free_cash":400,"point":50,"free_point":5,"stone":9})",
         {"rf 33/1", "sound 19", "rf 1/0"},
         1100,
         400,
         50,
         5,
         9,
         7},
        {"cash and points rose",
         R"({"cash":"2000","free_cash":500,"point":60,"free_point":5,"sp_tr":2})",
         {"rf 33/0", "rf 34/0", "sound 19", "rf 1/0"},
         2000,
         500,
         60,
         5,
         0,
         2},
        {"points fell only",
         R"({"cash":"1000","free_cash":500,"point":10,"free_point":5,"stone":9})",
         {"rf 34/1", "sound 19", "rf 1/0"},
         1000,
         500,
         10,
         5,
         9,
         7},
        {"nothing changed, absent stone stores 0",
         R"({"cash":"1000","free_cash":500,"point":50,"free_point":5})",
         {"rf 1/0"},
         1000,
         500,
         50,
         5,
         0,
         7},
        {"cash past 2^53 stored exactly",
         R"({"cash":"9007199254740993","free_cash":500,"point":50,"free_point":5})",
         {"rf 33/0", "sound 19", "rf 1/0"},
         9007199254740993LL,
         500,
         50,
         5,
         0,
         7},
        {"cash missing", R"({"free_cash":1,"point":1})", {}, 1000, 500, 50, 5, 4, 7},
        {"cash not decimal", R"({"cash":"12x","point":1})", {}, 1000, 500, 50, 5, 4, 7},
        {"cash a number", R"({"cash":12,"point":1})", {}, 1000, 500, 50, 5, 4, 7},
        {"no object", R"([1])", {}, 1000, 500, 50, 5, 4, 7},
    };
    for (const auto& c : cases) {
        // Puts back the same start values for each case, so the expected numbers don't depend on
        // the order of the table.
        D->iCash64 = 1000, D->iFreeCash = 500, D->iPoint = 50, D->iFreePoint = 5, D->iStone = 4,
        D->iSpTrain = 7;
        ASSERT_TRUE(Recv(C::ZRS_CHAR_CASH_POINT, 0, c.json)) << c.name;
        EXPECT_EQ(Take(), c.events) << c.name;
        EXPECT_EQ(D->iCash64, c.cash) << c.name;
        EXPECT_EQ(D->iFreeCash, c.freeCash) << c.name;
        EXPECT_EQ(D->iPoint, c.point) << c.name;
        EXPECT_EQ(D->iFreePoint, c.freePoint) << c.name;
        EXPECT_EQ(D->iStone, c.stone) << c.name;
        EXPECT_EQ(D->iSpTrain, c.spTr) << c.name;
    }
    // The last case was refused, so the start values still stand: the getters add the paid and
    // free parts, 1000 + 500 and 50 + 5.
    EXPECT_EQ(Char->Get_Cash(), 1500);
    EXPECT_EQ(Char->Get_Point(), 55);
}

// A negative total is refused wherever it comes in (full record, currency update,
// W-point value, setters): the field keeps its value and one line names the key.
TEST_F(CharTest, NegativeTotalsAreRefusedAndTheOldValuesKept) {
    // A refused total and an absent one end differently: in the second case point -5 keeps the old
    // 50, while the missing free_cash becomes 0. The sign is tested after the cut to 32 bits, so
    // 4294967295 arrives as -1 and is refused too. One bad key doesn't stop the others from being
    // stored.
    const struct {
        const char* name;
        uint16_t type;
        int32_t da1;
        const char* json;
        int64_t cash;
        int32_t freeCash, point, freePoint, stone, wpoint;
        V errors;
    } cases[] = {
        {"every total -1 in an update",
         C::ZRS_CHAR_CASH_POINT,
         0,
         R"({"cash":"-1","free_cash":-1,"point":-1,"free_point":-1,"stone":-1,"wpoint":-1})",
         1000,
         500,
         50,
         5,
         4,
         7,
         {"Set_CPJson error cash=-1", "Set_CPJson error free_cash=-1", "Set_CPJson error point=-1",
          "Set_CPJson error free_point=-1", "Set_CPJson error stone=-1", "Set_CPJson error wpoint=-1"}},
        {"one bad total among good ones",
         C::ZRS_CHAR_CASH_POINT,
         0,
         R"({"cash":"1200","point":-5,"free_point":9,"stone":3,"wpoint":2})",
         1200,
         0,
         50,
         9,
         3,
         2,
         {"Set_CPJson error point=-5"}},
        {"the lowest cash",
         C::ZRS_CHAR_CASH_POINT,
         0,
         R"({"cash":"-9223372036854775808","free_cash":500,"point":50,"free_point":5,"stone":4,"wpoint":7})",
         1000,
         500,
         50,
         5,
         4,
         7,
         {"Set_CPJson error cash=-9223372036854775808"}},
        {"32 bits cut to -1",
         C::ZRS_CHAR_CASH_POINT,
         0,
         R"({"cash":"1000","free_cash":4294967295,"point":50,"free_point":5,"stone":4,"wpoint":7})",
         1000,
         500,
         50,
         5,
         4,
         7,
         {"Set_CPJson error free_cash=-1"}},
        {"every total -1 in a record",
         C::ZRS_CHAR_RESULT,
         0,
         R"({"cash":"-1","free_cash":-1,"point":-1,"free_point":-1,"stone":-1,"wpoint":-1,"level":3})",
         1000,
         500,
         50,
         5,
         4,
         7,
         {"zrCharData::Set_Data error cash=-1", "zrCharData::Set_Data error free_cash=-1",
          "zrCharData::Set_Data error point=-1", "zrCharData::Set_Data error free_point=-1",
          "zrCharData::Set_Data error stone=-1", "zrCharData::Set_Data error wpoint=-1"}},
        {"W points of -1",
         C::ZRS_WPOINT_VALUE,
         -1,
         nullptr,
         1000,
         500,
         50,
         5,
         4,
         7,
         {"Recv_WPoint error wpoint=-1"}},
    };
    for (const auto& c : cases) {
        D->iCash64 = 1000, D->iFreeCash = 500, D->iPoint = 50, D->iFreePoint = 5, D->iStone = 4,
        D->iWPoint = 7;
        Errors.clear();
        // W points travel in the message's number, not in a text. That case passes the literal
        // nullptr, which is a different argument type from a const char* that holds null.
        if (c.json) {
            ASSERT_TRUE(Recv(c.type, c.da1, c.json)) << c.name;
        } else {
            ASSERT_TRUE(Recv(c.type, c.da1, nullptr)) << c.name;
        }
        EXPECT_EQ(D->iCash64, c.cash) << c.name;
        EXPECT_EQ(D->iFreeCash, c.freeCash) << c.name;
        EXPECT_EQ(D->iPoint, c.point) << c.name;
        EXPECT_EQ(D->iFreePoint, c.freePoint) << c.name;
        EXPECT_EQ(D->iStone, c.stone) << c.name;
        EXPECT_EQ(D->iWPoint, c.wpoint) << c.name;
        // Compares the whole list, so the order of the lines counts as well, and an extra line for
        // an accepted key would fail.
        EXPECT_EQ(Errors, c.errors) << c.name;
    }

    // The setters refuse the same way and still refresh when asked.
    Take();
    Errors.clear();
    // Five calls ask for no refresh and the last one does, so the single rf 1/0 shows that a
    // refusal doesn't swallow the refresh. The totals are still those of the last table case.
    Char->Set_Cash(-1, false);
    Char->Set_FreeCash(-1, false);
    Char->Set_Point(-1, false);
    Char->Set_FreePoint(-1, false);
    Char->Set_Stone(-1, false);
    Char->Set_WPoint(-1, true);
    EXPECT_EQ(Take(), V{"rf 1/0"});
    EXPECT_EQ(Errors.size(), 6u);
    EXPECT_EQ(Char->Get_Cash(), 1500);
    EXPECT_EQ(Char->Get_Point(), 55);
    EXPECT_EQ(D->iStone, 4);
    EXPECT_EQ(D->iWPoint, 7);
}

// Effect codes go out while the record still holds the old totals.
TEST_F(CharTest, EffectCodesSeeTheOldTotals) {
    // A form that notes the total at the moment a code reaches it. The event log can't show this,
    // as it holds the codes without the state of the record.
    struct Reader : zrIFormBase {
        Reader(zrCharManager* c) : zrIFormBase(9991), ch(c) {}
        void On_Action(int32_t code, int32_t, const std::string*) override {
            seen.push_back(std::to_string(code) + "=" + std::to_string(ch->Get_Cash()));
        }
        zrCharManager* ch;
        std::vector<std::string> seen;
    };
    // The GUI manager owns the form from here on; r is a borrowed pointer for reading the notes.
    auto* r = static_cast<Reader*>(GUI->Add_Form(std::make_unique<Reader>(Char)));
    D->iCash64 = 10;
    const std::string j = R"({"cash":"30"})";
    Char->Set_CPJson(&j);
    // Cash goes from 10 to 30: code 33 arrives while the total is still 10, code 1 after the
    // store. Storing first would turn the first entry into 33=30.
    EXPECT_EQ(r->seen, (V{"33=10", "1=30"}));
}

TEST_F(CharTest, SettersRefreshOnRequest) {
    Char->Set_Cash(5, false);
    Char->Set_FreeCash(6, true);
    Char->Set_Point(7, false);
    Char->Set_FreePoint(8, true);
    // Two of the four calls pass true, hence two refreshes.
    EXPECT_EQ(Take(), (V{"rf 1/0", "rf 1/0"}));
    EXPECT_EQ(Char->Get_Cash(), 11);
    EXPECT_EQ(Char->Get_Point(), 15);
}

TEST_F(CharTest, SettingsRankWPointsAndKeepAlive) {
    ASSERT_TRUE(Recv(C::ZRS_REGULAR_DATA, 0, R"({"ve_bonus":1200,"lc_sec":60})"));
    EXPECT_EQ(OM->Get_Setting()->iVeBonus, 1200);
    EXPECT_EQ(OM->Get_Setting()->iLCSec, 60);
    EXPECT_EQ(OM->Get_Setting()->iSecResult, 12);  // absent keys kept
    ASSERT_TRUE(Recv(C::ZRS_REGULAR_RANK, 17, nullptr));
    ASSERT_TRUE(Recv(C::ZRS_WPOINT_VALUE, 250, nullptr));
    ASSERT_TRUE(Recv(C::ZRS_LIFT_MARK, 0, nullptr));
    ASSERT_TRUE(Recv(C::ZRS_REGULAR_DATA, 0, nullptr));
    EXPECT_EQ(D->iRank, 17);
    EXPECT_EQ(D->iWPoint, 250);
    // Five messages give three broadcasts: neither the settings text nor the empty settings
    // message at the end adds one.
    EXPECT_EQ(Take(), (V{"rf 26/0", "rf 26/0", "rf 82/0"}));
    // False means not consumed: the login message isn't this manager's to handle. The checks above
    // need true for the messages it does take, even without a text.
    EXPECT_FALSE(Char->On_RecvMsg(C::ZRS_CHAR_LOGIN, 0, 0, nullptr));
}

TEST_F(CharTest, LevelUpInTheInterfaceOnly) {
    // Mode 3 is outside the interface: the message is consumed and logged as an error, but the
    // level is not stored.
    OM->Set_Mode(3);
    ASSERT_TRUE(Recv(C::ZRS_CHAR_LEVEL_UP, 9, nullptr));
    EXPECT_EQ(D->iLevel, 0);
    EXPECT_EQ(Take(), V{});
    EXPECT_TRUE(Logged_Error("Recv_LevelIP Mode=3"));

    OM->Set_Mode(2);
    ASSERT_TRUE(Recv(C::ZRS_CHAR_LEVEL_UP, 9, nullptr));
    EXPECT_EQ(D->iLevel, 9);
    EXPECT_EQ(Take(), (V{"sound 7", "rf 1/0", "send 551/0/0", "send 558/0/0"}));
    H().advance(300);
    EXPECT_TRUE(Open(C::ZR_FORM_LEVEL_UP));
}

// The page shown and the new g_pos decide the move, not a change of g_pos: the third case repeats
// the 3 of the second and still leads to the group main. The last case stays put, since the group
// menu is already where a player without a group ends up.
TEST_F(CharTest, GroupChangeMovesBetweenGroupPages) {
    struct Case {
        const char* name;
        int32_t shown;
        const char* json;
        int32_t target;  // 0: only the record changes
    } cases[] = {
        {"left while on the group main", C::ZR_FORM_GROUP_MAIN, R"({"g_pos":0,"group_name":""})",
         C::ZR_FORM_GROUP_MENU},
        {"joined from the group menu", C::ZR_FORM_GROUP_MENU, R"({"g_pos":3,"group_name":"Oaks"})",
         C::ZR_FORM_GROUP_MAIN},
        {"joined from the search", C::ZR_FORM_GROUP_SEARCH, R"({"g_pos":3,"group_name":"Oaks"})",
         C::ZR_FORM_GROUP_MAIN},
        {"left while elsewhere", C::ZR_FORM_GROUP_MENU, R"({"g_pos":0,"group_name":""})", 0},
    };
    for (const auto& c : cases) {
        Show(c.shown, true);
        GUI->Add_CloseList(c.shown);
        // Removes what opening the page, or closing the previous case's page, has logged.
        Take();
        ASSERT_TRUE(Recv(C::ZRS_CHAR_GROUP, 0, c.json)) << c.name;
        H().advance(300);
        auto got = Take();
        if (c.target) {
            V want{"send 8005/0/" + std::to_string(c.target)};
            // The pager opens on the info page, which asks for the group's record.
            if (c.target == C::ZR_FORM_GROUP_MAIN) want.insert(want.begin(), "send 303/0/0");
            EXPECT_EQ(got, want) << c.name;
            EXPECT_TRUE(Open(c.target)) << c.name;
            EXPECT_FALSE(Open(c.shown)) << c.name;
            Show(c.target, false);
        } else {
            EXPECT_EQ(got, V{}) << c.name;
            EXPECT_TRUE(Open(c.shown)) << c.name;
            Show(c.shown, false);
        }
        GUI->Clear_CloseList();
    }
    EXPECT_EQ(D->stGroupName, "");
}

// The verification timer on the device's local clock (UTC offset of the
// device profile). 2026-01-07 is a Wednesday.
TEST_F(CharTest, VerificationTimerOncePerHourAtAQuarter) {
    plat::DeviceProfile dev = H().engine().device();
    dev.utcOffsetSeconds = 3600;
    H().engine().setDevice(dev);
    // Local time is an hour ahead of UTC, so local midnight lies 3600 seconds before the UTC one;
    // at(10, 15) is therefore 09:15 UTC.
    const int64_t wed0 = 1767744000 - 3600;  // 2026-01-07 00:00 local
    auto at = [&](int h, int m) { Set_Clock(wed0 + h * 3600 + m * 60); };
    auto frame = [&] {
        H().frame();
        Char->Update();
    };
    auto prompt = [&] { return Open(C::ZR_FORM_VERIFY_CODE); };

    // Well above Wednesday's limit of 3200, so in the next steps the time and the banner alone
    // hold the prompt back.
    D->iBonus = 5000;
    at(0, 15);  // hour 0 waits for 01:00
    frame();
    EXPECT_EQ(Char->Get_Hour(), 0);
    at(10, 0);
    // 10:00 is a valid quarter, so the banner is the one obstacle. The hour isn't used up by it,
    // which is why 10:15 can still count.
    Show(C::ZR_FORM_BANNER, true);
    frame();
    EXPECT_EQ(Char->Get_Hour(), 0);  // the banner holds it
    Show(C::ZR_FORM_BANNER, false);
    at(10, 7);
    frame();
    EXPECT_EQ(Char->Get_Hour(), 0);  // not a quarter

    // The limit is strict: 3200 equals 800 * 4 and is not enough, 3201 is.
    D->iBonus = 3200;  // Wednesday needs more than 800 * 4
    at(10, 15);
    frame();
    EXPECT_EQ(Char->Get_Hour(), 10);  // spent although the prompt stays shut
    H().advance(300);
    EXPECT_FALSE(prompt());

    D->iBonus = 3201;
    at(10, 30);
    frame();
    H().advance(300);
    EXPECT_FALSE(prompt());  // not again in hour 10
    // The same bonus that did nothing at 10:30 opens the prompt now, because the stored hour 10 no
    // longer matches.
    at(11, 0);
    frame();
    H().advance(300);
    EXPECT_EQ(Char->Get_Hour(), 11);
    EXPECT_TRUE(prompt());

    OM->Set_Mode(3);  // outside the interface it does not run
    Show(C::ZR_FORM_VERIFY_CODE, false);
    // A full hour with enough bonus, so the mode alone keeps the stored hour at 11.
    at(12, 0);
    frame();
    EXPECT_EQ(Char->Get_Hour(), 11);
}

}  // namespace
