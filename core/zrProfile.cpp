/*
 * Keeps the installation's settings in memory, moves them to and from one JSON file, and makes the
 * key that identifies the installation. Load takes a stored device key as the sign of a usable
 * file; without one it sets the file aside, then salvages the old key or makes a new one, and
 * saves at once. To_Text writes the names that Load looks up, so a stored field has to be added to
 * both. The file manager, any device override and the report sender must be set before Load.
 */
#include "core/zrProfile.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>

#include "core/CommonConst.h"
#include "core/zrConvert.h"
#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "platform/engine/Engine.h"
#include "platform/io/Http.h"
#include "platform/io/Json.h"
#include "platform/io/Md5.h"

namespace {

std::string Query_Value(const std::string& s) {
    return plat::HttpClient::encodeQueryValue(s);
}

// Dumping a JSON value adds the quotes and escapes, so a quote or backslash in the text cannot
// break the line To_Text builds.
std::string Json_String(const std::string& s) {
    return plat::dumpJson(plat::Json(s));
}

// std::to_chars gives the shortest text that reads back as the same float, 0.4f as "0.4", with a
// point in every locale. JSON has no infinity or NaN, so those are written as 0.
std::string Float_Text(float f) {
    if (!std::isfinite(f)) f = 0;
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
}

// The text of "key":"..." in a damaged profile text, when it is there whole
// (its closing quote read) and holds no escape; nullopt otherwise.
std::optional<std::string> Damaged_String(const std::string& text, const char* key) {
    // The quotes belong to the searched name, so UID is not found inside a longer key. Only the
    // first occurrence is looked at.
    const std::string name = std::string("\"") + key + "\"";
    size_t p = text.find(name);
    if (p == std::string::npos) return std::nullopt;
    p += name.size();
    auto skip = [&] {
        while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
    };
    skip();
    if (p >= text.size() || text[p] != ':') return std::nullopt;
    ++p;
    skip();
    if (p >= text.size() || text[p] != '"') return std::nullopt;
    const size_t end = text.find('"', ++p);
    if (end == std::string::npos) return std::nullopt;
    std::string v = text.substr(p, end - p);
    // The search above stops at the first quote, even an escaped one, so a value with a backslash
    // may be cut short and is refused.
    if (v.find('\\') != std::string::npos) return std::nullopt;
    return v;
}

// An empty string passes, so a caller that needs content must check the length itself.
bool All_Of(const std::string& s, const char* chars) {
    return s.find_first_not_of(chars) == std::string::npos;
}

}  // namespace

void zrProfile::Set_Device(const plat::DeviceProfile& device) {
    _Device = device;
    _bDeviceSet = true;
}

// An explicitly set device wins over the running engine's, and default values serve when there is
// neither.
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

// Mixes device facts with a random number and a clock reading, so two calls on one device give
// different keys. The result therefore has to be saved to stay the installation's identity.
std::string zrProfile::Make_DeviceKey() const {
    plat::DeviceProfile d = Device();
    std::random_device rd;
    std::mt19937 gen(rd());
    std::uniform_int_distribution<int> dist(0, 999998);
    // The millisecond count is cut to 32 bits and may wrap or be negative, which is harmless for a
    // value that is just hashed.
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
    // The error_code overloads report failures here instead of throwing.
    std::error_code ec;
    for (int i = 0; i < 1000; ++i) {
        // The first try has no number: .bad, then .bad1, up to .bad999.
        std::string target = stPath + ".bad" + (i ? std::to_string(i) : "");
        // A taken name is skipped because a rename could replace the copy kept earlier.
        if (fs::exists(target, ec)) continue;
        fs::rename(stPath, target, ec);
        if (ec)
            zrObjectManager::Error_Log("zrProfile move aside failed: " + ec.message());
        else
            zrObjectManager::Error_Log("zrProfile unreadable, kept as " +
                                       fs::path(target).filename().string());
        // The first free name ends the search, whether or not the rename worked.
        return;
    }
}

