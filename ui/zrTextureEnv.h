// What the texture code takes from the rest of the client: the shared part
// (engine, HTTP client, profile with its low-memory flag and user id, debug
// log), the settings record (icon size), the file manager (documents folder),
// the mode and the inventory. One per run, bound by the running object
// manager as the start and account environments are
// (zrObjectManager::_Bind_Client); tests put what they need into that object
// manager (its profile, settings and mode, a file manager by Replace_Manager).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/zrClientEnv.h"
#include "core/zrHorseData.h"
#include "platform/media/Texture.h"

namespace plat {
class Node;
}
class zrFileManager;
class zrSetting;

struct zrTextureEnv : zrClientEnv {
    zrSetting* setting = nullptr;
    zrFileManager* files = nullptr;
    // Object manager mode; a horse's equipment from the inventory.
    std::function<int32_t()> Mode;
    std::function<zrHorseEQ(const zrHorseData&)> HorseEQ;

    // The environment in force; empty until an object manager binds it.
    static zrTextureEnv& Get();

    // Documents folder (the file manager's; without one the working
    // directory); every name below is relative to it.
    static std::string Get_DocumentPath(const std::string& FileName);
    static bool Check_File(const std::string& FileName);
    // Makes missing folders; false when the file could not be written.
    static bool Write_File(const std::vector<uint8_t>& bytes, const std::string& FileName);
    // Loads a PNG into a new texture of that size and format (the picture sets the
    // final size). Missing file: "Load {0} error" with the full path, none.
    static plat::TexturePtr Load_Texture2D(const std::string& FileName, int iWidth, int iHeight,
                                           plat::TextureFormat format);

    // The profile's low-memory flag (false without a profile) and user id ("").
    static bool Resize();
    static std::string UID();
    // The settings' horse icon size (the record's default without one).
    static int HorseIconSize();
    // Debug logging as the object manager's debug display (off when unbound).
    static bool DebugLog();
    // The mode (2, the interface, when unbound) and a horse's equipment (the
    // record's own when unbound).
    static int Get_Mode();
    static zrHorseEQ Get_HorseEQ(const zrHorseData& d);

    // Zero-padded decimal for layer file names ("cap_p07", "eq_1002").
    static std::string Pad(int v, int digits);

    // Scene lookups on the current engine: a loaded object by name (active or not),
    // an active object by tag, and a depth-first descendant by name (not the node
    // itself; inactive ones only when asked).
    static plat::Node* Find(const std::string& name);
    static plat::Node* FindWithTag(const std::string& tag);
    static plat::Node* FindEx(const plat::Node* parent, const std::string& name, bool bInactive = true);
};
