/*
 * Drives the launch from the first server-list read to the hand-over to terms or patching, as
 * routines that wait on HTTP replies across frames. Create builds the forms and probes the list
 * for trial mode; Start loads the list again, _Load_Data turns it into host, port and flags, and
 * _Start picks one outcome from those fields. The trial flag in the profile links the two reads:
 * once set, it switches off maintenance, the version check and the choice of a listed server.
 * Failed loads offer a message box whose callback starts the same request again, except for the
 * trial probe and the node list, which leave the current values in place.
 */
#include "startup/zrStartManager.h"

#include <algorithm>
#include <cctype>

#include "core/CommonConst.h"
#include "core/CommonForms.h"
#include "core/zrConvert.h"
#include "core/zrDeploy.h"
#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "core/zrProfile.h"
#include "core/zrSetting.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneFile.h"
#include "platform/io/Http.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiPanel.h"
#include "startup/zrFormCheckInherit.h"
#include "startup/zrFormInEmail.h"
#include "startup/zrFormInherit.h"
#include "startup/zrFormPassword.h"
#include "startup/zrFormStart.h"
#include "startup/zrFormStartLicense.h"
#include "startup/zrPatchManager.h"
#include "ui/zrSceneLoader.h"

namespace {

// The start road's numbers: integers, floats or decimal text, saturated to the field.
template <class T>
std::optional<T> Num(const plat::Json& j, const char* key) {
    return zrPayload::Int<T>(j, key, zrPayload::ANY, zrPayload::Fit::CLAMP);
}

std::optional<int64_t> Num64(const plat::Json& j, const char* key) {
    return zrPayload::Int64(j, key, zrPayload::ANY);
}

// A missing text and an empty one look the same to the caller. Where absence needs its own
// default, as with trial_host or ip1, the code calls zrPayload::Text directly.
std::string Str(const plat::Json& j, const char* key) {
    return zrPayload::Text(j, key).value_or("");
}

// The profile's test-server switch wins over the region. With a null profile or the switch off,
// region 1 takes the ZRE address and other regions the ZR one.
std::string ListUrl(const zrProfile* p) {
    auto d = zrDeploy::Get();
    if (p && p->Get_TestServer()) return d->ZR_TEST_LIST_URL + Common::ZR_SERVER_LIST;
    return (zrProfile::Get_Region() == 1 ? d->ZRE_TRAIL_DL_URL : d->ZR_TRAIL_DL_URL) + Common::ZR_SERVER_LIST;
}

}  // namespace

// Fills the addresses from the deploy settings, so the getters have values before any list
// arrives. A list without a top-level "port" keeps the port set here.
zrStartManager::zrStartManager() {
    auto d = zrDeploy::Get();
    _stHost = d->ZR_DEBUG_HOST;
    _iPort = d->ZR_DEBUG_PORT;
    _stNodeIP1 = d->ZR_NODE_HOST1;
    _iNodePort1 = d->ZR_NODE_PORT1;
    _stNodeIP2 = d->ZR_NODE_HOST2;
    _iNodePort2 = d->ZR_NODE_PORT2;
}

// Running routines use this object's members when they resume, so they are stopped before those
// members are destroyed. The environment is not owned and is still used here, so it must outlive
// the manager.
zrStartManager::~zrStartManager() {
    _Routines.Stop(_pEnv);
}

void zrStartManager::_Run(plat::Routine r) {
    _Routines.Run(_pEnv, std::move(r));
}

bool zrStartManager::_IPhone() const {
    return zrProfile::Get_Platform() == 2;
}

const std::string& zrStartManager::Get_StoreVer() const {
    return _IPhone() ? _stIosVer : _stAndVer;
}

// ---------------------------------------------------------------- launch

bool zrStartManager::Build_Screens(plat::Engine* engine) {
    return zrSceneLoader::Build_Into(engine, "StartScreens", "IT_00000", "Start screens");
}

