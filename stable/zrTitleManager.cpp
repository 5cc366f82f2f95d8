/*
 * Reads the title table from its data file and finds titles in it by a linear scan on their
 * number.
 */
#include "stable/zrTitleManager.h"

#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"

namespace {
constexpr const char* kFile = "zrTitleInfo.bytes";
}

bool zrTitleManager::Load_Title() {
    auto* om = zrObjectManager::Get_Current();
    const zrFileManager* fm = om ? om->Get_FileManager() : nullptr;
    if (!fm || !fm->Check_File(kFile)) {
        zrObjectManager::Error_Log(std::string("Load ") + kFile + " error");
        return false;
    }
    auto table = fm->Load_Table(kFile);
    // Replaces the whole table, so pointers returned earlier by Get_Title no longer hold after a
    // reload.
    _TitleList = table ? std::move(*table) : plat::Json::array();
    return !_TitleList.empty();
}

const plat::Json* zrTitleManager::Get_Title(int32_t iTitleNo) const {
    // Entries without a readable number count as 0 in the scan below, so refusing 0 here keeps
    // them from ever matching.
    if (iTitleNo == 0) return nullptr;
    for (const plat::Json& t : _TitleList)
        if (zrPayload::Int<int32_t>(t, "title_no").value_or(0) == iTitleNo) return &t;
    return nullptr;
}

std::string zrTitleManager::Get_Name(int32_t iTitleNo) const {
    const plat::Json* t = Get_Title(iTitleNo);
    return t ? zrPayload::Text(*t, "title_en").value_or("") : std::string();
}
