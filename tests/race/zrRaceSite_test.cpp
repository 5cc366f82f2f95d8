// The course builders on the shipped course scenes: scenery bound by tag,
// the memory trim, the finish area and the big tree, the hiding ladders, the
// detail level raised by the frame-rate counter on game time, and the
// profile's saved level at evaluation and at exit.
#include "race/zrRaceSite.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "core/zrFileManager.h"
#include "core/zrProfile.h"
#include "core/zrSocketManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameRateCounter.h"
#include "platform/io/Json.h"
#include "platform/ui/UiKinds.h"
#include "race/zrRaceManager.h"
#include "tests/core/MainBootFixture.h"
#include "tests/support/ErrorLines.h"

namespace {

using S = zrRaceShaTin;
using N = zrRaceNakayama;

class RaceSite : public zr::test::MainBootFixture {
protected:
    void SetUp() override {
        plat::uiRegisterKinds();  // the course scenes hold the race forms' panels
        ASSERT_NO_FATAL_FAILURE(Boot_Main());
    }

    // Boots the course scene of iMapNo with a race on it and a device of
    // s + g MB; the set-up (Check_Memory too unless told) falls on a whole
    // device second.
    std::unique_ptr<zrRaceSite> Enter(int32_t iMapNo, int s = 3072, int g = 1024, int16_t iTerrain = 0,
                                      bool bCheck = true) {
        const bool first = iMapNo >= 1 && iMapNo <= 3;
        EXPECT_TRUE(h->boot(first ? "ShaTinCourse" : "NakayamaCourse"));
        auto d = h->engine().device();
        d.systemMemoryMB = s;
        d.graphicsMemoryMB = g;
        h->engine().setDevice(d);
        auto r = std::make_shared<zrRaceData>();
        r->RaceInfo->iRaceNo = 42;
        r->RaceInfo->iMapNo = int16_t(iMapNo);
        r->RaceInfo->iTerrain = iTerrain;
        om->Get_RaceManager()->Set_RaceData(r);
        auto& c = h->clock();
        c.setEpochMicros((c.epochMicros() / 1000000 + 1) * 1000000);
        std::unique_ptr<zrRaceSite> site;
        if (first)
            site = std::make_unique<zrRaceShaTin>();
        else
            site = std::make_unique<zrRaceNakayama>();
        site->Find_Object();
        if (bCheck) site->Check_Memory();
        return site;
    }
    static int Fields(const zrRaceSite& site) { return int(site.Get_Course()->tags.size()); }
    // Fields whose object is bound and shown.
    static std::set<int> Shown(const zrRaceSite& site) {
        std::set<int> out;
        for (int f = 0; f < Fields(site); ++f)
            if (auto n = site.Get_Object(f); n && n->activeSelf()) out.insert(f);
        return out;
    }
    static std::set<int> All_But(const zrRaceSite& site, const std::set<int>& gone) {
        std::set<int> out;
        for (int f = 0; f < Fields(site); ++f)
            if (!gone.count(f)) out.insert(f);
        return out;
    }
    // Frames at iFps frames a second until the level changes or ms pass;
    // the game milliseconds that passed.
    int64_t Run_At(zrRaceSite& site, int iFps, int64_t ms) {
        h->setFrameMicros(1000000 / iFps);
        const int32_t level = site.Get_LodLevel();
        const int64_t t0 = h->clock().micros();
        while (h->clock().micros() - t0 < ms * 1000 && site.Get_LodLevel() == level) {
            h->frame();
            site.Cal_LodLevel(nullptr);
        }
        return (h->clock().micros() - t0) / 1000;
    }
    // The level in the profile file.
    int Saved_Level() {
        std::ifstream in(om->Get_FileManager()->Get_DocumentPath("zrProfile.txt"));
        std::string text((std::istreambuf_iterator<char>(in)), {});
        auto j = plat::parseJson(text);
        return j && j->contains("LodLevel") ? (*j)["LodLevel"].get<int>() : -1;
    }
    void Save_Level(int iLevel) {
        om->Get_Profile()->Set_LodLevel(iLevel);
        om->Get_Profile()->Save();
    }
    zr::test::ErrorLines errors;
};

TEST_F(RaceSite, CourseScenesCarryEveryTaggedObjectAndTheCounter) {
    for (int32_t map : {1, 4}) {
        SCOPED_TRACE(map);
        auto site = Enter(map, 3072, 1024, 0, false);
        for (int f = 0; f < Fields(*site); ++f)
            EXPECT_EQ(bool(site->Get_Object(f)), site->Get_Course()->tags[size_t(f)] != nullptr)
                << "field " << f;
        EXPECT_NE(zrRaceSite::Get_Counter(), nullptr);
    }
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

TEST_F(RaceSite, FinishAreaByTerrain) {
    for (int16_t te : {0, 1, 3}) {
        Enter(1, 3072, 1024, te);
        auto* e = &h->engine();
        EXPECT_EQ(e->findWithTag("TerminalPoint1") == nullptr, te != 0) << te;
        EXPECT_EQ(e->findWithTag("TerminalPoint2") == nullptr, te == 0) << te;
    }
}

TEST_F(RaceSite, BigTreeOnlyOnLargeDevicesAtLevelZero) {
    struct Case {
        int s, g, level;
        bool tree;
    };
    for (auto c : {Case{3072, 1024, 0, true}, Case{1488, 513, 0, true}, Case{1487, 513, 0, false},
                   Case{3072, 512, 0, false}, Case{3072, 1024, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.s << "+" << c.g << " level " << c.level);
        om->Get_Profile()->Set_LodLevel(c.level);
        auto site = Enter(2, c.s, c.g);
        auto tree = site->Get_Object(S::BigTreeC);
        ASSERT_EQ(bool(tree), c.tree);
        if (!tree) continue;
        EXPECT_EQ(tree->name(), "BigTreeC_gp");
        EXPECT_EQ(tree->parent(), h->engine().findWithTag("BigTreeA_gp")->parent());
        EXPECT_EQ(tree->localPosition().x, 0);
        EXPECT_EQ(tree->localScale().y, 1);
    }
}

TEST_F(RaceSite, MemoryTrimByTier) {
    const std::set<int> shaShort{S::TreeBhi, S::BushEhi, S::BushFhi, S::BushGhi};
    const std::set<int> shaWarn{S::BushH, S::BushI, S::BushJ, S::BushL,
                                S::BushN, S::BushP, S::BushW, S::BushX};
    const std::set<int> shaCritical{S::ReedA,   S::ReedB,  S::ReedC,  S::ReedE,     S::BushElo,  S::BushFlo,
                                    S::BushGlo, S::StoneA, S::StandA, S::LamppostA, S::LamppostC};
    const std::set<int> shaEnough{S::TreeBlo, S::BushElo, S::BushFlo, S::BushGlo, S::BigTreeC};
    const std::set<int> nakShort{N::BushE, N::LamppostA};
    const std::set<int> nakWarn{N::BushH, N::BushI, N::BushJ, N::ReedB, N::ReedC};
    const std::set<int> nakCritical{N::BushF,     N::BushH,    N::BushI,     N::BushJ,     N::BushL,
                                    N::BushN,     N::BushW,    N::BushX,     N::ReedA,     N::ReedB,
                                    N::ReedC,     N::ReedE,    N::Building2, N::Building3, N::Building4,
                                    N::Building5, N::Building6};
    enum Tier { Enough, Short, Warn, Critical };
    struct Case {
        int s, g;
        Tier tier;
    };
    const Case cases[] = {
        {3072, 127, Short},  // graphics short whatever the total
        {871, 128, Short},   // total 999
        {872, 128, Enough},  // total 1000 (no big tree: total not above 2000)
        {522, 128, Critical}, {523, 128, Warn}, {722, 128, Warn}, {723, 128, Short},
    };
    for (int32_t map : {1, 5}) {
        const bool sha = map == 1;
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "map " << map << " " << c.s << "+" << c.g);
            auto site = Enter(map, c.s, c.g);
            std::set<int> gone = sha && c.tier == Enough ? shaEnough : std::set<int>{};
            if (c.tier != Enough) {
                gone = sha ? shaShort : nakShort;
                if (sha) gone.insert(S::BigTreeC);
                if (c.tier >= Warn)
                    gone.insert(sha ? shaWarn.begin() : nakWarn.begin(), sha ? shaWarn.end() : nakWarn.end());
                if (c.tier == Critical)
                    gone.insert(sha ? shaCritical.begin() : nakCritical.begin(),
                                sha ? shaCritical.end() : nakCritical.end());
            }
            EXPECT_EQ(Shown(*site), All_But(*site, gone));
        }
    }
    // A trimmed object is gone from the scene, not only from its field.
    Enter(1, 3072, 127);
    h->frame();
    EXPECT_EQ(h->engine().findWithTag("treeB_higp"), nullptr);
    EXPECT_NE(h->engine().findWithTag("treeB_logp"), nullptr);
}

TEST_F(RaceSite, SavedLevelHidesItsLadder) {
    struct Case {
        int32_t map, level;
        std::set<int> hidden;  // beyond the trim of a large device
    };
    const std::set<int> shaTrim{S::TreeBlo, S::BushElo, S::BushFlo, S::BushGlo};
    const Case cases[] = {
        {1, 0, {}},
        {1, 1, {}},
        {1, 3, {S::BushX, S::BushW}},
        {1,
         14,
         {S::BushX, S::BushW, S::BushP, S::BushN, S::BushL, S::BushJ, S::BushI, S::BushH, S::ReedA, S::ReedB,
          S::ReedC, S::ReedE, S::BushEhi}},
        {4, 1, {}},
        {4, 5, {N::BushE, N::BushF}},
        {4,
         33,
         {N::BushE, N::BushF, N::BushH, N::BushI, N::BushJ, N::BushL, N::BushN, N::BushW, N::BushX,
          N::LamppostA, N::Building2, N::Building3, N::Building4, N::Building5, N::Building6, N::ReedB}},
        {4, 62, {}},  // above 60 nothing is applied
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "map " << c.map << " level " << c.level);
        om->Get_Profile()->Set_LodLevel(c.level);
        auto site = Enter(c.map);
        std::set<int> gone = c.hidden;
        if (c.map == 1) gone.insert(shaTrim.begin(), shaTrim.end());
        if (c.map == 1 && c.level != 0) gone.insert(S::BigTreeC);  // made only at level 0
        EXPECT_EQ(Shown(*site), All_But(*site, gone));
    }
    // The ladders' ends: only tree B's high version is on no ladder.
    om->Get_Profile()->Set_LodLevel(54);
    EXPECT_EQ(Shown(*Enter(1)), std::set<int>{S::TreeBhi});
    om->Get_Profile()->Set_LodLevel(56);
    EXPECT_TRUE(Shown(*Enter(4)).empty());
}

