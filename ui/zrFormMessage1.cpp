/*
 * Keeps the open state for both boxes and turns presses on the plain one into callbacks. The exit
 * flag is tested first on button 20100, while the stored style decides between the two callbacks
 * on the Yes and No buttons.
 */
#include "ui/zrFormMessage1.h"

#include <string>

#include "core/zrObjectManager.h"

// ---------------------------------------------------------------- both boxes

void zrFormMessageBox::Log_Error(const char* what, const std::exception& e) {
    zrObjectManager::Error_Log(std::string(what) + " callback error " + e.what());
}

void zrFormMessageBox::Open() {
    _bShown = true;
    Play(true, _bChild, true);
}

void zrFormMessageBox::Close() {
    // The flag changes with or without a panel, so Is_Showing stays right for a box that was never
    // bound.
    _bShown = false;
    if (Get_FormNode()) Play(false, Get_FormID(), _bChild, true);
}

bool zrFormMessageBox::Is_Showing() {
    return Get_FormNode() ? Get_Active() : _bShown;
}

// ---------------------------------------------------------------- plain box

void zrFormMessage1::Clear() {
    _bExit = false;
    _Delegate = nullptr;
    _DelegateInt = nullptr;
}

void zrFormMessage1::Set_Style(int32_t iStyle) {
    // Stored before the panel test, because the button handler chooses the callback by it.
    _iStyle = iStyle;
    if (!Get_FormNode()) return;
    Set_Button(20100, iStyle == 0);
    Set_Button(20101, iStyle != 0);
    Set_Button(20102, iStyle != 0);
}

bool zrFormMessage1::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    switch (iFID) {
        case 20100:
            // Closing first lets the callback open this box again without being shut by this
            // press.
            Close();
            if (_bExit) {
                if (auto* om = zrObjectManager::Get_Current()) om->Exit();
                return true;
            }
            Run("Message1", _Delegate);
            return true;
        case 20101:
            Close();
            if (_iStyle == 2)
                Run("Message1", _DelegateInt, 1);
            else
                Run("Message1", _Delegate);
            return true;
        case 20102:
            Close();
            // In style 2 No answers 0 where Yes answers 1; in style 1 No runs nothing.
            if (_iStyle == 2) Run("Message1", _DelegateInt, 0);
            return true;
        default:
            return false;
    }
}
