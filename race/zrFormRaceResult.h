// Race form: the race result. Keeps the finishing places it last refreshed
// from the race record; their rows on screen come with the form's screen.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Common.h"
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

    zrFormRaceResult() : zrIFormBase(Common::ZR_FORM_RACE_RESULT) {}

    // Reads the places that have a time from the race manager's record.
    void Refresh() override;
    const std::vector<Place>& Get_Places() const { return _Places; }

private:
    std::vector<Place> _Places;
};
