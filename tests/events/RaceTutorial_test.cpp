// The race tutorial overlay on the course scene: the tilt drills counted per
// fixed step from the device's acceleration, the arrow codes they send, the
// order in which running drills are examined, and the step text's label.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "core/CommonRefresh.h"
#include "core/zrFileManager.h"
#include "events/zrFormRaceTutorial.h"
#include "events/zrTutorialManager.h"
#include "platform/engine/Node.h"
#include "platform/io/Json.h"
#include "platform/ui/UiLabel.h"
#include "race/zrMapManager.h"
#include "race/zrPathList.h"
#include "race/zrPathMove.h"
#include "race/zrRaceData.h"
#include "race/zrRaceManager.h"
#include "stable/zrCharData.h"
#include "stable/zrCharManager.h"
#include "tests/race/RaceListener.h"
#include "tests/support/CourseTable.h"
#include "tests/ui/FormFixture.h"
#include "tools/content/ContentGen.h"

namespace {

namespace C = Common;
using plat::Json;

// Sets up a race on the booted course scene with the tutorial overlay open. Tests feed tilts
// straight into the form's fixed step, then read the tutorial state from the character data and
// the sent codes from a listener that sits on the same map as one more form.
class RaceTutorialTest : public zr::test::FormFixture {
protected:
    RaceTutorialTest() { zrPathDefinition::Register_Kind(); }
    // The order matters: course table, path info, scene, race data, tutorial and mode, then the
    // map, and the overlay is taken from that map last. A failed ASSERT leaves SetUp at once, and
    // the test body does not run.
    void SetUp() override {
        FormFixture::SetUp();
        // The course rows have to be written before Load_PathInfo is called below.
        ASSERT_TRUE(OM->Get_FileManager()->Write_File(zrcontent::Make_Table(zr::test::Course_Rows()), 0,
                                                      zrPathList::FILE_NAME));
        race = OM->Get_RaceManager();
        ASSERT_TRUE(race->Load_PathInfo());
        ASSERT_TRUE(H().boot("ShaTinCourse"));
        auto r = std::make_shared<zrRaceData>();
        r->RaceInfo->iRaceNo = 5;
        r->RaceInfo->iSignMax = 12;
        // Needed for the drills: with this flag off the form counts nothing and sends nothing.
        r->RaceInfo->bClServer = true;
        r->RaceInfo->iMapNo = 1;
        r->RaceInfo->iWayNo = 5;
        race->Set_RaceData(r);
        race->Set_Viewer(false);
        race->Set_RaceLoc(3);
        Tu = OM->Get_TutorialManager();
        Tu->Set_Tutorial(true);
        OM->Set_Mode(3);
        race->Create_Map();
        zrMapManager* map = race->Get_MapManager();
        ASSERT_NE(map, nullptr);
        // The map takes ownership of the listener; the fixture keeps a plain pointer to it, valid
        // as long as the map holds the form.
        listener =
            static_cast<zr::test::RaceListener*>(map->Add_Form(std::make_unique<zr::test::RaceListener>()));
        // The checked cast gives null both for a missing form and for one of another type, so the
        // next line catches either.
        Form = dynamic_cast<zrFormRaceTutorial*>(map->Get_Form(C::ZR_FORM_RACE_TUTORIAL));
        ASSERT_NE(Form, nullptr);
        map->Display(C::ZR_FORM_RACE_TUTORIAL, true);
        // Gives the form time to open before its active flag is read.
        H().advance(300);
        ASSERT_TRUE(Form->Get_Active());
    }
    // The tutorial flag and the mode belong to shared managers and are put back before the base
    // cleans up. Form and listener must not be used once the race is released.
    void TearDown() override {
        Tu->Set_Tutorial(false);
        OM->Set_Mode(2);
        race->Release();
        FormFixture::TearDown();
    }
    zrCharData* Char() { return OM->Get_CharManager()->Get_PData(); }
    // One fixed step of the form with the device tilted (x, y).
    void Tilt(float x, float y) {
        // The acceleration goes in first, because the form reads it during the step that follows.
        // No game time passes, so the number of Tilt calls is the number of counted steps.
        H().engine().input().injectAcceleration({x, y, -1});
        Form->Fixed_Update();
    }
    std::string Text(const char* name) {
        auto n = zrObjectManager::Find<plat::Node>(name);
        auto* l = n ? n->getComponent<plat::UiLabel>() : nullptr;
        return l ? l->getText() : "<none>";
    }

