// Sound and music: sources found by name, music not restarted, bad numbers
// logged, volumes clamped and saved, fades per fixed step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundSceneFixture.h"
#include "core/zrFileManager.h"
#include "platform/engine/Engine.h"
#include "ui/zrSoundManager.h"

namespace {

// Runs the sound manager on a small set of named sources and judges it by what reaches them: the
// audio log for plays, the sources' own volume and playing state, and the error lines collected by
// the base fixture. ReLoad is the step that finds sources by name, applies the profile's volumes
// and empties the fade list, so set-up gives the manager its profile and nodes before calling it.
// Callers count music and sounds from 1, while the manager's positions and error lines count from
// 0.
class SoundManagerTest : public SoundSceneFixture {
protected:
    void SetUp() override {
        SoundSceneFixture::SetUp();
        // Music 1, 4, 5 and sounds 1, 2, 13; the rest of the numbers have no source.
        auto* audio = h.engine().createNode("Audio");
        for (const char* n : {"MU_00001", "MU_00004", "MU_00005", "SO_00001", "SO_00002", "SO_00013"}) {
            auto* node = h.engine().createNode(n, audio);
            node->addComponent<plat::AudioSource>()->setLoop(true);
        }
        sm = om->Get_SoundManager();
        sm->Set_Profile(&profile);
        sm->ReLoad();
        // Plays() then lists just what the test itself started.
        plat::AudioSource::clearLog();
    }
    plat::AudioSource* Src(const char* n) { return h.engine().find<plat::AudioSource>(n); }
    // Names of the started sources in log order, repeats included, so a restart shows up as a
    // second entry.
    std::vector<std::string> Plays() {
        std::vector<std::string> out;
        for (auto& e : plat::AudioSource::log())
            if (e.op == "play") out.push_back(e.source);
        return out;
    }

