// Leaving a race against the local game server: the result requests of
// Release, the end of a race, and a race entered without race data; and what
// a relogin says of the race across its life.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "competitions/zrFormMatchResult.h"
#include "competitions/zrSMatchManager.h"
#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrFileManager.h"
#include "events/zrTutorialManager.h"
#include "race/zrControlManager.h"
#include "race/zrMapManager.h"
#include "race/zrPathList.h"
#include "stable/zrCharManager.h"
#include "tests/race/RaceSceneFixture.h"
#include "tests/support/Eventually.h"
#include "tools/content/ContentGen.h"
#include "ui/zrGUIManager.h"

namespace {

using Msg = zr::test::RaceMsg;
class RaceLeave : public zr::test::RaceSceneTest {};

// Release picks its requests from the race data, the tutorial flag and the result flag, and the
// cases share one tutorial state. It starts at 3, so the order of the rows below is part of the
// expectation.
TEST_F(RaceLeave, ReleaseAsksForWhatTheRaceLeft) {
    om->Get_CharManager()->Get_PData()->iTuState = 3;
    auto* tu = om->Get_TutorialManager();
    // Rows for states 4 (saved) and 5 (not saved).
    tu->Set_Table(nlohmann::json::parse(R"([{"state":5,"s":1},{"state":6,"s":0}])"));
    auto* form =
        dynamic_cast<zrFormMatchResult*>(om->Get_GUIManager()->Get_Form(Common::ZR_FORM_MATCH_RESULT));
    ASSERT_NE(form, nullptr);

    struct Case {
        bool bServer;
        bool bBet;
        bool bTutorial;
        bool bResult;
        // The whole list is compared, as type, da1 and text in sending order, so an extra request
        // fails a case as surely as a missing one.
        std::vector<Msg> sent;
        bool bCheckLevel;
    };
    // With a result, a server race numbered 42 asks with 524, or with 886 when it is a bet race; a
    // client race sends neither, bet or not. A tutorial replaces that request: the fifth row moves
    // the state from 3 to 4 and sends 641 with 4. Without a result the item refresh, 7, goes out
    // alone and the level check stays off.
    const Case cases[] = {
        {false, false, false, true, {{7, 0, ""}}, true},
        {false, true, false, true, {{7, 0, ""}}, true},
        {true, false, false, true, {{524, 42, ""}, {7, 0, ""}}, true},
        {true, true, false, true, {{886, 42, ""}, {7, 0, ""}}, true},
        {true, true, true, true, {{641, 4, ""}, {7, 0, ""}}, false},  // state 4 is saved
        {false, false, true, true, {{7, 0, ""}}, false},              // state 5 is not
        {true, true, false, false, {{7, 0, ""}}, false},
        {false, false, true, false, {{7, 0, ""}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "server " << c.bServer << " bet " << c.bBet << " tutorial "
                                        << c.bTutorial << " result " << c.bResult);
        race->Set_RaceData(Make_Race(42, c.bServer, c.bBet ? Common::ZR_RACE_TYPE_BET : 0));
        tu->Set_Tutorial(c.bTutorial);
        // The form outlives the loop, so a true left by an earlier case would hide a Release that
        // no longer sets the flag.
        form->Set_CheckLevel(false);
        om->Set_Mode(2);
        race->Set_Result(c.bResult);
        race->Release();
        // Release consumes the result, so each case has to set it again.
        EXPECT_FALSE(race->Get_Result());
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(form->Get_CheckLevel(), c.bCheckLevel);
    }
    // Two tutorial cases had a result, taking the state from 3 to 4 to 5. The last two had none
    // and must not advance it.
    EXPECT_EQ(om->Get_CharManager()->Get_PData()->iTuState, 5);
}

// The first close sends 10 and uses up the flag, so the second close sends nothing.
TEST_F(RaceLeave, ResultPageAsksForTheLevelCheckOnceWhenItCloses) {
    auto* gui = om->Get_GUIManager();
    auto* form = dynamic_cast<zrFormMatchResult*>(gui->Get_Form(Common::ZR_FORM_MATCH_RESULT));
    ASSERT_NE(form, nullptr);
    form->Set_CheckLevel(true);
    form->On_Invisible();
    form->On_Invisible();
    // This request marks the end of the log: a second 10 from the repeated close would show up
    // before the 7.
    sock->Send(Common::ZRC_CHAR_ITEM, 0, 0);
    EXPECT_EQ(Sent(), (std::vector<Msg>{{10, 0, ""}, {7, 0, ""}}));
}

// A client race reports its own result before the leave, 908: with 655 normally, with 661 in a
// tutorial. A server race sends just the 908.
TEST_F(RaceLeave, TheEndOfAClientRaceSendsItsResultThenLeavesOnce) {
    struct Case {
        bool bServer;
        bool bTutorial;
        std::vector<uint16_t> types;
    };
    for (const Case& c :
         {Case{false, false, {655, 908}}, Case{false, true, {661, 908}}, Case{true, false, {908}}}) {
        SCOPED_TRACE(testing::Message() << "server " << c.bServer << " tutorial " << c.bTutorial);
        om->Get_TutorialManager()->Set_Tutorial(c.bTutorial);
        auto r = Make_Race(31, c.bServer);
        // A recognisable time, looked for again in the match manager once the race has ended.
        r->ResTime[0] = 61000;
        race->Set_RaceData(r);
        om->Set_Mode(3);
        race->Create_Map();
        ASSERT_NE(race->Get_ControlManager(), nullptr);
        race->Fixed_Update();
        // The flag is only a request; the next fixed step acts on it, which is why no message is
        // expected before that step.
        race->Get_ControlManager()->Set_RaceExit(true);
        race->Fixed_Update();
        race->Fixed_Update();  // the mode left 3: no second exit
        EXPECT_EQ(om->Get_Mode(), 99);
        EXPECT_TRUE(race->Get_Result());
        EXPECT_EQ(om->Get_SMatchManager()->_RaceResult.ResTime[0], 61000) << "handed to the result page";
        const auto sent = Sent(908);
        std::vector<uint16_t> types;
        for (auto& m : sent) types.push_back(m.type);
        EXPECT_EQ(types, c.types);
        // In a server race the first message is already the 908, which carries no result to
        // compare.
        if (!c.bServer) {
            EXPECT_EQ(sent[0].da1, 31);
            EXPECT_EQ(sent[0].text, r->To_String());
        }
        race->Release();
        EXPECT_EQ(race->Get_MapManager(), nullptr);
        // Discards what Release sent, so the next case reads its own messages.
        Sent();
    }
}

// Create_Map itself reports the missing data and changes the mode, leaving no map and no result.
// The later Release therefore has no race to ask about.
TEST_F(RaceLeave, ACourseWithoutRaceDataGoesBackToTheInterfaceWithoutAWord) {
    om->Set_Mode(3);
    race->Create_Map();
    EXPECT_TRUE(errors.has("RaceData == null"));
    EXPECT_EQ(race->Get_MapManager(), nullptr);
    EXPECT_EQ(om->Get_Mode(), 99);
    EXPECT_FALSE(race->Get_Result());
    om->Set_Mode(2);
    race->Release();
    EXPECT_EQ(Sent(), (std::vector<Msg>{{7, 0, ""}})) << "nothing before the item refresh";
}

// A file that can't be opened gives an empty string, not an error.
std::string Read(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

class RaceRelogin : public zr::test::RaceSceneTest {
protected:
    // The race part ("view", "start", "race_no") of the relogin the write
    // thread sends when the line drops now; "lost" when none arrives.
    std::string Relogin_Race() {
        sock->Set_LoginFlags(false, 9);  // logged in: a reconnect relogs in
        // The helper runs several times in a test, and a relogin logged by an earlier call would
        // otherwise satisfy the wait below.
        srv.clearLog();
        // The server must hold the line before it can drop it: the accept may lag the connect.
        if (!plat::test::Eventually([&] { return srv.openCount() > 0; }, 30)) return "lost";
        srv.dropConnections();
        // Bounds on real work only: a loaded sanitizer run may need well over 5 s.
        if (!plat::test::Eventually(
                [&] {
                    // The client learns of the drop by reading, so this repeats until it sees the
                    // line as closed. The flush below must come after that, as the relogin belongs
                    // to a reconnect.
                    sock->Thread_Receive();
                    return !sock->_Is_Connect();
                },
                30))
            return "lost";
        sock->Thread_Flush(true);
        const auto m = srv.waitForType(Common::ZRC_CHAR_RELOGIN, 30000);
        if (!m) return "lost";
        // Parsing without exceptions turns a bad payload into a value that is no object, so the
        // answer is "{}" and not "lost".
        const auto j = nlohmann::json::parse(m->payload, nullptr, false);
        nlohmann::json out = nlohmann::json::object();
        // Absent keys stay absent. The JSON object sorts its keys, so the dump reads race_no,
        // start, view whatever the order here.
        for (const char* k : {"view", "start", "race_no"})
            if (j.is_object() && j.contains(k)) out[k] = j[k];
        return out.dump();
    }
};

TEST_F(RaceRelogin, NamesAServerRaceOnScreenAndAWatchedStart) {
    const auto rows = zrcontent::Json::parse(Read(plat::test::repoRoot() + "/assets/tables/zrPathInfo.json"),
                                             nullptr, false);
    // The path table is built from the repository's JSON and must be written before Load_PathInfo
    // reads it; without a layout the race could not start.
    ASSERT_TRUE(om->Get_FileManager()->Write_File(zrcontent::Make_Table(rows), 0, zrPathList::FILE_NAME));
    ASSERT_TRUE(race->Load_PathInfo());
    struct Case {
        bool bServer, bViewer;
        const char *before, *started;  // on screen before and after the start
    };
    // A client race is never named. A ridden server race gives its number before and after the
    // start alike, while a watched one adds view from the beginning and start once it runs.
    const Case cases[] = {
        {false, false, "{}", "{}"},
        {true, false, R"({"race_no":42})", R"({"race_no":42})"},
        {true, true, R"({"race_no":42,"view":1})", R"({"race_no":42,"start":1,"view":1})"},
    };
    EXPECT_EQ(Relogin_Race(), "{}") << "no race yet";
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "server " << c.bServer << " viewer " << c.bViewer);
        auto r = Make_Race(42, c.bServer);
        r->RaceInfo->iWayNo = 5;  // map 1 way 5: a layout, so the race can start
        race->Set_RaceData(r);
        race->Set_Viewer(c.bViewer);
        race->Set_RaceLoc(c.bViewer ? 0 : 3);
        om->Set_Mode(3);
        race->Create_Map();
        EXPECT_EQ(Relogin_Race(), c.before);
        race->On_Action(Common::ZRA_RF_RACE_START, 0, nullptr);
        h->frame();  // the fixed step hands the start over
        ASSERT_TRUE(race->Get_ControlManager()->Get_Started());
        EXPECT_EQ(Relogin_Race(), c.started);
        // Left: the interface's relogin again.
        om->Set_Mode(2);
        race->Release();
        // Leaving must clear the answer, or a reconnect from the interface would still name race
        // 42.
        EXPECT_EQ(Relogin_Race(), "{}");
    }
}

}  // namespace
