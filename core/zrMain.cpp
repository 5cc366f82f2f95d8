/*
 * Ties the engine's steps and input to the object manager. Awake builds the manager and installs
 * its hooks, Start creates its managers, and the update steps, focus changes and clicks are then
 * passed on, clicks by the current mode. Login connects and starts the read and write threads, or
 * ends in a message box that tries again. The manager and both threads are static and the threads
 * hold a raw pointer to the manager, so they must be joined before it is freed, as Release_All
 * does.
 */
#include "core/zrMain.h"

#include <algorithm>
#include <exception>

#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "platform/engine/ComponentKinds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/io/AudioSource.h"
#include "platform/io/Http.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiPlayTween.h"
#include "race/zrPathMove.h"
#include "race/zrRaceGate.h"
#include "race/zrRaceManager.h"
#include "stable/zrCreateManager.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"
#include "ui/zrMouseManager.h"
#include "ui/zrSceneLoader.h"
#include "ui/zrSoundManager.h"

zrMain* zrMain::_Instance = nullptr;
std::unique_ptr<plat::Thread> zrMain::_ReadThread;
std::unique_ptr<plat::Thread> zrMain::_WriteThread;
std::unique_ptr<zrObjectManager> zrMain::_ObjectManager;

namespace {
constexpr int64_t kClickWindowMs = 400;
constexpr int32_t kMsgConnectFail = 112;

// Falls back to the current engine when the component has none of its own; the result can still be
// null, so callers test it.
plat::Engine* EngineOf(const plat::Component& c) {
    return c.engine() ? c.engine() : plat::Engine::current();
}

// Whole text is an optionally signed decimal int32; false otherwise.
bool ParseInt(const std::string& s, int32_t& out) {
    size_t i = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    // Empty text and a lone sign are refused here.
    if (i == s.size()) return false;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
        // Tested after each digit, so v cannot overflow 64 bits. The limit is one above INT32_MAX
        // to let "-2147483648" through; "2147483648" passes here and is refused by the range test
        // below.
        if (v > int64_t(INT32_MAX) + 1) return false;
    }
    v = neg ? -v : v;
    if (v > INT32_MAX || v < INT32_MIN) return false;
    out = static_cast<int32_t>(v);
    return true;
}

// The second piece of str split at every sep, when there are at least two pieces.
bool SecondPiece(const std::string& str, const std::string& sep, std::string& out) {
    size_t a = str.find(sep);
    if (a == std::string::npos) return false;
    size_t from = a + sep.size();
    size_t b = str.find(sep, from);
    // For "BU_12_3", the separator "BU_" gives "12_3" and "_" gives "12".
    out = str.substr(from, b == std::string::npos ? std::string::npos : b - from);
    return true;
}
}  // namespace

zrMain::zrMain() = default;
// A copy takes over MainMode alone; the HTTP client, click clock and failure count are not shared.
zrMain::zrMain(const zrMain& o) : plat::Cloneable<zrMain>(o), MainMode(o.MainMode) {}

zrMain::~zrMain() {
    // A copy that dies must not clear the pointer of the instance in use.
    if (_Instance == this) _Instance = nullptr;
}

void zrMain::Register() {
    plat::ComponentKinds::add<zrMain>("entry");
    // The first scene and the course scenes hold audio sources.
    plat::AudioSource::registerKind();
    // The course scenes' region markers and view paths.
    zrRegion::Register_Kind();
    zrPathDefinition::Register_Kind();
}

bool zrMain::Get_Log() {
    // False until Awake has built the manager.
    return _ObjectManager && _ObjectManager->Get_Debug();
}

bool zrMain::setProperty(const std::string& key, const std::string& value, std::string& error) {
    if (key == "MainMode") {
        int v = 0;
        // A value that is no integer leaves MainMode as it was and reports through error.
        if (!plat::prop::toInt(value, v)) {
            error = "expected an integer, got '" + value + "'";
            return false;
        }
        MainMode = v;
        return true;
    }
    return plat::Cloneable<zrMain>::setProperty(key, value, error);
}

