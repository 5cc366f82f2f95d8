// The friend pages against the local game server on loopback: the lists the
// main map asks for, an accepted and a declined request, a profile, a private
// message, a removal, the social friends sync, notices and an interface load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrDeploy.h"
#include "platform/io/Services.h"
#include "platform/media/Texture.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiTexture.h"
#include "social/zrFormFriendList.h"
#include "social/zrFriendManager.h"
#include "startup/zrFBManager.h"
#include "tests/stable/StableNetFixture.h"
#include "tools/server/FriendsPart.h"
#include "ui/zrMessageManager.h"
#include "ui/zrSceneLoader.h"

namespace {

namespace C = Common;

class FriendsNet : public zr::test::StableNetFixture {
protected:
    void SetUp() override {
        StableNetFixture::SetUp();
        // Cleo's social picture, served by the HTTP stub.
        zrDeploy d = *zrDeploy::Get();
        d.stGraphUrl = "http://127.0.0.1:" + std::to_string(Local.http.port()) + "/graph/";
        zrDeploy::Use(d);
        plat::Texture pic(50, 50);
        const auto png = pic.EncodeToPNG();
        Local.http.route("/graph/90001/picture",
                         {.body = std::string(png.begin(), png.end()), .contentType = "image/png"});
        ASSERT_NO_FATAL_FAILURE(Login());
        List = static_cast<zrFormFriendList*>(OM->Get_GUIManager()->Get_Form(C::ZR_FORM_FRIEND_LIST));
        FM = OM->Get_FriendManager();
        ASSERT_TRUE(Run([&] {
            return FM->Get_FriendList().size() == 3 && List->Get_CoArray() &&
                   List->Get_CoArray()->size() == 3;
        }));
    }
    // Messages of that type the server got so far.
    std::vector<zrtools::Message> Got(uint16_t type) {
        std::vector<zrtools::Message> out;
        for (auto& r : Local.tcp.received())
            if (r.message.type == type) out.push_back(r.message);
        return out;
    }
    bool Wait_Got(uint16_t type, size_t n) {
        return Run([&] { return Got(type).size() >= n; });
    }
    void Row_Press(plat::Node* row, int32_t id) {
        auto* b = id == 5801 ? row->getComponent<plat::UiButton>() : List->Find_Button(id, row);
        bool bSound = false;
        ASSERT_TRUE(List->On_ButtonClick(b, id, bSound));
    }
    std::string Label(int32_t form, int32_t id, plat::Node* row = nullptr) {
        auto* l = OM->Get_GUIManager()->Get_Form(form)->Find_Label(id, row);
        return l ? l->getText() : "<none>";
    }
    plat::Node* Fr(size_t i) { return List->Get_FrList()[i].Get_Object(); }
    plat::Node* Co(size_t i) { return List->Get_CoList()[i].get(); }
    zrMessageManager& Msg() { return *OM->Get_MessageManager(); }

