// Fixture of the group form tests on the interface scene: the message table,
// the emoji list the shared name check needs, a player of level 45 who can pay,
// and the message boxes read and closed.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/zrFileManager.h"
#include "groups/zrGroupManager.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiLabel.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "tests/stable/StableFixture.h"
#include "tools/content/ContentGen.h"
#include "ui/zrEmojiManager.h"
#include "ui/zrFormSteps.h"
#include "ui/zrMessageManager.h"

namespace zr::test {

// Writes and loads the emoji list the shared name check needs (high surrogates only).
inline void Load_Emoji_List(zrObjectManager* om) {
    zrcontent::Json rows = zrcontent::Json::array();
    for (unsigned i = 0; i < 150; ++i) {
        char b[8];
        std::snprintf(b, sizeof b, "%04X", 0xD83Du + i);
        rows.push_back({{"utf16", b}});
    }
    om->Get_FileManager()->Write_File(zrcontent::Make_Table(rows), 0, "zrEmoji.bytes");
    om->Get_EmojiManager()->Load_Emoji();
}

class GroupFixture : public StableFixture {
public:
    using V = std::vector<std::string>;

protected:
    void SetUp() override {
        StableFixture::SetUp();
        OM->Get_MessageManager()->Load_Message(true);
        OM->Get_GroupManager()->ReLoad();
        Load_Emoji_List(OM.get());
        zrCharData* d = Player();
        d->iLevel = 45, d->iCash64 = 600000, d->iFreeCash = 0, d->iPoint = 600, d->iFreePoint = 0;
        Take();
    }
    zrCharData* Player() { return OM->Get_CharManager()->Get_PData(); }
    // The advisor box's text, or "" when it is not shown; the box is closed.
    std::string Advisor() {
        std::string t = Msg().Is_Message2() ? Msg().Get_Text() : "";
        if (!t.empty()) Msg().Answer_Message2(20301);
        return t;
    }
    // The plain box's text, or ""; answered with Yes (or OK).
    std::string Plain(int32_t answer = 20101) {
        std::string t = Msg().Is_Message1() ? Msg().Get_Text() : "";
        if (!t.empty()) Msg().Answer_Message1(answer);
        return t;
    }
    static std::string Text(int32_t n) { return zrFormSteps::Message(n); }
    void Click(int32_t form, int32_t id) {
        ASSERT_TRUE(Press(GUI->Get_Form(form), nullptr, id)) << id;
        H().advance(300);
    }
    void Type(int32_t form, int32_t id, const std::string& s) {
        GUI->Get_Form(form)->Find_Edit(id)->setValue(s);
    }
    std::string Label(int32_t form, int32_t id, plat::Node* row = nullptr) {
        return GUI->Get_Form(form)->Find_Label(id, row)->getText();
    }
    // The level table from rows {"level","max_m","cash","point","bonus"}.
    void Levels(const zrcontent::Json& rows) {
        OM->Get_FileManager()->Write_File(zrcontent::Make_Table(rows), 0, "zrGroupInfo.bytes");
        OM->Get_GroupManager()->Load_Group();
    }
};

}  // namespace zr::test
