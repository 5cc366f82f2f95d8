/*
 * Reads the course table into shared read-only records and searches them by map and way number.
 * Load_PathInfo (file) and Load_Text (string) differ in their source alone; both hand parsed rows
 * to Load_Rows, which builds the list. The list is emptied before anything can fail, so a failed
 * load leaves no layouts rather than the previous ones.
 */
#include "race/zrPathList.h"

#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"

void zrPathInfo::Set_Data(const plat::Json* j) {
    if (!j) return;
    using namespace zrPayload;
    // Most numbers fall back to 0; next_y passes -1 so that a missing key matches the field's
    // default.
    auto f = [j](const char* key, float fallback = 0) { return Float(*j, key).value_or(fallback); };
    iMapNo = Int<int32_t>(*j, "map_no", NUMBER).value_or(0);
    iWayNo = Int<int32_t>(*j, "way_no", NUMBER).value_or(0);
    iTotalDistance = Int<int32_t>(*j, "dist", NUMBER).value_or(0);
    fStartNextX = f("next_x");
    fStartNextY = f("next_y", -1);
    fStartBoidDir = f("boid_dir");
    StartPos = {f("s_x"), f("s_y"), f("s_z")};
    FinishPos = {f("f_x"), f("f_y"), f("f_z")};
    fGateRotation = f("g_r");
    GatePos = {f("g_x"), f("g_y"), f("g_z")};
    stPathName = Text(*j, "path_name").value_or("");
    fViewSt = f("vi_s");
    stViewName = Text(*j, "vi_name").value_or("");
}

bool zrPathList::Load_PathInfo(const zrFileManager* files) {
    _PathList.clear();
    if (!files) {
        auto* om = zrObjectManager::Get_Current();
        files = om ? om->Get_FileManager() : nullptr;
    }
    auto rows = files ? files->Load_Table(FILE_NAME) : std::nullopt;
    // Reached without a file manager as well as after a failed read.
    if (!rows) {
        zrObjectManager::Error_Log("Load zrPathInfo.bytes error");
        return false;
    }
    return Load_Rows(*rows);
}

bool zrPathList::Load_Text(const std::string& text) {
    _PathList.clear();
    auto j = zrPayload::Parse(text);
    if (!j) {
        zrObjectManager::Error_Log("Load zrPathInfo.bytes error");
        return false;
    }
    return Load_Rows(*j);
}

bool zrPathList::Load_Rows(const plat::Json& rows) {
    _PathList.clear();
    if (!rows.is_array() || rows.empty()) return false;
    // An element lacking every key still becomes a record, with map 0 and way 0.
    for (const plat::Json& e : rows) {
        auto p = std::make_shared<zrPathInfo>();
        p->Set_Data(&e);
        _PathList.push_back(std::move(p));
    }
    return true;
}

std::shared_ptr<const zrPathInfo> zrPathList::Get_PathInfo(int32_t iMapNo, int32_t iWayNo) const {
    for (const auto& p : _PathList)
        if (p->iMapNo == iMapNo && p->iWayNo == iWayNo) return p;
    return nullptr;
}
