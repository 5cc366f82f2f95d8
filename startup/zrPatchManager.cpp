/*
 * Brings the local game files in line with the server's patch list and then hands over to the
 * login. Check_PatchSize loads the stored local list and requests the server's; _Build_PatchList
 * keeps the entries that differ, and _Start_Patch downloads them one after another as a routine.
 * Downloads wait under a staging name until the tables among them have passed, then _Save_File
 * moves them into place and updates the local list. _CB_CheckFile verifies the result on disk and
 * leads to the server choice or _Login. The flags _bSList, _bStart and _bError and the value
 * _fProgress tie the routines to the per-frame Update.
 */
#include "startup/zrPatchManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/CommonConst.h"
#include "core/common/ybCrc.h"
#include "core/zrConvert.h"
#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrProfile.h"
#include "core/zrSetting.h"
#include "platform/engine/Engine.h"
#include "platform/io/Http.h"
#include "platform/io/Json.h"
#include "platform/ui/UiButton.h"
#include "startup/zrFormPatch.h"
#include "startup/zrStartManager.h"
#include "startup/zrZipFile.h"

namespace {

// Start value for Cal_CRC in both _Stage_File and _Check_ByteFile. Both results are compared with
// the crc in the server's list, so the two places must go on using the same value.
constexpr uint32_t kCrcStart = 0x7fffffff;

// Textures that _Check_Zipile expects on disk once the patch is in place; one missing is enough to
// fail the check with message 10.
const char* const kTextures[] = {
    "Texture/Jockey/jockey_m.png",
    "Texture/Jockey/jockey_f.png",
    "Texture/Item/belt.png",
    "Texture/Horse/Skin/skin_1001.png",
    "Texture/Horse/Hair/hair_1001.png",
    "Texture/Horse/Head/head_0001.png",
    "Texture/Horse/Leg/leg_0001.png",
    "Texture/Horse/Tail/tail_0001.png",
};

// A patch list entry: its numbers are integers or floats (truncated), 0 when absent.
zrPatchFile Entry_Of(const plat::Json& e, std::string stName) {
    // Read as 64 bits because a crc written as an unsigned number, such as 4000000000, does not
    // fit an int32. Crc_Value then gives the form that is stored and compared.
    const int64_t crc = zrPayload::Int64(e, "crc", zrPayload::NUMBER).value_or(0);
    const int32_t size = zrPayload::Int<int32_t>(e, "size", zrPayload::NUMBER).value_or(0);
    return zrPatchFile{zrPatchManager::Crc_Value(crc), size, std::move(stName)};
}

// Extension with its dot in lower case, so "Data/Item.BYTES" gives ".bytes". A dot that belongs to
// a folder does not count: "dir.v1/readme" has its last dot before the last slash and gives an
// empty string.
std::string Lower_Ext(const std::string& name) {
    auto dot = name.rfind('.');
    auto slash = name.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = name.substr(dot);
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// Replaces {n} and {n:...} with the n-th argument.
std::string Format(std::string text, const std::vector<std::string>& args) {
    // The text after a colon is dropped, not applied: "{0} files, {1:0.00} MB" with "3" and "1.5"
    // becomes "3 files, 1.5 MB". Arguments must therefore arrive already formatted. A brace
    // without a closing partner, with a non-numeric index or with an index past the arguments is
    // copied as it stands.
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            auto end = text.find('}', i);
            if (end != std::string::npos) {
                std::string inner = text.substr(i + 1, end - i - 1);
                auto colon = inner.find(':');
                std::string num = inner.substr(0, colon);
                if (!num.empty() && std::all_of(num.begin(), num.end(), ::isdigit)) {
                    size_t n = std::stoul(num);
                    if (n < args.size()) {
                        out += args[n];
                        // Jumps to the closing brace; the loop's own increment then steps past it.
                        i = end;
                        continue;
                    }
                }
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace

zrPatchManager::zrPatchManager() = default;

zrPatchManager::~zrPatchManager() {
    // The routines work on this object's members, so they have to be stopped before those members
    // are destroyed.
    _Routines.Stop(_pEnv);
}

void zrPatchManager::_Run(plat::Routine r) {
    _Routines.Run(_pEnv, std::move(r));
}

// A true result also proves that _pEnv is set, which is why callers use _pEnv right after it
// without a test of their own.
bool zrPatchManager::_Trial() const {
    return _pEnv && _pEnv->profile && _pEnv->profile->Get_TrialServer();
}

void zrPatchManager::Create() {
    if (_pEnv) zrStartManager::Build_Screens(_pEnv->engine);
    _FormPatch = zrIFormBase::Make<zrFormPatch>(this);
}

// Copies the progress that _Start_Patch keeps in _fProgress to the slider. After an error the
// slider stays where it is until _CB_StartPatch clears _bError.
void zrPatchManager::Update() {
    if (_bStart && _FormPatch && !_bError) _FormPatch->Set_Slider(100, _fProgress);
}

bool zrPatchManager::On_ButtonClick(plat::UiButton* Button, int32_t iID, bool& bSound) {
    if (!_FormPatch) return false;
    return _FormPatch->On_ButtonClick(Button, iID, bSound);
}

void zrPatchManager::Display(bool bForward) {
    if (_FormPatch) _FormPatch->Play(bForward, true, true);
}

void zrPatchManager::Ref_ServerList() {
    if (_FormPatch) _FormPatch->Ref_ServerList();
}

// The local list has to be loaded first, because the server list's routine compares against
// _CFileList as soon as its answer is in.
void zrPatchManager::Check_PatchSize() {
    Load_CPatchList();
    Load_SPatchList();
}

// The entry _Start_Patch is working on, or null while _index lies outside the list. The pointer
// goes into _PatchList and is valid until _Build_PatchList fills that list again.
const zrPatchFile* zrPatchManager::Get_CurFile() const {
    if (_index < 0 || _index >= static_cast<int32_t>(_PatchList.size())) return nullptr;
    return &_PatchList[static_cast<size_t>(_index)];
}

// Rounds to two decimals and strips trailing zeros: 1.536 gives "1.54", 1.5 gives "1.5" and 2
// gives "2". The decimal point stops the stripping, so 100 keeps its zeros. A tiny negative value
// would end as "-0" and is turned into "0".
std::string zrPatchManager::Format_K(double fValue) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", fValue);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

// Accepts relative paths that stay below the data folder. It refuses a leading slash, a drive
// letter such as "C:", a zero character, and any part that is empty, "." or "..".
bool zrPatchManager::Safe_Name(const std::string& stFileName) {
    if (stFileName.empty() || stFileName[0] == '/') return false;
    if (stFileName.size() > 1 && stFileName[1] == ':') return false;
    size_t start = 0;
    // The bound includes the size itself so that a trailing slash is seen: for "a/" the second
    // turn starts at 2, finds an empty part and refuses the name.
    while (start <= stFileName.size()) {
        size_t end = stFileName.find('/', start);
        if (end == std::string::npos) end = stFileName.size();
        const std::string part = stFileName.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return stFileName.find('\0') == std::string::npos;
}

// ---------------------------------------------------------------- lists

bool zrPatchManager::Load_CPatchList() {
    if (_FormPatch && _pEnv) _FormPatch->Set_Field(103, _pEnv->Msg(91));
    auto line = _pEnv && _pEnv->files ? _pEnv->files->Read_File(Common::ZR_PATCH_FILE) : std::nullopt;
    // False means that no local list could be read, and _CFileList is left as it was. A list that
    // was read but does not parse returns true with no entries, so every usable server entry
    // counts as missing and is downloaded.
    if (!line) return false;
    if (_pEnv->Logging()) zrObjectManager::Log("Load_CPatchList = " + *line);
    _CFileList.clear();
    auto j = zrPayload::Parse(*line);
    if (!j || !j->is_object()) return true;
    const plat::Json* it = zrPayload::Array(*j, "Patch");
    if (!it) return true;
    for (auto& e : *it) {
        if (!e.is_object()) continue;
        _CFileList.push_back(Entry_Of(e, zrPayload::Text(e, "name").value_or("")));
    }
    return true;
}

void zrPatchManager::Load_SPatchList() {
    _Run(_Load_SPatchList());
}

plat::Routine zrPatchManager::_Load_SPatchList() {
    const std::string url = zrConvert::Get_DLUrl() + Common::ZR_PATCH_LIST;
    if (_Trial()) _pEnv->Info("Load_SPatchList = " + url);
    auto r = _pEnv->http->get(url);
    co_await r;
    if (!r->ok()) {
        _bError = true;
        _pEnv->Message(9, true);
        zrObjectManager::Error_Log("Load_SPatchList " + r->error());
    } else {
        _Load_SPatchData(r->text());
        // Releases a _Start_Patch that is waiting for the list. There is no co_await between here
        // and the built list, so the waiting routine finds _PatchList ready.
        _bSList = true;
        _Build_PatchList();
        if (!_PatchList.empty()) {
            // Summed as a double because the total of many int32 sizes can pass the int32 range.
            // Megabytes are counted in thousands: 3250000 bytes are shown as "3.25".
            double total = 0;
            for (auto& f : _PatchList) total += f.iSize;
            if (_FormPatch) {
                _FormPatch->Set_Field(106, Format(_pEnv->Msg(506), {std::to_string(_PatchList.size()),
                                                                    Format_K(total / 1000.0 / 1000.0)}));
                _FormPatch->Set_Active("label", 103, false);
                _FormPatch->Set_Active("label", 105, true);
                _FormPatch->Set_Active("button", 105, true);
            }
        }
    }
    if (_PatchList.empty()) {
        if (_FormPatch) _FormPatch->Set_Active("label", 103, true);
        // With nothing to download the run is started from here. Its download loop then has no
        // turns, and it goes on to save the local list and schedule _CB_CheckFile.
        _pEnv->Later(50, [this] {
            Ref_ServerList();
            Start_Patch();
        });
    }
}

void zrPatchManager::_Load_SPatchData(const std::string& StrJson) {
    // Cleared first, so an answer that does not parse or holds no entries leaves the list null.
    // _Build_PatchList and _Check_ByteFile take null as "no list", which is different from a list
    // whose slots are all empty.
    _SFileList.reset();
    if (_pEnv && _pEnv->Logging()) zrObjectManager::Log("Load_SPatchData = " + StrJson);
    auto j = zrPayload::Parse(StrJson);
    if (!j || !j->is_object()) return;
    const plat::Json* it = zrPayload::Array(*j, "Patch");
    if (!it || it->empty()) return;
    // One slot for each entry of the answer. Entries that are malformed, refused or meant for
    // another platform leave their slot empty, so readers must test each slot before using it.
    std::vector<std::optional<zrPatchFile>> list(it->size());
    for (size_t i = 0; i < it->size(); ++i) {
        const plat::Json& e = (*it)[i];
        if (!e.is_object()) continue;
        std::string name = zrPayload::Text(e, "name").value_or("");
        // Backslashes are removed, not turned into slashes: "a\b" becomes "ab". This comes before
        // Safe_Name so that the check sees the name that will really be used.
        name.erase(std::remove(name.begin(), name.end(), '\\'), name.end());
        if (!Safe_Name(name)) {
            zrObjectManager::Error_Log("Patch file name refused: " + name);
            continue;
        }
        if (!_Check_Asset(name)) continue;
        list[i] = Entry_Of(e, name);
    }
    _SFileList = std::move(list);
}

// Filters asset bundles by platform: "AssetBundles/Android/horse" passes when Get_Platform gives
// "Android". Names outside that folder, or with fewer than three parts, pass on every platform.
bool zrPatchManager::_Check_Asset(const std::string& stFileName) const {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t end = stFileName.find('/', start);
        parts.push_back(stFileName.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (parts.size() < 3 || parts[0] != "AssetBundles") return true;
    return parts[1] == Common::Get_Platform();
}

void zrPatchManager::_Build_PatchList() {
    if (!_SFileList) {
        zrObjectManager::Error_Log("Patch file list = null");
        return;
    }
    _PatchList.clear();
    for (auto& slot : *_SFileList)
        if (slot && !_Check_File(*slot)) {
            if (_pEnv && _pEnv->Logging()) zrObjectManager::Log("Add file " + slot->stFileName);
            _PatchList.push_back(*slot);
        }
}

// Compares the records of the two lists and does not open the file, so damage on disk goes
// unnoticed here; for .bytes tables _Check_ByteFile finds it later.
bool zrPatchManager::_Check_File(const zrPatchFile& File) const {
    for (auto& c : _CFileList) {
        if (c.stFileName != File.stFileName) continue;
        if (c.iSize == File.iSize && c.iCrc == File.iCrc) return true;
        if (_pEnv && _pEnv->Logging())
            zrObjectManager::Log(c.stFileName + "  size=" + std::to_string(c.iSize) + ", " +
                                 std::to_string(File.iSize) + "  crc=" + std::to_string(c.iCrc) + ", " +
                                 std::to_string(File.iCrc));
    }
    return false;
}

// The pointer goes into _CFileList and must not be kept across an insertion or removal there.
zrPatchFile* zrPatchManager::_Get_CFileList(const std::string& stFileName) {
    for (auto& c : _CFileList)
        if (c.stFileName == stFileName) return &c;
    return nullptr;
}

// Writes the keys that Entry_Of and Load_CPatchList read back; a key changed here has to change
// there too.
void zrPatchManager::_Save_CPatchList() {
    plat::OrderedJson arr = plat::OrderedJson::array();
    for (auto& c : _CFileList) {
        plat::OrderedJson e;
        e["crc"] = c.iCrc;
        e["size"] = c.iSize;
        e["name"] = c.stFileName;
        arr.push_back(std::move(e));
    }
    plat::OrderedJson root;
    root["Patch"] = std::move(arr);
    if (_pEnv && _pEnv->files) _pEnv->files->Write_File(plat::dumpJson(root), Common::ZR_PATCH_FILE);
}

// ---------------------------------------------------------------- downloads

void zrPatchManager::Start_Patch() {
    _Run(_Start_Patch());
}

plat::Routine zrPatchManager::_Start_Patch() {
    if (_Trial()) _pEnv->Info("Start Patch");
    if (_FormPatch) _FormPatch->Set_Field(103, _pEnv->Msg(92));
    _bStart = true;
    while (!_bSList) co_await plat::NextFrame{};
    // The list may not change under a run; take a copy. Downloads are staged
    // beside their targets and go into place only once the set has passed.
    const std::vector<zrPatchFile> list = _PatchList;
    // Grows in step with list, so staged[i] belongs to list[i]; _Check_Staged relies on this.
    std::vector<zrPatchFile> staged;
    for (size_t i = 0; i < list.size(); ++i) {
        const zrPatchFile& f = list[i];
        if (_FormPatch) {
            _FormPatch->Set_Field(100, std::to_string(i + 1) + "/" + std::to_string(list.size()));
            _FormPatch->Set_Active("label", 100, true);
            _FormPatch->Set_Field(104, std::string());
            _FormPatch->Set_Active("label", 104, true);
        }
        _fProgress = 0;
        _index = static_cast<int32_t>(i);
        // Size and crc become part of the address, so a changed file is requested under a new one:
        // size 1200 and crc 77 end in "?p=1200_77".
        const std::string url = zrConvert::Get_DLUrl() + f.stFileName + "?p=" + std::to_string(f.iSize) +
                                "_" + std::to_string(f.iCrc);
        auto r = _pEnv->http->get(url);
        while (!r->done()) {
            if (_FormPatch)
                _FormPatch->Set_Field(
                    104, Format_K(r->received() / 1000.0) + "K/" + Format_K(f.iSize / 1000.0) + "K");
            // Share of the listed size, capped at 1 in case more bytes arrive than were listed:
            // 600 of 1200 gives 0.5. A listed size of 0 cannot be divided by, so the request's own
            // progress is used.
            _fProgress =
                f.iSize > 0 ? std::min(1.0f, static_cast<float>(r->received()) / f.iSize) : r->progress();
            co_await plat::NextFrame{};
        }
        if (!r->ok()) {
            _bError = true;
            zrObjectManager::Error_Log(url + r->error());
            // Files already staged are dropped too. The retry runs through the whole of _PatchList
            // again from the first file.
            _Drop_Staged(staged);
            _pEnv->Message(10, false, [this] { _CB_StartPatch(); });
            co_return;
        }
        _fProgress = 1;
        if (_FormPatch) _FormPatch->Set_Slider(100, 1.0f);
        const std::vector<uint8_t> bytes = r->bytes();
        // Returns the size and crc measured from the received bytes, not the listed ones, so that
        // _Check_Staged has something to compare.
        auto got = _Stage_File(&f, &bytes);
        if (!got) {
            // Not written: ends as a failed download, whose retry fetches it.
            _bError = true;
            _Drop_Staged(staged);
            _pEnv->Message(10, false, [this] { _CB_StartPatch(); });
            co_return;
        }
        staged.push_back(*got);
    }
    if (!_Check_Staged(list, staged)) {
        // A bad table: every local file and the local list stay as they were.
        _bError = true;
        _Drop_Staged(staged);
        // A table that does not match its listing ends in _CB_Error, which exits the app, while
        // failed downloads and writes offer a retry.
        _pEnv->Message(24, false, [this] { _CB_Error(); });
        co_return;
    }
    // From here on local files are replaced one by one. If a move fails, the files before it stay
    // in place with their records, and only the staged files from i on are deleted.
    for (size_t i = 0; i < staged.size(); ++i)
        if (!_Save_File(staged[i])) {
            _bError = true;
            _Drop_Staged(staged, i);
            _pEnv->Message(10, false, [this] { _CB_StartPatch(); });
            co_return;
        }
    if (_FormPatch) {
        _FormPatch->Set_Field(104, std::string());
        _FormPatch->Set_Field(103, _pEnv->Msg(93));
        _FormPatch->Set_Slider(100, 1.0f);
    }
    _fProgress = 1;
    _bEnd = true;
    _Save_CPatchList();
    if (_Trial()) _pEnv->Info("Patch end ...");
    // The file check runs later as a callback, after this routine has finished its own work.
    _pEnv->Later(50, [this] { _CB_CheckFile(); });
}

void zrPatchManager::_CB_StartPatch() {
    if (_pEnv->Logging()) zrObjectManager::Log("call back start");
    _fProgress = 0;
    // Must be cleared before the new run, or Update would keep the slider frozen.
    _bError = false;
    _Save_CPatchList();
    Start_Patch();
}

std::optional<zrPatchFile> zrPatchManager::_Stage_File(const zrPatchFile* File,
                                                       const std::vector<uint8_t>* bytes) {
    if (!File || !bytes) {
        zrObjectManager::Error_Log("Save file error File == null or bytes == null");
        return std::nullopt;
    }
    // Checked again right before the name is used for writing, so this method does not depend on
    // how its caller came by the entry.
    if (!Safe_Name(File->stFileName)) {
        zrObjectManager::Error_Log("Patch file name refused: " + File->stFileName);
        return std::nullopt;
    }
    if (!_pEnv->files->Write_File(*bytes, 0, File->stFileName + STAGE_EXT)) {
        zrObjectManager::Error_Log("Save file error " + File->stFileName);
        return std::nullopt;
    }
    return zrPatchFile{static_cast<int32_t>(ybCrc::Cal_CRC(kCrcStart, *bytes)),
                       static_cast<int32_t>(bytes->size()), File->stFileName};
}

bool zrPatchManager::_Check_Staged(const std::vector<zrPatchFile>& listed,
                                   const std::vector<zrPatchFile>& staged) {
    for (size_t i = 0; i < staged.size(); ++i) {
        const zrPatchFile &got = staged[i], &want = listed[i];
        if (Lower_Ext(got.stFileName) != ".bytes") continue;
        if (got.iSize != want.iSize) {
            zrObjectManager::Error_Log(got.stFileName + " size=" + std::to_string(want.iSize) + ", " +
                                       std::to_string(got.iSize));
            return false;
        }
        if (got.iCrc != want.iCrc) {
            zrObjectManager::Error_Log(got.stFileName + " crc=" + std::to_string(want.iCrc) + ", " +
                                       std::to_string(got.iCrc));
            return false;
        }
    }
    return true;
}

// Deletes the staging files from iFrom on. Entries before it have already been moved to their real
// names and have no staging file left.
void zrPatchManager::_Drop_Staged(const std::vector<zrPatchFile>& staged, size_t iFrom) {
    for (size_t i = iFrom; i < staged.size(); ++i)
        _pEnv->files->Delete_File(staged[i].stFileName + STAGE_EXT);
}

bool zrPatchManager::_Save_File(const zrPatchFile& Received) {
    const std::string& name = Received.stFileName;
    zrObjectManager::Log("Save file = " + name);
    if (!_pEnv->files->Move_File(name + STAGE_EXT, name)) {
        zrObjectManager::Error_Log("Save file error " + name);
        return false;
    }
    // The local list records what was received.
    if (auto* c = _Get_CFileList(name)) {
        // For a file that is not a .bytes table, the received size or crc may differ from the
        // server's. Recording the received values makes _Check_File see the difference and list
        // the file again at the next comparison.
        c->iCrc = Received.iCrc;
        c->iSize = Received.iSize;
    } else {
        _CFileList.push_back(Received);
    }
    if (Lower_Ext(name) == ".zip") {
        zrZipFile zip(_pEnv->files->Get_Path());
        // An unpacked zip is deleted but keeps its entry in the local list. That entry is what
        // stops the next comparison from downloading the archive again.
        if (zip.Extract_File(_pEnv->files->Get_DocumentPath(name), _pEnv->files->Get_Path())) {
            _pEnv->files->Delete_File(name);
        } else {
            // An archive that could not be unpacked loses its entry, so the next comparison lists
            // it as missing. The method still returns true, and the run goes on with the remaining
            // files.
            _CFileList.erase(std::remove_if(_CFileList.begin(), _CFileList.end(),
                                            [&](const zrPatchFile& c) { return c.stFileName == name; }),
                             _CFileList.end());
        }
    }
    // Saved after each file, so a run that is cut short still leaves a record of the files already
    // in place.
    _Save_CPatchList();
    return true;
}

// ---------------------------------------------------------------- checks

int32_t zrPatchManager::_Check_ByteFile() {
    // The result is a message number, with 0 for passed. The check covers all .bytes tables in the
    // server's list, read back from disk, and not just those downloaded in this run.
    if (!_SFileList) {
        zrObjectManager::Error_Log("Check_ByteFile SFileList == null");
        return 9;
    }
    for (auto& slot : *_SFileList) {
        if (!slot || Lower_Ext(slot->stFileName) != ".bytes") continue;
        if (_pEnv->Logging()) zrObjectManager::Log("Check " + slot->stFileName + " file");
        auto bytes = _pEnv->files->Load_ByteFile(slot->stFileName);
        if (!bytes) {
            zrObjectManager::Error_Log("Load_ByteFile " + slot->stFileName + " error");
            return 24;
        }
        if (static_cast<int64_t>(bytes->size()) != slot->iSize) {
            zrObjectManager::Error_Log(slot->stFileName + " size=" + std::to_string(slot->iSize) + ", " +
                                       std::to_string(bytes->size()));
            return 24;
        }
        const int32_t crc = static_cast<int32_t>(ybCrc::Cal_CRC(kCrcStart, *bytes));
        if (crc != slot->iCrc) {
            zrObjectManager::Error_Log(slot->stFileName + " crc=" + std::to_string(slot->iCrc) + ", " +
                                       std::to_string(crc));
            return 24;
        }
    }
    return 0;
}

int32_t zrPatchManager::_Check_Zipile() {
    for (const char* name : kTextures)
        if (!_pEnv->files->Check_File(name)) return 10;
    return 0;
}

void zrPatchManager::_CB_CheckFile() {
    // Tables are verified before the downloaded message texts replace the
    // loaded ones, so a failed check is reported in readable texts.
    int32_t result = _Check_ByteFile();
    if (result == 0) {
        // The texts are reloaded only when the language table is there; otherwise the loaded ones
        // stay in use.
        if (_pEnv->files->Check_File("zrLanguage.bytes") && _pEnv->LoadMessage) _pEnv->LoadMessage();
        if (_pEnv->LoadEmoji) _pEnv->LoadEmoji();
        if (_pEnv->CreateTex) _pEnv->CreateTex();
        result = _Check_Zipile();
    }
    if (result != 0) {
        // Empties the stored local list, so the next start finds no entries in it and downloads
        // the listed files again instead of trusting the ones that failed.
        _pEnv->files->Write_File(std::string(), Common::ZR_PATCH_FILE);
        _pEnv->Message(result, false, [this] { _CB_Error(); });
        return;
    }
    // System and graphics memory are added up in MB. Where the platform gives no figures, the
    // defaults make 5120 and pass both limits. A device with 512 and 128 has 640 and gets message
    // 18; one with 600 and 200 has 800 and gets message 17. Both messages continue to _CB_Login,
    // so neither blocks the game.
    const int32_t m = (_pEnv->SystemMemoryMB ? _pEnv->SystemMemoryMB() : 4096) +
                      (_pEnv->GraphicsMemoryMB ? _pEnv->GraphicsMemoryMB() : 1024);
    if (m <= 650) {
        _pEnv->Message(18, false, [this] { _CB_Login(); });
        return;
    }
    if (m <= 850) {
        _pEnv->Message(17, false, [this] { _CB_Login(); });
        return;
    }
    const zrSetting* s = _pEnv->setting;
    // The size is asked for only after the type test, because the setting may hold something other
    // than an array. A choice needs at least two servers; with one or none the login starts
    // without a touch.
    const bool bMany = s && s->jSerList.is_array() && s->jSerList.size() > 1;
    if (!_Trial() && bMany) {
        if (_FormPatch) _FormPatch->Set_TouchStart();
        return;
    }
    _Login(0.5);
}

void zrPatchManager::_CB_Error() {
    if (_pEnv->Exit) _pEnv->Exit();
}

void zrPatchManager::_CB_Login() {
    const zrSetting* s = _pEnv->setting;
    if (s && s->jSerList.is_array() && s->jSerList.size() > 1) {
        if (_FormPatch) _FormPatch->Set_TouchStart();
        return;
    }
    _Login(0.3);
}

// The node list is loaded before the login is requested. The delay is passed on to the
// environment's Login and not waited for here.
void zrPatchManager::_Login(double fDelay) {
    _pEnv->Wait(111);
    if (_pStart) _pStart->Load_NodeList();
    if (_pEnv->Login) _pEnv->Login(fDelay);
}
