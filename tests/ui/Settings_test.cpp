// The settings page: what the sliders and switches show, and what each
// change sets, saves and sends.
#include <gtest/gtest.h>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "platform/io/AudioSource.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSlider.h"
#include "tests/ui/ScreensAdFixture.h"
#include "ui/zrFormSetting.h"
#include "ui/zrSoundManager.h"

namespace {

using zr::test::ScreensAdFixture;

// Drives the settings page against the running profile and reads the outcome from four places: the
// widgets found by node name, the profile in memory, a second profile loaded back from the saved
// file, and the heads waiting in the socket's write buffer. Button numbers go in through the GUI
// manager, or straight to the page where the test needs the sound flag. The page copies the
// profile into its widgets on ReLoad or when displayed, so a test changes the profile first and
// binds afterwards.
class SettingsTest : public ScreensAdFixture {
protected:
    zrFormSetting* Page() { return Form<zrFormSetting>(Common::ZR_FORM_SETTING); }
    // Gives null when the node or its slider is absent, so a test asserts on it before using the
    // value.
    plat::UiSlider* Slider(const char* name) {
        auto* n = Node_Of(name);
        return n ? n->getComponent<plat::UiSlider>() : nullptr;
    }
    // A missing node or toggle reads as not ticked.
    bool Ticked(const char* name) {
        auto* n = Node_Of(name);
        auto* t = n ? n->getComponent<plat::UiToggle>() : nullptr;
        return t && t->getValue();
    }
    // Goes through the GUI manager with no sender node, so the number alone picks the handler. The
    // result tells whether a form took the click; the sound flag is dropped here.
    bool Click(int id) {
        bool bSound = false;
        return GUI->On_ButtonClick(nullptr, id, bSound);
    }
};

// Both directions of the slider binding. Sound maps one to one, while the music slider shows twice
// the stored volume, so music spans 0 to 0.5 in the profile and 0 to 1 on the slider.
TEST_F(SettingsTest, SlidersShowTheProfileAndMovesSaveIt) {
    struct Case {
        float fSound, fMusic;          // in the profile
        float fShowSound, fShowMusic;  // slider values after binding
        float fMoveSound, fMoveMusic;  // where the player drags them
        float fSavedSound, fSavedMusic;
    };
    // First row: music 0.3 shows as 0.6, and dragging it to 1.0 stores 0.5. The rows cover both
    // ends of the range as well as values between them.
    const Case cases[] = {
        {0.4f, 0.3f, 0.4f, 0.6f, 0.7f, 1.0f, 0.7f, 0.5f},
        {1.0f, 0.5f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {0.0f, 0.0f, 0.0f, 0.0f, 0.25f, 0.5f, 0.25f, 0.25f},
    };
    auto* sound = OM->Get_SoundManager();
    // The sound manager on the page's profile, and on none of its own.
    for (zrProfile* soundProfile : {Prof.get(), static_cast<zrProfile*>(nullptr)})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "sound " << c.fSound << " music " << c.fMusic
                                            << (soundProfile ? " shared" : " own"));
            // With null the sound manager has no profile to write to, yet the page's profile and
            // its file must still receive the moved values.
            sound->Set_Profile(soundProfile);
            Prof->Set_SoundVolume(c.fSound);
            Prof->Set_MusicVolume(c.fMusic);
            // The volumes were set behind the page's back; this puts them on the sliders.
            Page()->ReLoad();
            ASSERT_NE(Slider("PB_07901"), nullptr);
            EXPECT_FLOAT_EQ(Slider("PB_07901")->getValue(), c.fShowSound);
            EXPECT_FLOAT_EQ(Slider("PB_07902")->getValue(), c.fShowMusic);

            Slider("PB_07901")->setValue(c.fMoveSound);
            Slider("PB_07902")->setValue(c.fMoveMusic);
            EXPECT_FLOAT_EQ(sound->Get_SoundValue(), c.fSavedSound);  // applied to the sources
            EXPECT_FLOAT_EQ(sound->Get_MusicValue(), c.fSavedMusic);
            EXPECT_FLOAT_EQ(Prof->Get_SoundVolume(), c.fSavedSound);
            EXPECT_FLOAT_EQ(Prof->Get_MusicVolume(), c.fSavedMusic);
            // Loaded afresh from disk, so these two checks fail if a move changed the profile in
            // memory without saving it.
            zrProfile saved = Saved();
            EXPECT_FLOAT_EQ(saved.Get_SoundVolume(), c.fSavedSound);
            EXPECT_FLOAT_EQ(saved.Get_MusicVolume(), c.fSavedMusic);
        }
}

TEST_F(SettingsTest, BindingTwiceMovesTheVolumeOnce) {
    Prof->Set_MusicVolume(0.3f);
    Page()->ReLoad();
    Page()->ReLoad();
    ASSERT_NE(Slider("PB_07902"), nullptr);
    // A second listener would handle one drag twice, so binding again must replace the earlier
    // listener or leave it as it is.
    EXPECT_EQ(Slider("PB_07902")->OnChange.Count(), 1u);
}

