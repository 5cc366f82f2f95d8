// The one place where the client touches files: the documents folder, text and
// byte files in it, and the data tables with their disguised bzip2 header.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/zrIManager.h"
#include "platform/io/Json.h"
#include "platform/media/Texture.h"

class zrFileManager : public zrIManager {
public:
    // Which rule fixes the documents folder.
    enum class Platform { IOS, ANDROID, OTHER };

    // This client runs the Android rule on the persistent-data folder of
    // Common::Get_PersistentDataPath(); built-in resources come from the engine.
    zrFileManager();
    // stPersistentPath: the app's persistent-data folder; stDataPath: the app's
    // data folder (used by OTHER only); stResourcePath: a folder of built-in
    // resources (<name>.bytes or <name>.txt); empty: the running engine's
    // resources, else $ZR_ROOT/assets/resources.
    zrFileManager(Platform platform, const std::string& stPersistentPath, const std::string& stDataPath = "",
                  const std::string& stResourcePath = "");

    // The documents folder, fixed at construction.
    const std::string& Get_Path() const { return _stPath; }
    // Full path of a documents name (names may hold sub-folders).
    std::string Get_DocumentPath(const std::string& FileName) const;

    // The documents folder rule on its own.
    static std::string Document_Folder(Platform platform, const std::string& stPersistentPath,
                                       const std::string& stDataPath);
    // Parent folder: the text before the last "/" (the text itself without one).
    static std::string Parent_Folder(const std::string& path);

    // Writes str plus one line end, replacing the file atomically (temporary file
    // and rename), so a crash or a full disk leaves the old file whole. Does not
    // create folders. False (and an error line) when the write failed.
    bool Write_File(const std::string& str, const std::string& FileName, bool bSkipPath = false);
    // Writes the first iLength bytes (0: all), creating missing folders first.
    bool Write_File(const std::vector<uint8_t>& bytes, int iLength, const std::string& FileName);

    // First line of the file without its line end; nullopt when the file is
    // missing or empty.
    std::optional<std::string> Read_File(const std::string& FileName) const;
    // All bytes; nullopt and "Load {0} error" when missing.
    std::optional<std::vector<uint8_t>> Load_ByteFile(const std::string& FileName) const;
    bool Check_File(const std::string& FileName) const;
    // A new texture of that size and format (no mipmaps) with the file's picture
    // decoded into it (the picture sets the final size; a picture that does not
    // decode leaves it blank). Missing file: "Load {0} error" and nullptr.
    plat::TexturePtr Load_Texture2D(const std::string& FileName, int iWidth, int iHeight,
                                    plat::TextureFormat format) const;
    // The same from a full path.
    static plat::TexturePtr Read_Texture2D(const std::string& path, int iWidth, int iHeight,
                                           plat::TextureFormat format);
    void Delete_File(const std::string& FileName) const;
    // Renames a documents file over another (replacing a file, never a
    // folder); false with an error line when it could not be done.
    bool Move_File(const std::string& From, const std::string& To) const;

    // A data table with its stream header restored; nullopt (with a log line) when
    // the file is missing or too short to hold the header.
    std::optional<std::vector<uint8_t>> Load_BZip2(const std::string& FileName) const;
    // A data table read whole: Load_BZip2, bzip2 unpacked up to MAX_TABLE bytes, parsed
    // as UTF-8 JSON (invalid UTF-8 does not parse) and one array; nullopt with one error
    // line naming the file and the fault otherwise. Every data table is read by it.
    // bKeepRows: a stream that breaks off is logged and its text up to the last closed
    // row object is read (tables of flat rows).
    std::optional<plat::Json> Load_Table(const std::string& FileName, bool bKeepRows = false) const;
    static constexpr size_t MAX_TABLE = 16u << 20;
    // The same for a built-in resource (name without extension).
    std::optional<std::vector<uint8_t>> Load_Resources(const std::string& FileName) const;
    // A built-in resource's bytes as stored (the course sector strips); nullopt and
    // "Load {0} error" when missing.
    std::optional<std::vector<uint8_t>> Read_Resource(const std::string& FileName) const;

    // Writes the bzip2 stream signature and first block magic into bytes 0-2 and
    // 4-9; byte 3 (block size) is kept. False, buffer untouched, when shorter than 10.
    static bool Restore_Header(std::vector<uint8_t>& data);
    static constexpr size_t HEADER_SIZE = 10;

private:
    Platform _platform = Platform::ANDROID;
    std::string _stPath;
    std::string _stResourcePath;
};
