// The race manager without a network: slot, runner count, the result and
// ability messages, the refresh codes and the intro rule.
#include "race/zrRaceManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrFileManager.h"
#include "core/zrPayload.h"
#include "core/zrServerManager.h"
#include "race/zrAiFlock.h"
#include "race/zrAiManager.h"
#include "race/zrCameraManager.h"
#include "race/zrControlManager.h"
#include "race/zrFormRaceResult.h"
#include "race/zrMapManager.h"
#include "race/zrPathList.h"
#include "tests/core/MainBootFixture.h"
#include "tests/support/ErrorLines.h"
#include "tools/content/ContentGen.h"
#include "tools/server/RaceTimeline.h"
#include "ui/zrIFormBase.h"

namespace {

std::string Read(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// A race form that writes down every refresh code it gets.
class Listener : public zrIFormBase {
public:
    Listener() : zrIFormBase(39999) {}
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override {
        got.push_back({iTypeID, dwDa1});
        (void)str;
    }
    std::vector<std::pair<int32_t, int32_t>> got;
};

class RaceManager : public zr::test::MainBootFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Boot_Main());
        race = om->Get_RaceManager();
    }
    static std::shared_ptr<zrRaceData> Make_Race(int32_t iRaceNo, bool bServer) {
        auto r = std::make_shared<zrRaceData>();
        r->RaceInfo->iRaceNo = iRaceNo;
        r->RaceInfo->bClServer = !bServer;
        r->RaceInfo->iSignMax = 12;
        r->RaceInfo->iMapNo = 1;
        return r;
    }
    // Builds the race scene in the race mode with a listening race form.
    Listener* Enter(std::shared_ptr<zrRaceData> r) {
        race->Set_RaceData(std::move(r));
        om->Set_Mode(3);
        race->Create_Map();
        auto* m = race->Get_MapManager();
        return m ? static_cast<Listener*>(m->Add_Form(std::make_unique<Listener>())) : nullptr;
    }
    zr::test::ErrorLines errors;
    zrRaceManager* race = nullptr;
};

TEST_F(RaceManager, SlotAndRunnerCount) {
    race->Set_RaceLoc(5);
    race->Set_RaceLoc(-1);
    EXPECT_EQ(race->Get_RaceLoc(), 5);
    EXPECT_TRUE(errors.has("Set_RaceLoc iLoc == -1"));

    EXPECT_EQ(race->Get_MaxHorse(), 12);
    EXPECT_TRUE(errors.has("Get_MaxHorse RaceData == null"));
    EXPECT_EQ(race->Get_RaceNo(), 0);
    auto r = Make_Race(77, true);
    r->RaceInfo->iSignMax = 8;
    race->Set_RaceData(r);
    EXPECT_EQ(race->Get_MaxHorse(), 8);
    EXPECT_EQ(race->Get_RaceNo(), 77);
}

// The header's runner count as the race list sends it ("ma"), read through the
// race manager, and the scene built with it: the flock, the model sets and
// the position packet length all follow the clamped count.
TEST_F(RaceManager, RunnerCountIsClampedToTheSlots) {
    ASSERT_TRUE(om->Get_FileManager()->Write_File(
        zrcontent::Make_Table(
            zrcontent::Json::parse(Read(plat::test::repoRoot() + "/assets/tables/zrPathInfo.json"))),
        0, zrPathList::FILE_NAME));
    ASSERT_TRUE(race->Load_PathInfo());
    h->build("node Runner tag=ModelSet pos=2,0,10\n  node horse\n");
    struct Case {
        const char* ma;  // the "ma" member; none when null
        int32_t runners;
    };
    for (const Case& c : {Case{nullptr, 12}, Case{"0", 12}, Case{"-3", 12}, Case{"1", 1}, Case{"12", 12},
                          Case{"13", 12}, Case{"32767", 12}}) {
        SCOPED_TRACE(c.ma ? c.ma : "absent");
        auto j = zrPayload::Parse(std::string(R"({"no":90,"m":1,"w":5)") + (c.ma ? R"(,"ma":)" : "") +
                                  (c.ma ? c.ma : "") + "}");
        ASSERT_TRUE(j);
        auto r = std::make_shared<zrRaceData>();
        r->Set_Info(&*j);
        race->Set_RaceData(r);
        EXPECT_EQ(race->Get_MaxHorse(), c.runners);
        om->Set_Mode(3);
        race->Create_Map();
        auto* ctl = race->Get_ControlManager();
        ASSERT_NE(ctl, nullptr);
        ASSERT_NE(ctl->Get_AiManager()->Get_AiFlock(), nullptr);
        EXPECT_EQ(ctl->Get_AiManager()->Get_AiFlock()->Get_NumBoid(), uint32_t(c.runners));
        EXPECT_EQ(race->Get_MapManager()->Get_ModelSetCount(), size_t(c.runners));
        // A packet for that many runners is taken.
        ctl->Start(0);
        errors.lines.clear();
        zrtools::RaceTimelineOptions o;
        o.runners = c.runners;
        const std::string pos = zrtools::RaceTimeline::runnerPayload(o, 12);
        EXPECT_TRUE(race->On_RecvMsg(Common::ZRS_BOID_POSITION, 90, 0, 0,
                                     reinterpret_cast<const uint8_t*>(pos.data()), uint16_t(pos.size())));
        EXPECT_FALSE(errors.has("error"));
        EXPECT_EQ(ctl->Get_Count(), 0);
        om->Set_Mode(2);
        race->Release();
    }
}

