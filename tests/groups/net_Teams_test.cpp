// Teams and letters over loopback against the local server's group world: a
// team founded from the main map with its online marks, an invitation and the
// three other pages; the team, group and application letters answered and
// removed, and a reply addressed to the sender.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/zrFileManager.h"
#include "core/zrSocketManager.h"
#include "core/zrTCPHead.h"
#include "groups/zrFormTeamList.h"
#include "groups/zrFormTeamRank.h"
#include "groups/zrTeamManager.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiSprite.h"
#include "social/zrFormMailLetter.h"
#include "social/zrMailManager.h"
#include "stable/zrCharManager.h"
#include "tests/stable/StableNetFixture.h"
#include "tools/content/ContentGen.h"
#include "tools/server/GroupsPart.h"
#include "tools/server/SocialPart.h"
#include "ui/zrEmojiManager.h"

namespace {

namespace C = Common;
using zrtools::TeamWorld;

class NetTeams : public zr::test::StableNetFixture {
protected:
    std::string World_Text() override { return zrtools::StableWorld::groupWorld(); }
    void SetUp() override {
        StableNetFixture::SetUp();
        if (HasFatalFailure()) return;
        H->clock().setEpochMicros(zr::test::kWorldNow * 1000000);
        OM->Get_SocketManager()->OnMessage = [this](bool bSent, const zrTCPHead& h) {
            (bSent ? Sent : Got).push_back(h.usType);
        };
        ASSERT_NO_FATAL_FAILURE(Login());
        auto tables = zrcontent::Table_Rows();
        ASSERT_TRUE(OM->Get_FileManager()->Write_File(zrcontent::Make_Table(tables["zrEmoji.bytes"]), 0,
                                                      "zrEmoji.bytes"));
        OM->Get_EmojiManager()->Load_Emoji();
        D = std::make_unique<plat::UiDriver>(H->engine());
        // The sign-in calendar closes first when the world's event list has one: its
        // record asks its data as the list is taken, and the answer opens it.
        auto has = [](const std::vector<uint16_t>& v, uint16_t t) { return std::ranges::count(v, t) > 0; };
        ASSERT_TRUE(Run([&] { return has(Got, C::ZRS_EVENT_LIST); }));
        if (has(Sent, C::ZRC_EVENT_LOAD_DATA)) {
            ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_EVENT_TYPE_1); }));
            ASSERT_NO_FATAL_FAILURE(Press("BU_14600"));
            ASSERT_TRUE(Run([&] { return !Open(C::ZR_FORM_EVENT_TYPE_1); }));
        }
    }
    void TearDown() override {
        if (OM && OM->Get_SocketManager()) OM->Get_SocketManager()->OnMessage = nullptr;
        StableNetFixture::TearDown();
    }
    bool Shows(const std::string& name, const std::string& text) {
        return Run([&] { return D->Shown(name) && D->Text(name) == text; }, 15);
    }
    bool Logged(const std::string& entry) {
        auto l = World.social().letterLog();
        return std::find(l.begin(), l.end(), entry) != l.end();
    }
    zrFormMailLetter* Page() {
        return static_cast<zrFormMailLetter*>(OM->Get_GUIManager()->Get_Form(C::ZR_FORM_MAIL_LETTER));
    }
    size_t Row_Of(int32_t id) {
        auto& rows = Page()->Get_LetterList();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].Get_ID() == id) return i;
        return rows.size();
    }
    // A tap on a letter's row (7201) or its reply button (7202).
    void Tap_Letter(int32_t id, int32_t fid) {
        const size_t i = Row_Of(id);
        ASSERT_LT(i, Page()->Get_LetterList().size()) << id;
        plat::Node* row = Page()->Get_LetterList()[i].Get_Object();
        plat::UiButton* b =
            fid == 7201 ? row->getComponent<plat::UiButton>() : Page()->Find_Button(7202, row);
        ASSERT_NE(b, nullptr);
        bool bSound = false;
        ASSERT_TRUE(Page()->On_ButtonClick(b, fid, bSound));
    }
    void Open_Letters() {
        ASSERT_NO_FATAL_FAILURE(Press("BU_00301"));
        ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_MAIL_TAB); }));
        ASSERT_NO_FATAL_FAILURE(Press("BU_07101"));
        ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_MAIL_LETTER) && Row_Of(107) < 99; }));
    }
    std::vector<uint16_t> Sent, Got;
};