void zrMain::dumpProperties(plat::PropertyList& out) const {
    out.emplace_back("MainMode", std::to_string(MainMode));
}

int64_t zrMain::_Watch() const {
    plat::Engine* e = EngineOf(*this);
    // Milliseconds since Awake, from the engine's microsecond clock; 0 without an engine.
    return e ? (e->clock().micros() - _iWatchStart) / 1000 : 0;
}

// ---------------------------------------------------------------- engine steps

void zrMain::Awake() {
    _Instance = this;
    plat::Engine* e = EngineOf(*this);
    if (e) {
        // Zero point of _Watch, on which the click window is measured.
        _iWatchStart = e->clock().micros();
        e->app().sleepTimeout = 0;
        e->app().vSyncCount = 0;
        e->app().targetFrameRate = 30;
    }
    if (plat::currentThreadName().empty()) plat::setCurrentThreadName("Main");
    // An existing manager is kept with its state when another entry component awakes.
    if (!_ObjectManager) _ObjectManager = std::make_unique<zrObjectManager>();
    if (node()) node()->setPersistent(true);

    registerMethod("Login", &zrMain::Login);
    registerMethod("Load_Interface", &zrMain::Load_Interface);
    registerMethod("Start_Race", &zrMain::Start_Race);
    plat::uiSetEntrySink(this);

    zrObjectManager* om = _ObjectManager.get();
    // The hooks ask for the current engine at each call instead of capturing one, because the
    // static manager can outlive this component. Without an engine the pointer state keeps its
    // defaults.
    om->PointerSource = [] {
        zrPointerState p;
        plat::Engine* eng = plat::Engine::current();
        if (!eng) return p;
        const plat::Input& in = eng->input();
        p.bHeld = in.pointerHeld();
        p.bPressed = in.pointerDown();
        p.bReleased = in.pointerUp();
        plat::Vec3 pos = in.mousePosition();
        p.fx = pos.x;
        p.fy = pos.y;
        p.fScreenHeight = static_cast<float>(eng->device().screenHeight);
        return p;
    };
    om->AccelSource = [](float& x, float& y) {
        if (plat::Engine* eng = plat::Engine::current()) {
            plat::Vec3 a = eng->input().acceleration();
            x = a.x;
            y = a.y;
        }
    };
    if (zrMouseManager* mouse = om->Get_MouseManager())
        mouse->EscapeHandler = [] {
            // Looked up at each key press, so nothing is called once the instance is gone.
            if (zrMain* m = zrMain::Get_Instance()) m->On_Escape();
        };
    if (e) {
        _Http = std::make_unique<plat::HttpClient>();
        _Http->attach(*e);
        // The manager gets a bare pointer while this component owns the client; OnDestroy has to
        // take it back.
        om->Set_Http(_Http.get());
    }
    om->QuitHook = [] {
        if (plat::Engine* eng = plat::Engine::current()) eng->app().quit();
    };
    om->OpenUrlHook = [](const std::string& url) {
        if (plat::Engine* eng = plat::Engine::current()) eng->app().openUrl(url);
    };
}

void zrMain::Start() {
    zrObjectManager* om = _ObjectManager.get();
    if (!om) return;
    // Must come before the message manager is used below.
    om->Create();
    zrMessageManager* msg = om->Get_MessageManager();
    if (MainMode == 1) {
        if (msg) msg->Load_Message(true);
        Login();
        return;
    }
    plat::Engine* e = EngineOf(*this);
    // Without an engine the platform counts as Android, so Check_APkFile still has to pass before
    // the messages load.
    bool android = !e || e->device().platform == "Android";
    if ((!android || om->Check_APkFile()) && msg) msg->Load_Message(true);
}

void zrMain::Update() {
    zrObjectManager* om = _ObjectManager.get();
    if (!om) return;
    om->Update();
    // Runs after the managers' own update of the same step; the hook may be unset.
    if (om->Link.Receive) om->Link.Receive();
}