    zrProfile profile;
    zrSoundManager* sm = nullptr;
};

TEST_F(SoundManagerTest, MusicIsNotRestartedWhileCurrentAndStopsOthersOnlyWhenAsked) {
    sm->Play_Music(1, true);
    sm->Play_Music(1, true);
    EXPECT_EQ(Plays(), std::vector<std::string>{"MU_00001"});
    // A re-bind keeps the current music: asked again, it is not restarted.
    sm->ReLoad();
    sm->Play_Music(1, true);
    EXPECT_EQ(Plays().size(), 1u);
    // Stopping clears the current music, which is why the same number plays again below, making
    // two plays in total.
    sm->Stop_Music();
    EXPECT_EQ(sm->Get_CurrentMusic(), -1);
    sm->Play_Music(1, true);
    EXPECT_EQ(Plays().size(), 2u);

    // True stops what was playing, here music 1; false on the next line leaves music 4 running
    // under music 5.
    sm->Play_Music(4, true);
    sm->Play_Music(5, false);  // rain over the race music
    EXPECT_FALSE(Src("MU_00001")->isPlaying());
    EXPECT_TRUE(Src("MU_00004")->isPlaying());
    EXPECT_TRUE(Src("MU_00005")->isPlaying());
    // Both layered sources must stop, not just the one started last.
    sm->Play_Music(1, true);
    EXPECT_FALSE(Src("MU_00004")->isPlaying());
    EXPECT_FALSE(Src("MU_00005")->isPlaying());
    EXPECT_TRUE(Src("MU_00001")->isPlaying());
}

// Sounds run from 1 to 35 and music from 1 to 5. A number outside its range logs "error", and one
// inside it without a source logs "null": sound 36 is position 35 and out of range, sound 3 is
// position 2 and has no node.
TEST_F(SoundManagerTest, BadNumbersAndMissingSourcesAreLoggedWithTheZeroBasedPosition) {
    struct Case {
        bool music;
        int index;
        const char* line;
    } cases[] = {
        {false, 0, "Play sound index=-1 error"}, {false, 36, "Play sound index=35 error"},
        {false, 3, "Play sound index=2 null"},   {true, 0, "Play music index=-1 error"},
        {true, 6, "Play music index=5 error"},   {true, 2, "Play music index=1 null"},
    };
    for (const auto& c : cases) {
        // The comparison below is with the whole list, so lines of earlier cases must go.
        errors.clear();
        c.music ? sm->Play_Music(c.index, true) : sm->Play_Sound(c.index);
        EXPECT_EQ(errors, std::vector<std::string>{c.line}) << c.index;
    }
    EXPECT_TRUE(Plays().empty());
    EXPECT_EQ(sm->Get_CurrentMusic(), -1);  // a failed play changes nothing
}

// A switched-off sound or music request is dropped without an error line. Main mode 1 silences
// music even with the music switch on, and mode 0 lets it through again.
TEST_F(SoundManagerTest, SwitchesAndStartVariantSilence) {
    profile.Set_Sound(false);
    sm->Play_Sound(2);
    profile.Set_Sound(true);
    profile.Set_Music(false);
    sm->Play_Music(1, true);
    profile.Set_Music(true);
    sm->Set_MainMode(1);
    sm->Play_Music(1, true);
    EXPECT_TRUE(Plays().empty());
    EXPECT_TRUE(errors.empty());
    sm->Set_MainMode(0);
    sm->Play_Music(1, true);
    sm->Play_Sound(2);
    EXPECT_EQ(Plays(), (std::vector<std::string>{"MU_00001", "SO_00002"}));
}

// Music sources get 0.4 of the set volume: 0.5 gives 0.2 and 0.25 gives 0.1. Values are clamped to
// 0..1 first, so 1.7 becomes 1 and -3 becomes 0.
TEST_F(SoundManagerTest, VolumesAreClampedMusicScaledAndSavedWhenAsked) {
    std::string dir = h.tempDir();
    zrFileManager fm(zrFileManager::Platform::IOS, dir);
    // Saving goes through the profile's file manager, so it has to be in place before the call
    // that asks for a save.
    profile.Set_FileManager(&fm);
    sm->Set_MusicVolume(0.5f, false);
    EXPECT_FLOAT_EQ(Src("MU_00001")->volume(), 0.2f);
    EXPECT_FLOAT_EQ(Src("MU_00005")->volume(), 0.2f);
    sm->Set_SoundVolume(1.7f, true);
    EXPECT_FLOAT_EQ(sm->Get_SoundValue(), 1.0f);
    EXPECT_FLOAT_EQ(profile.Get_SoundVolume(), 1.0f);
    EXPECT_NE(fm.Read_File("zrProfile.txt"), std::nullopt);
    sm->Set_MusicVolume(-3, false);
    EXPECT_FLOAT_EQ(Src("MU_00004")->volume(), 0.0f);
    // ReLoad applies the profile's values again.
    profile.Set_MusicVolume(0.25f);
    sm->ReLoad();
    EXPECT_FLOAT_EQ(Src("MU_00001")->volume(), 0.1f);
}

TEST_F(SoundManagerTest, FadesEndOnTheRightStepAtTheirEndValue) {
    struct Case {
        float start, end, step;
        int steps;  // fixed steps until the fade has ended
    } cases[] = {
        {0.5f, 0.15f, 0.03f, 12},  // the finish fade down
        {0.2f, 1.1f, 0.02f, 46},   // the last-400-m fade up
        {0.4f, 0.4f, 0.05f, 1},    // end equals start: ends at once
    };
    for (const auto& c : cases) {
        sm->ReLoad();  // empties the fade list
        sm->Set_SoundVolume(13, c.start, c.end, c.step);
        ASSERT_EQ(sm->Get_TaskList().size(), 1u);
        int n = 0;
        // Steps the manager directly, so n counts exact steps; the cap keeps a fade that never
        // ends from hanging the test.
        while (!sm->Get_TaskList()[0].bEnd && n < 1000) {
            sm->Fixed_Update();
            ++n;
        }
        EXPECT_EQ(n, c.steps) << c.start << "->" << c.end;
        // The fade's own value may pass 1, as with the end value 1.1, while the source's volume
        // stops at 1.
        EXPECT_FLOAT_EQ(sm->Get_TaskList()[0].fCurrent, c.end);
        EXPECT_FLOAT_EQ(Src("SO_00013")->volume(), std::min(c.end, 1.0f));
    }
    // Numbers outside 1..35 are not queued.
    sm->ReLoad();
    sm->Set_SoundVolume(0, 0.5f, 0.1f, 0.1f);
    sm->Set_SoundVolume(36, 0.5f, 0.1f, 0.1f);
    EXPECT_TRUE(sm->Get_TaskList().empty());
}

TEST_F(SoundManagerTest, FadesRunOnTheEnginesFixedStepsAndStillSetVolumeWithSoundOff) {
    profile.Set_Sound(false);
    // Five steps of 0.1 lead from 1.0 to 0.5, so the ten steps run below leave time to spare and
    // also show that the volume stays put after the end.
    sm->Set_SoundVolume(13, 1.0f, 0.5f, 0.1f);
    EXPECT_FLOAT_EQ(Src("SO_00013")->volume(), profile.Get_SoundVolume());  // moves at the next step
    h.advance(200);                                                         // ten fixed steps of 20 ms
    EXPECT_FLOAT_EQ(Src("SO_00013")->volume(), 0.5f);
    EXPECT_TRUE(Plays().empty());
}

TEST_F(SoundManagerTest, SourcesOfAReplacedSceneReadAsNoneUntilTheNextReLoad) {
    // The sources are children of this node and go with it, while the manager still holds what it
    // found at the last ReLoad.
    h.engine().destroyImmediate(h.engine().find<plat::Node>("Audio"));
    errors.clear();
    sm->Play_Sound(1);
    EXPECT_EQ(errors, std::vector<std::string>{"Play sound index=0 null"});
    auto* n = h.engine().createNode("SO_00001");
    n->addComponent<plat::AudioSource>();
    // The new node has the old name but is not picked up until this call searches the scene again.
    sm->ReLoad();
    sm->Play_Sound(1);
    EXPECT_EQ(Plays(), std::vector<std::string>{"SO_00001"});
}

}  // namespace
