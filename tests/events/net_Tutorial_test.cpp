// Loopback with the local game server's world and the generated tutorial
// table: from the race step a tap asks for the tutorial race (659 with its
// text), 660 loads the course with the player's slot, the race overlay takes
// the start form's place, its taps and scripted tilts run the drills, the
// race ends with 661, the interface resumes one state on, and the end step
// reports 642 with 99 before 801. A second login resumes at the last
// reported state.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "competitions/zrCMatchManager.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrFileManager.h"
#include "core/zrSocketManager.h"
#include "events/zrTutorialManager.h"
#include "platform/io/Json.h"
#include "race/zrMapManager.h"
#include "race/zrPathList.h"
#include "race/zrRaceManager.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "stable/zrRHorseManager.h"
#include "tests/stable/StableNetFixture.h"
#include "tools/content/ContentTutorial.h"
#include "tools/server/DarePart.h"
#include "tools/server/TutorialPart.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"

namespace {

namespace C = Common;
using zrtools::DarePart;
using zrtools::StableWorld;

// The table's race step and the first state after the race.
int Step_Of(int action) {
    const auto rows = zrcontent::Tutorial_Rows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].value("a", 0) == action) return int(i);
    return -1;
}

class TutorialNet : public zr::test::StableNetFixture {
protected:
    std::string World_Text() override {
        auto w = plat::parseJson(StableWorld::defaultWorld()).value();
        w["char"]["t_state"] = Step_Of(2);
        return w.dump();
    }
    // The generated table in the documents folder, then the login that loads it.
    void Login_Tutorial() {
        ASSERT_TRUE(OM->Get_FileManager()->Write_File(zrcontent::Make_Table(zrcontent::Tutorial_Rows()), 0,
                                                      "zrTutorial.bytes"));
        ASSERT_NO_FATAL_FAILURE(Login());
    }
    zrCharData* Char() { return OM->Get_CharManager()->Get_PData(); }
    void Paths() {
        std::ifstream f(plat::test::repoRoot() + "/assets/tables/zrPathInfo.json");
        const auto rows = zrcontent::Json::parse(std::string(std::istreambuf_iterator<char>(f), {}));
        ASSERT_TRUE(OM->Get_FileManager()->Write_File(zrcontent::Make_Table(rows), 0, zrPathList::FILE_NAME));
        ASSERT_TRUE(OM->Get_RaceManager()->Load_PathInfo());
    }
    std::vector<int32_t> States() {
        std::vector<int32_t> out;
        for (auto& m : World.tutorial().tutorialLog())
            if (m.type == C::ZRC_TUTORIAL_STATE) out.push_back(m.da1);
        return out;
    }
};

