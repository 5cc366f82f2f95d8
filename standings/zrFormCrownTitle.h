// The frame of a race series: the crown frame (form 4400) and the honor
// frame (form 19200) are one class with the twin values below. Shown, it
// opens the series menu, or the series race list right after a series race
// card was left (refresh code 80 / 85 with a non-zero value); hidden, it closes
// the series' child forms. The crown frame shows the series header.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/zrIFormBase.h"

struct zrSeriesFrameTwin {
    int32_t iForm;
    int32_t iModeCode;              // refresh code that sets the mode
    int32_t iMenu, iList;           // opened when shown
    std::array<int32_t, 5> aClose;  // closed when hidden, in this order
    int32_t iClose, iHelp, iTopic;  // close and help buttons, help topic
    bool bHeader;                   // labels form + 1 .. + 3 show the first race
};

class zrFormSeriesTitle : public zrIFormBase {
public:
    static const zrSeriesFrameTwin CROWN;
    static const zrSeriesFrameTwin HONOR;

    explicit zrFormSeriesTitle(const zrSeriesFrameTwin& Twin) : zrIFormBase(Twin.iForm), _Twin(Twin) {}

    void ReLoad() override;
    void On_Visible() override;
    void On_Invisible() override;
    void On_Action(int32_t iTypeID, int32_t dwDa1, const std::string* str) override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_Escape() override;

    int32_t Get_Mode() const { return _iMode; }

private:
    void _Close();
    void _Refresh_Header();

    zrSeriesFrameTwin _Twin;
    int32_t _iMode = 0;
};

class zrFormCrownTitle : public zrFormSeriesTitle {
public:
    zrFormCrownTitle() : zrFormSeriesTitle(CROWN) {}
};
