// The six start forms in one list: the back key closes the topmost open form
// in list order, and the start screen's inheritance button opens the
// inheritance panel, from which the e-mail form opens on top.
#include <gtest/gtest.h>

#include <vector>

#include "core/CommonForms.h"
#include "core/zrObjectManager.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTexture.h"
#include "startup/zrFormPatch.h"
#include "tests/startup/StartFormsFixture.h"
#include "ui/zrGUIManager.h"

namespace zr::test {
namespace {

class StartForms : public StartFormsFixture {
protected:
    // The forms alone: a known user (no inheritance check), no HTTP client.
    void Launch_Offline() {
        Profile.Set_UID("1");
        Env.http = nullptr;
        Launch();
    }
};

TEST_F(StartForms, BackKeyClosesOpenFormsInListOrder) {
    Launch_Offline();
    for (int32_t id : {Common::ZR_FORM_CHECK_INHERIT, Common::ZR_FORM_PASSWORD, Common::ZR_FORM_INHERIT,
                       Common::ZR_FORM_INEMAIL}) {
        ASSERT_TRUE(Start.Get_Form(id)) << id;
        Start.Get_Form(id)->Play(true, true, true);
    }
    Driver().Wait(300);
    const std::vector<int32_t> order = {Common::ZR_FORM_INEMAIL, Common::ZR_FORM_INHERIT,
                                        Common::ZR_FORM_PASSWORD, Common::ZR_FORM_CHECK_INHERIT};
    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i]);
        ASSERT_TRUE(Escape());
        Driver().Wait(300);
        EXPECT_FALSE(Open(order[i]));
        for (size_t k = i + 1; k < order.size(); ++k) EXPECT_TRUE(Open(order[k])) << order[k];
    }
    EXPECT_FALSE(Escape());
    // Only the device prompt plays its own close sound, and declining adopts nothing.
    EXPECT_EQ(Sounds, std::vector<int32_t>{1});
    EXPECT_EQ(Profile.Get_UID(), "1");
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(StartForms, BackKeyClosesNothingWhileTheTutorialRuns) {
    Launch_Offline();
    zrAccountEnv::Get().Tutorial = [] { return true; };
    const std::vector<int32_t> forms = {Common::ZR_FORM_CHECK_INHERIT, Common::ZR_FORM_PASSWORD,
                                        Common::ZR_FORM_INHERIT, Common::ZR_FORM_INEMAIL};
    for (int32_t id : forms) Start.Get_Form(id)->Play(true, true, true);
    Driver().Wait(300);
    EXPECT_FALSE(Escape());
    Driver().Wait(300);
    for (int32_t id : forms) EXPECT_TRUE(Open(id)) << id;
    EXPECT_TRUE(Sounds.empty());
}

TEST_F(StartForms, InheritButtonOpensTheInheritancePanel) {
    Launch_Offline();
    for (bool bSocial : {false, true}) {
        SCOPED_TRACE(bSocial);
        bInFB = bSocial;
        ASSERT_TRUE(Driver().Click("BU_00002"));
        Driver().Wait(300);
        ASSERT_TRUE(Driver().Shown("BU_20400"));
        EXPECT_TRUE(Open(Common::ZR_FORM_INHERIT));
        EXPECT_EQ(Driver().Shown("BU_20402"), bSocial);
        ASSERT_TRUE(Driver().Click("BU_20400"));  // the panel's own close
        Driver().Wait(300);
        EXPECT_FALSE(Driver().Active("IT_20400"));
    }

    // The e-mail button opens the e-mail form over it; its clicks reach that form.
    ASSERT_TRUE(Driver().Click("BU_00002"));
    Driver().Wait(300);
    ASSERT_TRUE(Driver().Click("BU_20401"));
    Driver().Wait(300);
    ASSERT_TRUE(Driver().Shown("ED_20500"));
    EXPECT_TRUE(Driver().Shown("BU_20400"));
    ASSERT_TRUE(Driver().Type("ED_20500", "a@b.c"));
    ASSERT_TRUE(Driver().Type("ED_20501", "123456"));
    ASSERT_TRUE(Driver().Click("BU_20500"));
    EXPECT_EQ(FormBoxes, std::vector<int32_t>{122});

    // Back closes the e-mail form first, then the inheritance form.
    ASSERT_TRUE(Escape());
    Driver().Wait(300);
    EXPECT_FALSE(Driver().Active("IT_20500"));
    EXPECT_TRUE(Driver().Shown("BU_20400"));
    ASSERT_TRUE(Escape());
    Driver().Wait(300);
    EXPECT_FALSE(Driver().Active("IT_20400"));
    EXPECT_FALSE(Escape());
}

