// What the small horse dialogs share: opening leaves the page below as it is,
// the back key closes an active dialog (not while the tutorial runs) with
// sound 1, and a cancel closes with sound 1 instead of the click sound. A
// confirm never closes its dialog: the opener's callback does when it goes on.
#pragma once

#include <cstdint>

#include "ui/zrIFormBase.h"

class zrFormHorseDialog : public zrIFormBase {
public:
    using zrIFormBase::zrIFormBase;

    void On_Visible() override {}
    bool On_Escape() override;

protected:
    // Closes with sound 1 and keeps the click sound from playing as well.
    void _Cancel(bool& bSound);
    // Runs a set callback, catching what it throws; a missing one does nothing.
    template <class F, class... A>
    static void _Run(const char* stWhat, const F& f, A... a);
};

#include <exception>
#include <string>

#include "core/zrObjectManager.h"

template <class F, class... A>
void zrFormHorseDialog::_Run(const char* stWhat, const F& f, A... a) {
    if (!f) return;
    auto cb = f;  // the callback may set the next one
    try {
        cb(a...);
    } catch (const std::exception& e) {
        zrObjectManager::Error_Log(std::string(stWhat) + " callback error " + e.what());
    }
}