void zrProfile::Load() {
    // The model name is not stored in the file, so it is taken from the device on each Load, even
    // when there is no file manager.
    std::string model = Device().model;
    std::erase(model, '"');
    _stDeviceModel = model;
    if (!_pFileManager) {
        zrObjectManager::Error_Log("zrProfile Load without a file manager");
        return;
    }
    std::optional<std::string> text = _pFileManager->Read_File(Common::ZR_PROFILE);
    std::optional<plat::Json> parsed;
    if (text && !text->empty()) parsed = zrPayload::Parse(*text);
    // Missing, empty or unparsable text and a non-object all become an empty object, so the reads
    // below simply find nothing.
    plat::Json j = (parsed && parsed->is_object()) ? *parsed : plat::Json::object();

    std::string key = zrPayload::Text(j, "DeviceKey").value_or("");
    if (key.empty()) {
        std::string path = _pFileManager->Get_DocumentPath(Common::ZR_PROFILE);
        std::error_code ec;
        // On failure file_size returns the largest value, which is above 0, so the error code has
        // to be checked as well. The size is taken from disk, so a file with content that could
        // not be read is moved too. This must precede Save, which writes under the same name.
        if (std::filesystem::file_size(path, ec) > 0 && !ec) Move_Aside(path);
        // A damaged text whose device key is still whole keeps the identity
        // (and the user id); everything else starts as on a first run.
        auto old = text ? Damaged_String(*text, "DeviceKey") : std::nullopt;
        // 32 lowercase hex characters is the form Md5 returns. Anything else is dropped and a new
        // key is made.
        if (old && old->size() == 32 && All_Of(*old, "0123456789abcdef")) {
            auto uid = Damaged_String(*text, "UID");
            _stDeviceKey = *old;
            // A user id that is missing or holds other characters is dropped without giving up the
            // key.
            _stUID = uid && All_Of(*uid, "0123456789") ? *uid : std::string();
            _iSerID = 1;
            zrObjectManager::Error_Log("zrProfile damaged, device key kept" +
                                       std::string(_stUID.empty() ? "" : " with the user id"));
            // Saving now gives the next start a readable file with this key in it.
            Save();
            return;
        }
        _stDeviceKey = Make_DeviceKey();
        _iSerID = 1;
        // Saved before the report address is built and handed on, so the write is attempted before
        // the key is announced.
        Save();
        std::string url = Make_DeviceReport(_stDeviceKey);
        if (_ReportSender)
            _ReportSender(url);
        else
            zrObjectManager::Log("device-key report not sent: no report sender");
        return;
    }
    _stDeviceKey = key;
    // A stored number outside 32 bits counts as missing.
    auto stored = [&j](const char* name, int32_t missing) {
        // RANGE replaces the default CUT, which would keep the low bits: 4294967297 would read as
        // 1 instead of as missing.
        return zrPayload::Int<int32_t>(j, name, zrPayload::INTEGER, zrPayload::Fit::RANGE).value_or(missing);
    };
    // Each field falls back on its own, so one missing or mistyped entry leaves the others as
    // stored.
    _iBind = stored("Bind", 0);
    _iSerID = stored("SerID", 1);
    _iBetCash = stored("BetCash", 1);
    _iLodLevel = stored("LodLevel", 0);
    _iGiftSort = stored("GiftSort", 0);
    _stUID = zrPayload::Text(j, "UID").value_or("");
    _stFB = zrPayload::Text(j, "FB").value_or("");
    _stEmail = zrPayload::Text(j, "Email").value_or("");
    _bFPS = zrPayload::Bool(j, "FPS").value_or(false);
    _bTServer = zrPayload::Bool(j, "TeSer").value_or(false);
    _bLicense = zrPayload::Bool(j, "License").value_or(false);
    _bSound = zrPayload::Bool(j, "Sound").value_or(true);
    _bMusic = zrPayload::Bool(j, "Music").value_or(true);
    _bSkipChat = zrPayload::Bool(j, "SkipChat").value_or(false);
    _bAcceleration = zrPayload::Bool(j, "Acceleration").value_or(true);
    _fSoundVolume = zrPayload::Float(j, "SoundVolume").value_or(0.4f);
    _fMusicVolume = zrPayload::Float(j, "MusicVolume").value_or(0.2f);
}

// Import, resize, sort and trial server are not written, so they last for the running session
// only.
std::string zrProfile::To_Text() const {
    auto b = [](bool v) { return v ? "true" : "false"; };
    std::string s = "{";
    // The first entry has no comma and each later one brings its own in front, so new fields
    // belong after this line.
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

// The whole text is rebuilt from the current fields on each call; setters change memory only, so a
// change is lost unless Save follows.
bool zrProfile::Save() {
    if (!_pFileManager) {
        zrObjectManager::Error_Log("zrProfile Save without a file manager");
        return false;
    }
    return _pFileManager->Write_File(To_Text(), Common::ZR_PROFILE, false);
}
