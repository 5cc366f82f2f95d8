// The group pages against the local game server's play group on loopback: the
// info page and a level-up, the aim, the roster with a position change and an
// expulsion, the item exchange, and leaving the group.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "breeding/zrTrainManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrFileManager.h"
#include "groups/zrFormGroupItem.h"
#include "groups/zrFormGroupMember.h"
#include "groups/zrGroupManager.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "stable/zrItemManager.h"
#include "tests/stable/StableNetFixture.h"
#include "tools/content/ContentGen.h"
#include "tools/server/GroupsPart.h"
#include "ui/zrEmojiManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

class NetGroupPagesTest : public zr::test::StableNetFixture {
protected:
    std::string World_Text() override { return zrtools::StableWorld::groupWorld(); }
    void SetUp() override {
        StableNetFixture::SetUp();
        if (HasFatalFailure()) return;
        World.groups().lead("Oaks");
        ASSERT_NO_FATAL_FAILURE(Login());
        // The tables as the patch set ships them (this login skips the patch road).
        auto tables = zrcontent::Table_Rows();
        for (const char* t : {"zrEmoji.bytes", "zrItemInfo.bytes", "zrItemSet.bytes", "zrItemStar.bytes",
                              "zrTrainInfo.bytes"})
            ASSERT_TRUE(OM->Get_FileManager()->Write_File(zrcontent::Make_Table(tables[t]), 0, t));
        OM->Get_EmojiManager()->Load_Emoji();
        OM->Get_ItemManager()->Load_Item();
        OM->Get_TrainManager()->Load_Train();
        // Level 3 needs a level bonus of 100 here.
        zrcontent::Json levels = zrcontent::Json::array();
        for (int i = 1; i <= 5; ++i)
            levels.push_back(
                {{"level", i}, {"max_m", 20 + 5 * i}, {"cash", i * 1000}, {"point", i * 10}, {"bonus", 100}});
        ASSERT_TRUE(OM->Get_FileManager()->Write_File(zrcontent::Make_Table(levels), 0, "zrGroupInfo.bytes"));
        OM->Get_GroupManager()->Load_Group();
        ASSERT_EQ(OM->Get_CharManager()->Get_PData()->iGPos, 1);
        // The sign-in calendar closed and the world's ride reminder (nine seconds after
        // the login) declined first.
        ASSERT_NO_FATAL_FAILURE(Press("BU_14600"));
        // The reminder is due on the device clock: frames of game time, however slow the run.
        ASSERT_TRUE(H->runUntil([&] { return D->Shown("BU_20302"); }, 20 * 30)) << D->Screen();
        ASSERT_NO_FATAL_FAILURE(Press("BU_20302"));
    }
    size_t Sent(uint16_t type) {
        auto log = Local.tcp.received();
        return size_t(
            std::count_if(log.begin(), log.end(), [&](const auto& r) { return r.message.type == type; }));
    }
    bool Shows(const std::string& name, const std::string& text) {
        return Run([&] { return D->Shown(name) && D->Text(name) == text; }, 15);
    }
    // The plain box with that text, answered Yes.
    void Yes(const std::string& text) {
        auto* mm = OM->Get_MessageManager();
        ASSERT_TRUE(Run([&] { return mm->Is_Message1(); }, 10)) << D->Screen();
        EXPECT_EQ(mm->Get_Text(), text);
        ASSERT_NO_FATAL_FAILURE(Press("BU_20101"));
    }
    std::string Advisor() {
        auto* mm = OM->Get_MessageManager();
        if (!Run([&] { return mm->Is_Message2(); }, 10)) return "";
        std::string t = mm->Get_Text();
        mm->Answer_Message2(20301);
        return t;
    }
    void Open_Pager() {
        ASSERT_NO_FATAL_FAILURE(Press("BU_00203"));
        ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_GROUP_INFO); }));
        ASSERT_TRUE(Shows("LA_11302", "3")) << D->Screen();
    }
};