void zrMain::FixedUpdate() {
    if (_ObjectManager) _ObjectManager->Fixed_Update();
}

void zrMain::OnFocus(bool bFocus) {
    zrObjectManager* om = _ObjectManager.get();
    if (!om) return;
    if (om->Get_Profile()->Get_TrialServer())
        zrObjectManager::Url_Log(std::string("Focus ") + (bFocus ? "True" : "False"));
    // Deadline for coming back: with focus lost at second 1000 and iFocusSec 60, a return at 1060
    // still counts as fresh and one at 1061 as stale.
    if (!bFocus) _iFocusSec = zrObjectManager::Get_Second() + om->iFocusSec.load();
    om->Set_Focus(bFocus);
    if (om->Link.On_Focus) {
        // The connection applies the same deadline with the server's focus_sec.
        om->Link.On_Focus(bFocus);
        return;
    }
    if (!bFocus) return;
    // Back from the background: drop a line that went stale meanwhile; the
    // write thread reconnects and logs in again.
    bool stale = _iFocusSec != 0 && zrObjectManager::Get_Second() > _iFocusSec;
    // Without a Check_Connect hook the line is not taken for dead.
    bool dead = om->Link.Check_Connect && !om->Link.Check_Connect();
    // Used up, so another focus gain without a loss before it does not count as stale.
    _iFocusSec = 0;
    if ((stale || dead) && om->Link.Close_Socket) om->Link.Close_Socket();
}

void zrMain::_Stop_Threads() {
    if (_ReadThread) _ReadThread->requestStop();
    if (_WriteThread) _WriteThread->requestStop();
    // Abort sits between the stop requests and the joins: a thread that it wakes from the
    // connection finds its stop already requested, and the joins need not wait for traffic.
    if ((_ReadThread || _WriteThread) && _ObjectManager && _ObjectManager->Link.Abort)
        _ObjectManager->Link.Abort();
    if (_ReadThread) _ReadThread->join();
    if (_WriteThread) _WriteThread->join();
}

void zrMain::OnDestroy() {
    // The threads end first, so neither is still using the connection when it is closed below.
    _Stop_Threads();
    if (_ObjectManager) {
        zrObjectManager::Close_Msg();
        if (_ObjectManager->Link.Close_Socket) _ObjectManager->Link.Close_Socket();
    }
    if (plat::uiGetEntrySink() == this) plat::uiSetEntrySink(nullptr);
    if (_Http) {
        // The manager's pointer is cleared before the client is freed, and only if it is this
        // component's client, not one set by another.
        if (_ObjectManager && _ObjectManager->Get_Http() == _Http.get()) _ObjectManager->Set_Http(nullptr);
        _Http->detach();
        _Http.reset();
    }
    if (_Instance == this) _Instance = nullptr;
}

void zrMain::Release_All() {
    _Stop_Threads();
    _ReadThread.reset();
    _WriteThread.reset();
    // Last, because both thread bodies call into the manager.
    _ObjectManager.reset();
}

// ---------------------------------------------------------------- delayed calls

void zrMain::Login() {
    zrObjectManager* om = _ObjectManager.get();
    if (!om) return;
    if (om->Get_Profile()->Get_TrialServer()) zrObjectManager::Url_Log("Connect Game server !");
    bool connected = false;
    try {
        // An unset hook, a false result and an exception all count as a failed connect.
        connected = om->Link.Connect && om->Link.Connect();
    } catch (const std::exception& e) {
        zrObjectManager::Error_Log(std::string("Login connect error ") + e.what());
    }
    if (connected) {
        // The threads start once per run; later reconnections are the write thread's.
        if (!_ReadThread) {
            // The lambda keeps the raw manager pointer, which stays valid because the threads are
            // joined before the manager is released.
            _ReadThread = std::make_unique<plat::Thread>(
                "Read", [om](const plat::StopToken& s) { om->Thread_Read(s); });
            _ReadThread->start();
        }
        if (!_WriteThread) {
            _WriteThread = std::make_unique<plat::Thread>(
                "Write", [om](const plat::StopToken& s) { om->Thread_Write(s); });
            _WriteThread->start();
        }
        // Called once both threads have been started, so they are there to carry its traffic.
        if (om->Link.Login) om->Link.Login();
        return;
    }
    Connect_Failed();
}

