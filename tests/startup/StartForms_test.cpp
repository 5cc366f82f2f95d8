// The six start forms in one list: the back key closes the topmost open form
// in list order, and the start screen's inheritance button opens the
// inheritance panel, from which the e-mail form opens on top.
#include <gtest/gtest.h>

#include <vector>

#include "core/Common.h"
#include "tests/startup/StartFormsFixture.h"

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

}  // namespace
}  // namespace zr::test
