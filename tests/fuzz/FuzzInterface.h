// The booted interface scene the form fuzz targets share: one harness, one
// object manager in the interface mode with its forms made, log lines off.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <type_traits>

#include "core/zrFileManager.h"
#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "platform/io/BZip2.h"
#include "platform/ui/UiKinds.h"
#include "tests/fuzz/FuzzKit.h"
#include "tests/support/Harness.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"

namespace fuzz {

// A new object manager in the interface mode logging to zrLog_fuzz_<name>.txt
// in the fuzz folder, log lines off; its forms are not made yet.
inline zrObjectManager* New_Manager(const std::string& name) {
    zrObjectManager::Tap.Line = [](const char*, const std::string&) {};
    auto* om = new zrObjectManager();
    om->Set_LogPath((Folder() / ("zrLog_fuzz_" + name + ".txt")).string());
    om->Set_Mode(2);
    return om;
}

// New_Manager with its forms made.
inline zrObjectManager* Manager_With_Forms(const std::string& name) {
    auto* om = New_Manager(name);
    om->Get_GUIManager()->Create();
    return om;
}

// Boots the interface scene in h and returns a new Manager_With_Forms; fails
// the run without the scene.
inline zrObjectManager* Boot_Interface(plat::test::Harness& h, const std::string& name) {
    zrMain::Register();
    plat::uiRegisterKinds();
    if (!h.boot("Interface")) Fail("cannot boot the interface scene");
    return Manager_With_Forms(name);
}

// The whole client on the first scene, booted once for the process, log lines
// off; the client goes before the engine's statics do, as a test's tear-down has it.
inline plat::test::Harness& Start_Scene() {
    static plat::test::Harness* h = [] {
        zrObjectManager::Tap.Line = [](const char*, const std::string&) {};
        zrMain::Register();
        auto* x = new plat::test::Harness();
        std::atexit([] { zrMain::Release_All(); });
        if (!x->boot("Start")) Fail("cannot boot the first scene");
        x->frame();
        return x;
    }();
    return *h;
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

// The booted interface scene a form target keeps from input to input. A target
// with more to keep derives from it.
struct Scene {
    plat::test::Harness h;
    zrObjectManager* om = nullptr;
};

// The process's one scene of type S: on the first call booted (Boot_Interface),
// then setup runs on it and the forms open. It is never freed, so records, rows
// and forms carry over from input to input.
template <class S = Scene>
S& Scene_Of(const std::string& name, std::type_identity_t<void (*)(S&)> setup,
            std::initializer_list<int32_t> forms = {}) {
    static S* s = [&] {
        auto* x = new S();
        x->om = Boot_Interface(x->h, name);
        if (setup) setup(*x);
        if (forms.size() > 0) Show_Forms(x->h, x->om, forms);
        return x;
    }();
    return *s;
}

template <class S = Scene>
S& Scene_Of(const std::string& name, std::initializer_list<int32_t> forms) {
    return Scene_Of<S>(name, nullptr, forms);
}

// The plain reply input: data[0] picks the type of types (listed for the reach
// check), data[1] is the result code (0 below 128, else itself), the rest the
// text; what the handler answered is noted. False for an input too short.
template <size_t N>
bool Reply(zrObjectManager* om, const uint16_t (&types)[N], const uint8_t* data, size_t size) {
    if (size < 2) return false;
    const Tail tail(data, size, 2);
    const uint16_t type = Pick(types, data[0]);
    Took(type, om->On_RecvMsg(type, data[1] < 128 ? 0 : data[1], 0, tail.str()));
    return true;
}

// Writes a table file as the game ships it (bzip2) through om's file manager.
inline void Put_Table(zrObjectManager* om, const char* file, const std::string& text) {
    plat::BZip2 bz;
    om->Get_FileManager()->Write_File(
        bz.compress({reinterpret_cast<const uint8_t*>(text.data()), text.size()}), 0, file);
}

}  // namespace fuzz