TEST_F(NetGroupPagesTest, InfoLevelUpAndAim) {
    ASSERT_NO_FATAL_FAILURE(Open_Pager());
    EXPECT_EQ(Sent(C::ZRC_GROUP_INFO), 1u);
    EXPECT_TRUE(Shows("LA_11301", "Oaks"));
    EXPECT_TRUE(Shows("LA_11303", "We ride together,\nwe win together."));
    EXPECT_EQ(D->Sprite("PN_11301"), "logo_0007");
    EXPECT_TRUE(D->Shown("WI_11301"));

    ASSERT_NO_FATAL_FAILURE(Press("BU_11309"));
    EXPECT_EQ(Advisor(), "Your group needs 100 bonus points for this.");
    // The world prices the rise by the shipped row (a bonus of 3000): its group gets that much.
    ASSERT_TRUE(World.setSettings(R"({"gr_lvbonus":3000})"));
    World.groups().lead("Oaks");
    plat::Json pushed = World.groups().ownGroup();
    pushed["lv_bo"] = 100;
    ASSERT_TRUE(Local.tcp.send({.type = C::ZRS_GROUP_INFO, .payload = pushed.dump()}));
    ASSERT_TRUE(Shows("LA_11304", "100"));
    ASSERT_NO_FATAL_FAILURE(Press("BU_11309"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_CONFIRM); }));
    EXPECT_TRUE(Shows("LA_03501", "30"));
    EXPECT_TRUE(Shows("LA_03502", "3000"));
    ASSERT_NO_FATAL_FAILURE(Press("BU_03500"));
    EXPECT_TRUE(Shows("LA_11302", "4")) << "342 patched the record";
    EXPECT_EQ(Sent(C::ZRC_GROUP_LEVEL_UP), 1u);

    ASSERT_NO_FATAL_FAILURE(Press("BU_11308"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_GROUP_AIM); }));
    ASSERT_TRUE(D->Type("ED_12101", "Fast horses, good friends.", false));
    EXPECT_TRUE(Shows("LA_12101", "14"));
    ASSERT_NO_FATAL_FAILURE(Press("BU_12101"));
    ASSERT_TRUE(Run([&] { return !Open(C::ZR_FORM_GROUP_AIM); }));
    EXPECT_TRUE(Shows("LA_11303", "Fast horses, good friends."));
    EXPECT_EQ(World.groups().ownGroup().value("aim", ""), "Fast horses, good friends.");
}

