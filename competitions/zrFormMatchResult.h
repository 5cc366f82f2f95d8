// Interface form 2500, the race result page; its screen comes later.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "race/zrRaceData.h"
#include "ui/zrIFormBase.h"

class zrFormMatchResult : public zrIFormBase {
public:
    zrFormMatchResult() : zrIFormBase(Common::ZR_FORM_MATCH_RESULT) {}

    // Ask the server for a level check when the page closes.
    void Set_CheckLevel(bool bLevelUp) { _bLevelUp = bLevelUp; }
    bool Get_CheckLevel() const { return _bLevelUp; }
    // Closing: drops the race shown and sends the level check when asked.
    void On_Invisible() override;

    zrRaceData _RaceResult;  // the race shown

private:
    bool _bLevelUp = false;
};
