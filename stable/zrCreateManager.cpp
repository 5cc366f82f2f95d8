/*
 * Runs character creation and hands over to the main interface. Create builds the forms and lists
 * them in _FormList, through which frame, mouse, escape and button calls are passed on. The
 * server's creation state decides which forms open first; later replies with code 0 move on from
 * the name form to sex and cap, and from the confirm form to the horse form. Once the horse is
 * accepted, or the state says creation is done, the data tables are loaded and the interface is
 * opened, at once or after a delay. The creation forms and the server share the player record
 * owned by the character manager.
 */
#include "stable/zrCreateManager.h"

#include <exception>
#include <initializer_list>

#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/zrFaces.h"
#include "core/zrMain.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrProfile.h"
#include "core/zrReach.h"
#include "core/zrSocketManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/SceneFile.h"
#include "platform/ui/UiPanel.h"
#include "stable/zrCharManager.h"
#include "stable/zrFormCreate.h"
#include "stable/zrItemManager.h"
#include "stable/zrJockeyManager.h"
#include "stable/zrLevelManager.h"
#include "stable/zrStableGroup.h"
#include "stable/zrStableRace.h"
#include "stable/zrStableTrain.h"
#include "stable/zrStableTutorial.h"
#include "stable/zrTitleManager.h"
#include "startup/zrPatchManager.h"
#include "ui/zrBGManager.h"
#include "ui/zrEmojiManager.h"
#include "ui/zrFormFPS.h"
#include "ui/zrGUIManager.h"
#include "ui/zrMessageManager.h"
#include "ui/zrSceneLoader.h"
#include "ui/zrTextureManager.h"

namespace {

namespace C = Common;

void Show_Code(int32_t iCode) {
    if (auto* m = zrReach::Message()) m->Show_Message(0, iCode, false);
}

}  // namespace

zrCreateManager::zrCreateManager() = default;
zrCreateManager::~zrCreateManager() = default;

// Without an entry component this is 0, which state 3 takes as the case that needs the loading
// form and the delayed start.
int32_t zrCreateManager::Get_MainMode() {
    auto* m = zrMain::Get_Instance();
    return m ? m->Get_MainMode() : 0;
}

bool zrCreateManager::Build_Screens() {
    return zrSceneLoader::Build_Into(plat::Engine::current(), "Creation", "IT_00400", "Creation screens");
}

void zrCreateManager::Create() {
    Build_Screens();
    _JModel = std::make_unique<zrJockeyModel>();
    _JModel->Create("jockey_male_high_tex");
    auto* om = zrObjectManager::Get_Current();
    // The list holds plain pointers to forms owned by the _Form members, so it is emptied before
    // those members are reset or replaced.
    _FormList.clear();
    _FormFPS.reset();
    // Added ahead of the creation forms, so the FPS form is first in line for input too.
    if (om && om->Get_Profile()->Get_FPS()) {
        _FormFPS = zrIFormBase::Make<zrFormFPS>();
        _FormList.push_back(_FormFPS.get());
    }
    // Built in this order: each draws its random start as it is made.
    _FormCreateSex = zrIFormBase::Make<zrFormCreateSex>(this);
    _FormCreateCap = zrIFormBase::Make<zrFormCreateCap>(this);
    _FormCreateName = zrIFormBase::Make<zrFormCreateName>();
    _FormCreateShirt = zrIFormBase::Make<zrFormCreateShirt>(this);
    _FormCreateHorse = zrIFormBase::Make<zrFormCreateHorse>(this);
    _FormCreateSleeve = zrIFormBase::Make<zrFormCreateSleeve>(this);
    _FormCreateConfirm = zrIFormBase::Make<zrFormCreateConfirm>();
    // This order differs from the building order on purpose of dispatch: input goes down the list
    // and, except for mouse-up, stops at the first form that returns true. Moving an entry changes
    // which form wins a click that two would accept.
    for (zrIFormBase* f : std::initializer_list<zrIFormBase*>{
             _FormCreateName.get(), _FormCreateSex.get(), _FormCreateCap.get(), _FormCreateShirt.get(),
             _FormCreateSleeve.get(), _FormCreateConfirm.get(), _FormCreateHorse.get()})
        _FormList.push_back(f);
}