TEST_F(RaceSite, RaisedToLevelOneHidesOnlyTheBigTree) {
    for (int32_t map : {1, 4}) {
        om->Get_Profile()->Set_LodLevel(0);
        auto site = Enter(map);
        const auto before = Shown(*site);
        Run_At(*site, 26, 6000);
        ASSERT_EQ(site->Get_LodLevel(), 1) << map;
        auto after = before;
        if (map == 1) after.erase(S::BigTreeC);
        EXPECT_EQ(Shown(*site), after) << map;
    }
}

TEST_F(RaceSite, FrameRateRaisesTheLevelAfterFourSeconds) {
    struct Case {
        int32_t level;
        int fps;
        int32_t raised;
    };
    const Case cases[] = {{20, 26, 21}, {21, 26, 21}, {21, 19, 24}, {0, 22, 3},  {0, 23, 2},
                          {0, 24, 2},   {0, 25, 1},   {0, 27, 0},   {21, 20, 21}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fps << " fps at level " << c.level);
        om->Get_Profile()->Set_LodLevel(c.level);
        auto site = Enter(4);
        const int64_t ms = Run_At(*site, c.fps, 4999);
        EXPECT_EQ(site->Get_LodLevel(), c.raised);
        if (c.raised != c.level) {
            EXPECT_GE(ms, 4000) << "evaluated within 4 s";
            // The raise reset the counter: no second raise in the same second.
            Run_At(*site, c.fps, 950 - (ms - 4000));  // the last frame stays before 5 s
            EXPECT_EQ(site->Get_LodLevel(), c.raised);
        }
    }
}

