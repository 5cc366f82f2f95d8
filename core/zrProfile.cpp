#include "core/zrProfile.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>

#include "core/Common.h"
#include "core/zrConvert.h"
#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "platform/engine/Engine.h"
#include "platform/io/Http.h"
#include "platform/io/Json.h"
#include "platform/io/Md5.h"

namespace {

std::string Query_Value(const std::string& s) {
    return plat::HttpClient::encodeQueryValue(s);
}

std::string Json_String(const std::string& s) {
    return plat::dumpJson(plat::Json(s));
}

std::string Float_Text(float f) {
    if (!std::isfinite(f)) f = 0;
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
}

// Typed reads of a stored key; a key of the wrong kind counts as missing.
int32_t Read_Int(const plat::Json& j, const char* key, int32_t missing) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return missing;
    int64_t v = it->get<int64_t>();
    return (v < INT32_MIN || v > INT32_MAX) ? missing : static_cast<int32_t>(v);
}
bool Read_Bool(const plat::Json& j, const char* key, bool missing) {
    auto it = j.find(key);
    return (it != j.end() && it->is_boolean()) ? it->get<bool>() : missing;
}
float Read_Float(const plat::Json& j, const char* key, float missing) {
    auto it = j.find(key);
    return (it != j.end() && it->is_number()) ? it->get<float>() : missing;
}
std::string Read_String(const plat::Json& j, const char* key) {
    auto it = j.find(key);
    return (it != j.end() && it->is_string()) ? it->get<std::string>() : std::string();
}

}  // namespace

void zrProfile::Set_Device(const plat::DeviceProfile& device) {
    _Device = device;
    _bDeviceSet = true;
}

plat::DeviceProfile zrProfile::Device() const {
    if (_bDeviceSet) return _Device;
    if (plat::Engine* e = plat::Engine::current()) return e->device();
    return plat::DeviceProfile{};
}

int zrProfile::Get_Platform() {
    return Common::ZR_ANDROID;
}

std::string zrProfile::Get_Unique() const {
    return Device().uniqueId;
}

std::string zrProfile::Md5(const std::string& strToEncrypt) {
    return plat::md5Hex(strToEncrypt);
}

std::string zrProfile::Make_DeviceKey() const {
    plat::DeviceProfile d = Device();
    std::random_device rd;
    std::mt19937 gen(rd());
    std::uniform_int_distribution<int> dist(0, 999998);
    int32_t tick = static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                            std::chrono::steady_clock::now().time_since_epoch())
                                            .count());
    std::string joined =
        d.model + std::to_string(dist(gen)) + d.uniqueId + d.graphicsDeviceName + std::to_string(tick);
    return Md5(joined);
}

std::string zrProfile::Make_DeviceReport(const std::string& stKey) const {
    return zrConvert::Get_Url(zrConvert::Service::LOG, *this) + "unique?device=" + Query_Value(stKey) +
           "&unique=" + Query_Value(Get_Unique()) + "&ver=" + Query_Value(Common::ZR_VERSION);
}

void zrProfile::Move_Aside(const std::string& stPath) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (int i = 0; i < 1000; ++i) {
        std::string target = stPath + ".bad" + (i ? std::to_string(i) : "");
        if (fs::exists(target, ec)) continue;
        fs::rename(stPath, target, ec);
        if (ec)
            zrObjectManager::Error_Log("zrProfile move aside failed: " + ec.message());
        else
            zrObjectManager::Error_Log("zrProfile unreadable, kept as " +
                                       fs::path(target).filename().string());
        return;
    }
}

void zrProfile::Load() {
    std::string model = Device().model;
    std::erase(model, '"');
    _stDeviceModel = model;
    if (!_pFileManager) {
        zrObjectManager::Error_Log("zrProfile Load without a file manager");
        return;
    }
    std::optional<std::string> text = _pFileManager->Read_File(Common::ZR_PROFILE);
    std::optional<plat::Json> parsed;
    if (text && !text->empty()) parsed = plat::parseJson(*text);
    plat::Json j = (parsed && parsed->is_object()) ? *parsed : plat::Json::object();

    std::string key = Read_String(j, "DeviceKey");
    if (key.empty()) {
        std::string path = _pFileManager->Get_DocumentPath(Common::ZR_PROFILE);
        std::error_code ec;
        if (std::filesystem::file_size(path, ec) > 0 && !ec) Move_Aside(path);
        _stDeviceKey = Make_DeviceKey();
        _iSerID = 1;
        Save();
        std::string url = Make_DeviceReport(_stDeviceKey);
        if (_ReportSender)
            _ReportSender(url);
        else
            zrObjectManager::Log("device-key report not sent: no report sender");
        return;
    }
    _stDeviceKey = key;
    _iBind = Read_Int(j, "Bind", 0);
    _iSerID = Read_Int(j, "SerID", 1);
    _iBetCash = Read_Int(j, "BetCash", 1);
    _iLodLevel = Read_Int(j, "LodLevel", 0);
    _iGiftSort = Read_Int(j, "GiftSort", 0);
    _stUID = Read_String(j, "UID");
    _stFB = Read_String(j, "FB");
    _stEmail = Read_String(j, "Email");
    _bFPS = Read_Bool(j, "FPS", false);
    _bTServer = Read_Bool(j, "TeSer", false);
    _bLicense = Read_Bool(j, "License", false);
    _bSound = Read_Bool(j, "Sound", true);
    _bMusic = Read_Bool(j, "Music", true);
    _bSkipChat = Read_Bool(j, "SkipChat", false);
    _bAcceleration = Read_Bool(j, "Acceleration", true);
    _fSoundVolume = Read_Float(j, "SoundVolume", 0.4f);
    _fMusicVolume = Read_Float(j, "MusicVolume", 0.2f);
}

std::string zrProfile::To_Text() const {
    auto b = [](bool v) { return v ? "true" : "false"; };
    std::string s = "{";
    s += "\"Bind\":" + std::to_string(_iBind);
    s += ",\"SerID\":" + std::to_string(_iSerID);
    s += ",\"BetCash\":" + std::to_string(_iBetCash);
    s += ",\"LodLevel\":" + std::to_string(_iLodLevel);
    s += ",\"GiftSort\":" + std::to_string(_iGiftSort);
    s += ",\"DeviceKey\":" + Json_String(_stDeviceKey);
    s += ",\"UID\":" + Json_String(_stUID);
    s += ",\"FB\":" + Json_String(_stFB);
    s += ",\"Email\":" + Json_String(_stEmail);
    s += std::string(",\"FPS\":") + b(_bFPS);
    s += std::string(",\"TeSer\":") + b(_bTServer);
    s += std::string(",\"License\":") + b(_bLicense);
    s += std::string(",\"Sound\":") + b(_bSound);
    s += std::string(",\"Music\":") + b(_bMusic);
    s += std::string(",\"SkipChat\":") + b(_bSkipChat);
    s += std::string(",\"Acceleration\":") + b(_bAcceleration);
    s += ",\"SoundVolume\":" + Float_Text(_fSoundVolume);
    s += ",\"MusicVolume\":" + Float_Text(_fMusicVolume);
    s += "}";
    return s;
}

bool zrProfile::Save() {
    if (!_pFileManager) {
        zrObjectManager::Error_Log("zrProfile Save without a file manager");
        return false;
    }
    return _pFileManager->Write_File(To_Text(), Common::ZR_PROFILE, false);
}
