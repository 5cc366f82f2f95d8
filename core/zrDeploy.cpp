/*
 * Reads the deployment settings from JSON, checks them against a field table and publishes them as
 * an immutable shared snapshot. The first use runs Init once: it loads the defaults file, then
 * lays the file named by ZR_DEPLOY over it. Later loads parse into a private copy and replace the
 * snapshot only when the whole file passes, so a refused file changes nothing. Readers holding an
 * older snapshot keep it intact, and g_Lock guards just the two pointers, not the objects behind
 * them.
 */
#include "core/zrDeploy.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "platform/io/Json.h"

namespace {

// What a key's value must look like.
enum class Kind {
    Host,     // non-empty host name or address, no scheme, no blanks
    Port,     // integer 1..65535
    BaseUrl,  // http(s) address ending in "/"
    Url,      // http(s) address
    Text,     // any string (may be empty)
    Len,      // string of exactly iLen characters
    Digits,   // string of exactly iLen decimal digits
    Guid,     // 8-4-4-4-12 hexadecimal
};

// One row ties a JSON key to its rule and its target member. Exactly one of pStr and pInt is set,
// and Parse uses that to choose the type it stores. iLen counts only for Len and Digits.
struct Field {
    const char* stKey;
    Kind kind;
    std::string zrDeploy::*pStr;
    int zrDeploy::*pInt;
    int iLen;
};

// The key text is made from the member's name, so renaming a member in zrDeploy also renames its
// key in the files.
#define ZR_S(name, kind) \
    { #name, Kind::kind, &zrDeploy::name, nullptr, 0 }
#define ZR_N(name, len, kind) \
    { #name, Kind::kind, &zrDeploy::name, nullptr, len }
#define ZR_P(name) \
    { #name, Kind::Port, nullptr, &zrDeploy::name, 0 }

// This table is the whole list of accepted keys. A new row makes its key legal in every file and
// required in the defaults file.
const Field kFields[] = {
    ZR_S(ZR_DEBUG_HOST, Host),
    ZR_P(ZR_DEBUG_PORT),
    ZR_S(ZR_NODE_HOST1, Host),
    ZR_P(ZR_NODE_PORT1),
    ZR_S(ZR_NODE_HOST2, Host),
    ZR_P(ZR_NODE_PORT2),
    ZR_S(ZR_TRAIL_HOST, Host),
    ZR_S(ZR_LOG_URL, BaseUrl),
    ZR_S(ZR_NODE_URL, BaseUrl),
    ZR_S(ZR_INHERIT_URL, BaseUrl),
    ZR_S(ZR_IP_DL_URL, BaseUrl),
    ZR_S(ZR_IP_LIST_URL, BaseUrl),
    ZR_S(ZRE_LOG_URL, BaseUrl),
    ZR_S(ZRE_NODE_URL, BaseUrl),
    ZR_S(ZRE_INHERIT_URL, BaseUrl),
    ZR_S(ZRE_IP_DL_URL, BaseUrl),
    ZR_S(ZRE_IP_LIST_URL, BaseUrl),
    ZR_S(ZRE_TRAIL_DL_URL, BaseUrl),
    ZR_S(ZR_TEST_LOG_URL, BaseUrl),
    ZR_S(ZR_TEST_NODE_URL, BaseUrl),
    ZR_S(ZR_TEST_INHERIT_URL, BaseUrl),
    ZR_S(ZR_TEST_DL_URL, BaseUrl),
    ZR_S(ZR_TEST_LIST_URL, BaseUrl),
    ZR_S(ZR_TRAIL_LOG_URL, BaseUrl),
    ZR_S(ZR_TRAIL_NODE_URL, BaseUrl),
    ZR_S(ZR_TRAIL_INHERIT_URL, BaseUrl),
    ZR_S(ZR_TRAIL_DL_URL, BaseUrl),
    ZR_S(ZR_APK_DOWNLOAD, Url),
    ZR_S(ZR_APK_ENDOWNLOAD, Url),
    ZR_S(ZR_PROJECT_NUM, Text),
    ZR_S(ZR_CRASH_LOG, Guid),
    ZR_N(ZR_SECURITY1, 13, Len),
    ZR_N(ZR_SECURITY2, 14, Len),
    ZR_N(stSignSepFB, 3, Len),
    ZR_N(stSignSepEmail, 3, Len),
    ZR_N(stSignSep2, 3, Len),
    ZR_N(stSignSep3, 1, Len),
    ZR_S(ZR_NAME_TW, Text),
    ZR_S(ZR_NAME_EN, Text),
    ZR_S(ZR_BUNDLE_TW, Text),
    ZR_S(ZR_BUNDLE_EN, Text),
    ZR_N(stAccessCode, 8, Digits),
    ZR_S(stStoreIos0, Url),
    ZR_S(stStoreIos1, Url),
    ZR_S(stStoreAndroid0, Url),
    ZR_S(stStoreAndroid1, Url),
    ZR_S(stWebHost, BaseUrl),
    ZR_S(stFaqUrl0, BaseUrl),
    ZR_S(stFaqUrl1, BaseUrl),
    ZR_S(stPayUrl, Url),
    ZR_S(stGraphUrl, BaseUrl),
    ZR_S(stFBAppId, Text),
    ZR_S(stAdUnitId, Text),
};

#undef ZR_S
#undef ZR_N
#undef ZR_P

// Characters counted as code points of the UTF-8 text.
size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    // UTF-8 continuation bytes have the top bits 10 and are skipped, so a two-byte letter followed
    // by a digit counts as 2.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

bool IsUrl(const std::string& s) {
    if (s.rfind("http://", 0) != 0 && s.rfind("https://", 0) != 0) return false;
    size_t hostStart = s.find("//") + 2;
    if (hostStart >= s.size() || s[hostStart] == '/') return false;
    for (unsigned char c : s)
        if (c <= ' ' || c == 0x7F) return false;
    return true;
}

// Empty when the value fits the field's kind, else the rule it breaks.
std::string Check(const Field& f, const nlohmann::json& v) {
    if (f.kind == Kind::Port) {
        // The JSON type must be integer, so 80.0 and "80" are both refused.
        if (!v.is_number_integer()) return "must be an integer";
        // Reading into a wide type lets the range check see large numbers before Parse stores the
        // value as an int.
        long long p = v.get<long long>();
        if (p < 1 || p > 65535) return "must be a port from 1 to 65535";
        return {};
    }
    if (!v.is_string()) return "must be a string";
    const std::string& s = v.get_ref<const std::string&>();
    switch (f.kind) {
        case Kind::Host:
            if (s.empty()) return "must not be empty";
            for (unsigned char c : s)
                if (c <= ' ' || c == '/' || c == 0x7F) return "must be a bare host name or address";
            return {};
        case Kind::BaseUrl:
            // IsUrl fails on an empty string, so back() is only reached when there is a last
            // character.
            if (!IsUrl(s) || s.back() != '/') return "must be an http(s) address ending in \"/\"";
            return {};
        case Kind::Url:
            if (!IsUrl(s)) return "must be an http(s) address";
            return {};
        case Kind::Len:
            if (Utf8Length(s) != static_cast<size_t>(f.iLen))
                return "must be " + std::to_string(f.iLen) + " characters long";
            return {};
        case Kind::Digits:
            if (s.size() != static_cast<size_t>(f.iLen))
                return "must be " + std::to_string(f.iLen) + " digits";
            for (unsigned char c : s)
                if (!std::isdigit(c)) return "must be " + std::to_string(f.iLen) + " digits";
            return {};
        case Kind::Guid: {
            // With the four dashes this makes exactly 36 characters. Both upper and lower case
            // digits pass.
            static const int kGroups[] = {8, 4, 4, 4, 12};
            size_t pos = 0;
            for (int g = 0; g < 5; ++g) {
                if (g > 0) {
                    if (pos >= s.size() || s[pos] != '-') return "must be 8-4-4-4-12 hexadecimal";
                    ++pos;
                }
                for (int i = 0; i < kGroups[g]; ++i, ++pos)
                    if (pos >= s.size() || !std::isxdigit(static_cast<unsigned char>(s[pos])))
                        return "must be 8-4-4-4-12 hexadecimal";
            }
            // All groups matched, but text left over after the last one still makes the value
            // invalid.
            if (pos != s.size()) return "must be 8-4-4-4-12 hexadecimal";
            return {};
        }
        case Kind::Text:
        case Kind::Port:
            return {};
    }
    return {};
}

constexpr size_t kMaxFile = 1 << 20;

bool ReadFile(const std::string& stPath, std::string& out, std::string& stError) {
    std::ifstream in(stPath, std::ios::binary);
    if (!in) {
        stError = "cannot be read";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    if (out.size() > kMaxFile) {
        stError = "is larger than 1 MB";
        return false;
    }
    return true;
}

std::once_flag g_Once;
std::mutex g_Lock;
std::shared_ptr<const zrDeploy> g_Current;   // in force
std::shared_ptr<const zrDeploy> g_Defaults;  // the defaults file, base of user files

// With bDefaults set, the snapshot also becomes the base that later Load calls start from. Both
// pointers change under one lock, so no reader sees only half of the switch.
void Set_Current(std::shared_ptr<const zrDeploy> p, bool bDefaults) {
    std::lock_guard<std::mutex> lock(g_Lock);
    if (bDefaults) g_Defaults = p;
    g_Current = std::move(p);
}

// Loads a file into Base; the message on failure names the file.
bool Load_Into(const std::string& stPath, zrDeploy& Base, bool bComplete, std::string& stError) {
    std::string text, why;
    // Parse runs only if the file could be read, and why carries the reason of whichever step
    // failed.
    if (!ReadFile(stPath, text, why) || !zrDeploy::Parse(text, Base, bComplete, why)) {
        stError = "deployment file " + stPath + " refused: " + why;
        return false;
    }
    return true;
}

// First use: defaults, then the file named by ZR_DEPLOY. Logs nothing (the
// logger itself reads the configuration); returns the errors to log.
std::string Init() {
    std::string errors;
    zrDeploy d;
    std::string err;
    if (!Load_Into(zrDeploy::Default_Path(), d, true, err)) {
        errors = err;
        d = zrDeploy();
    }
    // If the defaults file was refused, this publishes a default-built zrDeploy, so neither
    // pointer is null once Init has run.
    auto defaults = std::make_shared<const zrDeploy>(d);
    Set_Current(defaults, true);
    const char* user = std::getenv("ZR_DEPLOY");
    if (user && *user) {
        // The user file starts from a copy of the defaults and needs to name only the keys it
        // changes. If it is refused, the defaults stay in force.
        zrDeploy u = *defaults;
        if (Load_Into(user, u, false, err))
            Set_Current(std::make_shared<const zrDeploy>(std::move(u)), false);
        else
            errors += (errors.empty() ? "" : "\n") + err;
    }
    return errors;
}

// Runs Init once; the thread that ran it logs what went wrong.
void Ensure_Init() {
    std::string errors;
    // Logging has to wait until call_once has returned: the logger reads the configuration, and
    // entering call_once again on the same flag from inside Init would deadlock. The text is
    // local, so other threads find it empty and log nothing.
    std::call_once(g_Once, [&] { errors = Init(); });
    if (!errors.empty()) zrObjectManager::Error_Log(errors);
}

}  // namespace

const std::string& zrDeploy::Get_StorePage(int iPlatform, int iRegion) const {
    // Platform 2 gets the iOS pages and every other value the Android ones; likewise, any region
    // but 1 gets the pages ending in 0.
    if (iPlatform == 2) return iRegion == 1 ? stStoreIos1 : stStoreIos0;
    return iRegion == 1 ? stStoreAndroid1 : stStoreAndroid0;
}

std::shared_ptr<const zrDeploy> zrDeploy::Get() {
    Ensure_Init();
    // The lock covers only the copy of the pointer. The caller's copy stays valid and unchanged
    // even if another thread loads a new file meanwhile.
    std::lock_guard<std::mutex> lock(g_Lock);
    return g_Current;
}

std::string zrDeploy::Default_Path() {
    const char* root = std::getenv("ZR_ROOT");
    // An unset or empty ZR_ROOT means the current directory, giving "./assets/config/deploy.json".
    std::string base = (root && *root) ? root : ".";
    return base + "/assets/config/deploy.json";
}

// Reads the defaults file again, with every key required. Success replaces both the base and the
// snapshot in force, so overrides from an earlier Load or Use are gone afterwards.
bool zrDeploy::Load_Default(std::string* pError) {
    Ensure_Init();
    zrDeploy d;
    std::string err;
    if (!Load_Into(Default_Path(), d, true, err)) {
        zrObjectManager::Error_Log(err);
        if (pError) *pError = err;
        return false;
    }
    Set_Current(std::make_shared<const zrDeploy>(std::move(d)), true);
    return true;
}

bool zrDeploy::Load(const std::string& stPath, std::string* pError) {
    Ensure_Init();
    zrDeploy d;
    {
        std::lock_guard<std::mutex> lock(g_Lock);
        // Starting from the defaults, not from the snapshot in force, means loads do not stack: a
        // key set only by the previous file returns to its default. The lock ends with this block
        // because Set_Current takes the same mutex later.
        d = *g_Defaults;
    }
    std::string err;
    if (!Load_Into(stPath, d, false, err)) {
        zrObjectManager::Error_Log(err);
        if (pError) *pError = err;
        return false;
    }
    Set_Current(std::make_shared<const zrDeploy>(std::move(d)), false);
    return true;
}

void zrDeploy::Use(const zrDeploy& Deploy) {
    // Without this, the first Get after Use would run Init and overwrite the given settings. The
    // values are taken as they are, without the checks of Parse, and the defaults remain the base
    // for Load.
    Ensure_Init();
    Set_Current(std::make_shared<const zrDeploy>(Deploy), false);
}

// Works in two passes: the first refuses unknown keys, the second checks and stores the known
// ones. bComplete makes an absent key an error; otherwise the value from Base remains.
bool zrDeploy::Parse(const std::string& stJson, zrDeploy& Base, bool bComplete, std::string& stError) {
    // No exception text is passed on: a parse error quotes the input it stopped at.
    auto parsed = zrPayload::Parse(stJson);
    if (!parsed) {
        stError = "not valid JSON";
        return false;
    }
    const plat::Json& j = *parsed;
    if (!j.is_object()) {
        stError = "the top level must be a JSON object";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (!key.empty() && key[0] == '_') continue;  // "_comment" and the like
        bool bKnown = false;
        for (const Field& f : kFields)
            if (key == f.stKey) bKnown = true;
        if (!bKnown) {
            // The key is text of the file, not a setting's value; still cut it short.
            stError = "unknown key \"" + key.substr(0, 40) + "\"; the keys are";
            for (const Field& f : kFields) stError += std::string(" ") + f.stKey;
            return false;
        }
    }
    // Values are gathered in a copy, so an error in a late key leaves Base without the earlier
    // ones. Only the move at the end makes them visible to the caller.
    zrDeploy out = Base;
    for (const Field& f : kFields) {
        auto it = j.find(f.stKey);
        if (it == j.end()) {
            if (bComplete) {
                stError = std::string("key ") + f.stKey + " is missing";
                return false;
            }
            continue;
        }
        std::string why = Check(f, *it);
        if (!why.empty()) {
            stError = std::string("key ") + f.stKey + " " + why;
            return false;
        }
        if (f.pInt)
            out.*(f.pInt) = it->get<int>();
        else
            out.*(f.pStr) = it->get<std::string>();
    }
    Base = std::move(out);
    return true;
}