// The forms are made before the requests start, because both replies refresh or open one of them.
// Inheritance by device is looked up only for a profile without a UID, and its request can be
// under way at the same time as the trial probe.
void zrStartManager::Create() {
    if (_pEnv) Build_Screens(_pEnv->engine);
    _FormList.clear();
    // List order is the order clicks and the back key are offered in.
    _FormList.push_back(zrIFormBase::Make<zrFormStart>(this));
    _FormList.push_back(zrIFormBase::Make<zrFormInEmail>());
    _FormList.push_back(zrIFormBase::Make<zrFormInherit>());
    _FormList.push_back(zrIFormBase::Make<zrFormPassword>(this));
    _FormList.push_back(zrIFormBase::Make<zrFormStartLicense>(this));
    _FormList.push_back(zrIFormBase::Make<zrFormCheckInherit>());
    if (auto* f = Get_Form<zrFormStart>()) f->RefreshEx();
    _Run(_Load_Trail());
    if (_pEnv && _pEnv->profile && _pEnv->profile->Get_UID().empty()) _Inherit_Account();
}

// Null when no form has the ID, which is also the answer before Create; callers test for it.
zrIFormBase* zrStartManager::Get_Form(int32_t iFormID) const {
    for (auto& f : _FormList)
        if (f->Get_FormID() == iFormID) return f.get();
    return nullptr;
}

void zrStartManager::_Refresh_Start() {
    if (auto* f = Get_Form(Common::ZR_FORM_START)) f->Refresh();
}

// The first form that reports the key as handled ends the search, so later forms do not see it.
bool zrStartManager::On_Escape() {
    for (auto& f : _FormList)
        if (f->On_Escape()) return true;
    return false;
}

bool zrStartManager::On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) {
    auto* b = Button;
    for (size_t i = 0; i < _FormList.size(); ++i)
        if (_FormList[i]->On_ButtonClick(b, iFID, bSound)) return true;
    return false;
}

// ---------------------------------------------------------------- inheritance by device

void zrStartManager::_Inherit_Account() {
    // The wait opened here is closed in _Load_Inherit as soon as the reply is in. A retry from
    // message 16 comes back through this method, so opening and closing stay paired.
    _pEnv->Wait(103);
    _Run(_Load_Inherit());
}

plat::Routine zrStartManager::_Load_Inherit() {
    zrProfile* p = _pEnv->profile;
    std::string url = zrConvert::Get_InheritUrl() +
                      "inherit/sn?id=" + plat::HttpClient::encodeQueryValue(p->Get_Unique()) +
                      "&ver=" + Common::ZR_VERSION;
    if (_IPhone())
        url = zrConvert::Get_InheritUrl() +
              "inherit/sn?id=" + plat::HttpClient::encodeQueryValue(p->Get_Unique()) +
              "&id2=" + plat::HttpClient::encodeQueryValue(p->Get_Unique()) + "&ver=" + Common::ZR_VERSION;
    auto r = _pEnv->http->get(url);
    co_await r;
    // Closed before the result is looked at, so the failure path and the success path both end the
    // wait.
    _pEnv->EndWait();
    if (!r->ok()) {
        zrObjectManager::Error_Log(url + " Load_Inherit " + r->error());
        // On the trial server a failed lookup is only logged; elsewhere closing the box asks
        // again.
        if (!p->Get_TrialServer()) _pEnv->Message(16, false, [this] { _Inherit_Account(); });
        co_return;
    }
    const std::string text = r->text();
    // A body of exactly "0" carries no account and is not parsed. The start form is refreshed
    // either way.
    if (text != "0") _Load_Json(text);
    _Refresh_Start();
}