zrIFormBase* zrCreateManager::Get_Form(int32_t iFormID) const {
    for (auto* f : _FormList)
        if (f->Get_FormID() == iFormID) return f;
    return nullptr;
}

void zrCreateManager::Update() {
    // Indexed, with the size read again on each pass, so a form that changes the list during its
    // call leaves no invalid iterator behind. The other loops that call into the forms do the
    // same.
    for (size_t i = 0; i < _FormList.size(); ++i) _FormList[i]->Update();
}

void zrCreateManager::Refresh() {
    for (size_t i = 0; i < _FormList.size(); ++i) _FormList[i]->Refresh();
}

namespace {
// Gate for the three mouse handlers: outside mode 1 they do nothing and claim nothing. Escape and
// button clicks do not pass through it.
bool In_Creation() {
    auto* om = zrObjectManager::Get_Current();
    return om && om->Get_Mode() == 1;
}
}  // namespace

void zrCreateManager::On_MouseUp(float fx, float fy) {
    if (!In_Creation()) return;
    // No early stop here, unlike move and down: a form that took the press sees the release even
    // if another form comes before it.
    for (size_t i = 0; i < _FormList.size(); ++i) _FormList[i]->On_MouseUp(fx, fy);
}

bool zrCreateManager::On_MouseMove(float fx, float fy) {
    if (!In_Creation()) return false;
    for (size_t i = 0; i < _FormList.size(); ++i)
        if (_FormList[i]->On_MouseMove(fx, fy)) return true;
    return false;
}

bool zrCreateManager::On_MouseDown(float fx, float fy) {
    if (!In_Creation()) return false;
    for (size_t i = 0; i < _FormList.size(); ++i)
        if (_FormList[i]->On_MouseDown(fx, fy)) return true;
    return false;
}

bool zrCreateManager::On_Escape() {
    for (size_t i = 0; i < _FormList.size(); ++i)
        if (_FormList[i]->On_Escape()) return true;
    return false;
}

bool zrCreateManager::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    for (size_t i = 0; i < _FormList.size(); ++i)
        if (_FormList[i]->On_ButtonClick(Button, iFID, bSound)) return true;
    return false;
}

// The pointer leads into the current list and goes stale when the next horse list message replaces
// it, so look it up again by index rather than keeping it. Null covers a negative index, one past
// the end and a list that has not arrived.
zrHorse* zrCreateManager::Get_CHorse(int32_t index) {
    if (index < 0 || !_CHorseList || static_cast<size_t>(index) >= _CHorseList->size()) return nullptr;
    return &(*_CHorseList)[static_cast<size_t>(index)];
}

int32_t zrCreateManager::Get_CLength() const {
    return _CHorseList ? static_cast<int32_t>(_CHorseList->size()) : 0;
}

int32_t zrCreateManager::Check_Char(const std::string& str) {
    auto* om = zrObjectManager::Get_Current();
    if (auto* em = om ? om->Get_EmojiManager() : nullptr) return em->Check_Name(str);
    return zrEmojiManager().Check_Name(str);  // no list: every name fails the emoji rule
}

// Counts UTF-16 units, not characters or bytes. A Latin letter followed by one emoji outside the
// basic plane gives 1 + 2 = 3.
int32_t zrCreateManager::Get_Length(const std::string& str) {
    return static_cast<int32_t>(zrEmojiManager::To_Utf16(str).size());
}

// Builds a one-line JSON text of the device's data. Without an engine the profile stays at its
// defaults, and without an object manager the model comes from that device profile instead of the
// saved one.
std::string zrCreateManager::Get_Spec() {
    auto* om = zrObjectManager::Get_Current();
    plat::DeviceProfile d;
    if (auto* e = plat::Engine::current()) d = e->device();
    const std::string model = om ? om->Get_Profile()->Get_DeviceModel() : d.model;
    const int total = d.systemMemoryMB + d.graphicsMemoryMB;
    plat::OrderedJson j = plat::OrderedJson::object();
    j["model"] = model;
    j["sys"] = d.operatingSystem;
    j["cpu"] = d.processorType + " (" + std::to_string(d.processorCount) + ")";
    j["gpu"] = d.graphicsDeviceName + " " + d.graphicsDeviceVersion;
    // Total first, then its two parts, then the screen with height before width. With 4096 and
    // 1024 MB on a screen 1080 high and 1920 wide the text is "5120(4096+1024) Screen=1080x1920".
    j["memory"] = std::to_string(total) + "(" + std::to_string(d.systemMemoryMB) + "+" +
                  std::to_string(d.graphicsMemoryMB) + ") Screen=" + std::to_string(d.screenHeight) + "x" +
                  std::to_string(d.screenWidth);
    // Device strings may hold bytes that are not valid UTF-8. The replace handler substitutes
    // them, where the default strict one would throw. The -1 keeps the text on one line.
    return j.dump(-1, ' ', false, plat::OrderedJson::error_handler_t::replace);
}

