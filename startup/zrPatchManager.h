// Content patching: compares the server's patch list with the local one,
// downloads what differs with progress on the patch form, records each saved
// file, unpacks archives, checks the tables and textures, warns about small
// memory and hands over to the login step.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/zrIManager.h"
#include "platform/engine/Routine.h"
#include "startup/zrStartEnv.h"
#include "startup/zrStartRoutines.h"

class zrFormPatch;
class zrStartManager;

// One listed file: CRC-32 (start 0x7fffffff) as a signed number, size, and
// the path below the documents folder with "/" between folders.
struct zrPatchFile {
    int32_t iCrc = 0;
    int32_t iSize = 0;
    std::string stFileName;
};

class zrPatchManager : public zrIManager {
public:
    zrPatchManager();
    ~zrPatchManager() override;

    void Set_Env(zrStartEnv* pEnv) { _pEnv = pEnv; }
    void Set_StartManager(zrStartManager* p) { _pStart = p; }
    zrStartEnv* Get_Env() const { return _pEnv; }
    zrStartManager* Get_StartManager() const { return _pStart; }

    void Create() override;
    void Update() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iID, bool& bSound) override;

    // Reads zrPatch.txt; false when there is none.
    bool Load_CPatchList();
    // Loads the server list and builds the download list (over frames).
    void Load_SPatchList();
    // Downloads the download list (over frames).
    void Start_Patch();
    // Local list, then the server list.
    void Check_PatchSize();
    void Display(bool bForward);
    void Ref_ServerList();

    bool Get_End() const { return _bEnd; }
    bool Get_Error() const { return _bError; }
    bool Get_SList() const { return _bSList; }
    int32_t Get_Index() const { return _index; }
    int32_t Get_NumFile() const { return static_cast<int32_t>(_PatchList.size()); }
    float Get_Progress() const { return _fProgress; }
    const zrPatchFile* Get_CurFile() const;
    zrFormPatch* Get_Form() const { return _FormPatch.get(); }
    const std::vector<zrPatchFile>& Get_CFileList() const { return _CFileList; }
    const std::vector<zrPatchFile>& Get_PatchList() const { return _PatchList; }
    const std::optional<std::vector<std::optional<zrPatchFile>>>& Get_SFileList() const { return _SFileList; }

    // A listed name may be written below the documents folder: not empty, not
    // absolute, no drive letter, no "." or ".." part, no empty part.
    static bool Safe_Name(const std::string& stFileName);
    // A listed CRC as the signed 32-bit number (lists may carry it unsigned).
    static int32_t Crc_Value(int64_t iValue) { return static_cast<int32_t>(static_cast<uint32_t>(iValue)); }
    // "{0:0.##}"-style formatting of the patch form's texts.
    static std::string Format_K(double fValue);

    // ---- public for tests ----
    void _Load_SPatchData(const std::string& StrJson);
    bool _Check_Asset(const std::string& stFileName) const;
    void _Build_PatchList();
    bool _Check_File(const zrPatchFile& File) const;
    // Writes a download beside its target (name + STAGE_EXT); the entry of
    // what was received (CRC and size of the bytes, the listed name), or
    // nullopt when it could not be written.
    std::optional<zrPatchFile> _Stage_File(const zrPatchFile* File, const std::vector<uint8_t>* bytes);
    // The staged tables match the list; false (error line) at the first that does not.
    bool _Check_Staged(const std::vector<zrPatchFile>& listed, const std::vector<zrPatchFile>& staged);
    // Moves a staged download into place, records it and unpacks an archive;
    // false (nothing recorded) when it could not be moved.
    bool _Save_File(const zrPatchFile& Received);
    void _Drop_Staged(const std::vector<zrPatchFile>& staged, size_t iFrom = 0);
    static constexpr const char* STAGE_EXT = ".part";
    void _Save_CPatchList();
    int32_t _Check_ByteFile();
    int32_t _Check_Zipile();
    void _CB_CheckFile();

private:
    plat::Routine _Load_SPatchList();
    plat::Routine _Start_Patch();
    zrPatchFile* _Get_CFileList(const std::string& stFileName);
    void _CB_StartPatch();
    void _CB_Error();
    void _CB_Login();
    void _Login(double fDelay);
    void _Run(plat::Routine r);
    bool _Trial() const;

    bool _bEnd = false;
    bool _bError = false;
    bool _bStart = false;
    bool _bSList = false;
    float _fProgress = 0;
    std::unique_ptr<zrFormPatch> _FormPatch;
    std::optional<std::vector<std::optional<zrPatchFile>>> _SFileList;
    std::vector<zrPatchFile> _CFileList;
    int32_t _index = -1;
    std::vector<zrPatchFile> _PatchList;

    zrStartEnv* _pEnv = nullptr;
    zrStartManager* _pStart = nullptr;
    zrStartRoutines _Routines{"zrPatchManager"};
};