// Only parks the found account in _iUID, _iSerID and _stDevice and opens the confirmation form.
// The profile stays untouched until Inherit is called.
void zrStartManager::_Load_Json(const std::string& StrJson) {
    auto j = zrPayload::Parse(StrJson);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("Load_Inherit reply is not a JSON object");
        return;
    }
    // A missing or zero "code" means no offer: the parked values keep their old content and no
    // form opens.
    if (Num64(*j, "code").value_or(0) == 0) return;
    _iUID = Num<int32_t>(*j, "uid").value_or(0);
    _iSerID = Num<int32_t>(*j, "sid").value_or(0);
    _stDevice = Str(*j, "DeviceKey");
    if (auto* f = Get_Form(Common::ZR_FORM_CHECK_INHERIT)) f->Play(true, true, true);
}

// Copies the account parked by _Load_Json into the profile and saves it. Call it only after a
// reply was accepted there; with nothing parked it would store UID "0". Facebook, mail and binding
// are cleared first, so the old account's links do not stay attached to the new UID.
void zrStartManager::Inherit() {
    zrProfile* p = _pEnv->profile;
    p->Set_FB("");
    p->Set_Email("");
    p->Set_Bind(0);
    p->Set_SerID(_iSerID);
    p->Set_UID(std::to_string(_iUID));
    p->Set_DeviceKey(_stDevice);
    p->Save();
    _pEnv->Message(118);
    _Refresh_Start();
}

// ---------------------------------------------------------------- trial probe

void zrStartManager::_Read_Platform(const plat::Json& j) {
    // Only the running platform's keys are read. A missing key overwrites its field with 0 or an
    // empty text, so the initial "0.0.1" store version does not survive a list that lacks it.
    if (_IPhone()) {
        _iTrial = Num<int32_t>(j, "trial_check").value_or(0);
        _stIosVer = Str(j, "ios_ver");
        _stTrialVer = Str(j, "trial_ver");
    } else {
        _iTrial = Num<int32_t>(j, "trialan_check").value_or(0);
        _stAndVer = Str(j, "and_ver");
        _stTrialVer = Str(j, "trialan_ver");
    }
}

// Needs _Read_Platform to have run on the same list. The trial version must equal the own version
// as text: "1.2.0" does not match "1.02.0". It only ever switches trial mode on, and it changes
// the host but not the port.
void zrStartManager::_Apply_Trial(const plat::Json& j, const char* stReport) {
    if (_iTrial != 1 || _stTrialVer != Common::ZR_VERSION) return;
    _stHost = zrPayload::Text(j, "trial_host").value_or(zrDeploy::Get()->ZR_TRAIL_HOST);
    _pEnv->profile->Set_TrialServer(true);
    _pEnv->Info(std::string(stReport) + " " + _stHost + " " + zrConvert::Get_LogUrl() + " " +
                zrConvert::Get_InheritUrl());
}

plat::Routine zrStartManager::_Load_Trail() {
    const std::string url = ListUrl(_pEnv->profile);
    auto r = _pEnv->http->get(url);
    co_await r;
    // The probe fails silently, since Start loads the list again and reports errors there.
    if (!r->ok()) co_return;
    auto j = zrPayload::Parse(r->text());
    if (!j || !j->is_object()) co_return;
    // A missing "in_fb" compares unequal to 1 and so counts as off.
    if (_pEnv->setting) _pEnv->setting->bInFB = Num64(*j, "in_fb") == 1;
    _Read_Platform(*j);
    _Apply_Trial(*j, "Set TrialServer1");
    _Refresh_Start();
}

// ---------------------------------------------------------------- server list

void zrStartManager::Start() {
    _pEnv->Wait(103);
    _Run(_Load_ServerList());
}

// Tries the list address first and then the region's IP-list address, under one wait that stays
// open across both. Message 11 appears only when both fail, and closing it starts again with the
// first address.
plat::Routine zrStartManager::_Load_ServerList() {
    std::string url = ListUrl(_pEnv->profile);
    auto r = _pEnv->http->get(url);
    co_await r;
    if (!r->ok()) {
        auto d = zrDeploy::Get();
        url =
            (zrProfile::Get_Region() == 1 ? d->ZRE_IP_LIST_URL : d->ZR_IP_LIST_URL) + Common::ZR_SERVER_LIST;
        r = _pEnv->http->get(url);
        co_await r;
        if (!r->ok()) {
            _pEnv->EndWait();
            zrObjectManager::Error_Log("Load_ServerList2 " + url + " " + r->error());
            _pEnv->Message(11, false, [this] { _CB_LoadServer(); });
            co_return;
        }
    }
    _pEnv->EndWait();
    const std::string text = r->text();
    _Load_Data(&text);
    // Runs even when the text was unusable: _bEnd then tells _Start whether a list has been
    // accepted.
    _Start();
}