    zrFormFriendList* List = nullptr;
    zrFriendManager* FM = nullptr;
};

TEST_F(FriendsNet, RequestsProfileMessageAndRemovalAgainstTheWorld) {
    EXPECT_EQ(Got(C::ZRC_FRIEND_LIST).size(), 1u);
    EXPECT_EQ(Got(C::ZRC_FRIEND_CONFIRM_LIST).size(), 1u);
    EXPECT_EQ(Label(5800, 5802), "3");
    EXPECT_EQ(Label(5600, 5601), "3");
    EXPECT_EQ(Label(5000, 5001), "3");
    // The personal menu, the friend menu, then the list with the world's rows.
    OM->Get_GUIManager()->Display(C::ZR_FORM_PERSONAL_MENU, true);
    ASSERT_NO_FATAL_FAILURE(Press("BU_05004"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_FRIEND_MENU); }));
    ASSERT_NO_FATAL_FAILURE(Press("BU_05602"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_FRIEND_LIST) && !Open(C::ZR_FORM_FRIEND_MENU); }));
    EXPECT_EQ(Label(5800, 5803, Fr(0)), "Ada");
    // Cleo's face comes from the social picture loader, the others' from their shirts.
    auto face = [&](size_t i) { return List->Find_Texture(5801, Fr(i))->getTextureName(); };
    ASSERT_TRUE(Run([&] { return face(2) == "fb_90001"; })) << face(2);
    EXPECT_EQ(face(0), "shirt_pattern_012");
    EXPECT_EQ(Label(5800, 5843, Co(2)), "Finn");

    // Accepting the second request: 410, the third row up one step, badges at 2,
    // the wait box until 411, and 413 brings the friend.
    ASSERT_NO_FATAL_FAILURE(Row_Press(Co(1), 5826));
    EXPECT_EQ(Co(2)->localPosition().y, -104);
    EXPECT_EQ(Label(5600, 5601), "2");
    ASSERT_TRUE(Run([&] { return FM->Get_FriendList().size() == 4 && !Msg().Is_Wait(); }));
    EXPECT_EQ(Got(C::ZRC_FRIEND_CONFIRM_ADD).at(0).da1, 702);
    ASSERT_EQ(List->Get_FrList().size(), 4u);
    EXPECT_EQ(Label(5800, 5803, Fr(3)), "Eli");
    EXPECT_EQ(Fr(3)->localPosition().y, -296);

    // Declining the first: question 155, then 419.
    ASSERT_NO_FATAL_FAILURE(Row_Press(Co(0), 5827));
    EXPECT_EQ(Msg().Get_Text(), "Decline the request of Dana?");
    Msg().Answer_Message2(20301);
    ASSERT_TRUE(Wait_Got(C::ZRC_FRIEND_INVITE_DELETE, 1));
    EXPECT_EQ(Got(C::ZRC_FRIEND_INVITE_DELETE)[0].da1, 701);
    EXPECT_EQ(List->Ref_ConfCont(), 1);

    // A friend row: 424, 425 and the profile with its race rows.
    ASSERT_NO_FATAL_FAILURE(Row_Press(Fr(0), 5801));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_FRIEND_INFO); }));
    EXPECT_EQ(Got(C::ZRC_FRIEND_INFO).at(0).da1, 601);
    EXPECT_EQ(Label(13900, 13901), "Ada");
    EXPECT_EQ(Label(13900, 13911), "Spring Cup");
    EXPECT_EQ(Label(13900, 13914), "04/03");
    EXPECT_EQ(Label(13900, 13923), "5th");
    ASSERT_NO_FATAL_FAILURE(Press("BU_13910"));
    ASSERT_TRUE(Run([&] { return !Open(C::ZR_FORM_FRIEND_INFO); }));

    // The popup's private message: 426 with the text as typed.
    ASSERT_NO_FATAL_FAILURE(Row_Press(Fr(0), 5804));
    ASSERT_NO_FATAL_FAILURE(Press("BU_15502"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_FRIEND_MSG); }));
    ASSERT_TRUE(D->Type("ED_15601", "see you {at} \"the\" track", false));
    ASSERT_NO_FATAL_FAILURE(Press("BU_15602"));
    ASSERT_TRUE(Wait_Got(C::ZRC_FRIEND_MSG, 1));
    EXPECT_EQ(Got(C::ZRC_FRIEND_MSG)[0].da1, 601);
    EXPECT_EQ(Got(C::ZRC_FRIEND_MSG)[0].payload, "see you {at} \"the\" track");

    // The popup's delete: question 149, then 414.
    ASSERT_NO_FATAL_FAILURE(Row_Press(Fr(1), 5804));
    ASSERT_NO_FATAL_FAILURE(Press("BU_15503"));
    EXPECT_EQ(Msg().Get_Text(), "Remove Bram from your friends?");
    Msg().Answer_Message2(20301);
    ASSERT_TRUE(Wait_Got(C::ZRC_FRIEND_DEL, 1));
    EXPECT_EQ(Got(C::ZRC_FRIEND_DEL)[0].da1, 602);
    EXPECT_FALSE(Fr(1)->activeSelf());

    // A removal notice of Ada: her row goes, nothing is sent.
    ASSERT_TRUE(World.friends().pushTargetDel(601));
    ASSERT_TRUE(Run([&] { return FM->Get_NumFriend() == 2; }));
    ASSERT_NO_FATAL_FAILURE(Sent_Marker());
    EXPECT_EQ(Got(C::ZRC_FRIEND_DEL).size(), 1u);

    // After an interface load the removed friends and answered requests stay hidden.
    OM->Get_SceneLoader()->Load_Interface(false);
    ASSERT_TRUE(Run([&] { return OM->Get_Mode() == 2 && List->Get_FrList().size() == 4 && Fr(0); }));
    std::vector<bool> fr, co;
    for (size_t i = 0; i < 4; ++i) fr.push_back(Fr(i)->activeSelf());
    for (size_t i = 0; i < 3; ++i) co.push_back(Co(i)->activeSelf());
    EXPECT_EQ(fr, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(co, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Fr(2)->localPosition().y, -8);
    EXPECT_EQ(Co(2)->localPosition().y, -8);

    // A refresh notice asks the requests again.
    ASSERT_TRUE(World.friends().pushRefresh());
    ASSERT_TRUE(Wait_Got(C::ZRC_FRIEND_CONFIRM_LIST, 2));
}

TEST_F(FriendsNet, SocialFriendsAreSentOnceWithoutKnownOnes) {
    // Cleo is a friend with social id 90001; "B" is a removed friend's.
    FM->Get_FriendList()[1].stFFB = "B";
    FM->Get_FriendList()[1].bDel = true;
    auto& services = plat::Services::get();
    auto& sdk = services.social;
    sdk.logInWithReadPermissions({"public_profile"}, {});
    services.queue.pump();
    ASSERT_TRUE(sdk.isLoggedIn());
    const std::string friends = R"({"friends":{"data":[{"id":"90001"},{"id":"B"},{"id":"C"}]}})";
    for (int i = 0; i < 2; ++i)
        sdk.queueResult("graph GET me?fields=friends.fields(name,id)", {.rawText = friends});
    OM->Get_FBManager()->List_Friends();
    services.queue.pump();
    ASSERT_TRUE(Wait_Got(C::ZRC_FB_FRIEND_DATA, 1));
    EXPECT_EQ(Got(C::ZRC_FB_FRIEND_DATA)[0].payload, R"({"Friend":["C"]})");
    EXPECT_TRUE(FM->Get_Refresh());
    // A second fill in the same run sends nothing.
    OM->Get_FBManager()->List_Friends();
    services.queue.pump();
    EXPECT_EQ(services.queue.pending(), 0u);
    ASSERT_NO_FATAL_FAILURE(Sent_Marker());
    EXPECT_EQ(Got(C::ZRC_FB_FRIEND_DATA).size(), 1u);
}

}  // namespace
