// The derby frame (form 18700): opens the derby menu when shown and closes the
// menu, prize and record pages when hidden, like the other contest frames;
// Escape closes the frame.
#pragma once

#include "core/CommonForms.h"
#include "ui/zrIFormBase.h"

class zrFormDerbyTitle : public zrIFormBase {
public:
    zrFormDerbyTitle() : zrIFormBase(Common::ZR_FORM_DERBY_TITLE) {}

    void On_Visible() override;
    void On_Invisible() override;
    bool On_Escape() override;
};
