#include "race/zrPathList.h"

#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "core/zrPayload.h"
#include "platform/io/BZip2.h"

namespace {

constexpr size_t MAX_TABLE = 16u << 20;  // far above any catalogue

// The table's text: the stored file with its stream header restored, unpacked.
// A damaged stream logs the decompressor's message and gives what was unpacked.
std::optional<std::string> Read_Table(const zrFileManager& files, const std::string& name) {
    auto raw = files.Load_BZip2(name);
    if (!raw) return std::nullopt;
    auto out = plat::BZip2::decompress(*raw, MAX_TABLE);
    if (!out.ok()) zrObjectManager::Error_Log(out.error);
    return std::string(out.bytes.begin(), out.bytes.end());
}

}  // namespace

void zrPathInfo::Set_Data(const plat::Json* j) {
    if (!j) return;
    using namespace zrPayload;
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
    auto text = files ? Read_Table(*files, FILE_NAME) : std::nullopt;
    if (!text) {
        zrObjectManager::Error_Log("Load zrPathInfo.bytes error");
        return false;
    }
    return Load_Text(*text);
}

bool zrPathList::Load_Text(const std::string& text) {
    _PathList.clear();
    auto j = plat::parseJson(text);
    if (!j) {
        zrObjectManager::Error_Log("Load zrPathInfo.bytes error");
        return false;
    }
    if (!j->is_array() || j->empty()) return false;
    for (const plat::Json& e : *j) {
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
