/*
 * Turns the id families' X-lists into constant name tables and answers value-to-name lookups from
 * them, and works out the client's folders. The tables' order is checked at compile time because
 * the lookup is a binary search. The folder functions share one mutex-guarded string, and the
 * document path is derived from it again on each call, so a newly set path takes effect at the
 * next call.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "core/CommonConst.h"
#include "core/CommonEntry.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "core/CommonRefresh.h"
#include "core/zrFileManager.h"

namespace {

#define ZR_COMMON_ENTRY(name, value) {#name, value},
constexpr zrConstEntry kForms[] = {ZR_COMMON_FORMS(ZR_COMMON_ENTRY)};
constexpr zrConstEntry kRefresh[] = {ZR_COMMON_REFRESH(ZR_COMMON_ENTRY)};
constexpr zrConstEntry kMessages[] = {ZR_COMMON_MESSAGES(ZR_COMMON_ENTRY)};
#undef ZR_COMMON_ENTRY

// Equal neighbours pass, so two names may share a value; Find then returns the one listed first.
constexpr bool Ascending(const zrConstEntry* p, size_t n) {
    for (size_t i = 1; i < n; ++i)
        if (p[i - 1].iValue > p[i].iValue) return false;
    return true;
}
static_assert(Ascending(kForms, std::size(kForms)), "form ids must stay in ascending order");
static_assert(Ascending(kRefresh, std::size(kRefresh)), "refresh codes must stay in ascending order");
static_assert(Ascending(kMessages, std::size(kMessages)), "message ids must stay in ascending order");

// First entry with that value in an ascending table, or nullptr.
const char* Find(std::span<const zrConstEntry> table, int iValue) {
    // The search stops at the first entry not below iValue, which may be a different id: 20 in
    // kRefresh would land on ZRA_RF_RHORSE_DATA (21). The equality test below turns such a gap
    // into nullptr.
    auto it = std::lower_bound(table.begin(), table.end(), iValue,
                               [](const zrConstEntry& e, int v) { return e.iValue < v; });
    return (it != table.end() && it->iValue == iValue) ? it->stName : nullptr;
}

std::mutex g_PathLock;
std::string g_stPersistent;  // empty until set

}  // namespace

std::span<const zrConstEntry> Common::Forms() {
    return kForms;
}
std::span<const zrConstEntry> Common::Refresh_Codes() {
    return kRefresh;
}
std::span<const zrConstEntry> Common::Messages() {
    return kMessages;
}

const char* Common::Get_MsgName(int iType) {
    return Find(kMessages, iType);
}
const char* Common::Get_FormName(int iFormID) {
    return Find(kForms, iFormID);
}

void Common::Set_PersistentDataPath(const std::string& stPath) {
    std::lock_guard<std::mutex> lock(g_PathLock);
    g_stPersistent = stPath;
}

std::string Common::Get_PersistentDataPath() {
    {
        // The returned copy is made while the lock is held, so a concurrent Set_PersistentDataPath
        // cannot change the string halfway through.
        std::lock_guard<std::mutex> lock(g_PathLock);
        if (!g_stPersistent.empty()) return g_stPersistent;
    }
    // The same default as the file manager's until the platform gives one.
    const char* env = std::getenv("ZR_PERSISTENT_PATH");
    // An empty variable counts as unset.
    if (env && *env) return env;
    return (std::filesystem::current_path() / "userdata/files").string();
}

std::string Common::Get_DocumentPath(const std::string& FileName) {
    // This client runs the Android rule: the parent of the persistent-data folder.
    std::string folder = Get_PersistentDataPath();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // Trailing slashes are gone by now, so "/data/files/" and "/data/files" give the same parent;
    // a lone "/" is kept.
    folder = zrFileManager::Document_Folder(zrFileManager::Platform::ANDROID, folder, "");
    return folder + "/" + FileName;
}

std::string Common::Get_Platform() {
    return "Android";
}
