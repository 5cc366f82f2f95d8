#include "startup/zrLoginSetup.h"

#include <chrono>
#include <memory>
#include <thread>

#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "core/zrServerManager.h"
#include "core/zrSocketManager.h"
#include "startup/zrLoginManager.h"
#include "startup/zrStartManager.h"

namespace {

// The manager at a list place when it has type T; otherwise a new T put there.
template <class T>
T* Ensure(zrObjectManager& om, int iSlot) {
    if (auto* m = dynamic_cast<T*>(om.Get_Manager(size_t(iSlot)))) return m;
    auto made = std::make_unique<T>();
    T* p = made.get();
    om.Replace_Manager(iSlot, std::move(made));
    return p;
}

}  // namespace

zrLoginSetup::Parts zrLoginSetup::Install(zrObjectManager& om, zrProfile* profile, const std::string& stHost,
                                          int32_t iPort) {
    Parts p;
    p.Socket = Ensure<zrSocketManager>(om, zrObjectManager::SLOT_Socket);
    p.Server = Ensure<zrServerManager>(om, zrObjectManager::SLOT_Server);
    p.Login = Ensure<zrLoginManager>(om, zrObjectManager::SLOT_Login);
    zrSocketManager* s = p.Socket;
    zrLoginManager* l = p.Login;
    l->Set_Profile(profile ? profile : om.Get_Profile());
    // A login that cannot be made ends as the entry component's failed connect.
    l->ConnectFailHook = [] {
        if (auto* m = zrMain::Get_Instance()) m->Connect_Failed();
    };
    if (auto* start = om.Get_StartManager())
        start->Set_Host(stHost, iPort);  // each connect takes the start manager's address
    s->Set_Host(stHost, iPort);
    if (!om.Link.Connect) {
        // An object manager that bound no connection of its own.
        s->Set_Login(l);
        s->Set_Setting(&p.Server->Get_Setting());
        om.Link.Connect = [s] { return s->Connect(); };
        om.Link.Close_Socket = [s] { s->Close_Socket(); };
        om.Link.Check_Connect = [s] { return s->Check_Connect(); };
        om.Link.Receive = [s] { s->Receive(); };
        om.Link.Login = [l] { l->Login(); };
        om.Link.Thread_Receive = [s] { return s->Thread_Receive(); };
        om.Link.UDP_Receive = [s] { return s->Thread_UDP(), true; };
        om.Link.Thread_Flush = [s](bool bReconnect) { return s->Thread_Flush(bReconnect); };
    }
    // The exit has queued the logout: let the write thread send it first.
    auto quit = om.QuitHook;
    om.QuitHook = [s, quit] {
        Flush(*s);
        if (quit) quit();
    };
    return p;
}

void zrLoginSetup::Flush(zrSocketManager& socket) {
    if (!socket._Is_Connect()) return;
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::milliseconds(EXIT_FLUSH_MS);
    while (socket.Get_WriteBuf().Get_Data1() > 0 && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The write thread has taken the bytes; give its write a moment to finish.
    const auto settle = std::min(end, Clock::now() + std::chrono::milliseconds(100));
    while (Clock::now() < settle) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}
