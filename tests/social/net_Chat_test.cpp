// Chat against the local game server on loopback: the lists the main map asks
// for, the chat opened from the main map, a pushed line highlighted until it
// has been in view, a typed line on the wire, a speaker's popup with a friend
// request, and a speaking ban on the device clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiLabel.h"
#include "social/zrChatManager.h"
#include "social/zrFormChat.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "tests/stable/StableNetFixture.h"
#include "tools/server/ChatPart.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;

class ChatNet : public zr::test::StableNetFixture {
protected:
    void SetUp() override {
        StableNetFixture::SetUp();
        H->clock().setEpochMicros(zr::test::kWorldNow * 1000000);
        ASSERT_NO_FATAL_FAILURE(Login());
        CM = OM->Get_ChatManager();
        Chat = static_cast<zrFormChat*>(OM->Get_GUIManager()->Get_Form(C::ZR_FORM_CHAT));
        ASSERT_TRUE(Run([&] { return CM->Get_WList().size() == 60; }));
        // The sign-in calendar the login brings closes first.
        ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_EVENT_TYPE_1); }));
        ASSERT_NO_FATAL_FAILURE(Press("BU_14600"));
        ASSERT_TRUE(Run([&] { return !Open(C::ZR_FORM_EVENT_TYPE_1) && Open(C::ZR_FORM_MAIN_MAP); }));
    }
    std::vector<zrtools::Message> Got(uint16_t type) {
        std::vector<zrtools::Message> out;
        for (auto& r : Local.tcp.received())
            if (r.message.type == type) out.push_back(r.message);
        return out;
    }
    void Open_Chat() {
        ASSERT_NO_FATAL_FAILURE(Press("BU_01607"));
        ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_CHAT); }));
    }
    void Type(const std::string& s) { Chat->Find_Edit(15700)->setValue(s); }
    zrMessageManager& Msg() { return *OM->Get_MessageManager(); }

    zrChatManager* CM = nullptr;
    zrFormChat* Chat = nullptr;
};

TEST_F(ChatNet, TheChatFromTheMainMapWithAPushedLineAndATypedOne) {
    for (uint16_t type : {C::ZRC_CHAT_WORLD_ALL, C::ZRC_CHAT_GROUP_ALL}) {
        auto got = Got(type);
        ASSERT_EQ(got.size(), 1u) << type;
        EXPECT_EQ(got[0].da1, 1);
    }
    EXPECT_EQ(Chat->Get_MaxWID(), 60);  // code 60 carried the last id
    ASSERT_NO_FATAL_FAILURE(Open_Chat());
    const auto& rows = Chat->Get_WList();
    ASSERT_EQ(rows.size(), 49u);
    EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](const zrCObject& o) { return o.iCount > 0; }));
    // The view settles at the bottom; a pushed line arrives highlighted and
    // plays out after 45 frames in view.
    ASSERT_TRUE(World.chat().pushChat(false, World.chat().chatSpeaker()));
    ASSERT_TRUE(Run([&] { return rows.back().Get_Json() && rows.back().Get_Json()->value("id", 0) == 100; }));
    EXPECT_GT(rows.back().iCount, 0);
    ASSERT_TRUE(Run([&] { return rows.back().iCount == 0; }));
    // A typed line with quotes goes out with single ones; the row keeps them.
    Type(R"(She said "go" twice)");
    ASSERT_NO_FATAL_FAILURE(Press("BU_15704"));
    ASSERT_TRUE(Run([&] { return !World.chat().chatSent(false).empty(); }));
    EXPECT_EQ(World.chat().chatSent(false)[0], "She said 'go' twice");
    const zrCObject* own = nullptr;
    for (const auto& o : rows)
        if (!o.Get_Json()) own = &o;
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(Chat->Find_Label(15711, own->Get_Sprite()->node())->getText(), R"(She said "go" twice)");
    EXPECT_EQ(Chat->Find_Edit(15700)->getValue(), "");
    // The world answers with the next speaker's line, which is not the player's.
    ASSERT_TRUE(Run([&] { return rows.back().Get_Json() && rows.back().Get_Json()->value("id", 0) == 101; }));
    EXPECT_EQ(rows.back().Get_Json()->value("name", ""), "Cleo");
}

TEST_F(ChatNet, AFaceOpensThePopupAndItsFriendRequestIsAnswered) {
    ASSERT_NO_FATAL_FAILURE(Open_Chat());
    const auto& rows = Chat->Get_WList();
    const zrCObject& last = rows.back();
    ASSERT_TRUE(last.Get_Icon());
    bool b = false;
    Chat->On_ButtonClick(Chat->_Find_Button("BU_15711", last.Get_Object()), 15711, b);
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_CHAT_CONTROL); }));
    const int32_t speaker = last.Get_Json()->value("char_id", 0);
    ASSERT_NO_FATAL_FAILURE(Press("BU_15803"));
    ASSERT_TRUE(Run([&] { return !Got(C::ZRC_FRIEND_INVITE_ID).empty(); }));
    EXPECT_EQ(Got(C::ZRC_FRIEND_INVITE_ID)[0].da1, speaker);
    ASSERT_TRUE(Run([&] { return !Msg().Is_Wait() && Msg().Get_Text() == zrFormSteps::Message(142); }));
}

TEST_F(ChatNet, ABanShowsItsMessageAndBlocksSendingForItsSeconds) {
    ASSERT_NO_FATAL_FAILURE(Open_Chat());
    ASSERT_TRUE(World.chat().pushBan(5));
    auto* d = OM->Get_CharManager()->Get_PData();
    ASSERT_TRUE(Run([&] { return Msg().Get_Text() == zrFormSteps::Message(322); }));
    EXPECT_GE(d->iBanSpeak, 4);
    const size_t rows = Chat->Get_WList().size();
    Type("a banned line");
    Chat->_On_Enter();
    EXPECT_EQ(Chat->Find_Edit(15700)->getValue(), "a banned line");
    H->advance(3000);
    EXPECT_GT(d->iBanSpeak, 0);
    Chat->_On_Enter();
    H->advance(2000);
    EXPECT_EQ(d->iBanSpeak, 0);
    EXPECT_EQ(Chat->Get_WList().size(), rows);
    Chat->_On_Enter();
    ASSERT_TRUE(Run([&] { return World.chat().chatSent(false).size() == 1; }));
    EXPECT_EQ(World.chat().chatSent(false)[0], "a banned line");
}

}  // namespace
