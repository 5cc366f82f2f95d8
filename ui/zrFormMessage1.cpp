#include "ui/zrFormMessage1.h"

#include <cstdio>
#include <exception>

#include "core/zrObjectManager.h"

namespace {
// Box callbacks run after the box closed; one that throws is logged here.
template <class F, class... A>
void Run(const char* what, const F& f, A... a) {
    if (!f) return;
    auto cb = f;  // the callback may refill the box and replace f
    try {
        cb(a...);
    } catch (const std::exception& e) {
        zrObjectManager::Error_Log(std::string(what) + " callback error " + e.what());
    }
}
}  // namespace

// ---------------------------------------------------------------- plain box

void zrFormMessage1::Clear() {
    _bExit = false;
    _Delegate = nullptr;
    _DelegateInt = nullptr;
}

void zrFormMessage1::Set_Style(int32_t iStyle) {
    _iStyle = iStyle;
    if (!Get_FormNode()) return;
    Set_Button(20100, iStyle == 0);
    Set_Button(20101, iStyle != 0);
    Set_Button(20102, iStyle != 0);
}

void zrFormMessage1::Open() {
    _bShown = true;
    Play(true, false, true);
}

void zrFormMessage1::Close() {
    _bShown = false;
    if (Get_FormNode()) Play(false, Common::ZR_FORM_MESSAGE1, false, true);
}

bool zrFormMessage1::Is_Showing() {
    return Get_FormNode() ? Get_Active() : _bShown;
}

bool zrFormMessage1::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    switch (iFID) {
        case 20100:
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
            if (_iStyle == 2) Run("Message1", _DelegateInt, 0);
            return true;
        default:
            return false;
    }
}
