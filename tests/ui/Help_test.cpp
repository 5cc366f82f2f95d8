// The help box: the broadcast mode picks its title and text.
#include <gtest/gtest.h>

#include "core/CommonForms.h"
#include "core/CommonRefresh.h"
#include "platform/ui/UiLabel.h"
#include "tests/ui/ScreensAdFixture.h"
#include "ui/zrFormHelp.h"
#include "ui/zrSoundManager.h"

namespace {

using zr::test::ScreensAdFixture;

// Drives the box through the GUI manager: Show broadcasts a mode and then displays the form, and
// Text reads back what a label holds. SetUp swaps the form's text lookup for one that returns
// "text " plus the number asked for, so the expected strings name message numbers, not real
// wording. The fixture's own SetUp has to run first, because the form is fetched from the scene it
// prepares.
class HelpTest : public ScreensAdFixture {
protected:
    void SetUp() override {
        ScreensAdFixture::SetUp();
        Help = Form<zrFormHelp>(Common::ZR_FORM_HELP);
        Help->TextSource = [](int32_t iNo) { return "text " + std::to_string(iNo); };
    }
    std::string Text(const char* name) {
        auto* n = Node_Of(name);
        auto* l = n ? n->getComponent<plat::UiLabel>() : nullptr;
        return l ? l->getText() : "<none>";
    }
    // Shows help as a screen does: broadcast the mode, then open the box.
    void Show(int32_t iMode) {
        GUI->On_Action(Common::ZRA_RF_HELP_MODE, iMode, nullptr);
        GUI->Display(Common::ZR_FORM_HELP, true);
    }
    zrFormHelp* Help = nullptr;
};

TEST_F(HelpTest, ModePicksTitleAndText) {
    struct Case {
        int32_t iMode;
        const char* title;
        const char* text;
    };
    // Within 0..14 the title number is 1031 + 2 * mode and the text is the next one: mode 7 gives
    // 1045 and 1046. The rows share one form, so their order matters.
    const Case cases[] = {
        {0, "text 1031", "text 1032"},
        {1, "text 1033", "text 1034"},
        {7, "text 1045", "text 1046"},
        {9, "text 1049", "text 1050"},
        {14, "text 1059", "text 1060"},
        // Outside 0..14 the box keeps the previous help.
        {15, "text 1059", "text 1060"},
        {-1, "text 1059", "text 1060"},
        {3, "text 1037", "text 1038"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iMode);
        Show(c.iMode);
        // The mode is stored even when it is out of range; just the labels stay behind.
        EXPECT_EQ(Help->Get_Mode(), c.iMode);
        EXPECT_EQ(Text("LA_15101"), c.title);
        EXPECT_EQ(Text("LA_15102"), c.text);
    }
}

TEST_F(HelpTest, ModeStaysUntilTheNextBroadcastAndOtherCodesLeaveIt) {
    Show(5);
    GUI->On_Action(Common::ZRA_RF_GIFT_MODE, 9, nullptr);
    GUI->Display(Common::ZR_FORM_HELP, true);
    EXPECT_EQ(Help->Get_Mode(), 5);
    EXPECT_EQ(Text("LA_15101"), "text 1041");
}

TEST_F(HelpTest, ButtonsAndEscapeCloseOnlyTheBox) {
    for (int id : {15100, 15101, 0}) {
        SCOPED_TRACE(id);
        Show(2);
        H().advance(300);
        ASSERT_TRUE(Help->Get_Active());
        bool bSound = false;
        // Id 0 stands for escape, which has no sound flag to set, so bSound stays false there.
        EXPECT_TRUE(id ? Help->On_ButtonClick(nullptr, id, bSound) : Help->On_Escape());
        EXPECT_EQ(bSound, id != 0);
        EXPECT_EQ(OM->Get_SoundManager()->Get_LastSound(), 1);
        H().advance(300);
        EXPECT_FALSE(Help->Get_Active());
        EXPECT_TRUE(GUI->Get_CloseList().empty());
    }
    bool bSound = false;
    EXPECT_FALSE(Help->On_ButtonClick(nullptr, 15102, bSound));
    EXPECT_FALSE(Help->On_Escape());
}

}  // namespace
