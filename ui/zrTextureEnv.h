// Services the texture code reads from the rest of the client: documents files,
// the profile's low-memory flag and user id, the icon-size setting, debug logging.
// Each is a replaceable function so the texture code builds and tests on its own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/zrHorseData.h"
#include "platform/media/Texture.h"

namespace plat {
class Node;
}

class zrTextureEnv {
public:
    // Documents folder; every name below is relative to it. Empty (default): the
    // running object manager's file manager decides, else the working directory.
    static std::string _stDocPath;

    static std::string Get_DocumentPath(const std::string& FileName);
    static bool Check_File(const std::string& FileName);
    // Makes missing folders; false when the file could not be written.
    static bool Write_File(const std::vector<uint8_t>& bytes, const std::string& FileName);
    // Loads a PNG into a new texture of that size and format (the picture sets the
    // final size). Missing file: "Load {0} error" with the full path, none.
    static plat::TexturePtr Load_Texture2D(const std::string& FileName, int iWidth, int iHeight,
                                           plat::TextureFormat format);

    // Profile and settings (defaults: the running object manager's profile, else
    // no downscale and an empty id; 128; and debug
    // logging as the running object manager's debug display).
    static std::function<bool()> Get_Resize;
    static std::function<std::string()> Get_UID;
    static std::function<int()> Get_HorseIconSize;
    static std::function<bool()> Debug_Log;

    // Zero-padded decimal for layer file names ("cap_p07", "eq_1002").
    static std::string Pad(int v, int digits);

    // Scene lookups on the current engine: a loaded object by name (active or not),
    // an active object by tag, and a depth-first descendant by name (not the node
    // itself; inactive ones only when asked).
    static plat::Node* Find(const std::string& name);
    static plat::Node* FindWithTag(const std::string& tag);
    static plat::Node* FindEx(const plat::Node* parent, const std::string& name, bool bInactive = true);

    // Object manager mode (default: the running object manager's, else 2, the
    // interface) and a horse's equipment from
    // the inventory (default: the running inventory's, else the record's own).
    static std::function<int()> Get_Mode;
    static std::function<zrHorseEQ(const zrHorseData&)> Get_HorseEQ;

    // Unset: the running object manager's profile, when there is one.
    static bool Resize();
    static std::string UID();
    static int HorseIconSize() { return Get_HorseIconSize ? Get_HorseIconSize() : 128; }
    static bool DebugLog();
    static int Mode();
};