TEST_F(NetGroupPagesTest, TheRosterChangesAPositionAndExpels) {
    ASSERT_NO_FATAL_FAILURE(Open_Pager());
    D->Wait(500);
    ASSERT_TRUE(D->Swipe(800, 360, 500, 360));
    auto* roster = static_cast<zrFormGroupMember*>(OM->Get_GUIManager()->Get_Form(C::ZR_FORM_GROUP_MEMBER));
    ASSERT_TRUE(Run([&] { return roster->Get_ObjList().size() == 5; })) << D->Screen();
    EXPECT_TRUE(Shows("LA_11601", "5/25"));
    EXPECT_TRUE(Shows("LA_11602", "Cy Marsh")) << "the highest level first";
    D->Wait(700);
    // A group count that comes while a roster is on its way may ask once more (the list is
    // empty until the reply): each step waits for at least its own ask.
    size_t asked = Sent(C::ZRC_GROUP_MEMBER);

    // Cy, a member, becomes an officer: 354, 336, then the pushed 332 asks again.
    ASSERT_NO_FATAL_FAILURE(Press("BU_11601"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_GROUP_CONTROL); }));
    EXPECT_TRUE(D->Shown("PN_12507"));
    ASSERT_NO_FATAL_FAILURE(Press("BU_12506"));
    ASSERT_NO_FATAL_FAILURE(Yes("Promote Cy Marsh to officer?"));
    ASSERT_TRUE(
        Run([&] { return Sent(C::ZRC_GROUP_MEMBER) >= asked + 1 && roster->Get_ObjList().size() == 5; }));
    EXPECT_TRUE(Shows("LA_11603", zrFormSteps::Message(1092)));
    EXPECT_EQ(Sent(C::ZRC_GROUP_CHANGE), 1u);
    asked = Sent(C::ZRC_GROUP_MEMBER);

    // Expelled: 345, 333, 334 and a new 330.
    ASSERT_NO_FATAL_FAILURE(Press("BU_11601"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_GROUP_CONTROL); }));
    ASSERT_NO_FATAL_FAILURE(Press("BU_12504"));
    ASSERT_NO_FATAL_FAILURE(Yes("Remove Cy Marsh from the group?"));
    ASSERT_TRUE(Run([&] {
        return Sent(C::ZRC_GROUP_MEMBER) >= asked + 1 && roster->Get_ObjList().size() == 4;
    })) << "asked "
        << Sent(C::ZRC_GROUP_MEMBER) - asked << " more, " << roster->Get_ObjList().size() << " rows";
    EXPECT_TRUE(Shows("LA_11601", "4/25"));
    EXPECT_TRUE(Shows("LA_11602", "Ada Hale"));
    // A second of game time for a late ask, then the world's answers and the asks they
    // brought are all in.
    const size_t settled = Sent(C::ZRC_GROUP_MEMBER);
    D->Wait(1000);
    ASSERT_NO_FATAL_FAILURE(Line_Marker());
    EXPECT_EQ(Sent(C::ZRC_GROUP_MEMBER), settled) << "no further asking";
}

TEST_F(NetGroupPagesTest, AnExchangeThenLeaving) {
    ASSERT_NO_FATAL_FAILURE(Open_Pager());
    ASSERT_NO_FATAL_FAILURE(Press("BU_11303"));
    auto* item = static_cast<zrFormGroupItem*>(OM->Get_GUIManager()->Get_Form(C::ZR_FORM_GROUP_ITEM));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_GROUP_ITEM) && item->Get_GItem().size() == 23; }));
    EXPECT_TRUE(Run([&] { return !Open(C::ZR_FORM_GROUP_MAIN) && !Open(C::ZR_FORM_GROUP_INFO); }));
    EXPECT_TRUE(Shows("LA_17801", "500"));
    ASSERT_NO_FATAL_FAILURE(Press("BU_17811"));
    EXPECT_TRUE(Shows("LA_17804", "100"));
    ASSERT_NO_FATAL_FAILURE(Press("BU_17801"));
    ASSERT_NO_FATAL_FAILURE(Yes("Exchange 100 bonus for 3 x Exercise 1?"));
    EXPECT_TRUE(Shows("LA_17801", "400")) << "348 after 347";
    EXPECT_EQ(OM->Get_GroupManager()->Get_ItemBonus(), 400);
    EXPECT_TRUE(Run([&] { return !OM->Get_MessageManager()->Is_Wait(); }));

    ASSERT_NO_FATAL_FAILURE(Press("BU_17800"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_GROUP_INFO); }));
    ASSERT_NO_FATAL_FAILURE(Press("BU_11305"));
    ASSERT_NO_FATAL_FAILURE(Yes("Leave the group? You can join another group after 24 hours."));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_GROUP_MENU) && !Open(C::ZR_FORM_GROUP_INFO); }));
    const zrCharData* d = OM->Get_CharManager()->Get_PData();
    EXPECT_EQ(d->iGPos, 0);
    EXPECT_EQ(d->stGroupName, "");
    ASSERT_TRUE(Run([&] {
        auto log = Local.tcp.received();
        return std::any_of(log.begin(), log.end(), [](const auto& r) {
            return r.message.type == C::ZRC_MAIN_MODE && r.message.data == C::ZR_FORM_GROUP_MENU;
        });
    }));
    EXPECT_TRUE(World.groups().ownGroup().is_null());
}

}  // namespace
