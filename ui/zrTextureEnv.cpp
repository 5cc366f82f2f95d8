/*
 * Answers the texture code's questions about profile, settings, mode, equipment, files and scene,
 * with a fallback wherever a binding is empty. The bound values are read through Get() at each
 * call, so a later binding takes effect at once. File names pass through Get_DocumentPath before
 * they reach the disk, while scene lookups go to the current engine instead.
 */
#include "ui/zrTextureEnv.h"

#include <filesystem>
#include <fstream>

#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "core/zrProfile.h"
#include "core/zrSetting.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

zrTextureEnv& zrTextureEnv::Get() {
    static zrTextureEnv env;
    return env;
}

bool zrTextureEnv::Resize() {
    const zrProfile* p = Get().profile;
    return p && p->Get_Resize();
}

std::string zrTextureEnv::UID() {
    const zrProfile* p = Get().profile;
    return p ? p->Get_UID() : std::string();
}

int zrTextureEnv::HorseIconSize() {
    // Read from a default-constructed record, so the fallback follows that record's own
    // initialiser.
    static const int32_t iDefault = zrSetting().iHorseIconSize;
    const zrSetting* s = Get().setting;
    return s ? s->iHorseIconSize : iDefault;
}

bool zrTextureEnv::DebugLog() {
    return Get().Logging();
}

int zrTextureEnv::Get_Mode() {
    const zrTextureEnv& e = Get();
    return e.Mode ? e.Mode() : 2;
}

zrHorseEQ zrTextureEnv::Get_HorseEQ(const zrHorseData& d) {
    const zrTextureEnv& e = Get();
    return e.HorseEQ ? e.HorseEQ(d) : d.ItemEQ;
}

plat::Node* zrTextureEnv::Find(const std::string& name) {
    plat::Engine* e = plat::Engine::current();
    return e && !name.empty() ? e->find<plat::Node>(name) : nullptr;
}

plat::Node* zrTextureEnv::FindWithTag(const std::string& tag) {
    plat::Engine* e = plat::Engine::current();
    return e ? e->findWithTag(tag) : nullptr;
}

plat::Node* zrTextureEnv::FindEx(const plat::Node* parent, const std::string& name, bool bInactive) {
    if (!parent) return nullptr;
    // A child's whole subtree is searched before its next sibling. Skipping an inactive child
    // skips its descendants too.
    for (size_t i = 0; i < parent->childCount(); ++i) {
        plat::Node* c = parent->child(i);
        if (!c || c->isDestroyed() || (!bInactive && !c->activeInHierarchy())) continue;
        if (c->name() == name) return c;
        if (plat::Node* d = FindEx(c, name, bInactive)) return d;
    }
    return nullptr;
}

std::string zrTextureEnv::Get_DocumentPath(const std::string& FileName) {
    if (const zrFileManager* fm = Get().files) return fm->Get_DocumentPath(FileName);
    return "./" + FileName;
}

bool zrTextureEnv::Check_File(const std::string& FileName) {
    // With an error code, a failing lookup gives false instead of an exception.
    std::error_code ec;
    return std::filesystem::is_regular_file(Get_DocumentPath(FileName), ec);
}

bool zrTextureEnv::Write_File(const std::vector<uint8_t>& bytes, const std::string& FileName) {
    const std::filesystem::path p = Get_DocumentPath(FileName);
    std::error_code ec;
    // ec stays unread: without the folder the open below fails and gives false.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

plat::TexturePtr zrTextureEnv::Load_Texture2D(const std::string& FileName, int iWidth, int iHeight,
                                              plat::TextureFormat format) {
    return zrFileManager::Read_Texture2D(Get_DocumentPath(FileName), iWidth, iHeight, format);
}

std::string zrTextureEnv::Pad(int v, int digits) {
    // Widened before negating, since the smallest int has no positive counterpart. The sign is not
    // counted: Pad(7, 2) gives "07" and Pad(-7, 2) gives "-07".
    std::string s = std::to_string(v < 0 ? -static_cast<long long>(v) : static_cast<long long>(v));
    if (static_cast<int>(s.size()) < digits) s.insert(0, static_cast<size_t>(digits) - s.size(), '0');
    return v < 0 ? "-" + s : s;
}
