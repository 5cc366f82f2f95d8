// Loopback with the local game server's world: the main map's time-trial button
// opens the board, which asks for both lists; a course's wheel button claims a
// spin; the world's wheel opens, spins to its result and claims it 1,200 ms after
// it stops. A scene load inside those 1,200 ms sends no claim, and the world
// offers the wheel again at the next poll.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "core/zrSocketManager.h"
#include "events/zrFormRoulette.h"
#include "events/zrFormTRaceMenu.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiTween.h"
#include "race/zrPathList.h"
#include "race/zrRaceManager.h"
#include "tests/stable/StableNetFixture.h"
#include "tools/content/ContentGen.h"
#include "tools/server/TrialPart.h"
#include "ui/zrMessageManager.h"
#include "ui/zrSceneLoader.h"

namespace {

namespace C = Common;
using zrtools::StableWorld;

class TrialNet : public zr::test::StableNetFixture {
protected:
    void SetUp() override {
        StableNetFixture::SetUp();
        // No ride reminder's box (nine seconds after the login by default) over the board
        // and the wheel on a slow build: the world's races an hour on.
        ASSERT_TRUE(World.setSettings(R"({"race_lead":3600})"));
        zrObjectManager::Tap.Line = [this](const char* type, const std::string& s) {
            if (std::string(type) != "ERROR") return;
            std::lock_guard lk(mu);
            errors.push_back(s);
        };
    }
    void TearDown() override {
        StableNetFixture::TearDown();
        zrObjectManager::Tap = {};
    }
    zrFormTRaceMenu& Board() {
        return *static_cast<zrFormTRaceMenu*>(OM->Get_GUIManager()->Get_Form(C::ZR_FORM_TRACE_MENU));
    }
    zrFormRoulette& Wheel() {
        return *static_cast<zrFormRoulette*>(OM->Get_GUIManager()->Get_Form(C::ZR_FORM_ROULETTE));
    }
    int64_t Tick() { return OM->Get_TickCount(); }
    // Logs in; the course table goes into the documents folder as a patch would put it.
    void Enter() {
        ASSERT_NO_FATAL_FAILURE(Login());
        std::ifstream f(plat::test::repoRoot() + "/assets/tables/zrPathInfo.json", std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        ASSERT_TRUE(OM->Get_FileManager()->Write_File(zrcontent::Make_Table(zrcontent::Json::parse(ss.str())),
                                                      0, zrPathList::FILE_NAME));
        ASSERT_TRUE(OM->Get_RaceManager()->Load_PathInfo());
    }
    // From the main map through the board's first course to the wheel, spun to its stop.
    void Claim_And_Spin() {
        ASSERT_NO_FATAL_FAILURE(Press("BU_01615"));
        ASSERT_TRUE(Run([&] {
            return Open(C::ZR_FORM_TRACE_MENU) && Board().Get_TRaceList().size() == 2 &&
                   Board().Get_TRecordList().size() == 2;
        }));
        ASSERT_NO_FATAL_FAILURE(Press("PN_19911/BU_19911"));
        ASSERT_TRUE(Run([&] {
            return Open(C::ZR_FORM_ROULETTE) && Open(C::ZR_FORM_MAIN_MAP) && !Open(C::ZR_FORM_TRACE_MENU);
        }));
        EXPECT_EQ(Wheel().Get_RouID(), zrtools::TrialPart::kWheelID);
        ASSERT_NO_FATAL_FAILURE(Press("BU_17701"));
        // The spin is game time alone: frames, not a real-time limit a slow build overruns.
        ASSERT_TRUE(
            H->runUntil([&] { return Wheel().Get_Start() && Wheel().Get_Tween() == nullptr; }, 30 * 60));
        stopped = Tick();
    }
    bool Has_Error(const std::string& line) {
        std::lock_guard lk(mu);
        for (auto& e : errors)
            if (e.find(line) != std::string::npos) return true;
        return false;
    }

    std::mutex mu;
    std::vector<std::string> errors;
    int64_t stopped = 0;
};

TEST_F(TrialNet, BoardClaimWheelSpinAndTheClaimOfTheWheel) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    ASSERT_NO_FATAL_FAILURE(Claim_And_Spin());
    EXPECT_EQ(int(Local.tcp.countOfType(853)), 1);
    EXPECT_EQ(int(Local.tcp.countOfType(855)), 1);
    ASSERT_EQ(int(Local.tcp.countOfType(857)), 1);
    const auto claim = Local.tcp.waitForType(857);
    ASSERT_TRUE(claim);
    EXPECT_EQ(claim->da1, zrtools::TrialPart::kTrialCourse);
    // The course without a recorded time keeps its wheel button disabled.
    EXPECT_FALSE(Board().Find_Button(19911, Board().Get_TRaceList()[1].Get_Object())->clickable);