void zrStartManager::_CB_LoadServer() {
    Start();
}

void zrStartManager::_Load_Data(const std::string* StrJson) {
    if (!StrJson) return;
    std::string err;
    auto parsed = zrPayload::Parse(*StrJson, &err);
    if (!parsed || !parsed->is_object()) {
        zrObjectManager::Error_Log("Load_ServerList reply is not a JSON object");
        return;
    }
    const plat::Json& j = *parsed;
    zrProfile* p = _pEnv->profile;
    _stTestVer = Str(j, "test_ver");
    _stMaintain = Str(j, "main_msg");
    // Port and skip flags keep their previous values when missing, unlike the texts, which become
    // empty.
    _iPort = Num<int32_t>(j, "port").value_or(_iPort);
    _iIosSkip = Num<int16_t>(j, "ios_skip").value_or(_iIosSkip);
    _iAndSkip = Num<int16_t>(j, "and_skip").value_or(_iAndSkip);
    _Read_Platform(j);
    _stDownload = Str(j, _IPhone() ? "dl_ios" : "dl_an");
    _Apply_Trial(j, "Set TrialServer2");
    // Comes after _Apply_Trial, because that call may just have switched trial mode on, and trial
    // mode ignores maintenance.
    _bMaintain = !p->Get_TrialServer() && Num64(j, "maintain").value_or(0) != 0;

    const plat::Json* it = zrPayload::Array(j, "ser_list");
    if (!it || it->empty()) return;
    // The trial host set by _Apply_Trial and the top-level port stay in force; no list entry may
    // replace them.
    if (p->Get_TrialServer()) {
        _bEnd = true;
        return;
    }
    // Entries that are not objects cannot be chosen; keep the list as sent.
    const plat::Json& list = *it;
    // The server ID counts from 1, the list from 0, and the index is held inside the list. With
    // three entries, ID 0 gives -1 and then 0, while ID 5 gives 4 and then 2, the last entry.
    int64_t idx = std::max<int64_t>(p->Get_SerID() - 1, 0);
    idx = std::min<int64_t>(idx, static_cast<int64_t>(list.size()) - 1);
    const plat::Json& e = list[static_cast<size_t>(idx)];
    _stHost = Str(e, "ip");
    _iPort = Num<int32_t>(e, "port").value_or(0);
    zrObjectManager::Log("IP=" + _stHost + "  Port=" + std::to_string(_iPort));
    // Stores the ID that was really used: in the example, 5 becomes 3.
    p->Set_SerID(static_cast<int32_t>(idx + 1));
    // Kept so that Ref_ServerIP can look up another server without a new request.
    if (_pEnv->setting) _pEnv->setting->jSerList = list;
    _bEnd = true;
}

// ---------------------------------------------------------------- decisions

void zrStartManager::_Start() {
    // The order decides the outcome: no accepted list, then maintenance, then version. Each
    // earlier case returns, so at most one box or form path is taken per call.
    zrProfile* p = _pEnv->profile;
    if (!_bEnd) {
        _pEnv->Message(13);
        return;
    }
    // A matching local file passes both maintenance and the version check; _Skip_Maintain passes
    // maintenance only.
    const bool bMFile = _Check_MFile();
    if (_Skip_Maintain()) {
        zrObjectManager::Log("Skip check maintain");
    } else if (_bMaintain && !bMFile) {
        if (!_stMaintain.empty())
            _pEnv->Text(_stMaintain, [this] { _CB_Maintain(); });
        else
            _pEnv->Message(12, false, [this] { _CB_Maintain(); });
        return;
    }
    if (p->Get_TrialServer() || bMFile || _Check_Version()) {
        if (_pPatch) _pPatch->Display(true);
        // Patching starts at once only when the terms were accepted before. Otherwise the licence
        // form is shown and the patch check is not started from here.
        if (p->Get_License()) {
            if (_pPatch) _pPatch->Check_PatchSize();
        } else if (auto* f = Get_Form<zrFormStartLicense>()) {
            f->Display(true);
        }
        return;
    }
    _pEnv->Message(6, false, [this] { _CB_Ver(); });
}

