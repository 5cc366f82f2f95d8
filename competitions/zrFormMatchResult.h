// The race result page (form 2500): the first eight finishers of the race in
// the match manager's result slot, with gate, running style, horse, owner and
// time, the player's own runner marked and a banner by race kind; it can post
// a picture of itself to the social service.
#pragma once

#include <cstdint>
#include <string>

#include "core/CommonForms.h"
#include "race/zrRaceData.h"
#include "race/zrRaceResultPage.h"
#include "ui/zrIFormBase.h"

class zrFormMatchResult : public zrIFormBase, public zrRaceResultPage {
public:
    static constexpr int32_t PLACES = 8;
    static constexpr int32_t POST_DELAY_MS = 50;

    zrFormMatchResult() : zrIFormBase(Common::ZR_FORM_MATCH_RESULT) {}

    // Ask the server for a level check when the page closes.
    void Set_CheckLevel(bool bLevelUp) override { _bLevelUp = bLevelUp; }
    bool Get_CheckLevel() const { return _bLevelUp; }

    // Takes the result slot, draws the places and the banner, reports the screen (8005).
    void On_Visible() override;
    // Closing: drops the race shown and sends the level check when asked.
    void On_Invisible() override;
    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    // A late result (911) of the race shown redraws it; never consumed, so the
    // bet result page sees it too.
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;

    // Posts a picture of the page: hides the post sprite, shows the blank cover
    // and the menu's texture 205, and runs the social post 50 ms later.
    void FB_Post();

    // "mm:ss:hh" of a race-clock time in milliseconds.
    static std::string Time_Text(int32_t t);
    // The banner sprite of a race header.
    static const char* Banner(const zrRaceInfo& r);

    void Clear_Places();
    void Draw_Places();

    zrRaceData _RaceResult;  // the race shown

private:
    bool _bLevelUp = false;
};
