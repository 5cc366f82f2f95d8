// The derby frame (form 18700): opens the derby menu when shown; Escape closes
// the frame alone.
#pragma once

#include "core/Common.h"
#include "ui/zrIFormBase.h"

class zrFormDerbyTitle : public zrIFormBase {
public:
    zrFormDerbyTitle() : zrIFormBase(Common::ZR_FORM_DERBY_TITLE) {}

    void On_Visible() override;
    bool On_Escape() override;
};