// Loads the list afresh, so the maintenance flag is read again and the box returns for as long as
// it is set.
void zrStartManager::_CB_Maintain() {
    _pEnv->Wait(103);
    _Run(_Load_ServerList());
}

// The link from the server list wins over the built-in store page. The page is opened before Exit,
// which ends the app.
void zrStartManager::_CB_Ver() {
    std::string url = _stDownload;
    if (url.empty()) url = zrDeploy::Get()->Get_StorePage(zrProfile::Get_Platform(), zrProfile::Get_Region());
    if (_pEnv->OpenUrl) _pEnv->OpenUrl(url);
    if (_pEnv->Exit) _pEnv->Exit();
}

bool zrStartManager::_Skip_Maintain() const {
    return Skip_Maintain(Get_StoreVer(), _stTestVer, Common::ZR_VERSION);
}

bool zrStartManager::_Check_Version() const {
    return Check_Version(Get_StoreVer(), Common::ZR_VERSION, _IPhone() ? _iIosSkip : _iAndSkip);
}

bool zrStartManager::_Check_MFile() const {
    if (!_pEnv || !_pEnv->files) return false;
    auto text = _pEnv->files->Read_File(Common::ZR_MAINTAIN);
    if (!text) return false;
    // Only the first line counts.
    std::string line = text->substr(0, text->find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto j = zrPayload::Parse(line);
    if (!j || !j->is_object()) return false;
    return zrPayload::Text(*j, "maintain") == zrDeploy::Get()->stAccessCode;
}

// ---------------------------------------------------------------- version arithmetic

std::vector<std::string> zrStartManager::Split_Version(const std::string& stVer) {
    // Digits collect in cur until another character ends the run: "1.2b10" gives "1", "2" and
    // "10". Pieces stay text, so leading zeros are kept.
    std::vector<std::string> out;
    std::string cur;
    bool bDigits = false;
    for (char c : stVer) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            cur += c;
            bDigits = true;
        } else if (bDigits) {
            out.push_back(cur);
            cur.clear();
            bDigits = false;
        }
    }
    // A text that ends in a digit has no separator to close its last run.
    if (bDigits) out.push_back(cur);
    return out;
}

int64_t zrStartManager::Piece_Value(const std::vector<std::string>& Pieces, size_t i) {
    if (i >= Pieces.size()) return 0;
    int64_t v = 0;
    for (char c : Pieces[i]) {
        v = v * 10 + (c - '0');
        // Checked at each digit, so v is at most 999999999 before the next multiplication and
        // cannot overflow 64 bits, however long the piece is.
        if (v > 999999999) return 999999999;
    }
    return v;
}

// "1.2.3" gives 10000 + 200 + 3 = 10203, and "2" gives 20000. The order of versions holds only
// while minor and patch stay below 100: "1.0.100" and "1.1.0" both give 10100. Pieces after the
// third are ignored.
int64_t zrStartManager::Version_Value(const std::string& stVer) {
    auto p = Split_Version(stVer);
    return Piece_Value(p, 0) * 10000 + Piece_Value(p, 1) * 100 + Piece_Value(p, 2);
}