void zrCreateManager::_Send_Spec() {
    auto* om = zrObjectManager::Get_Current();
    if (auto* s = om ? om->Get_SocketManager() : nullptr) s->Send(C::ZRC_CHAR_SPEC, 0, 0, Get_Spec());
}

// The three replies to a creation step carry a result code in dwDa1, where 0 means accepted; for
// the creation state message the same argument is the state number.
bool zrCreateManager::On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData,
                                 const std::string* StrJson) {
    (void)usData;
    switch (usType) {
        case C::ZRS_CHAR_CREATE_STATE:
            _Recv_CharCreate(dwDa1, StrJson);
            return true;
        case C::ZRS_CHAR_CREATE_NAME:
            _Recv_CreateName(dwDa1);
            return true;
        case C::ZRS_CHAR_CREATE_HOST:
            _Recv_CreateHost(dwDa1);
            return true;
        case C::ZRS_CHAR_CREATE_HORSE:
            _Recv_CreateHorse(dwDa1);
            return true;
        case C::ZRS_CHAR_CREATE_HORSE_LIST:
            _Recv_CHorseList(StrJson);
            return true;
        default:
            return false;
    }
}

// ---------------------------------------------------------------- creation states

namespace {

// Null while the object manager or the character manager is absent, so callers check it before
// use.
zrCharData* PData() {
    auto* om = zrObjectManager::Get_Current();
    auto* cm = om ? om->Get_CharManager() : nullptr;
    return cm ? cm->Get_PData() : nullptr;
}

enum class Table { Item, Group, Train, Level, Title, Jockey, Path, Message, Tutorial, Emoji };

// Loads the tables in the order given; a failure that escapes a loader is
// logged and the rest still load.
void Load_Tables(zrObjectManager* om, std::initializer_list<Table> order) {
    for (Table t : order) {
        // Each case sets the name before it calls the loader, so that the catch below can tell
        // which table failed.
        const char* name = "";
        try {
            switch (t) {
                case Table::Item:
                    name = "item";
                    if (auto* m = om->Get_ItemManager()) m->Load_Item();
                    break;
                case Table::Group:
                    name = "group";
                    if (auto* m = zrReach::Face<zrStableGroup>()) m->Load_Group();
                    break;
                case Table::Train:
                    name = "train";
                    if (auto* m = zrReach::Face<zrStableTrain>()) m->Load_Train();
                    break;
                case Table::Level:
                    name = "level";
                    if (auto* m = om->Get_LevelManager()) m->Load_Level();
                    break;
                case Table::Title:
                    name = "title";
                    if (auto* m = om->Get_TitleManager()) m->Load_Title();
                    break;
                case Table::Jockey:
                    name = "jockey";
                    if (auto* m = om->Get_JockeyManager()) m->Load_Jockey();
                    break;
                case Table::Path:
                    name = "path";
                    if (auto* m = zrReach::Face<zrStableRace>()) m->Load_PathInfo();
                    break;
                case Table::Message:
                    name = "message";
                    if (auto* m = om->Get_MessageManager()) m->Load_Message(false);
                    break;
                case Table::Tutorial:
                    name = "tutorial";
                    if (auto* m = zrReach::Face<zrStableTutorial>()) m->Load_Tutorial();
                    break;
                case Table::Emoji:
                    name = "emoji";
                    if (auto* m = om->Get_EmojiManager()) m->Load_Emoji();
                    break;
            }
        } catch (const std::exception& e) {
            zrObjectManager::Error_Log(std::string("Load table error ") + name + " " + e.what());
        }
    }
}

void Open_Loading(zrObjectManager* om) {
    if (auto* gui = om->Get_GUIManager()) gui->Display(C::ZR_FORM_LOADING, true);
}

}  // namespace

