// The sources of the first scene: music 1 starts with the client and keeps
// playing through the interface load; together with a course scene's race
// sources every music and sound number has a source.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "platform/io/AudioSource.h"
#include "platform/ui/UiKinds.h"
#include "tests/support/Harness.h"
#include "ui/zrSoundManager.h"

namespace {

// Boots the client's own first scene and checks which audio sources exist and which of them play
// as scenes change. The object manager comes from the booted client, not from the fixture, so it
// can be fetched only after the boot and a frame. Each later scene load is followed by a ReLoad
// that binds the managers to the new scene's sources.
class StartSound : public ::testing::Test {
protected:
    void SetUp() override {
        zrMain::Register();
        plat::uiRegisterKinds();
        plat::AudioSource::registerKind();
        plat::AudioSource::clearLog();
        // Keeps just the sound manager's "Play ..." errors, so other errors logged during boot or
        // loading do not fail these tests.
        zrObjectManager::Tap.Line = [this](const char* type, const std::string& s) {
            if (std::string(type) == "ERROR" && s.starts_with("Play ")) errors.push_back(s);
        };
        h = std::make_unique<plat::test::Harness>();
        ASSERT_TRUE(h->boot("Start"));
        h->frame();
        om = zrMain::Get_ObjMgr();
        ASSERT_NE(om, nullptr);
        sound = om->Get_SoundManager();
        ASSERT_NE(sound, nullptr);
    }
    void TearDown() override {
        // The tap's callback captures this fixture, so it is removed before anything else is torn
        // down.
        zrObjectManager::Tap = {};
        h.reset();
        zrMain::Release_All();
    }
    // Waits a bounded time for the load, then rebinds. Without the ReLoad the manager would go on
    // with the sources it found in the earlier scene.
    void Load(const std::string& scene) {
        auto op = h->engine().loadScene(scene);
        ASSERT_TRUE(h->runUntil([&] { return op->isDone(); }, 100)) << scene;
        ASSERT_FALSE(op->failed()) << op->error();
        om->ReLoad();
    }
    // Counts from the log cleared in SetUp, so plays during the boot are included.
    int Plays(const std::string& source) const {
        int n = 0;
        for (const auto& e : plat::AudioSource::log()) n += e.source == source && e.op == "play";
        return n;
    }

    std::unique_ptr<plat::test::Harness> h;
    zrObjectManager* om = nullptr;
    zrSoundManager* sound = nullptr;
    std::vector<std::string> errors;
};

TEST_F(StartSound, MusicOneStartsWithTheClientAndPlaysOnThroughTheInterfaceLoad) {
    // No test code has asked for music yet; this play came from the client's start.
    EXPECT_EQ(Plays("MU_00001"), 1);
    Load("Interface");
    sound->Play_Music(1, true);
    EXPECT_EQ(Plays("MU_00001"), 1);  // not restarted
    auto* mu = h->engine().find<plat::AudioSource>("MU_00001");
    ASSERT_NE(mu, nullptr);
    EXPECT_TRUE(mu->isPlaying());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Looks for exactly one source per number, so a duplicate fails as well as a gap. The race numbers
// must be absent in the interface: MU_00004 is expected once in a course scene and not at all in
// Interface.
TEST_F(StartSound, EveryNumberHasOneSourceInARaceAndAllButTheRaceOnesInTheInterface) {
    const std::set<int> raceMusic = {4, 5}, raceSounds = {10, 11, 12, 13, 14, 15, 16, 17, 20};
    struct Case {
        const char* scene;
        // Interface comes again at the end to show that the race sources leave with the course.
        bool race;
    } cases[] = {
        {"Interface", false}, {"ShaTinCourse", true}, {"NakayamaCourse", true}, {"Interface", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        Load(c.scene);
        auto check = [&](const char* prefix, int count, const std::set<int>& race) {
            for (int i = 1; i <= count; ++i) {
                char name[16];
                std::snprintf(name, sizeof name, "%s_%05d", prefix, i);
                int found = 0;
                for (auto* s : h->engine().findAll<plat::AudioSource>()) found += s->name() == name;
                EXPECT_EQ(found, c.race || !race.count(i) ? 1 : 0) << name;
            }
        };
        check("MU", 5, raceMusic);
        check("SO", 35, raceSounds);
        errors.clear();
        // Race sounds are skipped in the interface, where a missing source would log an error.
        for (int i = 1; i <= 35; ++i)
            if (c.race || !raceSounds.count(i)) sound->Play_Sound(i);
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

}  // namespace
