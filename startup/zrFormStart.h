// Start screen (form 0): start, inheritance entry, client version and user id,
// the hidden test-server switch and the terms page.
#pragma once

#include <cstdint>

#include "ui/zrIFormBase.h"

class zrStartManager;

class zrFormStart : public zrIFormBase {
public:
    explicit zrFormStart(zrStartManager* pStart);

    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    void Refresh() override;
    // The launch redraw: user id, binding rule and version only.
    void RefreshEx();

    int32_t Get_NumClick() const { return _NumClick; }

private:
    void _Ref_UID();
    void _Hidden_Switch();

    int32_t _iSecond = 0;
    int32_t _NumClick = 0;
    zrStartManager* _pStart;
};