    zrRaceManager* race = nullptr;
    zrTutorialManager* Tu = nullptr;
    zrFormRaceTutorial* Form = nullptr;
    zr::test::RaceListener* listener = nullptr;
};

// Each case switches its drills on with the steps' actions, then tilts in
// runs; the state moves by one on the listed fixed steps only, and the arrow
// codes 68, 69 and 70 come as often as listed (after completion: none).
TEST_F(RaceTutorialTest, DrillsCompleteOnTheStepPastTheirCountAndSendTheirArrows) {
    struct Run {
        float x, y;
        int n;
    };
    // The first case traced: 20 level and 10 downward steps count for nothing, 45 forward steps
    // are one short, 5 steps at -0.2 are level again, and the next forward step completes at 20 +
    // 10 + 45 + 5 + 1 = 81. Forward arrows: 45 + 1 = 46; no-arrow codes: 20 + 5 = 25.
    const struct {
        const char* what;
        // Action 16 starts the forward drill, 15 the downward one and 17 the sideways one.
        std::vector<int32_t> actions;
        std::vector<Run> runs;
        std::vector<int> moves;  // 1-based fixed steps on which the state moved
        // An arrow follows the tilt, not the drill's progress. In the last case the 100 downward
        // steps during the forward drill send arrows without counting, so 100 + 81 = 181 arrows
        // come although the drill takes 81 steps. The sideways drill sends none of the three
        // codes.
        int none, forward, downward;
    } cases[] = {
        {"forward: level and down do not count, the 46th forward step completes",
         {16},
         {{0, -0.3f, 20}, {0, -0.5f, 10}, {0, -0.1f, 45}, {0, -0.2f, 5}, {0, -0.1f, 1}, {0, -0.1f, 3}},
         {81},
         25,
         46,
         10},
        {"downward: the 81st downward step completes",
         {15},
         {{0, -0.3f, 10}, {0, -0.1f, 5}, {0, -0.5f, 80}, {0, -0.45f, 2}, {0, -0.5f, 1}, {0, -0.5f, 2}},
         {98},
         12,
         5,
         81},
        {"sides: right only never completes; the 31st left step after 31 right does",
         {17},
         {{0.15f, 0, 5},
          {-0.15f, 0, 5},
          {0.5f, 0, 100},
          {0, 0, 10},
          {-0.5f, 0, 30},
          {-0.5f, 0, 1},
          {-0.5f, 0, 5}},
         {151},
         0,
         0,
         0},
        {"sides: left first, then the 31st right step completes",
         {17},
         {{-0.5f, 0, 31}, {0.5f, 0, 30}, {0.5f, 0, 1}, {0.5f, 0, 2}},
         {62},
         0,
         0,
         0},
        {"two drills: forward is examined alone until it completes, then downward counts from 0",
         {15, 16},
         {{0, -0.5f, 100}, {0, -0.1f, 46}, {0, -0.5f, 80}, {0, -0.5f, 1}, {0, -0.5f, 2}},
         {146, 227},
         0,
         46,
         181},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Json rows = Json::array();
        // Three rows without an action follow the drills, so the state still has rows to move on
        // to after the last completion.
        for (size_t i = 0; i < c.actions.size() + 3; ++i)
            rows.push_back({{"state", i + 1}, {"a", i < c.actions.size() ? c.actions[i] : 0}});
        Tu->Set_Table(rows);
        Char()->iTuState = 0;
        Form->On_Visible();
        // Each call moves the state by one and starts that row's drill. With {15, 16} both run at
        // once, which the order of examination is tested on.
        for (size_t i = 0; i < c.actions.size(); ++i) Form->_Set_Next();
        const int32_t start = Char()->iTuState;
        ASSERT_EQ(start, int32_t(c.actions.size()));
        // Drops what the starting steps may have sent, so the counts cover the tilts alone.
        listener->got.clear();
        std::vector<int> moves;
        int step = 0;
        for (const Run& r : c.runs)
            for (int k = 0; k < r.n; ++k) {
                const int32_t before = Char()->iTuState;
                Tilt(r.x, r.y);
                // Raised before the comparison, which makes the recorded steps count from 1.
                ++step;
                if (Char()->iTuState != before) moves.push_back(step);
            }
        EXPECT_EQ(moves, c.moves);
        EXPECT_EQ(listener->count(C::ZRA_RF_ARROW_NONE), c.none);
        EXPECT_EQ(listener->count(C::ZRA_RF_ARROW_FORWARD), c.forward);
        EXPECT_EQ(listener->count(C::ZRA_RF_ARROW_DOWNWARD), c.downward);
        // A finished drill has to switch itself off; the extra tilts at the end of each case would
        // otherwise go on counting.
        EXPECT_FALSE(Form->Get_Forward() || Form->Get_Downward() || Form->Get_Horiz());
    }
}

// 50 forward steps would complete the drill, which needs 46. They are given once with the tutorial
// off and once with the race flag off, and must leave no code and no tick behind.
TEST_F(RaceTutorialTest, DrillsRunOnlyInTheTutorialAndAClientRace) {
    Tu->Set_Table(Json::array({{{"state", 1}, {"a", 16}}, {{"state", 2}}, {{"state", 3}}}));
    Char()->iTuState = 0;
    Form->On_Visible();
    Form->_Set_Next();
    listener->got.clear();
    Tu->Set_Tutorial(false);
    for (int k = 0; k < 50; ++k) Tilt(0, -0.1f);
    Tu->Set_Tutorial(true);
    race->Get_RaceData()->RaceInfo->bClServer = false;
    for (int k = 0; k < 50; ++k) Tilt(0, -0.1f);
    EXPECT_TRUE(listener->got.empty());
    EXPECT_EQ(Form->Get_ForTick(), 0);
    race->Get_RaceData()->RaceInfo->bClServer = true;
    // With both conditions met again the drill completes on its 46th step: _Set_Next had brought
    // the state to 1, completion makes it 2.
    for (int k = 0; k < 46; ++k) Tilt(0, -0.1f);
    EXPECT_EQ(Char()->iTuState, 2);
}

// An absent "label" and a "label" of 0 both mean LA_30901; the second row shows that a given
// number is used instead.
TEST_F(RaceTutorialTest, AStepWithoutLabelWritesIntoLabel30901) {
    Tu->Set_Table(Json::array({{{"state", 1}, {"en", "Tilt forward"}},
                               {{"state", 2}, {"label", 30902}, {"en", "Hold it"}},
                               {{"state", 3}, {"label", 0}, {"en", "Now down"}}}));
    const struct {
        // Counts from 0, while the rows' "state" counts from 1: state 0 shows the text of row 1.
        int32_t state;
        const char* label;
        const char* text;
    } cases[] = {{0, "LA_30901", "Tilt forward"}, {1, "LA_30902", "Hold it"}, {2, "LA_30901", "Now down"}};
    for (const auto& c : cases) {
        Char()->iTuState = int16_t(c.state);
        Form->On_Visible();
        EXPECT_EQ(Text(c.label), c.text) << c.state;
    }
}

}  // namespace