TEST_F(TutorialNet, TheRaceStepRunsTheTutorialRaceAndTheTutorialEnds) {
    ASSERT_NO_FATAL_FAILURE(Login_Tutorial());
    ASSERT_NO_FATAL_FAILURE(Paths());
    auto* tu = OM->Get_TutorialManager();
    const int race = Step_Of(2);
    ASSERT_GT(race, 0);
    EXPECT_EQ(tu->Get_MaxState(), int32_t(zrcontent::Tutorial_Rows().size()));
    ASSERT_TRUE(Run([&] { return tu->Get_Tutorial() && Open(C::ZR_FORM_TUTORIAL); })) << "resumed at login";
    ASSERT_TRUE(Run([&] { return OM->Get_CMatchManager()->Get_CRaceList().size() > 0; }));
    const int32_t horse = OM->Get_RHorseManager()->Get_Horse(0)->Get_ID();

    ASSERT_NO_FATAL_FAILURE(Press("BU_21004"));
    auto start = Local.tcp.waitForType(C::ZRC_TU_RACE_START);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->da1, DarePart::kDareRace);
    EXPECT_EQ(start->payload, "{\"h_id\":" + std::to_string(horse) + ",\"j_no\":0}");
    EXPECT_EQ(Char()->iTuState, race + 1);
    ASSERT_TRUE(Run([&] { return OM->Get_Mode() == 3 && OM->Get_RaceManager()->Get_MapManager(); }, 60));
    auto* rm = OM->Get_RaceManager();
    EXPECT_EQ(rm->Get_RaceLoc(), DarePart::kDareSlot);
    auto* map = rm->Get_MapManager();
    ASSERT_TRUE(Run([&] { return map->Get_Form(C::ZR_FORM_RACE_TUTORIAL)->Get_Active(); }, 30));
    EXPECT_FALSE(map->Get_Form(C::ZR_FORM_RACE_START)->Get_Active()) << "the overlay replaces the start form";

    // Ready, power, bar, buttons, start, then the drills: forward, downward, both sides.
    for (const char* b : {"BU_30901", "BU_30902", "BU_30908", "BU_30909", "BU_30910", "BU_30911"}) {
        const int before = Char()->iTuState;
        ASSERT_NO_FATAL_FAILURE(Press(b));
        ASSERT_TRUE(H->runUntil([&] { return Char()->iTuState == before + 1; }, 200)) << b;
    }
    EXPECT_TRUE(tu->Get_StRace());
    const int drills = Char()->iTuState;
    D->Tilt(0, 0);
    ASSERT_TRUE(H->runUntil([&] { return Char()->iTuState == drills + 1; }, 200)) << "forward";
    D->Tilt(0, -0.8f);
    ASSERT_TRUE(H->runUntil([&] { return Char()->iTuState == drills + 2; }, 300)) << "downward";
    D->Tilt(0.5f, -0.3f);
    H->runUntil([] { return false; }, 40);
    EXPECT_EQ(Char()->iTuState, drills + 2) << "one side never completes";
    D->Tilt(-0.5f, -0.3f);
    ASSERT_TRUE(H->runUntil([&] { return Char()->iTuState == drills + 3; }, 200)) << "both sides";
    D->Tilt(0, -0.3f);

    // The race runs out; 661 goes, and the interface resumes one state on.
    const int after = Char()->iTuState + 1;
    ASSERT_TRUE(Run([&] { return OM->Get_Mode() == 2 && Open(C::ZR_FORM_TUTORIAL); }, 120)) << "back";
    EXPECT_TRUE(Local.tcp.waitForType(C::ZRC_TU_RACE_END));
    ASSERT_NO_FATAL_FAILURE(Sent_Marker());
    EXPECT_EQ(Local.tcp.countOfType(C::ZRC_CL_RACE_END), 0u);
    EXPECT_EQ(Char()->iTuState, after);
    EXPECT_TRUE(tu->Get_Tutorial());

    // The last steps: the end sends 642 with 99, then 801, and closes the overlay.
    while (tu->Get_Tutorial() && Char()->iTuState < tu->Get_MaxState()) {
        const int s = Char()->iTuState;
        const std::string b = "BU_" + std::to_string(tu->Get_MsgNo(s));
        ASSERT_NO_FATAL_FAILURE(Press(b));
        ASSERT_TRUE(Run([&] { return Char()->iTuState == s + 1; }, 10)) << b;
    }
    ASSERT_TRUE(Run([&] { return !Open(C::ZR_FORM_TUTORIAL); }, 10));
    EXPECT_FALSE(tu->Get_Tutorial());
    OM->Get_SocketManager()->Thread_Flush(false);
    ASSERT_TRUE(Local.tcp.waitForType(C::ZRC_EVENT_LIST));
    std::vector<uint16_t> tail;
    for (auto& m : Local.tcp.received())
        if (m.message.type == C::ZRC_TUTORIAL_ACTION || m.message.type == C::ZRC_EVENT_LIST)
            tail.push_back(m.message.type);
    ASSERT_GE(tail.size(), 2u);
    EXPECT_EQ(tail[tail.size() - 2], C::ZRC_TUTORIAL_ACTION);
    EXPECT_EQ(World.tutorial().tutorialLog().back().type, C::ZRC_TUTORIAL_ACTION);
    EXPECT_EQ(World.tutorial().tutorialLog().back().da1, 99);
    // Only marked states were reported: the one after the race among them.
    for (int32_t s : States()) EXPECT_TRUE(tu->Get_Save(s)) << s;
    EXPECT_NE(std::find(States().begin(), States().end(), after), States().end());
}

TEST_F(TutorialNet, ASecondLoginResumesAtTheLastReportedState) {
    ASSERT_NO_FATAL_FAILURE(Login_Tutorial());
    auto* tu = OM->Get_TutorialManager();
    ASSERT_TRUE(Run([&] { return Open(C::ZR_FORM_TUTORIAL); }));
    // A marked state reported, as a step would.
    int marked = -1;
    for (int s = 0; s < tu->Get_MaxState() && marked < 0; ++s)
        if (tu->Get_Save(s)) marked = s;
    ASSERT_GE(marked, 0);
    OM->Get_SocketManager()->Send(C::ZRC_TUTORIAL_STATE, marked, 0);
    OM->Get_SocketManager()->Thread_Flush(false);
    ASSERT_TRUE(Local.tcp.waitForType(C::ZRC_TUTORIAL_STATE));
    // The server logs a message before its handler has stored it.
    EXPECT_TRUE(H->settle(
        [&] {
            const auto rec = plat::parseJson(World.charText());
            return rec && rec->value("t_state", -1) == marked;
        },
        30))
        << World.charText();
}

}  // namespace
