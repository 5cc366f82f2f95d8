// The message boxes' common part, and the plain message box (form 20100):
// OK, or Yes and No; style 2 answers with an integer. A box closes before
// its callback runs.
#pragma once

#include <cstdint>
#include <exception>

#include "core/CommonForms.h"
#include "core/zrIManager.h"
#include "ui/zrIFormBase.h"

// Opening and closing shared by both message boxes; without a bound panel
// the open state is kept here, so the box logic also runs headless.
class zrFormMessageBox : public zrIFormBase {
public:
    void Open();
    void Close();
    bool Is_Showing();

protected:
    // bChild: whether opening and closing also play the child tweens.
    zrFormMessageBox(int32_t iFormID, bool bChild) : zrIFormBase(iFormID), _bChild(bChild) {}

    // Runs a box callback (null: nothing); one that throws is logged under
    // `what`. The callback is copied first: it may refill the box.
    template <class F, class... A>
    static void Run(const char* what, const F& f, A... a) {
        if (!f) return;
        auto cb = f;
        try {
            cb(a...);
        } catch (const std::exception& e) {
            Log_Error(what, e);
        }
    }

private:
    static void Log_Error(const char* what, const std::exception& e);

    bool _bChild;
    bool _bShown = false;
};

class zrFormMessage1 : public zrFormMessageBox {
public:
    zrFormMessage1() : zrFormMessageBox(Common::ZR_FORM_MESSAGE1, false) {}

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

private:
    int32_t _iStyle = 0;
    bool _bExit = false;
    zrDelegate _Delegate;
    zrDelegateInt _DelegateInt;
};