    // The claim goes out 1,200 ms after the stop, with the wheel's id: timed when the
    // client queues it, since the server sees it only some real time later.
    int64_t claimed = 0;
    OM->Get_SocketManager()->OnMessage = [&](bool bSent, const zrTCPHead& h) {
        if (bSent && h.usType == 763 && claimed == 0) claimed = Tick();
    };
    ASSERT_TRUE(Run([&] { return Local.tcp.countOfType(763) == 1; }));
    OM->Get_SocketManager()->OnMessage = nullptr;
    EXPECT_GE(claimed - stopped, 1200);
    EXPECT_LT(claimed - stopped, 1300);
    // The server logs a message as it arrives, before its world has handled it.
    EXPECT_TRUE(H->settle([&] { return !World.trial().wheelEntries().empty(); }));
    EXPECT_EQ(World.trial().wheelEntries(), std::vector<int32_t>{zrtools::TrialPart::kWheelID});
    // The world's 764 is nobody's on the client: logged.
    ASSERT_TRUE(Run([&] { return Has_Error("On_RecvMsg1 error type=764"); }));
    ASSERT_TRUE(Run([&] { return !Open(C::ZR_FORM_ROULETTE); }));
}

TEST_F(TrialNet, ASceneLoadBeforeTheClaimKeepsTheWheelOwed) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    ASSERT_NO_FATAL_FAILURE(Claim_And_Spin());
    OM->Get_SceneLoader()->Load_Interface(false);
    ASSERT_TRUE(
        Run([&] { return OM->Get_Mode() == 2 && Open(C::ZR_FORM_MAIN_MAP) && Tick() > stopped + 2000; }));
    ASSERT_NO_FATAL_FAILURE(Sent_Marker());
    EXPECT_EQ(Local.tcp.countOfType(763), 0u);
    // The main map's next poll (90 s of game time on) gets the wheel offered again. The
    // poll is due on the clock's second, no tween on the way: frames at the engine's cap
    // until the client queues it, then real time for the world to see it.
    const size_t polls = Local.tcp.countOfType(761);
    bool polled = false;
    OM->Get_SocketManager()->OnMessage = [&](bool bSent, const zrTCPHead& h) {
        if (bSent && h.usType == 761) polled = true;
    };
    ASSERT_TRUE(H->runUntil([&] { return polled; }, 3 * 120, H->maxFrameMicros()));
    OM->Get_SocketManager()->OnMessage = nullptr;
    ASSERT_TRUE(H->settle([&] { return Local.tcp.countOfType(761) > polls; }, 10));
    ASSERT_TRUE(H->settle([&] { return !Wheel().Get_Start(); }, 10));
    EXPECT_EQ(Wheel().Get_RouID(), zrtools::TrialPart::kWheelID);
}

// A board sent more courses or records than it shows builds the first ones up to
// its cap in server order, logs each refused list once, and its first course still
// claims the wheel.
TEST_F(TrialNet, LongListsBuildTheirFirstRowsUpToTheCapAndTheClaimStillGoes) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    ASSERT_NO_FATAL_FAILURE(Press("BU_01615"));
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_TRACE_MENU) && Board().Get_TRaceList().size() == 2; }));
    const struct {
        uint16_t type;
        const char* key;
        size_t count, cap;
        const char* line;
        const std::vector<zrObject>& (zrFormTRaceMenu::*rows)() const;
    } cases[] = {
        {854, "tr_list", 870, zrFormTRaceMenu::MAX_COURSES, "Recv_TRaceList count = 870 > 100",
         &zrFormTRaceMenu::Get_TRaceList},
        {856, "tr_record", 300, zrFormTRaceMenu::MAX_RECORDS, "Recv_TRecordList count = 300 > 100",
         &zrFormTRaceMenu::Get_TRecordList},
    };
    for (const auto& c : cases) {
        zrcontent::Json ar = zrcontent::Json::array();
        for (size_t i = 0; i < c.count; ++i)
            ar.push_back({{"id", zrtools::TrialPart::kTrialCourse + int32_t(i)},
                          {"map_no", 2},
                          {"way_no", 1},
                          {"re_time", 1}});
        const std::string payload = zrcontent::Json{{c.key, ar}}.dump();
        ASSERT_TRUE(World.push(c.type, 1, payload)) << c.key;
        ASSERT_TRUE(Run([&] { return Has_Error(c.line); })) << c.key;
        const auto& rows = (Board().*c.rows)();
        ASSERT_EQ(rows.size(), c.cap) << c.key;
        EXPECT_EQ(rows.front().Get_ID(), zrtools::TrialPart::kTrialCourse) << c.key;
        EXPECT_EQ(rows.back().Get_ID(), zrtools::TrialPart::kTrialCourse + int32_t(c.cap) - 1) << c.key;
        std::lock_guard lk(mu);
        EXPECT_EQ(
            std::count_if(errors.begin(), errors.end(),
                          [&](const std::string& e) { return e.find(" count = ") != std::string::npos; }),
            &c - cases + 1)
            << "one line per refused list";
    }
    ASSERT_NO_FATAL_FAILURE(Press("PN_19911/BU_19911"));
    const auto claim = Local.tcp.waitForType(857);
    ASSERT_TRUE(claim);
    EXPECT_EQ(claim->da1, zrtools::TrialPart::kTrialCourse);
    EXPECT_TRUE(Run([&] { return Open(C::ZR_FORM_ROULETTE); }));
}

}  // namespace
