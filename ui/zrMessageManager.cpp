/*
 * Turns message numbers into text and drives the wait, plain and advisor boxes. A table goes
 * through decompression and parsing before it replaces the old one, and a box opened by number
 * looks its text up there. The constructor gives both message boxes a form of their own, Create
 * swaps in the GUI manager's forms where it has them, and shows, state queries and answers go
 * through the same two pointers. Wait state is also kept in a flag, so it works with no wait form
 * bound.
 */
#include "ui/zrMessageManager.h"

#include <exception>

#include "core/CommonForms.h"
#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "platform/io/BZip2.h"
#include "ui/zrFormMessage1.h"
#include "ui/zrFormMessage2.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"

namespace {
// Unpacked table size cap: far above any real table, well below a bomb.
constexpr size_t MAX_TABLE = 64u * 1024 * 1024;

// Turns backslash plus n, stored as two characters, into one line break. The search resumes behind
// the break just written, so the four characters a, backslash, n, b end as three.
std::string Unescape_Lines(std::string s) {
    for (size_t p = 0; (p = s.find("\\n", p)) != std::string::npos;) {
        s.replace(p, 2, "\n");
        ++p;
    }
    return s;
}
}  // namespace

void zrMessageManager::Load_Message(bool bStart) {
    auto* om = zrObjectManager::Get_Current();
    zrFileManager* fm = om ? om->Get_FileManager() : nullptr;
    std::optional<std::vector<uint8_t>> bytes;
    if (fm) bytes = bStart ? fm->Load_Resources("zrLanguage") : fm->Load_BZip2("zrLanguage.bytes");
    if (!bytes) {
        zrObjectManager::Error_Log(bStart ? "Load resources zrLanguage error"
                                          : "Load zrLanguage.bytes error");
        return;
    }
    Load_Bytes(*bytes);
}

bool zrMessageManager::Load_Bytes(const std::vector<uint8_t>& bytes) {
    auto r = plat::BZip2::decompress(bytes, MAX_TABLE);
    // A decompression error is only logged here; what came out still goes to the parser, and the
    // array test below decides the result.
    if (!r.ok()) zrObjectManager::Error_Log(r.error);
    std::string text(r.bytes.begin(), r.bytes.end());
    std::string error;
    auto j = zrPayload::Parse(text, &error);
    if (!j || !j->is_array()) {
        // Replacing the table here would blank every text; keep what we have.
        zrObjectManager::Error_Log("Load_Message parse error " + (j ? std::string("not an array") : error));
        return false;
    }
    _Message = std::move(*j);
    // A wait box opened before the texts were there gets its text now.
    if (_bWait && _iWaitCode != 0 && _stWait.empty()) {
        // The box is already open, so only its text changes. With no panel bound the text still
        // lands in _stWait.
        _stWait = Get_Message(_iWaitCode);
        if (_FormWait && _FormWait->Get_FormNode()) _FormWait->Set_Field(20200, _stWait);
    }
    return true;
}

// Scans from the top, so the first row with the number wins. Without a table, or when the row
// lacks the language key, the text is empty and nothing is logged; a number found in no row is
// logged.
std::string zrMessageManager::Get_Message(int32_t iNo) const {
    if (!_Message) return {};
    for (const auto& row : *_Message) {
        if (!row.is_object()) continue;
        if (zrPayload::Int64(row, "id") != iNo) continue;
        auto s = zrPayload::Text(row, _stLanguage.c_str());
        return s ? Unescape_Lines(*s) : std::string();
    }
    zrObjectManager::Error_Log("Get_Message " + std::to_string(iNo) + " error");
    return {};
}

zrMessageManager::zrMessageManager()
    : _FormMessage1(nullptr),
      _FormMessage2(nullptr),
      _Own1(std::make_unique<zrFormMessage1>()),
      _Own2(std::make_unique<zrFormMessage2>()) {
    // Set in the body because the raw pointers are declared before their owners and so are
    // initialised first. From here on neither is null, which lets the state queries use them
    // unchecked.
    _FormMessage1 = _Own1.get();
    _FormMessage2 = _Own2.get();
}

// Defaulted here, where both form types are complete, as unique_ptr needs that to delete them.
zrMessageManager::~zrMessageManager() = default;

void zrMessageManager::Create() {
    auto* om = zrObjectManager::Get_Current();
    auto* gui = om ? om->Get_GUIManager() : nullptr;
    if (!gui) return;
    _FormWait = gui->Get_Form(Common::ZR_FORM_WAIT);
    _FormBlank = gui->Get_Form(Common::ZR_FORM_BLANK);
    // A null result must not overwrite the pointer; the own form then stays in use.
    if (auto* f = gui->Get_Form<zrFormMessage1>()) _FormMessage1 = f;
    if (auto* f = gui->Get_Form<zrFormMessage2>()) _FormMessage2 = f;
}

bool zrMessageManager::Is_Wait() const {
    return _FormWait && _FormWait->Get_FormNode() ? _FormWait->Get_Active() : _bWait;
}

