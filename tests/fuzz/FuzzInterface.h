// The booted interface scene the form fuzz targets share: one harness, one
// object manager in the interface mode with its forms made, log lines off.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "platform/ui/UiKinds.h"
#include "tests/fuzz/FuzzKit.h"
#include "tests/support/Harness.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"

namespace fuzz {

// Boots the interface scene in h and returns a new object manager logging to
// zrLog_fuzz_<name>.txt in the fuzz folder; fails the run without the scene.
inline zrObjectManager* Boot_Interface(plat::test::Harness& h, const std::string& name) {
    zrObjectManager::Tap.Line = [](const char*, const std::string&) {};
    zrMain::Register();
    plat::uiRegisterKinds();
    if (!h.boot("Interface")) Fail("cannot boot the interface scene");
    auto* om = new zrObjectManager();
    om->Set_LogPath((Folder() / ("zrLog_fuzz_" + name + ".txt")).string());
    om->Set_Mode(2);
    om->Get_GUIManager()->Create();
    return om;
}

// Opens the forms and lets their opening tweens finish.
inline void Show_Forms(plat::test::Harness& h, zrObjectManager* om, std::initializer_list<int32_t> ids) {
    for (int32_t id : ids) om->Get_GUIManager()->Display(id, true);
    h.advance(300);
}

// A press on a form's button, as the GUI manager hands it over.
inline void Press(zrIFormBase* f, int32_t id, plat::UiButton* b = nullptr) {
    bool bSound = false;
    f->On_ButtonClick(b, id, bSound);
}

}  // namespace fuzz
