// The group screens against the local game server's group world on loopback:
// the search road to a group's card and an application, a creation with a
// logo from the picker into the pager, and the pager swiped.
#include <gtest/gtest.h>

#include <string>

#include "core/CommonForms.h"
#include "core/zrFileManager.h"
#include "groups/zrFormGroupMain.h"
#include "groups/zrGroupManager.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "tests/stable/StableNetFixture.h"
#include "tools/content/ContentGen.h"
#include "tools/server/GroupsPart.h"
#include "ui/zrEmojiManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

// Each test signs in as a player, presses widgets by name and waits with Run until the screen
// reaches the expected state, since replies come over the socket. What the client shows is then
// compared with what the world holds in World.groups(), so both ends of an exchange are checked.
// SetUp has to finish the login and load the tables before a test body opens a group screen.
class NetGroupsTest : public zr::test::StableNetFixture {
protected:
    std::string World_Text() override { return zrtools::StableWorld::groupWorld(); }
    void SetUp() override {
        StableNetFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(Login());
        // The emoji and group tables as the patch set ships them (this login skips the patch road).
        auto tables = zrcontent::Table_Rows();
        // Both files must be written before the Load calls below, which read them.
        for (const char* t : {"zrEmoji.bytes", "zrGroupInfo.bytes"})
            ASSERT_TRUE(OM->Get_FileManager()->Write_File(zrcontent::Make_Table(tables[t]), 0, t));
        OM->Get_EmojiManager()->Load_Emoji();
        OM->Get_GroupManager()->Load_Group();
        // A top level of 5 shows that the group table was really loaded; otherwise setup stops
        // here.
        ASSERT_EQ(OM->Get_GroupManager()->Get_MaxLevel(), 5);
    }
    // Shown is tested first, so the text is read only from a widget on screen. A text that never
    // arrives gives false once the limit of 15 runs out.
    bool Shows(const std::string& name, const std::string& text) {
        return Run([&] { return D->Shown(name) && D->Text(name) == text; }, 15);
    }
};

TEST_F(NetGroupsTest, SearchToACardAndApply) {
    ASSERT_NO_FATAL_FAILURE(Press("BU_00203"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_GROUP_MENU); }));
    ASSERT_NO_FATAL_FAILURE(Press("BU_11002"));
    // The form can open before its rows arrive, so the row pressed below is waited for too.
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_GROUP_SEARCH) && D->Shown("WI_12701"); }));
    EXPECT_TRUE(Shows("LA_12703", "05/20")) << D->Screen();
    ASSERT_NO_FATAL_FAILURE(Press("WI_12701"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_GROUP_INVITE); }));
    // The card writes the same count without the padding of the list row: 5/20 against 05/20.
    EXPECT_TRUE(Shows("LA_16503", "5/20"));
    EXPECT_TRUE(Shows("LA_16501", "Swift Riders"));
    ASSERT_NO_FATAL_FAILURE(Press("BU_16503"));
    auto* mm = OM->Get_MessageManager();
    ASSERT_TRUE(Run([&] { return mm->Is_Message1() && !mm->Is_Wait(); }));
    EXPECT_EQ(mm->Get_Text(), zrFormSteps::Message(332));
    // Comparing the whole list also fails on a second application, not just on a missing one.
    EXPECT_EQ(World.groups().applications(), std::vector<int32_t>{zrtools::GroupsPart::kSearchGroup});
}

TEST_F(NetGroupsTest, CreateWithAPickedLogoThenSwipeThePager) {
    ASSERT_NO_FATAL_FAILURE(Press("BU_00203"));
    ASSERT_NO_FATAL_FAILURE(Press("BU_11001"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_GROUP_CREATE); }));
    ASSERT_TRUE(D->Type("ED_11101", "Dawn Gallop"));
    ASSERT_TRUE(D->Type("ED_11102", "We ride at dawn."));
    ASSERT_NO_FATAL_FAILURE(Press("BU_11102"));
    ASSERT_NO_FATAL_FAILURE(Press("BU_11817"));
    ASSERT_NO_FATAL_FAILURE(Press("BU_11801"));
    // The picked logo shows as logo_0007 here and must reach the world as icon 7 below.
    ASSERT_TRUE(Run([&] { return !Open(C::ZR_FORM_GROUP_ICON) && D->Sprite("PN_11101") == "logo_0007"; }));
    ASSERT_NO_FATAL_FAILURE(Press("BU_11101"));
    auto* mm = OM->Get_MessageManager();
    // If no confirm form opens, the message box text printed here can tell why.
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_CONFIRM); }, 10)) << mm->Get_Text() << "\n" << D->Screen();
    ASSERT_NO_FATAL_FAILURE(Press("BU_03500"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_GROUP_MAIN) && Open(C::ZR_FORM_GROUP_INFO); }));
    const zrCharData* d = OM->Get_CharManager()->Get_PData();
    EXPECT_EQ(d->iGPos, 1);
    EXPECT_EQ(d->stGroupName, "Dawn Gallop");
    const plat::Json own = World.groups().ownGroup();
    // The defaults 0 and "" turn a missing field into a failed comparison.
    EXPECT_EQ(own.value("icon", 0), 7);
    EXPECT_EQ(own.value("aim", ""), "We ride at dawn.");
    // 1525000 less the price of 500000 leaves 1025000; polled, as the balance may arrive after the
    // pager opens.
    ASSERT_TRUE(Run([&] { return OM->Get_CharManager()->Get_Cash() == 1525000 - 500000; }))
        << "the world's balances after the price";

    // A left swipe slides to the roster over 0.3 s under the cover, a right one back.
    auto* pager = static_cast<zrFormGroupMain*>(OM->Get_GUIManager()->Get_Form(C::ZR_FORM_GROUP_MAIN));
    D->Wait(500);
    ASSERT_TRUE(D->Swipe(800, 360, 500, 360));
    // The mode changes at the swipe itself, before the slide has ended.
    EXPECT_EQ(pager->Get_Mode(), 1);
    // 150 ms falls halfway through the 300 ms slide; the 200 ms more below make 350, just past its
    // end.
    D->Wait(150);
    EXPECT_TRUE(pager->Is_Moving());
    EXPECT_TRUE(Open(C::ZR_FORM_BLANK));
    D->Wait(200);
    EXPECT_FALSE(pager->Is_Moving());
    EXPECT_TRUE(Open(C::ZR_FORM_GROUP_MEMBER));
    D->Wait(700);
    ASSERT_TRUE(D->Swipe(500, 360, 800, 360));
    EXPECT_EQ(pager->Get_Mode(), 0);
    // One wait of 350 ms covers the whole slide back.
    D->Wait(350);
    EXPECT_TRUE(Open(C::ZR_FORM_GROUP_INFO));
    EXPECT_FALSE(Open(C::ZR_FORM_GROUP_MEMBER));
}

}  // namespace