void zrMain::Connect_Failed() {
    zrObjectManager* om = _ObjectManager.get();
    if (!om) return;
    // Counted even when no message manager exists to show it.
    ++_iCount;
    zrMessageManager* msg = om->Get_MessageManager();
    if (!msg) return;
    msg->Close_Wait();
    std::string text = msg->Get_Message(kMsgConnectFail);
    // On the third failure "Failed ({0})" becomes "Failed (3)", while a text without the mark,
    // such as "Failed", becomes "Failed 3".
    auto p = text.find("{0}");
    if (p != std::string::npos)
        text.replace(p, 3, std::to_string(_iCount));
    else
        text += " " + std::to_string(_iCount);
    // The box can outlive this component; the handle then yields null and the answer does nothing.
    // Otherwise it calls Login, which may fail and come back here.
    plat::Handle<plat::Component> self(this);
    msg->Show_Message(0, text, [self] {
        if (auto* c = self.get()) static_cast<zrMain*>(c)->Login();
    });
}

void zrMain::Load_Interface() {
    zrObjectManager* om = _ObjectManager.get();
    if (om && om->Get_CreateManager()) om->Get_CreateManager()->Load_Interface();
}

void zrMain::Start_Race() {
    zrObjectManager* om = _ObjectManager.get();
    // A delayed call can arrive after the race was left; it is then dropped.
    if (!om || om->Get_Mode() != 3 || !om->Get_RaceManager()) return;
    om->Get_RaceManager()->On_Action(102, 0, nullptr);
}

// ---------------------------------------------------------------- input

int32_t zrMain::Get_ClickID(const std::string& str) {
    std::string piece;
    // "BU_" is tried first, then "WI_". "BU_2400" gives 2400, while "BU_2400_1" leaves "2400_1",
    // which is no number and gives 0.
    if (!SecondPiece(str, "BU_", piece) && !SecondPiece(str, "WI_", piece)) return 0;
    int32_t id = 0;
    return ParseInt(piece, id) ? id : 0;
}

bool zrMain::Is_ClickExempt(int32_t iID) {
    // Both ends belong to the range. These ids skip the click window, so entries can be tapped in
    // quick succession.
    static constexpr int32_t ranges[][2] = {
        {2400, 2499},    // horse selection
        {8800, 8999},    // stud selection, item equipment
        {9100, 9199},    // training selection
        {14000, 14099},  // upgrade stones
        {14200, 14299},  // item selection
        {15000, 15099},  // jockey selection
        {15900, 15999},  // cash exchange
    };
    for (const auto& r : ranges)
        if (iID >= r[0] && iID <= r[1]) return true;
    return false;
}

int32_t zrMain::Get_ClickShutMs(const std::string& str) const {
    zrObjectManager* om = _ObjectManager.get();
    if (!om || om->Get_Mode() == 3 || Is_ClickExempt(Get_ClickID(str))) return 0;
    // Uses the same window as Route_Click: 150 ms after the last accepted click, 250 ms are left.
    // In mode 2 a longer skip time of the GUI manager replaces that.
    int64_t left = kClickWindowMs - (_Watch() - _iClickTick);
    if (om->Get_Mode() == 2 && om->Get_GUIManager())
        left = std::max(left, om->Get_GUIManager()->Get_SkipLeftMs());
    return left > 0 ? int32_t(left) : 0;
}

void zrMain::On_ButtonClick(plat::UiButton& button, const std::string& name) {
    Route_Click(&button, name);
}