TEST_F(NetTeams, FoundATeamSeeItsMarksInviteAndOpenThePages) {
    auto* tm = OM->Get_TeamManager();
    ASSERT_TRUE(Run([&] { return std::count(Got.begin(), Got.end(), uint16_t(151)) > 0; }))
        << "the login's team record";
    EXPECT_EQ(tm->Get_TeamInfo(), nullptr) << "the world's 151 came without a team";
    ASSERT_NO_FATAL_FAILURE(Press("BU_01616"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_TEAM_CREATE); }));
    ASSERT_TRUE(D->Type("ED_22001", "Blue Stars"));
    ASSERT_NO_FATAL_FAILURE(Press("BU_22002"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_TEAM_MENU) && tm->Get_TeamInfo(); }));
    EXPECT_TRUE(Run([&] { return !Open(C::ZR_FORM_TEAM_CREATE); }));
    EXPECT_TRUE(Shows("LA_22201", "Blue Stars"));
    // 155 -> 156: member 2 active 89 s ago, member 3 90 s ago.
    ASSERT_TRUE(Run([&] { return D->Text("LA_22202") == "240"; }));
    EXPECT_EQ(OM->Get_GUIManager()->Get_Form(C::ZR_FORM_TEAM_INFO)->Find_Sprite(22203)->sprite, "green_dot")
        << tm->Get_TeamInfo()->dump() << " me " << OM->Get_CharManager()->Get_CharID();
    // Member 2's 89 s are counted on the device clock, which the frames move on.
    const bool on2 = zrObjectManager::Get_Second() - (zr::test::kWorldNow - 89) < 90;
    EXPECT_EQ(OM->Get_GUIManager()->Get_Form(C::ZR_FORM_TEAM_INFO)->Find_Sprite(22204)->sprite,
              on2 ? "green_dot" : "dot");
    EXPECT_EQ(OM->Get_GUIManager()->Get_Form(C::ZR_FORM_TEAM_INFO)->Find_Sprite(22205)->sprite, "dot");
    // The invitation: user id 100129 goes as 1001.
    ASSERT_TRUE(D->Type("ED_22201", "100129"));
    ASSERT_NO_FATAL_FAILURE(Press("BU_22204"));
    ASSERT_TRUE(Run([&] { return World.groups().teams().invites() == std::vector<int32_t>{1001}; }));
    // The three other pages.
    ASSERT_NO_FATAL_FAILURE(Press("BU_22103"));
    auto* list = static_cast<zrFormTeamList*>(OM->Get_GUIManager()->Get_Form(C::ZR_FORM_TEAM_LIST));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_TEAM_LIST) && list->Get_List().size() == 2; }));
    EXPECT_TRUE(Run([&] { return !Open(C::ZR_FORM_TEAM_INFO); }));
    ASSERT_NO_FATAL_FAILURE(Press("BU_22104"));
    auto* rank = static_cast<zrFormTeamRank*>(OM->Get_GUIManager()->Get_Form(C::ZR_FORM_TEAM_RANK));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_TEAM_RANK) && rank->Get_List().size() == 4; }));
    ASSERT_NO_FATAL_FAILURE(Press("BU_22105"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_TEAM_REWARD) && D->Shown("PN_22512"); }));
    EXPECT_TRUE(D->Shown("PN_22511")) << D->Screen();
}

TEST_F(NetTeams, LettersOpenTheirCardsAndGoOnceAnswered) {
    ASSERT_NO_FATAL_FAILURE(Open_Letters());
    // The team invitation: 160 -> 161, join -> 163, the letter removed with 458.
    ASSERT_NO_FATAL_FAILURE(Tap_Letter(107, 7201));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_TEAM_INVITE); }));
    EXPECT_TRUE(Shows("LA_22601", "Team Blue"));
    ASSERT_NO_FATAL_FAILURE(Press("BU_22601"));
    ASSERT_TRUE(Run([&] { return Logged("458/107"); }));
    EXPECT_TRUE(Logged("457/107"));
    EXPECT_EQ(Row_Of(107), 99u);
    ASSERT_TRUE(Run([&] { return OM->Get_TeamManager()->Get_TeamInfo() != nullptr; }))
        << "joined: 151 follows";

    // The group invitation: 16500 with 327, join -> 319, removed.
    ASSERT_NO_FATAL_FAILURE(Tap_Letter(104, 7201));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_GROUP_INVITE); }));
    EXPECT_TRUE(Shows("LA_16501", "Night Owls"));
    ASSERT_NO_FATAL_FAILURE(Press("BU_16501"));
    ASSERT_TRUE(Run([&] { return Logged("458/104"); }));

    // The application: 424 -> the profile popup, accept -> 323 -> 324, removed.
    ASSERT_NO_FATAL_FAILURE(Tap_Letter(103, 7201));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_FRIEND_INFO); }));
    ASSERT_NO_FATAL_FAILURE(Press("BU_13902"));
    ASSERT_TRUE(Run([&] { return Logged("458/103"); }));
    EXPECT_TRUE(Logged("323/601"));

    // A reply opens the private message form addressed to the sender.
    ASSERT_NO_FATAL_FAILURE(Tap_Letter(102, 7202));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_FRIEND_MSG); }));
}

}  // namespace