// The panels of the start screens, the loading scene and the interface hold
// every widget their forms look up (the lookup audit fails the test on a miss).
TEST_F(StartForms, ScenesHoldEveryWidgetTheirFormsLookUp) {
    struct Need {
        int32_t form;
        char kind;  // Label, Button, Sprite, slider (P), input (E), Texture, paNel
        std::vector<int32_t> ids;
    };
    const std::vector<Need> boxes = {
        {20200, 'L', {20200}},
        {20100, 'L', {20100}},
        {20100, 'B', {20100, 20101, 20102}},
        {20100, 'S', {20102}},
        {20300, 'L', {20301}},
        {20300, 'B', {20300, 20301, 20302}},
        {20300, 'S', {20301, 20302, 20303, 20304}},
        {20300, 'T', {20300}},
        {4200, 'P', {4200}},
    };
    std::vector<Need> start = {
        {0, 'L', {1, 2, 3, 4}},
        {0, 'B', {1, 2, 3, 4}},
        {20600, 'B', {20600}},
        {20600, 'S', {20601}},
        {21300, 'E', {21301}},
        {21300, 'B', {21300, 21301}},
        {100, 'P', {100}},
        {100, 'L', {100, 103, 104, 105, 106}},
        {100, 'B', {101, 102, 103, 105}},
        {100, 'N', {101}},
        {20400, 'B', {20400, 20402}},
        {20500, 'E', {20500, 20501}},
        {20500, 'B', {20500, 20501}},
        {20900, 'B', {20900, 20901}},
    };
    start.insert(start.end(), boxes.begin(), boxes.end());
    zrGUIManager* gui = OM->Get_GUIManager();
    gui->Create();
    auto form = [&](int32_t id) -> zrIFormBase* {
        if (id == 100) return Patch.Get_Form();
        if (auto* f = Start.Get_Form(id)) return f;
        return gui->Get_Form(id);
    };
    auto check = [&](const char* scene, const std::vector<Need>& needs) {
        SCOPED_TRACE(scene);
        for (const auto& n : needs) {
            zrIFormBase* f = form(n.form);
            ASSERT_NE(f, nullptr) << n.form;
            f->ReLoad();
            plat::Node* p = f->Get_FormNode();
            ASSERT_NE(p, nullptr) << "IT_" << n.form;
            for (int32_t id : n.ids) {
                plat::Component* w = nullptr;
                switch (n.kind) {
                    case 'L':
                        w = f->Find_Label(id);
                        break;
                    case 'B':
                        w = f->Find_Button(id);
                        break;
                    case 'S':
                        w = f->Find_Sprite(id);
                        break;
                    case 'P':
                        w = f->Find_Slider(id, nullptr, true);
                        break;
                    case 'E':
                        w = f->Find_Edit(id);
                        break;
                    case 'T':
                        w = f->Find_Texture(id, nullptr, true);
                        break;
                    case 'N':
                        w = f->Find_Panel(id);
                        break;
                }
                // On the form's own panel, not just loaded somewhere.
                plat::Node* at = w ? w->node() : nullptr;
                while (at && at != p) at = at->parent();
                const bool found = at == p;
                EXPECT_TRUE(found) << "form " << n.form << " " << n.kind << " " << id;
            }
        }
    };
    Launch_Offline();
    check("start screens", start);
    EXPECT_TRUE(zrObjectManager::FindEx("GR_00100", Patch.Get_Form()->Get_FormNode()));
    ASSERT_TRUE(H().boot("Loading"));
    check("loading scene", {{4200, 'P', {4200}}});
    ASSERT_TRUE(H().boot("Interface"));
    check("interface", boxes);
}

}  // namespace
}  // namespace zr::test
