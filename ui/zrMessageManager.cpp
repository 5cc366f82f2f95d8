#include "ui/zrMessageManager.h"

#include <exception>

#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "platform/io/BZip2.h"

namespace {
// Unpacked table size cap: far above any real table, well below a bomb.
constexpr size_t MAX_TABLE = 64u * 1024 * 1024;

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
    if (!r.ok()) zrObjectManager::Error_Log(r.error);
    std::string text(r.bytes.begin(), r.bytes.end());
    std::string error;
    auto j = plat::parseJson(text, &error);
    if (!j || !j->is_array()) {
        // Replacing the table here would blank every text; keep what we have.
        zrObjectManager::Error_Log("Load_Message parse error " + (j ? std::string("not an array") : error));
        return false;
    }
    _Message = std::move(*j);
    return true;
}

std::string zrMessageManager::Get_Message(int32_t iNo) const {
    if (!_Message) return {};
    for (const auto& row : *_Message) {
        if (!row.is_object()) continue;
        auto id = row.find("id");
        if (id == row.end() || !id->is_number_integer() || id->get<int64_t>() != iNo) continue;
        auto s = row.find(_stLanguage);
        if (s == row.end() || !s->is_string()) return {};
        return Unescape_Lines(s->get<std::string>());
    }
    zrObjectManager::Error_Log("Get_Message " + std::to_string(iNo) + " error");
    return {};
}

bool zrMessageManager::Is_Message() const {
    return _bWait || _Box1.bOpen || _Box2.bOpen;
}

void zrMessageManager::Show_Wait(int32_t iCode) {
    _stWait = Get_Message(iCode);
    _bWait = true;
}

void zrMessageManager::Close_Wait() {
    _bWait = false;
}

void zrMessageManager::_Open1(int32_t iStyle, const std::string& str) {
    _Box1.iStyle = iStyle;
    _stText = str;
    _Box1.bOpen = true;
}

void zrMessageManager::Show_Message(int32_t iStyle, int32_t iCode, bool bExit) {
    _Box1.Clear();
    _Box1.bExit = bExit;
    _Open1(iStyle, Get_Message(iCode));
}

void zrMessageManager::Show_Message(int32_t iStyle, int32_t iCode, zrDelegate CallBack) {
    _Box1.Clear();
    _Box1.Delegate = std::move(CallBack);
    _Open1(iStyle, Get_Message(iCode));
}

void zrMessageManager::Show_Message(int32_t iStyle, const std::string& str, zrDelegate CallBack) {
    _Box1.Clear();
    _Box1.Delegate = std::move(CallBack);
    _Open1(iStyle, str);
}

void zrMessageManager::Show_Message(int32_t iCode, zrDelegateInt CallBack) {
    _Box1.Clear();
    _Box1.DelegateInt = std::move(CallBack);
    _Open1(2, Get_Message(iCode));
}

void zrMessageManager::_Open2(int32_t iStyle, const std::string& str, zrDelegate CallBack) {
    _Box2.iStyle = iStyle;
    _Box2.Delegate = std::move(CallBack);
    _stText = str;
    _Box2.bOpen = true;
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

namespace {
// Runs a box callback; a throwing callback is logged, never passed on.
template <class F, class... A>
void Run(const char* what, F& f, A... a) {
    if (!f) return;
    auto cb = f;  // the callback may refill the box and replace f
    try {
        cb(a...);
    } catch (const std::exception& e) {
        zrObjectManager::Error_Log(std::string(what) + " callback error " + e.what());
    }
}
}  // namespace

bool zrMessageManager::Answer_Message1(int32_t iID) {
    switch (iID) {
        case 20100:
            _Box1.bOpen = false;
            if (_Box1.bExit) {
                if (auto* om = zrObjectManager::Get_Current()) om->Exit();
                return true;
            }
            Run("Message1", _Box1.Delegate);
            return true;
        case 20101:
            _Box1.bOpen = false;
            if (_Box1.iStyle == 2)
                Run("Message1", _Box1.DelegateInt, 1);
            else
                Run("Message1", _Box1.Delegate);
            return true;
        case 20102:
            _Box1.bOpen = false;
            if (_Box1.iStyle == 2) Run("Message1", _Box1.DelegateInt, 0);
            return true;
        default:
            return false;
    }
}

bool zrMessageManager::Answer_Message2(int32_t iID) {
    switch (iID) {
        case 20300:
        case 20301:
            _Box2.bOpen = false;
            Run("Message2", _Box2.Delegate);
            return true;
        case 20302:
            _Box2.bOpen = false;
            return true;
        default:
            return false;
    }
}

void zrMessageManager::Click_OK() {
    if (_Box1.bOpen)
        Answer_Message1(_Box1.iStyle == 0 ? 20100 : 20101);
    else if (_Box2.bOpen)
        Answer_Message2(_Box2.iStyle == 1 ? 20301 : 20300);
}