void zrMain::Route_Click(plat::UiButton* Button, const std::string& str) {
    zrObjectManager* om = _ObjectManager.get();
    if (!om) return;
    int32_t id = Get_ClickID(str);
    int32_t mode = om->Get_Mode();
    // Mode 3 has no window, so its clicks neither wait nor restart the clock.
    if (mode != 3) {
        int64_t now = _Watch();
        if (!Is_ClickExempt(id) && now - _iClickTick < kClickWindowMs) {
            if (zrObjectManager::Tap.ClickDropped)
                zrObjectManager::Tap.ClickDropped(str, int(kClickWindowMs - (now - _iClickTick)));
            return;
        }
        // An accepted click restarts the window, even an exempt one or one without an id. A
        // dropped click does not, so of taps at 0, 200 and 400 ms the first and third pass.
        _iClickTick = now;
    }
    if (id <= 0) return;

    bool bSound = false;
    // Offers the click to one slot. An empty slot or an exception counts as not handled, so the
    // next slot in the chain still gets its turn.
    auto offer = [&](int slot) {
        zrIManager* m = om->Get_Manager(static_cast<size_t>(slot));
        if (!m) return false;
        try {
            return m->On_ButtonClick(Button, id, bSound);
        } catch (const std::exception& e) {
            zrObjectManager::Error_Log("On_ButtonClick error id=" + std::to_string(id) + " " + e.what());
            return false;
        }
    };
    bool handled = false;
    switch (mode) {
        case 2:
            handled = offer(zrObjectManager::SLOT_GUI);
            break;
        case 3:
            handled = offer(zrObjectManager::SLOT_Race);
            break;
        case 0:
            // The order is the priority: the first manager that returns true ends the chain.
            handled = offer(zrObjectManager::SLOT_Start) || offer(zrObjectManager::SLOT_Patch) ||
                      offer(zrObjectManager::SLOT_GUI);
            break;
        case 1:
            handled = offer(zrObjectManager::SLOT_Create) || offer(zrObjectManager::SLOT_GUI);
            break;
        default:  // 99 loading: nobody
            break;
    }
    // The standard click sound plays only for a consumed click whose handler left bSound false.
    if (handled && !bSound && om->Get_SoundManager()) om->Get_SoundManager()->Play_Sound(2);
}

void zrMain::On_ButtonPress(plat::UiButton& button) {
    // Presses go straight to the mouse manager, without the click window or the routing by mode.
    if (_ObjectManager && _ObjectManager->Get_MouseManager())
        _ObjectManager->Get_MouseManager()->On_ButtonPress(button.node());
}

void zrMain::On_TweenPlay(plat::UiPlayTween& trigger) {
    zrObjectManager* om = _ObjectManager.get();
    if (!om || !om->Get_GUIManager()) return;
    std::string piece;
    // The number is taken from between the first two underscores, so "A_15_B" gives 15; names
    // without such a number are ignored.
    if (!SecondPiece(trigger.name(), "_", piece)) return;
    int32_t id = 0;
    if (!ParseInt(piece, id)) return;
    om->Get_GUIManager()->On_TweenPlay(id, &trigger);
}

void zrMain::On_Invoke() {
    if (_ObjectManager) _ObjectManager->On_Invoke();
}

void zrMain::On_Escape() {
    zrObjectManager* om = _ObjectManager.get();
    if (!om) return;
    // The key is swallowed while a scene loads or a message box is up, so no manager acts behind
    // them.
    if (om->Get_SceneLoader() && om->Get_SceneLoader()->Is_Loading()) return;
    if (om->Get_MessageManager() && om->Get_MessageManager()->Is_Message()) return;
    int slot;
    switch (om->Get_Mode()) {
        case 2:
            slot = zrObjectManager::SLOT_GUI;
            break;
        case 1:
            slot = zrObjectManager::SLOT_Create;
            break;
        case 0:
            slot = zrObjectManager::SLOT_Start;
            break;
        default:
            // Any mode other than 0, 1 and 2 ends up here, not just 3.
            slot = zrObjectManager::SLOT_Race;
            break;
    }
    if (zrIManager* m = om->Get_Manager(static_cast<size_t>(slot))) m->On_Escape();
}