// Wipes the saved account link, mail and bind flag. The user ID goes too only when bClearUID is
// set: state 1 keeps it because a character already exists there, while a start from scratch drops
// it.
void zrCreateManager::_Clear_Account(bool bClearUID) {
    auto* om = zrObjectManager::Get_Current();
    if (!om) return;
    zrProfile* p = om->Get_Profile();
    p->Set_FB("");
    if (bClearUID) p->Set_UID("");
    p->Set_Email("");
    p->Set_Bind(0);
    p->Save();
}

// Needs an object manager; it is reached only by way of _Recv_CharCreate, which has checked for
// one.
void zrCreateManager::_Show_Creation() {
    auto* om = zrObjectManager::Get_Current();
    if (auto* pm = om->Get_PatchManager()) pm->Display(false);
    if (auto* bg = om->Get_BGManager()) bg->Display(4);
}

// Resumes creation where the server says it stands: 3 goes on to the interface, 2 to the horse
// form, 1 to sex and cap, and any other number starts over at the name form.
void zrCreateManager::_Recv_CharCreate(int32_t iCrState, const std::string* StrJson) {
    auto* om = zrObjectManager::Get_Current();
    if (!om) return;
    // Set before the state is looked at, since the mouse handlers ignore input outside mode 1.
    // _Open_Interface moves on to mode 2 by itself.
    om->Set_Mode(1);
    _iCrState = iCrState;
    switch (iCrState) {
        case 3:
            // A main mode other than 0 opens the interface directly, with no loading form and no
            // delay; _Open_Interface loads the tables itself, so this has to return before the
            // loads below.
            if (Get_MainMode() != 0) {
                _Open_Interface();
                return;
            }
            om->Set_First(true);
            Load_Tables(om, {Table::Item, Table::Group, Table::Train, Table::Level, Table::Title,
                             Table::Jockey, Table::Path, Table::Message, Table::Tutorial});
            Open_Loading(om);
            _Delay_Interface();
            return;
        case 2:
            // Has to run before Set_Data, the reverse of state 1. Refresh puts the forms' silks
            // into the record and would overwrite the server's if it came second.
            Refresh();
            if (auto* d = PData()) d->Set_Data(StrJson);  // the server's silks win
            _Show_Creation();
            if (_FormCreateHorse) {
                _FormCreateHorse->Set_Active("button", 902, false);
                _FormCreateHorse->Display(true);
            }
            return;
        case 1:
            _Recv_State1(StrJson);
            return;
        default:
            _Clear_Account(true);
            Refresh();
            _Show_Creation();
            if (_FormCreateName) _FormCreateName->Display(true);
            _Send_Spec();
            return;
    }
}

// Lands where an accepted name leads, with the sex and cap forms open. The name form is not
// displayed but still receives the stored name.
void zrCreateManager::_Recv_State1(const std::string* StrJson) {
    if (!StrJson) return;
    _Clear_Account(false);
    zrCharData* d = PData();
    if (d) d->Set_Data(StrJson);
    Refresh();  // the forms' silks replace the record's; its sex stays
    _Show_Creation();
    if (_FormCreateSex) _FormCreateSex->Display(true);
    if (_FormCreateCap) _FormCreateCap->Display(true);
    if (_FormCreateName && d) _FormCreateName->Set_Name(d->stName);
}

void zrCreateManager::_Open_Interface() {
    auto* om = zrObjectManager::Get_Current();
    if (auto* tm = om->Get_TextureManager()) tm->Create_Tex();
    om->Set_First(true);
    om->Set_Mode(2);
    // The level table is loaded alone ahead of ReLoad and the other nine follow it; keep that
    // split when adding a table. This is also the one place that loads the emoji table.
    Load_Tables(om, {Table::Level});
    om->ReLoad();
    Load_Tables(om, {Table::Item, Table::Group, Table::Train, Table::Emoji, Table::Title, Table::Jockey,
                     Table::Path, Table::Message, Table::Tutorial});
    if (auto* gui = om->Get_GUIManager()) {
        for (int32_t id : {C::ZR_FORM_MENU, C::ZR_FORM_MAIN_TOP, C::ZR_FORM_MAIN_MAP}) gui->Display(id, true);
        // Of the three forms just displayed, only the map is put on the close list.
        gui->Add_CloseList(C::ZR_FORM_MAIN_MAP);
    }
    om->Set_First(false);
    if (auto* race = zrReach::Face<zrStableRace>()) race->Release();
}

