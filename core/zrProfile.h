// The local record of the installation: device key, bound account, chosen
// server, sound and control options, display choices and developer switches.
// Stored as one JSON object on one line in zrProfile.txt in the documents folder.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Device.h"

class zrFileManager;

class zrProfile {
public:
    // Gives a report address to whoever sends it (the object manager's report
    // step routine); fire-and-forget.
    using ReportSender = std::function<void(const std::string& stUrl)>;

    zrProfile() = default;

    // Where the profile file lives; must be set before Load and Save.
    void Set_FileManager(zrFileManager* pFileManager) { _pFileManager = pFileManager; }
    // Device facts for the device key and the model name; the running engine's
    // device (or the build's defaults) when never set.
    void Set_Device(const plat::DeviceProfile& device);
    void Set_ReportSender(ReportSender sender) { _ReportSender = std::move(sender); }

    // Reads zrProfile.txt; on a first run (no device key) makes a key, saves and
    // reports it. A file that held something but yields no key is first moved
    // aside to zrProfile.txt.bad (or .bad1, .bad2, ...) so nothing it held is lost.
    // When such a damaged text still holds a whole device key (32 lowercase hex
    // characters), that key and a whole user id (digits) are kept, the other
    // fields start as on a first run, and nothing is reported.
    void Load();
    // Writes the stored fields, replacing the file atomically; false when the
    // write failed (the old file is then unchanged).
    bool Save();
    // The text Save writes (without the line end).
    std::string To_Text() const;

    // The device-key report address for a key.
    std::string Make_DeviceReport(const std::string& stKey) const;

    int32_t Get_Bind() const { return _iBind; }
    void Set_Bind(int32_t iBind) { _iBind = iBind; }
    const std::string& Get_FB() const { return _stFB; }
    void Set_FB(const std::string& stFB) { _stFB = stFB; }
    const std::string& Get_Email() const { return _stEmail; }
    void Set_Email(const std::string& Email) { _stEmail = Email; }
    bool Get_Import() const { return _bImport; }
    void Set_Import(bool bImport) { _bImport = bImport; }
    bool Get_Resize() const { return _bResize; }
    void Set_Resize(bool bResize) { _bResize = bResize; }
    bool Get_TestServer() const { return _bTServer; }
    void Set_TestServer(bool bTServer) { _bTServer = bTServer; }
    bool Get_TrialServer() const { return _bTrialServer; }
    void Set_TrialServer(bool bTrial) { _bTrialServer = bTrial; }
    const std::string& Get_UID() const { return _stUID; }
    void Set_UID(const std::string& stUID) {
        if (_stUID != stUID) _stUID = stUID;
    }
    const std::string& Get_DeviceKey() const { return _stDeviceKey; }
    void Set_DeviceKey(const std::string& s) { _stDeviceKey = s; }
    const std::string& Get_DeviceModel() const { return _stDeviceModel; }
    bool Get_FPS() const { return _bFPS; }
    void Set_FPS(bool bFPS) { _bFPS = bFPS; }
    int32_t Get_SerID() const { return _iSerID; }
    void Set_SerID(int32_t iSerID) { _iSerID = iSerID; }
    int32_t Get_Sort() const { return _iSort; }
    void Set_Sort(int32_t iSort) { _iSort = iSort; }
    int32_t Get_GiftSort() const { return _iGiftSort; }
    void Set_GiftSort(int32_t iSort) { _iGiftSort = iSort; }
    int32_t Get_BetCash() const { return _iBetCash; }
    void Set_BetCash(int32_t iCash) { _iBetCash = iCash; }
    int32_t Get_LodLevel() const { return _iLodLevel; }
    void Set_LodLevel(int32_t iLevel) { _iLodLevel = iLevel; }
    bool Get_License() const { return _bLicense; }
    void Set_License(bool bLicense) { _bLicense = bLicense; }
    bool Get_Sound() const { return _bSound; }
    void Set_Sound(bool bSound) { _bSound = bSound; }
    float Get_SoundVolume() const { return _fSoundVolume; }
    void Set_SoundVolume(float fValue) { _fSoundVolume = fValue; }
    bool Get_Music() const { return _bMusic; }
    void Set_Music(bool bMusic) { _bMusic = bMusic; }
    float Get_MusicVolume() const { return _fMusicVolume; }
    void Set_MusicVolume(float fValue) { _fMusicVolume = fValue; }
    bool Get_SkipChat() const { return _bSkipChat; }
    void Set_SkipChat(bool bSkipChat) { _bSkipChat = bSkipChat; }
    bool Get_Acceleration() const { return _bAcceleration; }
    void Set_Acceleration(bool bAcceleration) { _bAcceleration = bAcceleration; }

    static int Get_Platform();  // 3: Android
    static int Get_Region() { return 1; }
    static bool Check_Editor() { return false; }
    // The device's unique identifier as the platform reports it.
    std::string Get_Unique() const;
    // MD5 of the UTF-8 bytes: 32 lowercase hexadecimal characters.
    static std::string Md5(const std::string& strToEncrypt);

private:
    plat::DeviceProfile Device() const;
    std::string Make_DeviceKey() const;
    void Move_Aside(const std::string& stPath) const;

    zrFileManager* _pFileManager = nullptr;
    bool _bDeviceSet = false;
    plat::DeviceProfile _Device;
    ReportSender _ReportSender;

    int32_t _iSort = 0;
    int32_t _iBind = 0;
    int32_t _iSerID = 0;
    int32_t _iBetCash = 100;
    int32_t _iLodLevel = 0;
    int32_t _iGiftSort = 0;
    std::string _stFB;
    std::string _stUID;
    std::string _stEmail;
    std::string _stDeviceKey;
    std::string _stDeviceModel;
    bool _bSound = true;
    float _fSoundVolume = 0.4f;
    bool _bMusic = true;
    float _fMusicVolume = 0.2f;
    bool _bFPS = false;
    bool _bResize = false;
    bool _bLicense = false;
    bool _bSkipChat = false;
    bool _bAcceleration = true;
    bool _bImport = true;
    bool _bTServer = false;
    bool _bTrialServer = false;
};
