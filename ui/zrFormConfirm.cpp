/*
 * Runs two dialogs, the confirm box and the tip box. Display writes the texts and keeps the
 * caller's callbacks; an answering button closes the dialog and then calls the kept one through
 * Run. The confirm box has to be opened by its caller after Display, while the tip box opens
 * itself at the end of Display. Escape closes either one, but runs a callback only for the confirm
 * box.
 */
#include "ui/zrFormConfirm.h"

#include <exception>

#include "core/zrFaces.h"
#include "core/zrObjectManager.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiSprite.h"
#include "ui/zrFormSteps.h"
#include "ui/zrFormTips.h"
#include "ui/zrMessageManager.h"
#include "ui/zrSoundManager.h"
#include "ui/zrUiChar.h"

namespace {

using zrFormSteps::Message;
using zrFormSteps::Play_Sound;
using zrFormSteps::Tutorial_Runs;

// Calls a kept callback, if one is set, with copied arguments. Exceptions derived from
// std::exception are logged under the name in what and stop here; other thrown types pass through.
template <class F, class... A>
void Run(const char* what, const F& f, A... a) {
    if (!f) return;
    auto cb = f;  // the callback may refill the box
    try {
        cb(a...);
    } catch (const std::exception& e) {
        zrObjectManager::Error_Log(std::string(what) + " callback error " + e.what());
    }
}
}  // namespace

// ---------------------------------------------------------------- confirm box

const char* zrFormConfirm::Get_Title(int32_t iType) {
    static const char* const kTitles[] = {
        "Title_0029", "Title_0029", "Title_0028", "Title_0028", "Title_0026", "Title_0026", "Title_0094",
        "Title_0095", "Title_0099", "Title_0072", "",           "Title_0114", "Title_0114", ""};
    // The range test keeps the index inside the 14 entries: 13 reads the last one, while -1 and 14
    // give an empty string.
    return iType >= 0 && iType <= 13 ? kTitles[iType] : "";
}

void zrFormConfirm::Display(int32_t iType, int32_t iCash, int32_t iPoint, zrDelegate Confirm,
                            zrDelegate Cancel, const std::optional<std::string>& str) {
    plat::Node* panel = Get_FormNode();
    plat::Node* title = panel ? Find_Object(panel, "PN_03501") : nullptr;
    if (title) {
        // The box is reused, so what a kind 10 or 13 left behind is undone first: title visible
        // again, sprite 3502 hidden.
        title->setActive(true);
        Set_Active("sprite", 3502, false);
        if (iType == 10 || iType == 13) {
            title->setActive(false);
            Set_Active("sprite", 3502, true);
        } else if (iType >= 0 && iType <= 13) {
            Set_Sprite(3501, Get_Title(iType));
        }
    }
    _Cancel = std::move(Cancel);
    _Confirm = std::move(Confirm);
    Set_Field(3501, iPoint);
    Set_Field(3502, iCash);
    // Only a missing str falls back, so kind 4 shows message 1005; an empty string is shown as it
    // is.
    Set_Field(3503, str ? *str : Message(1001 + iType));
}

void zrFormConfirm::_Close() {
    Play(false, false, true);
}

bool zrFormConfirm::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button, (void)bSound;
    if (iFID == 3500) {
        // Closing comes before the callback, which may call Display and open the box again;
        // closing afterwards would shut that new dialog.
        _Close();
        Run("Confirm", _Confirm);
        return true;
    }
    if (iFID == 3501) {
        _Close();
        Run("Confirm", _Cancel);
        return true;
    }
    return false;
}

bool zrFormConfirm::On_Escape() {
    if (!Get_Active() || Tutorial_Runs()) return false;
    _Close();
    Play_Sound(1);
    Run("Confirm", _Cancel);
    return true;
}

// ---------------------------------------------------------------- tip box

void zrFormTips::Display(int32_t iMode, zrDelegateInt CallBack) {
    _iMode = iMode;
    Set_Active("widget", 16201, iMode == 0);
    Set_Active("widget", 16202, iMode != 0);
    int32_t amount = 0;
    if (auto* ch = zrReach::Face<zrUiChar>()) {
        const zrUiCharView d = ch->Get_View();
        amount = iMode == 0 ? d.iFreeCash : d.iFreePoint;
    }
    std::string text = Message(iMode == 0 ? 367 : 368);
    // Only the first {0} is filled in; a text without it is shown unchanged.
    if (auto p = text.find("{0}"); p != std::string::npos) text.replace(p, 3, std::to_string(amount));
    Set_Field(16201, text);
    _Delegate = std::move(CallBack);
    Play(true, false, true);
}

bool zrFormTips::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    (void)Button;
    switch (iFID) {
        case 16200:
            bSound = true;
            Play_Sound(1);
            Play(false, false, true);
            return true;
        case 16201:
        case 16203:
            Play(false, false, true);
            // The callback learns the choice by number: 1 from buttons 16201 and 16203, 3 from
            // 16202 and 16204.
            Run("Tips", _Delegate, 1);
            return true;
        case 16202:
        case 16204:
            Play(false, false, true);
            Run("Tips", _Delegate, 3);
            return true;
        default:
            return false;
    }
}

bool zrFormTips::On_Escape() {
    if (!Get_Active() || Tutorial_Runs()) return false;
    Play(false, false, true);
    Play_Sound(1);
    return true;
}