bool zrMessageManager::Is_Message() const {
    if (Is_Wait()) return true;
    if (_FormBlank && _FormBlank->Get_Active()) return true;
    return Is_Message1() || Is_Message2();
}

bool zrMessageManager::Is_Message1() const {
    return _FormMessage1->Is_Showing();
}
bool zrMessageManager::Is_Message2() const {
    return _FormMessage2->Is_Showing();
}
int32_t zrMessageManager::Get_Style1() const {
    return _FormMessage1->Get_Style();
}
int32_t zrMessageManager::Get_Style2() const {
    return _FormMessage2->Get_Style();
}

void zrMessageManager::Show_Wait(int32_t iCode) {
    // Kept so that Load_Bytes can look the text up again if the table arrives while the box is
    // open.
    _iWaitCode = iCode;
    _stWait = Get_Message(iCode);
    _bWait = true;
    if (_FormWait && _FormWait->Get_FormNode()) {
        _FormWait->Set_Field(20200, _stWait);
        _FormWait->Play(true, false, true);
    }
}

void zrMessageManager::Close_Wait() {
    // Opened and not yet closed counts as showing: a box closed before its
    // opening tween has run would otherwise finish opening and stay.
    const bool showing = _bWait || Is_Wait();
    // Cleared only after showing is worked out, which reads this flag. Clearing it also keeps a
    // later Load_Bytes from filling a closed box.
    _bWait = false;
    if (showing && _FormWait && _FormWait->Get_FormNode()) _FormWait->Play(false, false, true);
}

void zrMessageManager::_Open1(int32_t iStyle, const std::string& str) {
    _FormMessage1->Set_Style(iStyle);
    _stText = _stText1 = str;
    if (_FormMessage1->Get_FormNode()) _FormMessage1->Set_Field(20100, str);
    _FormMessage1->Open();
}

void zrMessageManager::Show_Message(int32_t iStyle, int32_t iCode, bool bExit) {
    // Clear has to come before the setter, or it would drop the exit flag just set.
    _FormMessage1->Clear();
    _FormMessage1->Set_Exit(bExit);
    _Open1(iStyle, Get_Message(iCode));
}

void zrMessageManager::Show_Message(int32_t iStyle, int32_t iCode, zrDelegate CallBack) {
    _FormMessage1->Clear();
    _FormMessage1->Set_Delegate(std::move(CallBack));
    _Open1(iStyle, Get_Message(iCode));
}

void zrMessageManager::Show_Message(int32_t iStyle, const std::string& str, zrDelegate CallBack) {
    _FormMessage1->Clear();
    _FormMessage1->Set_Delegate(std::move(CallBack));
    _Open1(iStyle, str);
}

void zrMessageManager::Show_Message(int32_t iCode, zrDelegateInt CallBack) {
    _FormMessage1->Clear();
    _FormMessage1->Set_DelegateInt(std::move(CallBack));
    _Open1(2, Get_Message(iCode));
}

void zrMessageManager::_Open2(int32_t iStyle, const std::string& str, zrDelegate CallBack) {
    _FormMessage2->Set_Style(iStyle);
    // Assigned on every open: shows without a callback pass nullptr, which replaces the one left
    // by the previous box.
    _FormMessage2->Set_Delegate(std::move(CallBack));
    _stText = _stText2 = str;
    if (_FormMessage2->Get_FormNode()) _FormMessage2->Set_Field(20301, str);
    _FormMessage2->Open();
}

void zrMessageManager::Show_MessageEx(int32_t iStyle, int32_t iCode) {
    _Open2(iStyle, Get_Message(iCode), nullptr);
}
void zrMessageManager::Show_MessageEx(int32_t iStyle, const std::string& str) {
    _Open2(iStyle, str, nullptr);
}
void zrMessageManager::Show_MessageEx(int32_t iStyle, int32_t iCode, zrDelegate CallBack) {
    _Open2(iStyle, Get_Message(iCode), std::move(CallBack));
}
void zrMessageManager::Show_MessageEx(int32_t iStyle, const std::string& str, zrDelegate CallBack) {
    _Open2(iStyle, str, std::move(CallBack));
}

bool zrMessageManager::Answer_Message1(int32_t iID) {
    bool bSound = false;
    return _FormMessage1->On_ButtonClick(nullptr, iID, bSound);
}

bool zrMessageManager::Answer_Message2(int32_t iID) {
    bool bSound = false;
    return _FormMessage2->On_ButtonClick(nullptr, iID, bSound);
}

// The id follows the style: plain style 0 gives 20100 and styles 1 and 2 give 20101, while advisor
// style 1 gives 20301 and others 20300. With both boxes open only the plain one is answered; with
// neither, nothing happens.
void zrMessageManager::Click_OK() {
    if (Is_Message1())
        Answer_Message1(Get_Style1() == 0 ? 20100 : 20101);
    else if (Is_Message2())
        Answer_Message2(Get_Style2() == 1 ? 20301 : 20300);
}