TEST_F(RaceManager, ResultPlacesOnlyForThisRaceAndInsideTheSlots) {
    auto r = Make_Race(500, true);
    race->Set_RaceData(r);
    om->Set_Mode(2);  // the race was left; the record is kept
    struct Case {
        int32_t iRaceNo;
        const char* json;
        bool taken;
        const char* log;
    };
    const Case cases[] = {
        {500, R"({"rank":0,"index":7,"time":61000})", true, nullptr},
        {500, R"({"rank":11,"index":0,"time":65000})", true, nullptr},
        {500, R"({"rank":12,"index":3,"time":1})", false, "outside the slots"},
        {500, R"({"rank":-1,"index":3,"time":1})", false, "outside the slots"},
        {500, R"({"rank":3,"index":12,"time":1})", false, "outside the slots"},
        {500, R"({"rank":3,"index":-1,"time":1})", false, "outside the slots"},
        {500, R"({"index":3,"time":1})", false, "outside the slots"},
        {501, R"({"rank":3,"index":3,"time":1})", false, "Recv_Result race no error 500 501"},
        {500, R"({"rank":3,)", false, "Recv_Result parse error"},
    };
    for (const auto& c : cases) {
        const auto loc = r->ResLoc;
        const auto time = r->ResTime;
        errors.lines.clear();
        const std::string text = c.json;
        EXPECT_TRUE(race->On_RecvMsg(Common::ZRS_RACE_RESULT, c.iRaceNo, 0, &text)) << c.json;
        if (c.taken) {
            EXPECT_NE(r->ResTime, time) << c.json;
        } else {
            EXPECT_EQ(r->ResLoc, loc) << c.json;
            EXPECT_EQ(r->ResTime, time) << c.json;
            EXPECT_TRUE(errors.has(c.log)) << c.json;
        }
    }
    EXPECT_EQ(r->ResLoc[0], 7);
    EXPECT_EQ(r->ResTime[0], 61000);
    EXPECT_EQ(r->ResLoc[11], 0);
    EXPECT_EQ(r->ResTime[11], 65000);
    EXPECT_TRUE(race->On_RecvMsg(Common::ZRS_RACE_RESULT, 500, 0, nullptr))
        << "no text: taken, nothing changes";
}

TEST_F(RaceManager, AbilitiesOfTheFirstTwelveEntries) {
    std::string text =
        R"({"boid_ab":[{"power":1.5,"temper":2,"cur_s":3,"min_s":4,"max_s":5,"max_e":6},{"power":9})";
    for (int k = 2; k < 13; ++k) text += R"(,{"power":)" + std::to_string(k) + "}";
    text += "]}";
    EXPECT_TRUE(race->On_RecvMsg(Common::ZRS_CL_RACE_DATA, 0, 0, &text));
    EXPECT_TRUE(errors.has("RaceData == null"));

    auto r = Make_Race(3, false);
    race->Set_RaceData(r);
    errors.lines.clear();
    EXPECT_TRUE(race->On_RecvMsg(Common::ZRS_CL_RACE_DATA, 0, 0, &text));
    const zrHorseData& h = r->HorseData[0];
    EXPECT_EQ((std::vector<float>{h.fPower, h.fTemper, h.fCurSpeed, h.fMinSpeed, h.fMaxSpeed, h.fMaxEnergy}),
              (std::vector<float>{1.5f, 2, 3, 4, 5, 6}));
    EXPECT_EQ(r->HorseData[1].fPower, 9);
    EXPECT_EQ(r->HorseData[1].fMaxEnergy, 0) << "missing keys read 0";
    EXPECT_EQ(r->HorseData[11].fPower, 11);
    EXPECT_EQ(errors.lines.size(), 1u);
    EXPECT_TRUE(errors.has("boid_ab 13 entries"));

    for (const char* bad : {R"({"boid_ab":[{"power":)", R"({"boid_ab":[]})", R"({})", "[1]"}) {
        const std::string t = bad;
        EXPECT_TRUE(race->On_RecvMsg(Common::ZRS_CL_RACE_DATA, 0, 0, &t));
        EXPECT_EQ(r->HorseData[0].fPower, 1.5f) << bad;
    }
}

