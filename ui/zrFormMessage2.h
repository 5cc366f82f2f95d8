// Advisor message box (form 20300): a face drawn once per run, OK or Yes and
// No; counts as showing only while its advisor picture is on screen.
#pragma once

#include <cstdint>

#include "core/zrIManager.h"
#include "ui/zrFormMessage1.h"

class zrFormMessage2 : public zrFormMessageBox {
public:
    // Draws the face: eyes, hair and mouth 1..3, clothes 1..4.
    zrFormMessage2();

    void Set_Delegate(zrDelegate Delegate) { _Delegate = std::move(Delegate); }
    // Style 1 shows Yes and No; any other style OK.
    void Set_Style(int32_t iStyle);
    int32_t Get_Style() const { return _iStyle; }
    // Binds the panel, then sets the face sprites.
    void ReLoad() override;
    void On_Visible() override {}
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    // Base test, and the advisor picture TE_20300 exists at local x >= 50.
    bool Get_Active() override;

    int32_t Get_Eye() const { return _iEye; }
    int32_t Get_Wear() const { return _iWear; }
    int32_t Get_Hair() const { return _iHair; }
    int32_t Get_Mouth() const { return _iMouth; }

private:
    void _Set_Texture();

    int32_t _iStyle = 0;
    int32_t _iEye = 1, _iWear = 1, _iHair = 1, _iMouth = 1;
    zrDelegate _Delegate;
};
