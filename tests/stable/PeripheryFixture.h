// Fixture of the stable's periphery screens: the stable fixture with a
// documents folder for data tables, the built-in message texts, and the
// widget reads the tests share.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/zrFileManager.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "race/zrPathList.h"
#include "race/zrRaceManager.h"
#include "tests/stable/StableFixture.h"
#include "tests/support/CourseTable.h"
#include "tools/content/ContentGen.h"
#include "ui/zrMessageManager.h"

namespace zr::test {

class PeripheryFixture : public StableFixture {
protected:
    void SetUp() override {
        StableFixture::SetUp();
        Docs = Use_Docs();
        Msg().Load_Message(true);
    }
    void Put(const std::string& file, const zrcontent::Json& rows) {
        ASSERT_TRUE(OM->Get_FileManager()->Write_File(zrcontent::Make_Table(rows), 0, file));
    }
    // The course layouts the game ships, written and loaded.
    void Load_Courses() {
        ASSERT_NO_FATAL_FAILURE(Put(zrPathList::FILE_NAME, Course_Rows()));
        ASSERT_TRUE(OM->Get_RaceManager()->Load_PathInfo());
    }
    // {"key":[item,...]} of JSON object texts.
    static std::string Json_List(const std::string& key, const std::vector<std::string>& items) {
        std::string s = "{\"" + key + "\":[";
        for (size_t i = 0; i < items.size(); ++i) s += (i ? "," : "") + items[i];
        return s + "]}";
    }
    // The server's second, as race times count.
    int Server_Now() { return OM->Get_ServerManager()->Get_Second(); }
    zrIFormBase* Form(int32_t id) { return GUI->Get_Form(id); }
    std::string Label(int32_t form, int32_t id, plat::Node* row = nullptr) {
        auto* l = Form(form)->Find_Label(id, row);
        return l ? l->getText() : "<none>";
    }
    bool Shown(zrIFormBase* f, const std::string& kind, int32_t id, plat::Node* row = nullptr) {
        plat::Node* n = nullptr;
        if (kind == "label") n = f->Find_Label(id, row) ? f->Find_Label(id, row)->node() : nullptr;
        if (kind == "sprite") n = f->Find_Sprite(id, row) ? f->Find_Sprite(id, row)->node() : nullptr;
        if (kind == "button") n = f->Find_Button(id, row) ? f->Find_Button(id, row)->node() : nullptr;
        return n && n->activeSelf();
    }
    bool Click(int32_t form, int32_t id) {
        bool bSound = false;
        return Form(form)->On_ButtonClick(nullptr, id, bSound);
    }

    std::string Docs;
};

}  // namespace zr::test