TEST_F(RaceManager, RefreshCodesReachTheFormsWithValueZeroButTheStart) {
    Listener* l = Enter(Make_Race(4, false));
    ASSERT_NE(l, nullptr);
    for (int mode : {0, 2, 99}) {
        om->Set_Mode(mode);
        race->On_Action(Common::ZRA_RF_RACE_READY, 5, nullptr);
        race->On_Action(Common::ZRA_RF_RACE_START, 0, nullptr);
    }
    EXPECT_TRUE(l->got.empty());
    EXPECT_FALSE(race->Get_MapManager()->Get_Start());

    om->Set_Mode(3);
    for (int32_t c : {101, 102, 103, 104, 56, 68, 69, 70}) race->On_Action(c, 33, nullptr);
    EXPECT_EQ(l->got, (std::vector<std::pair<int32_t, int32_t>>{
                          {101, 0}, {103, 0}, {104, 0}, {56, 0}, {68, 0}, {69, 0}, {70, 0}}));
    EXPECT_TRUE(race->Get_MapManager()->Get_Start()) << "102 started the runners";
}

TEST_F(RaceManager, AResultRefreshesTheResultFormWhileTheSceneIsUp) {
    auto r = Make_Race(600, true);
    ASSERT_NE(Enter(r), nullptr);
    auto* form = dynamic_cast<zrFormRaceResult*>(race->Get_MapForm(Common::ZR_FORM_RACE_RESULT));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->Get_Places().empty());
    using P = zrFormRaceResult::Place;
    const std::string second = R"({"rank":1,"index":3,"time":62000})",
                      first = R"({"rank":0,"index":7,"time":61000})";
    // Before the start the record takes the result, the form draws nothing.
    ASSERT_TRUE(race->On_RecvMsg(Common::ZRS_RACE_RESULT, 600, 0, &second));
    EXPECT_EQ(r->ResTime[1], 62000);
    EXPECT_TRUE(form->Get_Places().empty());
    race->Get_ControlManager()->Start(0);
    ASSERT_TRUE(race->On_RecvMsg(Common::ZRS_RACE_RESULT, 600, 0, &second));
    EXPECT_EQ(form->Get_Places(), (std::vector<P>{{1, 3, 62000}}));
    ASSERT_TRUE(race->On_RecvMsg(Common::ZRS_RACE_RESULT, 600, 0, &first));
    EXPECT_EQ(form->Get_Places(), (std::vector<P>{{0, 7, 61000}, {1, 3, 62000}}));

    // Once the scene is gone the record alone takes the result.
    om->Set_Mode(2);
    race->Release();
    const std::string third = R"({"rank":2,"index":0,"time":63000})";
    ASSERT_TRUE(race->On_RecvMsg(Common::ZRS_RACE_RESULT, 600, 0, &third));
    EXPECT_EQ(r->ResTime[2], 63000);
    EXPECT_EQ(race->Get_MapForm(Common::ZR_FORM_RACE_RESULT), nullptr);
}

TEST_F(RaceManager, IntroSkippedWhenTheServerRaceStartsWithinSixSeconds) {
    auto* srv = om->Get_ServerManager();
    srv->Set_Clock([] { return int64_t(100000); });
    const int32_t now = srv->Get_Second();
    struct Case {
        bool bServer;
        int32_t iStIn;  // start second minus now
        bool bViewer;
        bool skip;
    };
    for (const Case& c :
         {Case{true, 6, false, false}, Case{true, 5, false, true}, Case{true, -30, false, true},
          Case{true, 60, true, false}, Case{true, 0, true, true}, Case{false, -30, false, false}}) {
        auto r = Make_Race(1, c.bServer);
        r->RaceInfo->iStSec = now + c.iStIn;
        race->Set_Viewer(c.bViewer);
        ASSERT_NE(Enter(r), nullptr);
        ASSERT_TRUE(race->Get_CameraManager()->Get_Started());
        EXPECT_EQ(race->Get_CameraManager()->Get_Skip(), c.skip)
            << "server " << c.bServer << " start in " << c.iStIn << " viewer " << c.bViewer;
        om->Set_Mode(2);
        race->Release();
        EXPECT_EQ(race->Get_CameraManager(), nullptr);
    }
}

}  // namespace