TEST_F(RaceSite, ProfileKeepsTheCapAndTheTopLevels) {
    struct Case {
        int32_t level;
        int fps;
        int32_t reached, saved;  // saved -1: the file keeps the sentinel
    };
    const Case cases[] = {
        {14, 22, 17, 15},                    // max 15 <= 17 <= 20
        {12, 22, 15, 15}, {21, 25, 21, -1},  // above max + 5
        {11, 22, 14, -1}, {62, 30, 62, 62},  // saved, yet nothing applied
        {59, 19, 62, 62}, {66, 30, 66, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fps << " fps at level " << c.level);
        Save_Level(7);
        om->Get_Profile()->Set_LodLevel(c.level);
        auto site = Enter(1);
        const auto shown = Shown(*site);
        Run_At(*site, c.fps, 4999);
        EXPECT_EQ(site->Get_LodLevel(), c.reached);
        EXPECT_EQ(Saved_Level(), c.saved == -1 ? 7 : c.saved);
        if (c.level > 60) {
            EXPECT_EQ(Shown(*site), shown);
        }
    }
}

TEST_F(RaceSite, ExitReportsAndKeepsTheLevel) {
    struct Case {
        int32_t level, after, saved;  // saved -1: the file keeps the sentinel
    };
    const Case cases[] = {{17, 15, 15}, {16, 15, 15}, {19, 15, 15}, {20, 20, -1},
                          {25, 25, -1}, {15, 15, 15}, {4, 4, 4},    {2, 2, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Save_Level(7);
        om->Get_Profile()->Set_LodLevel(c.level);
        auto site = Enter(4);
        site->Send_Counter();
        EXPECT_EQ(site->Get_LodLevel(), c.after);
        EXPECT_EQ(Saved_Level(), c.saved == -1 ? 7 : c.saved);
    }
}

TEST_F(RaceSite, WithoutCounterTheLevelStaysAndTheExitRuleWaits) {
    h->build("node Scenery\n  node bushX_gp tag=bushX_gp\n");
    om->Get_Profile()->Set_LodLevel(17);
    om->Get_RaceManager()->Set_RaceData(std::make_shared<zrRaceData>());
    zrRaceNakayama site;
    site.Find_Object();
    site.Check_Memory();
    ASSERT_EQ(zrRaceSite::Get_Counter(), nullptr);
    h->setFrameMicros(1000000 / 10);
    for (int k = 0; k < 100; ++k) {
        h->frame();
        site.Cal_LodLevel(nullptr);
    }
    site.Send_Counter();
    EXPECT_EQ(site.Get_LodLevel(), 17);
    EXPECT_TRUE(site.Get_Object(N::BushX)->activeSelf());  // its threshold is 18
}

}  // namespace