void zrCreateManager::_Delay_Interface() {
    if (auto* m = zrMain::Get_Instance()) {
        // The entry component is asked by name, so the text must match what it knows; the compiler
        // will not notice a rename. invoke takes seconds, and dividing by 1000.0 keeps the
        // fraction: 500 ms would give 0.5, where whole-number division gives 0.
        m->invoke("Load_Interface", INTERFACE_DELAY_MS / 1000.0);
        return;
    }
    Load_Interface();  // no entry component: at once
}

// The wait display is closed whatever the code says. On a refusal the name form stays as it is, so
// the player can try another name.
void zrCreateManager::_Recv_CreateName(int32_t iCode) {
    if (auto* m = zrReach::Message()) m->Close_Wait();
    if (iCode != 0) {
        Show_Code(iCode);
        return;
    }
    if (_FormCreateName) _FormCreateName->Display(false);
    if (_FormCreateSex) _FormCreateSex->Display(true);
    if (_FormCreateCap) _FormCreateCap->Display(true);
}

// Same pattern as the name reply: a refusal leaves the confirm form in place, and code 0 swaps it
// for the horse form.
void zrCreateManager::_Recv_CreateHost(int32_t iCode) {
    if (auto* m = zrReach::Message()) m->Close_Wait();
    if (iCode != 0) {
        Show_Code(iCode);
        return;
    }
    if (_FormCreateConfirm) _FormCreateConfirm->Display(false);
    if (_FormCreateHorse) _FormCreateHorse->Display(true);
}

void zrCreateManager::_Recv_CreateHorse(int32_t iCode) {
    if (auto* m = zrReach::Message()) m->Close_Wait();
    if (iCode != 0) {
        Show_Code(iCode);
        return;
    }
    auto* om = zrObjectManager::Get_Current();
    if (_FormCreateHorse) _FormCreateHorse->Display(false);
    om->Set_First(true);
    // Nearly the list of state 3, but without the message table and with path ahead of jockey.
    Load_Tables(om, {Table::Item, Table::Group, Table::Train, Table::Level, Table::Title, Table::Path,
                     Table::Jockey, Table::Tutorial});
    Open_Loading(om);
    _Delay_Interface();
}

// Replaces the offered horses only when a filled list has arrived. A null or unreadable text, a
// missing "c_horse" and an empty array all keep the previous list; of these, only the unreadable
// text is logged.
void zrCreateManager::_Recv_CHorseList(const std::string* StrJson) {
    if (!StrJson) return;
    std::string why;
    auto j = zrPayload::Parse(*StrJson, &why);
    if (!j) {
        zrObjectManager::Error_Log("Create horse list error " + why);
        return;
    }
    const plat::Json* list = j->is_object() ? zrPayload::Array(*j, "c_horse") : nullptr;
    if (!list || list->empty()) return;
    // Sized up front and filled by position, so Get_CHorse(i) matches element i of the array. The
    // member is switched over after the loop, so it never holds a half-filled list.
    auto horses = std::make_unique<std::vector<zrHorse>>(list->size());
    for (size_t i = 0; i < list->size(); ++i) (*horses)[i].Set_Data((*list)[i]);
    _CHorseList = std::move(horses);
}

void zrCreateManager::Load_Interface() {
    if (auto* e = plat::Engine::current()) {
        // The two creation nodes are looked up by name and removed before Unload_Assets runs, as a
        // node still in the scene could go on using its assets. A name that is not found is
        // skipped.
        for (const char* name : {"jockey_create", "horse_create"})
            if (auto* n = e->find<plat::Node>(name)) e->destroy(n);
    }
    auto* om = zrObjectManager::Get_Current();
    if (!om) return;
    om->Unload_Assets();
    if (auto* sl = om->Get_SceneLoader()) sl->Load_Interface(false);
}
