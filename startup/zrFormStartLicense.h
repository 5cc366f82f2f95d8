// Terms acceptance at first start (form 20600), with the graphics-memory warning.
#pragma once

#include <cstdint>

#include "ui/zrIFormBase.h"

class zrStartManager;

class zrFormStartLicense : public zrIFormBase {
public:
    explicit zrFormStartLicense(zrStartManager* pStart);

    void Display(bool bForward);
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;

private:
    void _On_Enter();
    zrStartManager* _pStart;
};
