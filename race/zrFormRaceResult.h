// Race form: the race result. One row per finishing place that has a time:
// the gate badge "num_{gate}", the horse name and the race-clock time, the
// rider's own row on the "race_result_bar_select" bar. Drawn only once the
// race has started; places naming no slot 0..11 stay as they are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormRaceResult : public zrIFormBase {
public:
    // One finishing place with a result: the place (0 = first), the slot that
    // finished there and its race-clock time.
    struct Place {
        int32_t iPlace = 0;
        int16_t iLoc = 0;
        int32_t iTime = 0;
        bool operator==(const Place&) const = default;
    };
    // A row as the form shows it.
    struct Row {
        int32_t iPlace = 0;
        std::string stBadge, stName, stTime;
        bool bOwn = false;
        bool operator==(const Row&) const = default;
    };

    zrFormRaceResult() : zrIFormBase(Common::ZR_FORM_RACE_RESULT) {}

    void On_Visible() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    // Draws the places that have a time from the race manager's record.
    void Refresh() override;
    const std::vector<Place>& Get_Places() const { return _Places; }
    const std::vector<Row>& Get_Rows() const { return _Rows; }

private:
    std::vector<Place> _Places;
    std::vector<Row> _Rows;
};
