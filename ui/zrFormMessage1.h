// Plain message box (form 20100): OK, or Yes and No; style 2 answers with an
// integer. The box closes before its callback runs.
#pragma once

#include <cstdint>

#include "core/Common.h"
#include "core/zrIManager.h"
#include "ui/zrIFormBase.h"

class zrFormMessage1 : public zrIFormBase {
public:
    zrFormMessage1() : zrIFormBase(Common::ZR_FORM_MESSAGE1) {}

    void Set_Exit(bool bExit) { _bExit = bExit; }
    void Set_Delegate(zrDelegate Delegate) { _Delegate = std::move(Delegate); }
    void Set_DelegateInt(zrDelegateInt Delegate) { _DelegateInt = std::move(Delegate); }
    // Drops the exit flag and both callbacks.
    void Clear() override;
    // Stores the style and shows its buttons (0 OK; 1 and 2 Yes, No).
    void Set_Style(int32_t iStyle);
    int32_t Get_Style() const { return _iStyle; }
    // Opening the box does not switch the background.
    void On_Visible() override {}
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;

    // Opens or closes the box; without a bound panel the open state is kept
    // here, so the box logic also runs headless.
    void Open();
    void Close();
    bool Is_Showing();

private:
    int32_t _iStyle = 0;
    bool _bExit = false;
    zrDelegate _Delegate;
    zrDelegateInt _DelegateInt;
    bool _bShown = false;
};