// For sound, music and import a tick means off; for skip chat it means on. The two panels mark the
// control in use: PN_07904 with acceleration on, PN_07903 with it off.
TEST_F(SettingsTest, TogglesShowTheSwitchesAndMarkersTheControl) {
    Prof->Set_Sound(false);
    Prof->Set_Music(true);
    Prof->Set_SkipChat(true);
    Prof->Set_Acceleration(true);
    Prof->Set_Import(false);
    Page()->ReLoad();
    EXPECT_TRUE(Ticked("BU_07901"));   // sound off
    EXPECT_FALSE(Ticked("BU_07902"));  // music on
    EXPECT_TRUE(Ticked("BU_07906"));
    EXPECT_FALSE(Active("PN_07903"));
    EXPECT_TRUE(Active("PN_07904"));
    // The import toggle is checked after the page is displayed, not after ReLoad alone.
    GUI->Display(Common::ZR_FORM_SETTING, true);
    EXPECT_TRUE(Ticked("BU_07905"));  // import off shows ticked on opening

    EXPECT_TRUE(Click(7903));  // button control
    EXPECT_FALSE(Prof->Get_Acceleration());
    EXPECT_FALSE(Saved().Get_Acceleration());
    EXPECT_TRUE(Active("PN_07903"));
    EXPECT_FALSE(Active("PN_07904"));
    // Switching back moves the marker again and saves, so the two buttons set a fixed value each
    // and do not flip it.
    EXPECT_TRUE(Click(7904));
    EXPECT_TRUE(Saved().Get_Acceleration());
    EXPECT_TRUE(Active("PN_07904"));
}

TEST_F(SettingsTest, SwitchesFlipAndSave) {
    plat::AudioSource::registerKind();
    // The audio kind is registered first so that the scene text can name it. The sound manager
    // then needs a ReLoad to find the new MU_00001 source; without one, Play_Music would have
    // nothing to play.
    H().build("node MU_00001\n  +audio\n");
    auto* sound = OM->Get_SoundManager();
    sound->ReLoad();
    sound->Play_Music(1, true);
    // The current music is a zero-based position: 0 is music 1, and -1 is none.
    ASSERT_EQ(sound->Get_CurrentMusic(), 0);
    EXPECT_TRUE(Click(7901));
    EXPECT_FALSE(Saved().Get_Sound());
    EXPECT_TRUE(Click(7901));
    EXPECT_TRUE(Saved().Get_Sound());

    EXPECT_TRUE(Click(7902));  // music off
    EXPECT_FALSE(Saved().Get_Music());
    EXPECT_EQ(sound->Get_CurrentMusic(), -1);  // stopped at once
    EXPECT_TRUE(Click(7902));                  // on again: music 1 starts
    EXPECT_TRUE(Saved().Get_Music());
    EXPECT_EQ(sound->Get_CurrentMusic(), 0);  // music 1

    EXPECT_TRUE(Click(7906));
    EXPECT_TRUE(Saved().Get_SkipChat());
    // A number the page has no button for is reported as not handled.
    EXPECT_FALSE(Click(7907));
}

// Import starts on, so three clicks send 0, 1 and 0. The value travels in the 32-bit argument, and
// the 16-bit one stays 0.
TEST_F(SettingsTest, ImportSendsTheNewValueAndIsNotSaved) {
    Prof->Save();
    for (int expected : {0, 1, 0}) {
        EXPECT_TRUE(Click(7905));
        // Reading the heads also empties the write buffer, so each round sees one head and not
        // those of earlier rounds.
        auto sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].usType, Common::ZRC_CHAR_IMPORT);
        EXPECT_EQ(sent[0].dwDa1, expected);
        EXPECT_EQ(sent[0].usData, 0);
        EXPECT_EQ(Prof->Get_Import(), expected == 1);
        EXPECT_TRUE(Saved().Get_Import());  // the file keeps the default
    }
}

// The two ways out must end alike, with the page closed and the personal menu open as the single
// entry of the close list.
TEST_F(SettingsTest, CloseAndEscapeReturnToThePersonalMenu) {
    for (bool bEscape : {false, true}) {
        SCOPED_TRACE(bEscape ? "escape" : "close button");
        // Drops forms left over from the set-up or the previous round, which would spoil the size
        // check below.
        GUI->Clear_CloseList();
        GUI->Display(Common::ZR_FORM_SETTING, true);
        H().advance(300);
        ASSERT_TRUE(Page()->Get_Active());
        bool bSound = false;
        bool handled = bEscape ? Page()->On_Escape() : Page()->On_ButtonClick(nullptr, 7900, bSound);
        EXPECT_TRUE(handled);
        // The button handler reports its sound through the flag. On_Escape takes no flag, so it
        // stays false there, though sound 1 is the last sound either way.
        EXPECT_EQ(bSound, !bEscape);
        EXPECT_EQ(OM->Get_SoundManager()->Get_LastSound(), 1);
        H().advance(300);
        EXPECT_FALSE(Page()->Get_Active());
        EXPECT_TRUE(GUI->Get_Form(Common::ZR_FORM_PERSONAL_MENU)->Get_Active());
        ASSERT_EQ(GUI->Get_CloseList().size(), 1u);
        EXPECT_EQ(GUI->Get_CloseList()[0]->Get_FormID(), Common::ZR_FORM_PERSONAL_MENU);
        // Hides the menu again so that the next round has to open it itself.
        GUI->Display(Common::ZR_FORM_PERSONAL_MENU, false);
        H().advance(300);
    }
    EXPECT_FALSE(Page()->On_Escape());  // closed: not handled
}

}  // namespace
