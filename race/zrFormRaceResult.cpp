/*
 * Rebuilds the result rows from the race record when the form opens and again on each result code.
 * Refresh fills the two lists and the widgets in one pass, so the lists describe what the latest
 * pass drew.
 */
#include "race/zrFormRaceResult.h"

#include "core/CommonRefresh.h"
#include "core/zrObjectManager.h"
#include "core/zrReach.h"
#include "platform/ui/UiText.h"
#include "race/zrControlManager.h"
#include "race/zrRaceClock.h"
#include "race/zrRaceManager.h"

void zrFormRaceResult::On_Visible() {
    Refresh();
}

void zrFormRaceResult::On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) {
    (void)dwDa1, (void)str;
    if (iTypeID == Common::ZRA_RF_RACE_RESULT) Refresh();
}

void zrFormRaceResult::Refresh() {
    _Places.clear();
    _Rows.clear();
    auto* race = zrReach::Race();
    const zrRaceData* r = race ? race->Get_RaceData() : nullptr;
    const zrControlManager* c = race ? race->Get_ControlManager() : nullptr;
    // The lists are already cleared here, so an early call leaves them empty.
    if (!r || !c || !c->Get_Started()) return;
    const bool bRider = !race->Get_Viewer();
    for (int32_t i = 0; i < zrRaceData::MAX; ++i) {
        const int32_t t = r->ResTime[size_t(i)];
        const int16_t s = r->ResLoc[size_t(i)];
        if (t == 0 || s < 0 || s >= zrRaceData::MAX) continue;
        _Places.push_back({i, s, t});
        // Slots count from 0 and badges from 1: slot 0 shows "num_1".
        Row row{i, "num_" + std::to_string(s + 1), r->HorseData[size_t(s)].stHorseName, zrRaceClock::Text(t),
                bRider && s == race->Get_RaceLoc()};
        Set_Active("sprite", 30701 + i, true);
        Set_Sprite(30701 + i, row.stBadge);
        // Each place owns two text fields: place 2 uses 30705 and 30706. Escaping keeps markup
        // characters in a name as plain text.
        Set_Field(30701 + 2 * i, plat::escapeMarkup(row.stName));
        Set_Field(30702 + 2 * i, row.stTime);
        if (row.bOwn) Set_Sprite(30731 + i, "race_result_bar_select");
        // Moved last, because the lines above still read the row.
        _Rows.push_back(std::move(row));
    }
}
