// The transcript's place line: once per race, the race known by its number, so
// a record put in the race manager again for the same race is not a new race.
#include <gtest/gtest.h>

#include <memory>

#include "app/zrTranscript.h"
#include "race/zrRaceData.h"
#include "race/zrRaceManager.h"
#include "tests/core/MainBootFixture.h"

namespace {

class Transcript : public zr::test::MainBootFixture {
protected:
    // Race iRaceNo with gate 3's runner placed second.
    static std::shared_ptr<zrRaceData> Placed(int32_t iRaceNo) {
        auto r = std::make_shared<zrRaceData>();
        r->RaceInfo = std::make_shared<zrRaceInfo>();
        r->RaceInfo->iRaceNo = iRaceNo;
        r->ResLoc[1] = 3;
        r->ResTime[1] = 61000;
        return r;
    }
};

TEST_F(Transcript, ThePlaceIsSaidOncePerRaceNumber) {
    ASSERT_NO_FATAL_FAILURE(Boot_Main());
    zrTranscript t(true);
    auto* race = om->Get_RaceManager();
    race->Set_RaceLoc(3);
    race->Set_Viewer(false);
    om->Set_Mode(3);
    const struct {
        const char* what;
        int32_t iRaceNo;  // the record put in the race manager before the frame
        size_t n77, n78;  // place lines said so far
    } steps[] = {
        {"race 77 placed", 77, 1, 0},
        {"a new record of race 77", 77, 1, 0},
        {"race 78 placed", 78, 1, 1},
    };
    for (const auto& s : steps) {
        race->Set_RaceData(Placed(s.iRaceNo));
        t.Frame(*om);
        EXPECT_EQ(t.Said("race 77: gate 3 placed 2"), s.n77) << s.what;
        EXPECT_EQ(t.Said("race 78: gate 3 placed 2"), s.n78) << s.what;
    }
}

}  // namespace
