// Fixture of the stable tests: the form fixture on the interface scene, an
// unconnected socket manager, and one ordered record of refresh codes, sounds
// and the messages the socket manager queued.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/CommonMessages.h"
#include "core/zrFileManager.h"
#include "core/zrServerManager.h"
#include "core/zrSocketManager.h"
#include "core/zrTCPHead.h"
#include "platform/io/Json.h"
#include "platform/ui/UiButton.h"
#include "stable/zrRHorseManager.h"
#include "tests/support/QueuedMessages.h"
#include "tests/ui/FormFixture.h"
#include "ui/zrCBManager.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"
#include "ui/zrMessageManager.h"
#include "ui/zrSoundManager.h"

namespace zr::test {

class StableFixture : public FormFixture {
protected:
    // Refresh codes as "rf <code>/<value>" (and " <text>" with a text).
    struct Listener : zrIFormBase {
        explicit Listener(std::vector<std::string>* log) : zrIFormBase(9990), _Log(log) {}
        void On_Action(int32_t code, int32_t v, const std::string* str) override {
            _Log->push_back("rf " + std::to_string(code) + "/" + std::to_string(v) + (str ? " " + *str : ""));
        }
        std::vector<std::string>* _Log;
    };
    // Sounds as "sound <n>".
    struct Sounds : zrSoundManager {
        explicit Sounds(std::vector<std::string>* log) : _Log(log) {}
        void Play_Sound(int32_t index) override { _Log->push_back("sound " + std::to_string(index)); }
        std::vector<std::string>* _Log;
    };

    void SetUp() override {
        auto sm = std::make_unique<zrSocketManager>();
        Socket = sm.get();
        Socket->OnMessage = [this](bool bSent, const zrTCPHead& h) {
            if (bSent)
                Events.push_back("send " + std::to_string(h.usType) + "/" + std::to_string(h.dwDa1) + "/" +
                                 std::to_string(h.usData));
        };
        OM->Replace_Manager(zrObjectManager::SLOT_Socket, std::move(sm));
        OM->Replace_Manager(zrObjectManager::SLOT_Sound, std::make_unique<Sounds>(&Events));
        OM->Get_ServerManager()->Set_Clock([] { return int64_t(zrObjectManager::Get_Second()); });
        GUI = Boot_Interface();
        ASSERT_NE(GUI, nullptr);
        GUI->Add_Form(std::make_unique<Listener>(&Events));
    }
    // The record so far (sent messages as "send <type>/<da1>/<data>"), then emptied.
    std::vector<std::string> Take() { return std::exchange(Events, {}); }
    // The sent messages of Take.
    std::vector<std::string> Sends() {
        std::vector<std::string> out;
        for (auto& e : Take())
            if (e.rfind("send ", 0) == 0) out.push_back(e);
        return out;
    }
    // The sent messages and refresh codes of Take, the background's code (4) left out.
    std::vector<std::string> Sends_And_Codes() {
        std::vector<std::string> out;
        for (auto& e : Take())
            if (e.rfind("send ", 0) == 0 || (e.rfind("rf ", 0) == 0 && e.rfind("rf 4/", 0) != 0))
                out.push_back(e);
        return out;
    }
    // The texts of the messages queued since the last call, in order.
    std::vector<std::string> Queued_Texts() { return Take_Queued_Texts(*Socket); }
    // The text of the last message queued since the last call ("" when none).
    std::string Last_Text() {
        auto texts = Queued_Texts();
        return texts.empty() ? "" : texts.back();
    }
    bool Recv(uint16_t type, int32_t da1, const std::string* text, uint16_t data = 0) {
        return OM->On_RecvMsg(type, da1, data, text);
    }
    bool Recv(uint16_t type, int32_t da1, const std::string& text) { return Recv(type, da1, &text); }
    // The race horses' (or breeding horses') list, whole.
    void Race(std::vector<plat::Json> horses) { Horses(Common::ZRS_RACE_HORSE, "rhorse", std::move(horses)); }
    void Breed(std::vector<plat::Json> horses) {
        Horses(Common::ZRS_BREED_HORSE, "bhorse", std::move(horses));
    }
    // The device clock's second.
    int32_t Now() { return zrObjectManager::Get_Second(); }
    zrMessageManager& Msg() { return *OM->Get_MessageManager(); }
    // The documents folder under the temporary one (made when missing) as the file
    // manager's; its path.
    std::string Use_Docs() {
        const std::string docs = H().tempDir() + "/docs";
        std::filesystem::create_directories(docs);
        OM->Replace_Manager(zrObjectManager::SLOT_File,
                            std::make_unique<zrFileManager>(zrFileManager::Platform::IOS, docs));
        return docs;
    }
    // Opens or closes a form with its tween done.
    void Show(int32_t id, bool on) {
        GUI->Display(id, on);
        H().advance(300);
    }
    bool Open(int32_t id) { return GUI->Get_Form(id)->Get_Active(); }
    // Puts the device clock at a UTC second.
    void Set_Clock(int64_t iEpochSecond) { H().clock().setEpochMicros(iEpochSecond * 1000000); }
    // Game time, then the delayed callbacks that are due.
    void Later(int ms) {
        H().advance(ms);
        OM->Get_CBManager()->Fixed_Update();
    }
    // A press on a form's button, as the GUI manager hands it over.
    static bool Press(zrIFormBase* f, plat::UiButton* b, int32_t id) {
        bool bSound = false;
        return f->On_ButtonClick(b, id, bSound);
    }
    // The button of the row with that id in a form's row list.
    static plat::UiButton* Row_Button(const std::vector<zrHObject>& l, int32_t id) {
        for (auto& r : l)
            if (r.Get_ID() == id) return r.Get_Object()->getComponent<plat::UiButton>();
        return nullptr;
    }

    zrSocketManager* Socket = nullptr;
    zrGUIManager* GUI = nullptr;
    std::vector<std::string> Events;

private:
    void Horses(uint16_t type, const char* key, std::vector<plat::Json> horses) {
        ASSERT_TRUE(Recv(type, 3, plat::dumpJson(plat::Json{{key, plat::Json(std::move(horses))}})));
    }
};

}  // namespace zr::test