// With store 1.2.5, own 1.3.0 passes on its higher minor, 1.2.6 passes on its patch, and 1.2.4 and
// 1.1.9 fail. A different major fails in both directions, and a skip flag of 1 passes before
// anything is compared.
bool zrStartManager::Check_Version(const std::string& stStore, const std::string& stOwn, int32_t iSkip) {
    if (iSkip == 1) return true;
    auto s = Split_Version(stStore), o = Split_Version(stOwn);
    auto text = [](const std::vector<std::string>& v, size_t i) {
        return i < v.size() ? v[i] : std::string();
    };
    if (text(s, 0) != text(o, 0)) return false;
    // Must come before the text comparison below, which would otherwise reject a newer minor along
    // with an older one.
    if (Piece_Value(o, 1) > Piece_Value(s, 1)) return true;
    if (text(s, 1) != text(o, 1)) return false;
    return Piece_Value(s, 2) <= Piece_Value(o, 2);
}

// With store 1.2.0 (10200), test 1.3.0 (10300) and own 1.3.0 the result is true; once the store
// reaches 10300 it is false. A missing test version counts 0, which no store value is below, so
// nothing is skipped.
bool zrStartManager::Skip_Maintain(const std::string& stStore, const std::string& stTest,
                                   const std::string& stOwn) {
    const int64_t test = Version_Value(stTest);
    return Version_Value(stStore) < test && Version_Value(stOwn) == test;
}

// ---------------------------------------------------------------- server choice and nodes

void zrStartManager::Ref_ServerIP() {
    if (!_pEnv || !_pEnv->setting) return;
    const plat::Json& list = _pEnv->setting->jSerList;
    if (!list.is_array() || list.empty()) return;
    int64_t idx = std::max<int64_t>(_pEnv->profile->Get_SerID() - 1, 0);
    idx = std::min<int64_t>(idx, static_cast<int64_t>(list.size()) - 1);
    const plat::Json& e = list[static_cast<size_t>(idx)];
    _stHost = Str(e, "ip");
    _iPort = Num<int32_t>(e, "port").value_or(0);
}

void zrStartManager::Load_NodeList() {
    _Run(_Load_NodeList());
}

// Asks the same address a second time before giving up. Failure is only logged, and the node
// addresses in use stay valid for the caller.
plat::Routine zrStartManager::_Load_NodeList() {
    const std::string url =
        zrConvert::Get_NodeUrl() + "nodelist?s_id=" + std::to_string(_pEnv->profile->Get_SerID());
    auto r = _pEnv->http->get(url);
    co_await r;
    if (!r->ok()) {
        r = _pEnv->http->get(url);
        co_await r;
        if (!r->ok()) {
            zrObjectManager::Error_Log("Load_NodeList " + url + " " + r->error());
            co_return;
        }
    }
    _Load_NodeData(r->text());
}

// Only the first entry of "node" is used; a missing, empty or malformed list changes nothing.
// Within the entry each value falls back separately, hosts to the deploy settings and ports to
// 8083.
void zrStartManager::_Load_NodeData(const std::string& StrJson) {
    auto j = zrPayload::Parse(StrJson);
    if (!j || !j->is_object()) {
        zrObjectManager::Error_Log("Load_NodeList reply is not a JSON object");
        return;
    }
    const plat::Json* it = zrPayload::Array(*j, "node");
    if (!it || it->empty() || !(*it)[0].is_object()) return;
    const plat::Json& e = (*it)[0];
    auto d = zrDeploy::Get();
    _stNodeIP1 = zrPayload::Text(e, "ip1").value_or(d->ZR_NODE_HOST1);
    _iNodePort1 = Num<int32_t>(e, "port1").value_or(8083);
    _stNodeIP2 = zrPayload::Text(e, "ip2").value_or(d->ZR_NODE_HOST2);
    _iNodePort2 = Num<int32_t>(e, "port2").value_or(8083);
    zrObjectManager::Log("Node ip1=" + _stNodeIP1 + " port=" + std::to_string(_iNodePort1) +
                         " ip2=" + _stNodeIP2 + " port=" + std::to_string(_iNodePort2));
}
